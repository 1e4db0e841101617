// The evaluator of numeric expressions. It talks to nobody and keeps no state.
#pragma once

#include <optional>
#include <string>

enum class CodiceErroreEspressione {
    Nessuno = 0,
    CaratteriErrati = 1,
    OperatoriContigui = 2,
    ParentesiContigue = 3,
    ParentesiAperte = 4,
    MancaOperatore = 5,
    SequenzaParentesi = 6,
    OperatoreEParentesi = 7,
    UgualeInterno = 9,
    Inizio = 10,
    Fine = 11,
    DivisionePerZero = 12,
    Triangolo = 13,
    Segmento = 14,
    NonCalcolabile = 15,
};
std::string MessaggioErroreEspressione(CodiceErroreEspressione errore);

struct Valutazione {
    CodiceErroreEspressione errore = CodiceErroreEspressione::Nessuno;
    std::optional<double> valore;  // none after an error, and for an empty expression
};
// Leaves the expression as it is shown again after an error: without blanks, and ending with "=".
Valutazione ValutaEspressione(std::string& espressione);

// Whether a result can be kept, written as text and read back.
bool Calcolabile(double numero);
