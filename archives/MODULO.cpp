/*
 * Hides a screen position inside the definition of a dialog and reads it back, and supplies spoken
 * forms for two words.
 */
#include "archives/MODULO.h"

#include "dialogs/GANCI.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

constexpr int ColonnaSegno = 6, ColonnaEtichetta = 11;

}  // namespace

// Row 4 and column 12 give five characters, a null, "0412", then the label from the eleventh.
std::string DefinizioneInModulo(std::string_view definizione, int riga, int colonna,
                                std::string_view etichetta) {
    return AllineaSinistra(definizione, ColonnaSegno - 1) + '\0' + DueCifre(riga) + DueCifre(colonna) +
           std::string(etichetta);
}

// A text too short, or without the null in sixth place, is an ordinary heading.
Intestazione AnalizzaIntestazione(std::string_view definizione, TipoIntestazione tipo) {
    if (Lunghezza(definizione) < ColonnaEtichetta - 1 || CarattereIn(definizione, ColonnaSegno) != '\0')
        return IntestazioneSemplice(definizione, tipo);
    Intestazione intestazione;
    if (tipo != TipoIntestazione::Intera)
        intestazione =
            IntestazioneSemplice(Porzione(definizione, ColonnaEtichetta), TipoIntestazione::Titolo);
    intestazione.riga = ValoreIntero(Porzione(definizione, ColonnaSegno + 1, 2));
    intestazione.colonna = ValoreIntero(Porzione(definizione, ColonnaSegno + 3, 2));
    return intestazione;
}

// Empty means that the word has no correction.
std::string CorreggiPronuncia(std::string_view parola) {
    if (parola == "directory") return "direttrice";
    if (parola == "database") return "databèis";
    return {};
}
