// The editor of one-line input fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

// Three columns of maximum length (0: no limit), two of type letters, then the label.
std::string DefinizioneCampo(int lunghezza, std::string_view tipo, std::string_view etichetta);
// The maximum length of a field that has no limit.
constexpr int CampoIllimitato = 32767;
// The sentence that tells the user which field is open.
std::string FraseDelCampo(std::string_view etichetta, int massimo);

enum class ModoModulo {
    Nessuno = 0,
    Modulo = 1,        // the movement keys end the field
    ConCaratteri = 2,  // and so do Ctrl+Alt+Shift characters
};

struct Campo {
    std::string definizione;

    // The field changes these.
    std::string valore;
    int cursore = 0;  // 0: cut and trim the value, and start at its beginning

    std::string storico;  // the name of its history in DATI\, if it has one
    TastiLocali tastiLocali;
    ModoModulo modulo = ModoModulo::Nessuno;
    bool soloMostra = false;
    bool etichettaDetta = false;             // the form has seen to speaking the label
    std::optional<TastoPremuto> primoTasto;  // handled, once, as if it had been pressed

    bool cambiato = false;
    std::string testoTasto;  // of the typed key that ended the field
};
// Tasto::Invio, Tasto::Esc, a local key or, in a form, the movement key that ended the field.
CodiceTasto ImmettiCampo(Campo& campo);
