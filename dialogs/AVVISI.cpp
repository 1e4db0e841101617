/*
 * Shows a message in a box, speaks it, waits if needed, and then puts back the automatic text
 * flag, the voice and the window. A message can be split over two calls, Attesa::SoloApertura and
 * Attesa::SoloChiusura; two file-level variables carry its deadline and the saved flag from one to
 * the other, so the calls must come in pairs, with the same voice and no second pair inside. The
 * box is drawn from text wrapped by DividiInRighe, which also settles its place. How long it stays
 * depends on the length of the text and the rate of the voice.
 */
#include "dialogs/AVVISI.h"

#include <algorithm>
#include <cmath>

#include "dialogs/FORMATO.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

// Of the message that Attesa::SoloApertura left open.
double scadenzaSospesa = 0;
bool automaticoSospeso = false;

// Returns the value that TestoAutomatico had.
bool ApriMessaggio(std::string_view testo, Voce voce, bool conFinestra) {
    // Skipped for a box that stays open for its caller. ChiudiMessaggio must get the same flag and
    // voice, or what is saved here would not be matched.
    if (conFinestra) {
        for (const auto operazione : {OperazioneEco::Salva, OperazioneEco::Entra, OperazioneEco::Prepara})
            GestisciFinestraEco(operazione);
    }
    MostraRiquadro(testo, {.colonna = 1, .colore = Colore::NeroSuCiano});
    if (voce != Voce::Corrente) {
        PilaVoce(Pila::Salva);
        ImpostaVoce(voce);
    }
    // Switched off while the message is up; the old value travels through the caller to
    // ChiudiMessaggio, so nested messages each restore their own.
    return std::exchange(TestoAutomatico, false);
}

void ChiudiMessaggio(Voce voce, bool conFinestra, bool automatico) {
    TestoAutomatico = automatico;
    if (voce != Voce::Corrente) PilaVoce(Pila::Ripristina);
    if (conFinestra) GestisciFinestraEco(OperazioneEco::Esci);
}

void ParlaMessaggio(std::string_view testo, Voce voce) {
    ParlaPerTipo(testo, voce == Voce::Etichette ? TipoElenco::EtichettaValore : TipoElenco::Normale);
}

// With a device that reports the end of speech, the speaking itself was the wait.
bool ServeTempoDiLettura() {
    return !ParlatoInterrotto() &&
           (TipoSintetizzatore == Sintetizzatore::Nessuno ||
            TipoSintetizzatore == Sintetizzatore::LettoreSchermo || LivelloParlato == Parlato::Spento);
}

// A key ends the wait early. Esc is used up, while another key is put back for whoever reads next.
void AttendiScadenza(double scadenza) {
    const auto tasto = AttendiTasto(std::max(scadenza - Secondi(), 0.0));
    if (tasto && !TastoEsc(*tasto)) RimettiTasto(*tasto);
}

CodiceTasto AttendiRisposta(std::string_view testo, Voce voce, bool ripetibile) {
    for (;;) {
        const CodiceTasto tasto = InterpretaTasto().codice;
        if (tasto == Tasto::F1 && ripetibile) {
            ParlaMessaggio(testo, voce);
        } else if (tasto != Tasto::MousePremuto) {
            return tasto;
        }
    }
}

struct Taglio {
    int lunghezza;  // of the line
    int consumati;  // with the blank or CR that ends it
};

// The first line of a text. A box so far to the right that nothing fits is moved to the left.
Taglio TagliaRiga(std::string_view testo, int& colonna) {
    // Counts from 1: the place of the CR, or the length plus one without a CR, which is how
    // DividiInRighe knows the last line.
    const int capo = static_cast<int>(std::min(testo.find('\r'), testo.size())) + 1;
    for (;; --colonna) {
        if (capo < ColonneSchermo - colonna - 4) return {capo - 1, capo};
        // With 80 columns and the box at column 1, a blank is sought from 76 at most back to 39;
        // failing that, the text is cut after 39 characters. From column 40 on the minimum is not
        // positive, so the box shifts left and tries again.
        const int minimo = ColonneSchermo / 2 - colonna;
        for (int q = std::min(ColonneSchermo - colonna - 3, capo - 1); q >= std::max(minimo, 1); --q) {
            if (testo[q - 1] == ' ') return {q - 1, q};
        }
        if (minimo > 0) return {minimo, minimo};
    }
}

}  // namespace

