// The menu of operations on the files selected on the current side.
#pragma once

#include <string>
#include <string_view>

#include "filemanager/TIPOFILE.h"

// Without an item it starts on the one chosen last time. Leaves Interrotto set when the user gave up.
void MenuOperazioniFile(Operazione voce = Operazione::Nessuna);

// These two serve the menu of operations on folders as well.
void AnnunciaByteTotali();
void RivediSelezione(std::string titolo, int elenco, std::string_view selezione);
