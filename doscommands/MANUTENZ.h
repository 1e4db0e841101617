// Maintenance of the user's programs menu: adding, changing, moving, deleting and checking its entries.
#pragma once

void AggiungiVociProgrammi();
// The menu may be empty afterwards.
void ManutenzioneProgrammi();
