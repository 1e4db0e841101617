// The suite's key codes: modifier x 100 + base key, and negative codes for typed characters.
#pragma once

#include <string>

using CodiceTasto = int;

namespace Tasto {

constexpr CodiceTasto Invio = 0;
constexpr CodiceTasto F1 = 1, F2 = 2, F3 = 3, F4 = 4, F5 = 5, F6 = 6;
constexpr CodiceTasto F7 = 7, F8 = 8, F9 = 9, F10 = 10, F11 = 11, F12 = 12;
constexpr CodiceTasto Esc = 15;
constexpr CodiceTasto Inizio = 20, TabIndietro = 21, Sinistra = 22, Sopra = 23, PaginaSopra = 24;
constexpr CodiceTasto Fine = 30, Tab = 31, Destra = 32, Sotto = 33, PaginaSotto = 34;
constexpr CodiceTasto Inserimento = 40, Cancellazione = 41, Backspace = 42, StampaSchermo = 43;
constexpr CodiceTasto MousePremuto = 50, MouseRilasciato = 51;
constexpr CodiceTasto Windows = 90;
constexpr CodiceTasto Nessuno = 32767;

// Typed characters; the key text is the character, after "^" with Ctrl and after "*" with Alt.
constexpr CodiceTasto Carattere = -1, ControlCarattere = -2, AltCarattere = -3;
constexpr CodiceTasto AltGrCarattere = -4, AltGrMaiuscoloCarattere = -5;
constexpr CodiceTasto ControlMaiuscoloCarattere = -6, AltMaiuscoloCarattere = -7;

constexpr CodiceTasto Maiuscolo(CodiceTasto base) {
    return 100 + base;
}
constexpr CodiceTasto Control(CodiceTasto base) {
    return 200 + base;
}
constexpr CodiceTasto Alt(CodiceTasto base) {
    return 300 + base;
}
constexpr CodiceTasto ControlMaiuscolo(CodiceTasto base) {
    return 600 + base;
}
constexpr CodiceTasto AltMaiuscolo(CodiceTasto base) {
    return 700 + base;
}

}  // namespace Tasto

struct TastoPremuto {
    CodiceTasto codice = Tasto::Invio;
    std::string testo;
    bool operator==(const TastoPremuto&) const = default;
};
