// The calculations that the user is led through: number fields, operation menu, expression field, results
// menu.
#pragma once

#include <string>

// What the calculator answers to its caller.
inline double UltimoRisultato = 0;

enum class Calcoli { Semplici, Espressione };
// Goes on until the user leaves. One kind can lead into the other: returns the kind last started.
Calcoli EseguiCalcoli(Calcoli tipo);

// The expression field; false after Esc. The value is in UltimoRisultato.
bool CalcoloEspressione(std::string espressione, int cursore);
