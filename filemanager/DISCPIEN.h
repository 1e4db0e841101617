// What the copy engine says and asks when the destination disk is full. False is a give-up.
#pragma once

#include "filemanager/SUBSELF.h"

struct DiscoPieno {
    bool sposta = false;
    char unita = 0;
    int fatti = 0;
    int conta = 0;
};
// Tells how far the run has come and, if the drive is removable, waits for another disk.
bool ChiediAltroDisco(const DiscoPieno& pieno);

// Sees that the disk is ready and has the destination folder, for which the user may take the root.
bool PreparaNuovoDisco(bool sposta, Luogo& destinazione);
