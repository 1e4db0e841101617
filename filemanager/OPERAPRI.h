// The operations that hand the selected files to another program: reading, writing, listening, running.
#pragma once

#include "filemanager/TIPOFILE.h"
#include "filemanager/VARZELDO.h"

// Chains to the text reader or to the archives program, and returns only when it cannot.
Seguito CaricaDocumenti(const Selezionati& file, Operazione voce);
Seguito AscoltaSelezionati();
// Runs the only selected file, or a program with it.
Seguito EseguiFile(const Selezionati& file, Operazione voce);
