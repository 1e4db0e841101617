// The search of the fixed disks for outside programs.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

struct ProgrammaTrovato {
    machine::FileStamp dataOra;
    std::string nome;
    std::string cartella;  // with its final "\"
};

struct Ricerca {
    std::vector<std::string> nomi;
    std::vector<ProgrammaTrovato> risultati;  // the oldest first
    bool interrotta = false;
};
Ricerca CercaSuDischiFissi(std::vector<std::string> nomi);

// The folder of the latest copy or, with `chiedi`, of the one that the user chooses, starting from the
// proposed one. "" when there is none, and after Esc.
std::string CercaPercorsoProgramma(const std::string& nome, const std::string& proposta, bool chiedi);
