// Switching speech off and on, and starting the synthesizer afresh.
#pragma once

#include "dialogs/COMUNE.h"
#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

constexpr CodiceTasto TastoSintesi = Tasto::Control(Tasto::F12);
// That key, described by what it would do now.
TastiLocali TastiSintesi();
void CommutaSintesiVocale();

// The type to which CommutaSintesiVocale comes back.
void RicordaSintetizzatore(Sintetizzatore tipo);
// Switches speech fully on. When a driver has to be loaded the program ends, and the start-up command starts
// it again.
void RiavviaSintesi();
void AzzeraSintetizzatore();
