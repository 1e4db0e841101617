// The parser of titles, questions and field definitions for programs that have no forms.

#include "dialogs/GANCI.h"
#include "speech/TESTO.h"

namespace {

// Counted from 1: five characters come before the label.
constexpr int ColonnaEtichetta = 6;

}  // namespace

Intestazione IntestazioneSemplice(std::string_view definizione, TipoIntestazione tipo) {
    const std::string testo = Porzione(definizione, tipo == TipoIntestazione::Campo ? ColonnaEtichetta : 1);
    // An Intera heading is kept whole. Otherwise the mark found here goes into neither part.
    const int aggiunta = tipo == TipoIntestazione::Intera ? 0 : Posizione(testo, Parte::Dettagli);
    if (aggiunta == 0) return {.testo = testo};
    return {.testo = SenzaSpaziFinali(Sinistra(testo, aggiunta - 1)),
            .aggiunta = " " + SenzaSpaziIniziali(Porzione(testo, aggiunta + 1))};
}

// Weak, so a program that defines the same function elsewhere gets its own at link time.
[[gnu::weak]] Intestazione AnalizzaIntestazione(std::string_view definizione, TipoIntestazione tipo) {
    return IntestazioneSemplice(definizione, tipo);
}
