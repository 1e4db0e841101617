// Sorting, which changes the order of the current archive and not its records.
#pragma once

// Asks for the first key, and for a further one when two records turn out equal.
void OrdinaArchivio();
// Silently. False when it was interrupted.
bool OrdinaSuTuttiICampi();
