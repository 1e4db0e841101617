// The menu of the files that a search has found, with its sort orders and its jumps from folder to folder.
#pragma once

#include <string>

#include "dialogs/SUBMENU.h"
#include "filemanager/GANCISEL.h"

// Answers as RicercaFile does.
std::string MenuFileTrovati(SorgenteVoci trovati, const std::string& titolo, RichiestaRicerca& richiesta);
