// The order and the selection of the current archive's records, which its slot's order file keeps between
// runs. A position is a place in that order, a number the place of a record in the archive; both count
// from 1.
#pragma once

#include <vector>

struct VocePuntatori {
    int numero = 0;
    bool selezionato = false;
};
using Puntatori = std::vector<VocePuntatori>;

// A file that does not name each of the archive's records exactly once is rebuilt.
void LeggiFilePuntatori();
// The order of entry, with nothing selected.
void RicreaFilePuntatori();
const Puntatori& PuntatoriCorrenti();
void ScriviFilePuntatori(Puntatori puntatori);
// For the record that has just been appended.
void AggiungiPuntatore();

int NumeroDelRecord(int posizione);
bool RecordSelezionato(int posizione);

// One flag for each record number.
using InsiemeRecord = std::vector<bool>;
InsiemeRecord RecordDellaSelezione();
// Returns how many of them have changed.
int CambiaSelezioneRecord(const InsiemeRecord& record, bool seleziona);

enum class FiltroRecord { Tutti = 0, Selezionati = 1, NonSelezionati = 2 };
bool RecordFuoriFiltro(int posizione, FiltroRecord filtro);
// False after Esc.
bool ScegliFiltro(const char* titolo, FiltroRecord& filtro);
