// The work on one cell of the table, which is the current field of the record in hand: speaking, reading,
// editing.
#pragma once

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

void PronunciaValoreCampo(int campo);
// Whether the field editor, which says the value by itself, is what the cell opens.
bool CellaConEditor();

struct Cella {
    int riga = 0;
    int colonna = 0;
    TastiLocali tastiLocali;
};
// Returns the key that is left for the table.
TastoPremuto LavoraSullaCella(const Cella& cella);
// Puts a typed value in the current field. False, with a message, when the field cannot hold it.
bool CambiaValore(std::string_view valore);
