// What menus, fields and questions have in common. For the library's own use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/COMUNE.h"
#include "dialogs/LOCALI.h"

// What a key does to a dialog: it ends it with this result or, without one, lets it go on.
using Uscita = std::optional<TastoPremuto>;

Uscita UscitaLocale(const TastoPremuto& tasto, const TastiLocali& tasti);
// After Shift+F2 or Alt+F2.
Uscita UscitaDaFunzioniLocali(const TastiLocali& tasti, Dialogo dialogo, std::string_view titolo,
                              const TastoPremuto& chiamante);
// After a click outside the dialog.
TastoPremuto UscitaDaRiquadro(const TastiLocali& tasti, bool inModulo);
// Gives the caller the result, and the text of a typed key.
CodiceTasto ConsegnaUscita(const TastoPremuto& uscita, std::string& testoTasto);

// The text as it fills exactly that many cells of one row.
std::string TestoInCelle(std::string_view testo, int celle);

// Marks a selected item, and the cursor in a value that is spelled.
constexpr int TonoDiSegnalazione = 5000;

bool AssistenzaMassima();
// With speech off a title stays under the cursor until this moment; 0 when speech is on.
double ScadenzaTitolo(std::string_view titolo);
// Waits for it, or for a key, which is put back.
void AttendiLetturaTitolo(double scadenza);

enum class MotoInRiga { Fatto, AltroTasto, PrimaDellInizio, DopoLaFine };
// Hands a key to the reading navigator over a menu item or a value. A key pressed during the reading takes
// the place of the one given.
MotoInRiga NavigaInRiga(std::string_view testo, int& posizione, TastoPremuto& tasto);
bool TastoDelMouse(CodiceTasto codice);
