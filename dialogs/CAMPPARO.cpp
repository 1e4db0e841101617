// The commands that act on the word under the cursor of a field.

#include <algorithm>

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/CAMPAPER.h"
#include "dialogs/GANCI.h"
#include "dialogs/NAVIGA.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// Any other letter goes to GancioServiziTesto, through the default case of NuovaParola.
constexpr char Cancella = 'T', Ripete = 'R', Sostituisce = 'S', Trasforma = 'X';
constexpr int TonoCancellazione = 2000;

void CancellaSpazi(CampoInCorso& aperto) {
    // Counts from the cursor onwards; blanks before it stay.
    int quanti = 0;
    while (CarattereIn(aperto.valore, aperto.posizione + quanti) == ' ') ++quanti;
    SostituisciNelValore(aperto, aperto.posizione, quanti, "");
    ParlaTesto(quanti == 1 ? "Cancellato uno spazio" : "Cancellati" + TestoNumero(quanti) + " spazi");
    EffettoSonoro(TonoCancellazione);
}

// The shortest text that, repeated, gives the word.
std::string GruppoRipetuto(const std::string& parola) {
    // The word is sought in its own double from the second character on: "hahaha" is found at
    // offset 2, so the group is "ha"; "casa" only at 4, so the group is the whole word.
    return parola.substr(0, (parola + parola).find(parola, 1));
}

// The number is the total, not an addition: "hahaha" proposes 3, and answering 2 shortens it to
// "haha".
std::optional<std::string> ChiediRipetizioni(const std::string& parola) {
    const std::string gruppo = GruppoRipetuto(parola);
    Campo campo{.definizione = "  3N Nùmero di ripetiziòni di: ≡" + gruppo + "≡",
                .valore = gruppo == parola ? "" : Cifre(parola.size() / gruppo.size()),
                .storico = "RIPETPAR",
                .tastiLocali = {{""}}};
    for (; ImmettiCampo(campo) != Tasto::Esc; campo.cursore = 0) {
        std::string ripetuto;
        // The length check stops a huge number from building an enormous text; zero or less leaves
        // it empty, and the user is asked again.
        for (int volte = ValoreIntero(campo.valore); volte > 0 && Lunghezza(ripetuto) <= CampoIllimitato;
             --volte)
            ripetuto += gruppo;
        if (!ripetuto.empty()) return ripetuto;
        Annuncia("Immettere un nùmero maggiore di zero.", Annuncio::Errore);
    }
    return std::nullopt;
}

std::optional<std::string> ChiediSostituzione(const std::string& parola) {
    Campo campo{.definizione = "25   Sostituìre la parola: ≡" + parola + ", con",
                .storico = "SOSTPAR",
                .tastiLocali = {{"9: Copia la parola: ≡" + parola}}};
    for (;; campo.cursore = 0) {
        const CodiceTasto esito = ImmettiCampo(campo);
        if (esito == Tasto::Esc) return std::nullopt;
        // An empty answer is still an answer: it removes the word, while Esc leaves it as it was.
        if (esito != Tasto::F9) return Rifila(campo.valore);
        campo.valore = parola;
    }
}

// Nothing when the user cancels.
std::optional<std::string> NuovaParola(char comando, const std::string& parola) {
    switch (comando) {
        case Cancella:
            ParlaTesto("Cancellàto: ≡" + parola + ".");
            EffettoSonoro(TonoCancellazione);
            return "";
        case Ripete: return ChiediRipetizioni(parola);
        case Sostituisce: return ChiediSostituzione(parola);
        case Trasforma: return TrasformaParola(parola, "parola");
        default: return GancioServiziTesto(parola);
    }
}

// True when the cursor is to go on to the next word.
bool EseguiComando(CampoInCorso& aperto, char comando) {
    const VoceTemporanea voce{Voce::Normale};
    // With the cursor after the end the command works on the last character; ComandiParola has
    // already ruled out an empty value.
    const int posizione = std::min(aperto.posizione, Lunghezza(aperto.valore));
    if (comando == Cancella && aperto.valore[posizione - 1] == ' ') {
        CancellaSpazi(aperto);
        return false;
    }
    const Limiti limiti = DelimitaUnita(aperto.valore, posizione, Unita::Parola);
    const std::string parola = EstraiUnita(aperto.valore, limiti);
    if (Rifila(parola).empty()) return false;

    // Must be looked up before the change, which alters the text around the cursor.
    const bool dentroLaParola = posizione > 1 && aperto.valore[posizione - 2] != ' ';
    const auto nuova = NuovaParola(comando, parola);
    if (!nuova || !SostituisciNelValore(aperto, limiti.inizio, Lunghezza(parola), *nuova)) return false;
    // A deletion moves on only when the cursor was inside the word; from its first letter the
    // cursor already stands at what followed. A repetition stays where it is.
    return comando == Cancella ? dentroLaParola : comando != Ripete;
}

}  // namespace

void ComandiParola(CampoInCorso& aperto, char comando) {
    if (aperto.valore.empty()) return;
    if (comando == Cancella && aperto.posizione > Lunghezza(aperto.valore))
        return Annuncia("Fine riga", Annuncio::Errore);
    if (!EseguiComando(aperto, comando)) return;
    DisegnaValore(aperto);
    // Moves on as if the user had pressed Destra with Ctrl.
    TastoPremuto avanti{Tasto::Control(Tasto::Destra)};
    MuoviNelValore(aperto, avanti);
}
