// Asking the user for a file, a set of files or a folder: by browsing, by typing, or from the serial port.
#pragma once

#include <string>

#include "filemanager/ELENCHI.h"

enum class ModoScelta {
    ConMenu = 0,  // asks first which way
    Guidata = 1,
    Diretta = 2,
    ElencoCompleto = 3,  // the files of the starting folder, at once
    ConRicezione = 4,    // ConMenu, with the serial port too
    DallaCartella = 5,   // Guidata, without the disk menu
};

struct RichiestaFile {
    std::string percorso;  // where to start; a folder ends with "\"
    Filtro tipo = Filtro::Tutti;
    ModoScelta modo = ModoScelta::ConMenu;
    bool multipla = false;
    Ordinamento ordinamento = Ordinamento::Nessuno;  // comes back as last used
};
// The full path, or several joined by ";"; "" when the user gave up. Works in list 0, and leaves it empty.
std::string ScegliFile(RichiestaFile& richiesta);
