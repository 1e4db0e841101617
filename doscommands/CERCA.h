// Finding the files that a search asks for, in a tree of folders or in the listing of a compressed archive.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/SUBMENU.h"

// The history of the word's field, which holds every word looked for.
inline constexpr std::string_view StoricoParole = "CFPAROL";

struct Criterio {
    std::string modello;  // of the name
    std::string parola;   // that the file must contain, unless empty
};

// Adds the hits of the folder, then those of each sub-folder. Hidden files and folders are left out, and
// so is the history of the words, which would hold any word as soon as it was asked for. After
// Esc, or when the word cannot be looked for, it sets Interrotto and the hits found so far stay.
void CercaFileNellaDirettrice(const std::string& cartella, const Criterio& criterio, SorgenteVoci& trovati);
// Reads the listing made when the archive was opened. The hits are named by their path inside the archive.
void CercaFileInArchivioCompresso(const std::string& cartella, const std::string& modello,
                                  SorgenteVoci& trovati);
