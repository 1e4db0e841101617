// The menu of the entries of a file list or a folder list, with its sort keys and totals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filemanager/SUBSELF.h"
#include "speech/CODTASTI.h"

struct SceltaElenco {
    int elenco = 0;
    std::string titolo;
    Luogo luogo;
    bool multipla = false;
    bool dueLati = false;  // Tab ends the menu

    // The menu changes these. However it ends, the states are in the order in which it leaves the list.
    std::string nome;  // in a single choice, the one to start on and the one chosen
    StatoVoci stato;
    Ordinamento ordinamento = Ordinamento::Nessuno;
};
// Tasto::Invio, Tasto::Esc (at once for an empty list), Tasto::Tab, or Tasto::Carattere with a
// RichiestaNavigazione.
CodiceTasto MenuElencoFile(SceltaElenco& scelta);

// Reads the place into the list and offers the files that match, under a title of its own; no entry stays
// hidden afterwards. False, with Interrotto set, when none matched or none was chosen.
bool ScegliFileConChiave(SceltaElenco& scelta, std::string_view chiave);

// From 1; 0 when none is selected.
int PrimaSelezionata(std::string_view stato);
// The sum of the sizes that the list holds for its selected entries.
std::int64_t ByteVociSelezionate(int elenco, std::string_view stato);
