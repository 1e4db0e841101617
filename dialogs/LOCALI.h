// The keys that a dialog's caller adds to it: recognising them, and offering them in lists and menus.
#pragma once

#include <optional>
#include <string_view>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

// The code with which the key ends the dialog, when it is a local key. Enter always is.
std::optional<CodiceTasto> TastoLocaleValido(const TastoPremuto& tasto, const TastiLocali& tasti);
// Whether an entry names the key: one that only TastiLocali::tutti lets through does not count.
bool TastoElencato(const TastoPremuto& tasto, const TastiLocali& tasti);
// Whether the key is the one that an item's own key ("105", "+", "^R") stands for.
bool TastoDellaSpecifica(const TastoPremuto& tasto, std::string_view specifica);
// The key to press for a dialog's result: F3 to F12 take Shift.
TastoPremuto ComePremuto(const TastoPremuto& esito);
bool TastoNavigazione(CodiceTasto codice);

enum class Dialogo { Generico = 0, Domanda = 1, Menu = 2, Campo = 3, Altro = 4, Silenzioso = 5 };
// A list after F2, F3, Alt+F2 and Alt+F3, else a menu. Gives the key chosen, or Esc or Shift+F2 for none.
TastoPremuto MenuFunzioniLocali(const TastiLocali& tasti, Dialogo dialogo, std::string_view titolo,
                                const TastoPremuto& chiamante);
TastoPremuto ListaTastiFissi();

// F2, Alt+F2 and Shift+F2 of a form, from a menu file when one is named. Gives the key that the form must
// handle next, if any.
std::optional<TastoPremuto> ListaTastiLocali(std::string_view nome, const TastiLocali& tasti,
                                             std::string_view fileMenu, CodiceTasto premuto);
