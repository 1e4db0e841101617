// The copy and move engine. Each routine leaves Interrotto set when the run was given up or failed; what was
// done until then stays done. The caller sets ByteTotali and ByteCopiati for the progress window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/SUBMENU.h"
#include "filemanager/SUBSELF.h"

enum class Conflitti { Chiedi, Sovrascrivi, Aggiorna };

struct Trasferimento {
    bool sposta = false;
    bool inCartellaUnica = false;  // the files of a tree all go straight into the destination
    std::string nuovoNome;         // a name or pattern for the files, or a name for the one selected folder
    Conflitti conflitti = Conflitti::Chiedi;  // the user's answers change it for the rest of the run
};

struct FileTrasferito {
    std::string destinazione;  // empty when it was skipped
    bool rimosso = false;      // it is no longer where it was
};
// The outcome of each file of the list that was reached. The destination becomes the root if the user goes
// on there after a change of disk.
std::vector<FileTrasferito> CopiaFileSelezionati(Trasferimento& trasferimento, const SorgenteVoci& lista,
                                                 Luogo& destinazione);

// Puts the content of one folder into another, which is made if need be. A move removes only the folders
// that it has left empty.
void CopiaDirectory(Trasferimento& trasferimento, const Luogo& origine, Luogo& destinazione);
// The selected folders of a folder list of `origine`. Those that are gone afterwards are marked as hidden.
// The walk that finds their files also sets ByteTotali, to the bytes of what is to be copied.
void CopiaDirectorySelezionate(Trasferimento& trasferimento, const Luogo& origine, int elenco,
                               StatoVoci& selezione, Luogo& destinazione);

// In a side's file list or folder list.
std::int64_t ContaByteSelezionati(int elenco, std::string_view selezione);

// The folder of that name in a place. The root, which has no name, is the place itself.
Luogo CartellaIn(const Luogo& luogo, std::string_view nome);
