// The main loop of the archives program, round the menu of the current archive.
#pragma once

// Returns when the user leaves the program.
void ImpiegoArchivio();
