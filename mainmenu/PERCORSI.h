// The table of the folders where outside programs live: filling it, editing it, and checking it when idle.
#pragma once

#include <string>

std::string FilePercorsi();
// Writes the table anew. A search that is given up leaves an existing table as it is.
void RicercaGlobaleProgrammi();
// Replaces that line or, with 0, the program's own, which is added when there is none. Returns the line on
// which the list is to reopen.
int SalvaPercorsoProgramma(const std::string& nome, const std::string& cartella, int riga = 0);
void ConfiguraPercorsi();
