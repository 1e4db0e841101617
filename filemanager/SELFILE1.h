// The folder menu, which says where the user is and offers what can be done there.
#pragma once

#include "filemanager/SUBSELF.h"
#include "speech/CODTASTI.h"

enum class ModoCartella {
    Generale = 0,
    Gestione = 1,  // the two-sided manager
    SceltaCartella = 2,
    FileDati = 3,
    SenzaMenu = 4,  // reads the folder and acts on the action given
    Programma = 5,
    ArchivioInLettura = 6,
    ArchivioInEstrazione = 7,
    Destinazione = 8,  // a folder, or a file in it
};

// The items of the menu, in their order.
enum class AzioneCartella {
    Nessuna,
    Conferma,
    Sottocartelle,  // comes back only with several of them selected
    UnicoFile,
    IndicaNome,
    ElencoCompleto,
    PerEstensione,
    TuttiIFile,
    TutteLeSottocartelle,
    TuttaLaCartella,
    CreaFile,
    Ricerca,
    CreaCartella,
    Confronto,
    Elimina,
    Rinomina,
    AllaRadice,
    AllaPrecedente,
    DuplicaDisco,
    Etichetta,
    RicercaParola,
};

struct SceltaCartella {
    ModoCartella modo = ModoCartella::Generale;
    int elenco = 0;  // receives the files, and its folder list the folders
    Filtro filtro = Filtro::Tutti;
    bool dueLati = false;                                   // Tab ends the menu
    AzioneCartella voceIniziale = AzioneCartella::Nessuna;  // else the first one

    // The menu changes these.
    Luogo luogo;
    AzioneCartella azione = AzioneCartella::Nessuna;
    StatoVoci selezione;  // of the folder list
};
// Moving, creating, renaming, deleting and labelling are done inside. Tasto::Invio hands back any other
// action; else Tasto::Esc (also for a folder that cannot be read), Tasto::Tab, or Tasto::ControlCarattere
// for Ctrl+R in an archive.
CodiceTasto MenuCartella(SceltaCartella& scelta);
