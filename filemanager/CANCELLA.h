// Deleting files and folders, protecting files, and counting the bytes below a folder. Each routine returns
// true only when its work was done; a failure is announced and, like a give-up, sets Interrotto.
#pragma once

#include <cstdint>
#include <string_view>

#include "filemanager/SUBSELF.h"

// A file that is already gone counts as deleted. A protected one goes only if the user agrees: when it
// stays, the result is false but Interrotto is not set, and the caller goes on with its next file.
bool CancellaFile(std::string_view nome);
// The same, for a caller that goes on after a file that stays, and stops only when the user gives up.
enum class Cancellazione { Fatta, Rifiutata, Rinuncia };
Cancellazione TentaCancellazione(std::string_view nome);
// Everything below the folder, protected files too; the folder itself stays. Esc interrupts.
bool CancellaContenuto(std::string_view cartella);
// The folder and every file in it. It must hold no sub-folder.
bool EliminaCartella(const Luogo& luogo);
// Only an empty folder. A root stays, and that is no failure.
bool RimuoviCartella(std::string_view percorso);

// Hidden and system files are not counted.
std::int64_t ContaByteCartella(std::string_view cartella);

// A file that refuses is announced, but only a give-up sets Interrotto.
bool ImpostaAttributi(std::string_view nome, machine::Attributes attributi);
