// Looking into the selected archive or backup set as if it were a disk, and extracting from it.
#pragma once

#include "filemanager/TIPOFILE.h"
#include "filemanager/VARZELDO.h"

// With `conEstrazione` whatever the user chooses in it is extracted.
Seguito ConsultaArchivio(const Selezionati& file, bool conEstrazione);
// From each of the selected archives.
Seguito EstraiTutto(const Selezionati& file);
