// Going from one loaded archive to another, and changing which are loaded and in what order.
#pragma once

#include "speech/CODTASTI.h"

namespace TastoCambio {
constexpr CodiceTasto Successivo = Tasto::Tab, Precedente = Tasto::TabIndietro,
                      Caricamento = Tasto::Control(Tasto::Tab), Elenco = Tasto::Alt(Tasto::Tab);
}

// Other keys do nothing. The record in hand is written only if its archive is really left. When RipresaModo
// comes back set, another archive may be open, or none.
void CambiaArchivioCaricato(CodiceTasto tasto);
void InserisciNellaLista();
// The marks of the menu of loaded archives last only as long as the program.
void DimenticaMarcheCaricati();
