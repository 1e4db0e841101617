// The entries of the user's programs menu: their file, DATI\PROGRAM.DAT, their check and their editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filemanager/DOPONAVR.h"

struct VoceProgramma {
    std::string testo;
    std::string descrizione;
    std::string comando;
    Ausilio ausilio = Ausilio::Nessuno;

    std::string Riga() const;
};
VoceProgramma ScomponiVoceProgramma(std::string_view riga);

struct FileProgrammi {
    std::string intestazione;  // none until the menu has been opened once
    std::vector<std::string> righe;
};
std::string PercorsoProgrammi();
bool MenuProgrammiVuoto();
FileProgrammi LeggiProgrammi();
// A failure is announced, and leaves the file as it was.
bool ScriviProgrammi(const FileProgrammi& file);
// Entry n, from 1.
bool SostituisciVoceProgramma(int n, const VoceProgramma& voce);

// The file that the command runs; "" when there is none.
std::string FileDelComando(std::string_view comando);
bool ComandoDubbio(std::string_view comando);

// Asks for each part in turn, starting from those given. Nothing after Esc.
std::optional<VoceProgramma> ImmettiVoceProgramma(VoceProgramma voce);
