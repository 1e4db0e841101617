// Browsing an archive as a folder: the listing that it is read from.
#pragma once

// Removes the listing of the archive that this run of the program made, which no later program reads. To be
// called before the program gives way to another.
void ScartaListato();
