// The agenda's dates that have passed or are near, of which the user is reminded at the start.
#pragma once

#include <string>

struct Impegni {
    int appuntamenti = 0;
    int scadenze = 0;
    int Totale() const { return appuntamenti + scadenze; }
};

struct Promemoria {
    Impegni trascorsi;
    Impegni imminenti;
    int Appuntamenti() const { return trascorsi.appuntamenti + imminenti.appuntamenti; }
    int Scadenze() const { return trascorsi.scadenze + imminenti.scadenze; }
};

// A file that is not made of whole records counts nothing.
Promemoria ContaPromemoria();
std::string DomandaPromemoria(const Promemoria& promemoria);
