// Copying and moving files as the user asks for it: the destination, the new name, and the announcement.
#pragma once

#include "filemanager/TIPOFILE.h"
#include "filemanager/VARZELDO.h"

Seguito CopiaOSposta(const Selezionati& file, bool sposta);

// Has the DOS commands program offer its operations on the files chosen in a search, and copies or moves
// them if that is the answer. The selected-files list is deleted afterwards.
void CopiaFileTrovati();
