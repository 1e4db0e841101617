// The question that is answered with yes, no or, when the caller allows it, yes to all.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/VOCEMENU.h"
#include "speech/CODTASTI.h"

enum class Risposta : char { Nessuna = ' ', Si = 'S', Tutti = 'T', No = 'N' };

enum class Proposta {
    Predefinita,  // none; in a form the answer given, or no
    Data,         // the answer given
    Nessuna,      // in a form too, and the answer given is kept
};

struct Domanda {
    std::string testo;
    bool conEsc = false;
    bool conTutti = false;
    Risposta risposta = Risposta::Nessuna;  // the question changes this
    Proposta proposta = Proposta::Predefinita;
    TastiLocali tastiLocali;

    std::string testoTasto;  // of the typed key that ended the question
};
// Tasto::Invio when answered; else Tasto::Esc, a local key or, in a form, a movement key.
CodiceTasto FaiDomanda(Domanda& domanda);

// A plain question. Esc, when allowed, counts as no.
bool Conferma(std::string_view testo, bool conEsc = false);

std::string TestoDomanda(std::string_view testo);
