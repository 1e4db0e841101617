// The commands that the table of records has in every way of working: information, summaries, undoing.
#pragma once

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

// What the table has to show anew.
enum class Ridisegno { Nulla, Record, Archivio };
// The summary of the data entered stops at the highest field that has been reached.
Ridisegno ComandiConsultazione(const TastoPremuto& tasto, int campoMassimoVisitato);

// Those offered on the current cell in modification and data entry. The question that closes a record has
// fewer.
TastiLocali TastiDellaCella();
TastiLocali TastiDellaConferma();
