// The menu of operations on the folders selected on the current side.
#pragma once

#include "dialogs/VOCEMENU.h"

// The selection is that of the side's folder list. Both leave Interrotto set when the user gave up.
void MenuOperazioniDirectory(StatoVoci selezione);
// The same menu on the side's own folder, from whose parent it is then seen.
void OperaSuDirectoryCorrente();
