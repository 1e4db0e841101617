/*
 * Gives numbers as text for fields and speech, and rounds them to a decimal place or to tens,
 * hundreds and beyond. Rounding moves the decimal point within the number's text, takes the whole
 * part, adds one unit if the direction asks for it, and moves the point back. The dialog turns its
 * two menu choices into the decimals and the direction.
 */
#include "calculator/NUMERI.h"

#include <cmath>

#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// The position of "Intero" in the list of ArrotondaNumero; the number of decimals is counted from
// it.
constexpr int VoceIntero = 4;
// From here on the sixteen digits of a number all stand left of the largest unit.
constexpr double GiaTondo = 1e28;

// A product by a power of ten would not be exact: 0.29 x 100 is a little under 29.
double SpostaVirgola(double numero, int posti) {
    // Only the exponent changes: 0.29 moved by 2 is read back from its digits with E2, exactly 29.
    // An exponent already in the text is added to the shift.
    const auto parti = Dividi(TestoNumero(numero), "E");
    const int esponente = parti.size() > 1 ? ValoreIntero(parti[1]) : 0;
    return Valore(parti[0] + "E" + Cifre(esponente + posti));
}

}  // namespace

std::string NumeroSenzaSpazi(double numero) {
    return Rifila(TestoNumero(numero));
}

std::string NumeroDaLeggere(double numero) {
    return NumeroInParole(NumeroSenzaSpazi(numero));
}

double Arrotondato(double numero, int decimali, Verso verso) {
    if (std::abs(numero) >= GiaTondo) return numero;
    const double unita = SpostaVirgola(numero, decimali);
    const double sotto = std::floor(unita);
    // To two decimals, 2.345 gives 234.5 units; the half goes up, to 235, so 2.35. Since floor
    // goes down below zero as well, -2.5 to the nearest whole is -2 and the lower of -2.1 is -3.
    const bool sale =
        verso == Verso::PiuVicino ? unita - sotto >= 0.5 : verso == Verso::Superiore && unita > sotto;
    return SpostaVirgola(sotto + sale, -decimali);
}

double ArrotondaNumero(double numero) {
    // Each unit is ten times the one before it; an entry put in or moved would shift the decimals
    // worked out below.
    static const std::vector<std::string> unita = {"Millesimo",
                                                   "Centesimo",
                                                   "Decimo",
                                                   "Intero",
                                                   "Decina",
                                                   "Centinaia",
                                                   "Migliaia",
                                                   "Decina di migliaia",
                                                   "Centinaia di migliaia",
                                                   "Milione",
                                                   "Decina di milioni",
                                                   "Centinaia di milioni",
                                                   "Miliardo",
                                                   "Decina di miliardi",
                                                   "Centinaia di miliardi"};

    ParlaTesto("Arrotondare a:");
    const std::string titolo = "Arrotondamento del nùmero: " + TestoNumero(numero);
    const auto scelta = ScegliTra(titolo, unita, VoceIntero);
    if (!scelta) return numero;
    const std::string& nome = unita[*scelta - 1];
    // The three directions stand in the order of Verso, because the choice is cast to it.
    const auto verso = ScegliTra(titolo, {nome + " più vicino", nome + " inferiore", nome + " superiore"});
    if (!verso) return numero;

    // "Millesimo", choice 1, gives 3 decimals, "Intero" 0, and the last entry, choice 15, gives
    // -11.
    const double arrotondato = Arrotondato(numero, VoceIntero - *scelta, static_cast<Verso>(*verso));
    ParlaTesto(TestoNumero(arrotondato));
    return arrotondato;
}
