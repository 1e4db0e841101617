// Going through a list of files: by name, or by listening to each through its outside player.
#pragma once

#include "dialogs/SUBMENU.h"

// Returns the file, from 1, on which the menu ended.
int MenuDeiSelezionati(const SorgenteVoci& lista, ModoMenu modo, int scelta = 1);
// A file that has no player is skipped.
void AscoltaFile(const SorgenteVoci& lista);
