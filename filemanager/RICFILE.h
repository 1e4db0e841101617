// The file search of the DOS commands program, for a program that links none of its own: the request and
// the answer travel in FINDFILE.TMP.
#pragma once

#include <string>

#include "filemanager/GANCISEL.h"

// As RicercaFile.
std::string RicercaNeiComandiDos(RichiestaRicerca& richiesta);
