// A single number: its text, how it is spoken, and its rounding.
#pragma once

#include <string>

std::string NumeroSenzaSpazi(double numero);
std::string NumeroDaLeggere(double numero);

// In the order of their menu.
enum class Verso { PiuVicino = 1, Inferiore, Superiore };
// Works on the decimal digits, as the user heard them. Negative decimals mean tens, hundreds and so on.
double Arrotondato(double numero, int decimali, Verso verso);
// The rounding dialog; after Esc the number is as it was.
double ArrotondaNumero(double numero);
