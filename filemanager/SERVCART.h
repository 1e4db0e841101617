// Services on the folder that the user is looking at: virus check, extensions, creating, renaming, emptying.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "filemanager/SUBSELF.h"

void ControlloAntivirus(char unita);

struct EstensioniScelte {
    StatoVoci stato;    // of the list: the files with another extension are hidden
    std::string frase;  // "estensioni: DOC;TXT"
};
// `dove` names the place in the title. Nothing, with Interrotto set, after Esc.
std::optional<EstensioniScelte> MenuEstensioni(std::string_view dove, int elenco);

// Asks for a name, and moves the place into the folder when that exists afterwards.
void CreaCartella(Luogo& luogo);
// The folder and its missing parents, with the disk-error dialogue; any other failure is announced. When the
// folder is not there afterwards, the result is false and Interrotto is set. It takes the long host name of
// `omonima` when both have the same short one.
bool CreaCartellaConAvvisi(std::string_view percorso, std::string_view omonima = {});
// Asks for the new name; the place follows the folder.
void RinominaCartella(Luogo& luogo);

enum class Sgombero { Svuota, Elimina };
// Asks first, unless the folder is empty. After a deletion the place is the parent; a root is only emptied.
void SvuotaOEliminaCartella(Sgombero operazione, Luogo& luogo);
