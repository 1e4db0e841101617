// What the folder menu says and offers in a folder that has been read. Private to that menu.
#pragma once

#include <string>

#include "dialogs/MENU.h"
#include "filemanager/SELFILE1.h"

// The title, the items, their states and the local keys.
Menu CostruisciMenuCartella(const SceltaCartella& scelta);
// "" for a folder that holds files.
std::string FraseSenzaFile(const SceltaCartella& scelta);
// "cartèlla" at the root, else "sottocartèlla".
std::string ParolaSottocartella(const Luogo& luogo, bool plurale = false);
