// Compressing what is selected on the current side into a ZIP file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "filemanager/VARZELDO.h"

// The list is the side's file list or folder list, and ByteTotali the size of the selection. Interrotto is
// left set unless the archive was made.
Seguito ComprimiFile(int elenco, std::string_view selezione);

// Nothing, with Interrotto set, after Esc.
std::optional<std::string> NomeFileCompresso(int elenco, std::string_view selezione,
                                             std::string_view aggiunta = {});
// By the exit code of PKZIP, which wrote to that drive.
void AnnunciaEsitoCompressione(int codice, char unita);
