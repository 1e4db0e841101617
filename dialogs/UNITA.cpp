// The text units of NAVIGA.h: where the word, line or sentence around a position starts and ends.

#include <algorithm>

#include "dialogs/NAVIGA.h"
#include "speech/TESTO.h"

namespace {

constexpr char FineBlocco = '\3';

bool rigaPiena = false;

// Between the nearest separator before the position and the next one from it.
Limiti TraSeparatori(std::string_view testo, int posizione, bool (*separa)(char)) {
    Limiti limiti{posizione, posizione - 1};
    while (limiti.inizio > 1 && !separa(CarattereIn(testo, limiti.inizio - 1))) --limiti.inizio;
    while (limiti.fine < Lunghezza(testo) && !separa(testo[limiti.fine])) ++limiti.fine;
    return limiti;
}

Limiti DelimitaParola(std::string_view testo, int posizione, SpaziParola spazi) {
    Limiti limiti = TraSeparatori(testo, posizione, SeparaParole);
    if (spazi == SpaziParola::Prima || spazi == SpaziParola::Entrambi) {
        while (CarattereIn(testo, limiti.inizio - 1) == ' ') --limiti.inizio;
    }
    if (spazi == SpaziParola::Dopo || spazi == SpaziParola::Entrambi) {
        while (CarattereIn(testo, limiti.fine + 1) == ' ') ++limiti.fine;
    }
    return limiti;
}

Limiti DelimitaRiga(std::string_view testo, int posizione) {
    const Limiti limiti = CarattereIn(testo, posizione) == SaltoPagina
                              ? Limiti{posizione, posizione}
                              : TraSeparatori(testo, InizioDelCapo(testo, posizione), SeparaRighe);
    rigaPiena = EstraiUnita(testo, limiti).find_first_not_of(' ') != std::string::npos;
    return limiti;
}

}  // namespace

bool SeparaParole(char carattere) {
    return carattere <= ' ' || carattere == '\\' || carattere == '\xFF';
}

bool SeparaRighe(char carattere) {
    return carattere == '\r' || carattere == '\n' || carattere == SaltoPagina;
}

int InizioDelCapo(std::string_view testo, int posizione) {
    return posizione - (CarattereIn(testo, posizione) == '\n' && CarattereIn(testo, posizione - 1) == '\r');
}

Limiti DelimitaUnita(std::string_view testo, int posizione, Unita unita, int direzione, SpaziParola spazi) {
    if (unita == Unita::Riga) rigaPiena = false;
    if (testo.empty()) return {};
    if (direzione < 0) testo = testo.substr(0, std::max(posizione, 0));
    const int limite = Lunghezza(testo);
    const int interna = std::clamp(posizione, 1, limite + 1);
    switch (unita) {
        case Unita::Nessuna: return {posizione, 0};
        case Unita::FinoAllaFine: return {interna, limite};
        case Unita::Carattere: {
            // Position 0 is before the text, where a menu rests: there is nothing to read.
            const int dove = std::max(InizioDelCapo(testo, posizione), 0);
            return {dove, std::min(dove, limite)};
        }
        case Unita::Parola: return DelimitaParola(testo, interna, spazi);
        case Unita::Riga: return DelimitaRiga(testo, interna);
        case Unita::Frase:
        case Unita::Periodo: {
            if (limite == 0) return {};
            const int dentro = std::min(interna, limite);
            const Limiti frase =
                LimitiFrase(testo, {direzione > 0 ? dentro : 1, limite}, dentro, unita == Unita::Frase);
            return {std::max(frase.inizio, 1), std::min(frase.fine, limite)};
        }
        case Unita::Paragrafo: return {1, limite};
        case Unita::Blocco: return TraSeparatori(testo, interna, [](char c) { return c == FineBlocco; });
    }
    return {};
}

std::string EstraiUnita(std::string_view testo, Limiti limiti) {
    return Porzione(testo, limiti.inizio, std::max(limiti.fine - limiti.inizio + 1, 0));
}

bool LeggiArresto() {
    return rigaPiena;
}