CodiceTasto MostraMessaggio(std::string_view testo, Voce voce, Attesa attesa) {
    if (attesa == Attesa::SoloChiusura) {
        if (ServeTempoDiLettura()) AttendiScadenza(scadenzaSospesa);
        ChiudiMessaggio(voce, true, automaticoSospeso);
        return Tasto::Invio;
    }
    const bool conFinestra = attesa != Attesa::TastoSenzaChiudere;
    const bool automatico = ApriMessaggio(testo, voce, conFinestra);
    if (attesa == Attesa::SoloApertura) {
        // Counted from the opening, so work done before the closing call uses up the reading time.
        scadenzaSospesa = ScadenzaMessaggio(testo);
        automaticoSospeso = automatico;
        return Tasto::Invio;
    }
    // A key typed before the message was heard must not dismiss it.
    if (attesa != Attesa::ATempo) {
        AttendiFineSegnali();
        SvuotaTastiera();
    }
    ParlaMessaggio(testo, voce);
    CodiceTasto tasto = Tasto::Invio;
    if (attesa != Attesa::ATempo) {
        tasto = AttendiRisposta(testo, voce, attesa == Attesa::Tasto);
    } else if (ServeTempoDiLettura()) {
        // Keys typed during the speech are dropped, or they would end the reading time at once.
        SvuotaTastiera();
        AttendiScadenza(ScadenzaMessaggio(testo));
    }
    ChiudiMessaggio(voce, conFinestra, automatico);
    return tasto;
}

void Annuncia(std::string_view testo, Annuncio modo) {
    if (modo == Annuncio::Errore) {
        SegnaleErrore();
        MostraMessaggio(testo, Voce::Messaggi);
    } else {
        const VoceTemporanea voce{Voce::Messaggi};
        ParlaSempre(testo);
    }
}

TestoImpaginato DividiInRighe(std::string_view testo, int riga, int colonna) {
    TestoImpaginato pagina{.riga = riga, .colonna = std::min(colonna, ColonneSchermo - 4)};
    for (;;) {
        const Taglio taglio = TagliaRiga(testo, pagina.colonna);
        pagina.righe.emplace_back(testo.substr(0, taglio.lunghezza));
        pagina.larghezza = std::max(pagina.larghezza, taglio.lunghezza);
        if (taglio.consumati > Lunghezza(testo)) break;
        testo.remove_prefix(taglio.consumati);
        if (testo.starts_with('\n')) testo.remove_prefix(1);
    }
    const int righe = std::ssize(pagina.righe);
    // On a 25-line screen three lines give row 11, and the frame ends on row 15.
    if (riga == AlCentro) pagina.riga = Arrotonda((RigheSchermo - righe) / 2.0);
    if (colonna == AlCentro) pagina.colonna = std::max((ColonneSchermo - pagina.larghezza + 1) / 2 - 1, 1);
    // A box that would reach the bottom is raised: three lines asked for at row 22 of 25 move to
    // row 21. On a taller screen it goes back within the first 25 rows.
    if (pagina.riga + righe + 1 >= RigheSchermo) pagina.riga = std::min(RigheSchermo, 25) - righe - 1;
    pagina.riga = std::max(pagina.riga, 1);
    return pagina;
}

void ScriviRigheRiquadro(const TestoImpaginato& testo, int colore) {
    int riga = testo.riga;
    for (const auto& contenuto : testo.righe) ScriviSchermo(contenuto, ++riga, testo.colonna + 2, colore);
}

RiquadroMostrato MostraRiquadro(std::string_view testo, const RiquadroTesto& riquadro) {
    if (testo.empty()) return {};
    const TestoImpaginato pagina = DividiInRighe(testo, riquadro.riga, riquadro.colonna);
    const int righe = std::ssize(pagina.righe);
    const int larghezza = std::max(pagina.larghezza + 4, riquadro.larghezzaMinima);
    DisegnaRiquadro({pagina.riga, pagina.colonna, righe + 2, larghezza, riquadro.stacco, riquadro.colore});
    ScriviRigheRiquadro(pagina, riquadro.colore);
    PosizionaCursore(pagina.riga + 1, pagina.colonna, Cursore::Nascosto);
    ScriviIngrandito(testo);
    return {pagina.riga + righe + 1, larghezza};
}

double ScadenzaMessaggio(std::string_view testo) {
    // The factor falls from 3 at rate 1 to 0.01 at rate 20.
    double durata = std::sqrt(testo.size()) * (3.1573684 - 0.1573684 * VelocitaVoce);
    if (TipoSintetizzatore == Sintetizzatore::LettoreSchermo && LivelloParlato != Parlato::Spento)
        durata /= 2;
    // At rate 10, 100 characters give 10 times 1.58, almost 16 seconds; the half second is the
    // floor for short texts and fast voices.
    return Secondi() + std::max(durata, 0.5);
}
