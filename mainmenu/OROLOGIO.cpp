/*
 * Offers the clock services and runs the one chosen. Reading the time is a direct call, setting
 * the clock and the alarm are left to the child program SERVIZI, and the time signal, stopwatch
 * and countdown are handled here. Stopwatch and countdown take the difference between two readings
 * of Secondi(), so time spent on messages and keys is counted too.
 */
#include "mainmenu/OROLOGIO.h"

#include <algorithm>
#include <cmath>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/FORMATO.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "speech/CONFIG.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

enum class VoceOrologio { Consultazione = 1, Regolazione, Avviso, SegnaliOrario, Cronometro, Intervallo };

// The order of the rows is the order of the menu, and the choice is turned back into minutes by
// position. Zero minutes means no signal, and must stay in the first row.
constexpr std::pair<std::string_view, int> MinutiTraISegnali[] = {
    {"Disattivàre", 0},        {"Ogni ora", 60},          {"Ogni mezz'ora", 30},
    {"Ogni venti minùti", 20}, {"Ogni quàrto d'ora", 15}, {"Ogni dièci minùti", 10},
    {"Ogni cìnque minùti", 5}, {"Ogni tre minùti", 3},    {"Ogni due minùti", 2},
    {"Ogni minùto", 1},
};

// Whatever interval is typed, no single wait is longer than this.
constexpr double AttesaMassima = 3600;

std::vector<std::string> VociOrologio() {
    using Parte::Dettagli, Parte::Guida;
    // The same word opens the item and its description, and tells the user whether an alarm is
    // already set.
    const std::string azione = OraAvviso.empty() ? "Impostaziòne" : "Modìfica";
    return {
        "Consultaziòne" + Dettagli + "Lettura dell'ora attuale, secondo l'orologio del ≡computer" + Guida +
            "CONSORA" + Parte::Tasto + "308",
        "Regolaziòne" + Dettagli + "Impostazione dell'ora esatta nell'orologio del ≡computer" + Guida +
            "REGORA",
        azione + " avviso" + Dettagli + azione +
            ", a scèlta dell'utente, di un'ora e minuto, di oggi, in cui il ≡computer emetterà dei segnali sonòri di avviso, come una sveglia" +
            Guida + "AVVISORA" + Parte::Tasto + "209",
        "Segnàli oràrio" + Dettagli +
            "Attivazione della lettura dell'ora, con frequenza a scèlta. Ad esempio: ogni ora, ogni quarto d'ora, eccetera" +
            Guida + "SEGNAORA",
        "Cronòmetro" + Dettagli +
            "Contèggio del tèmpo, con la precisiòne del secòndo, che trascòrre tra due evènti",
        "Intervàllo" + Dettagli +
            "Impostaziòne di un intervàllo di tèmpo, in secòndi, al tèrmine del quàle il ≡computer emetterà un segnàle sonòro",
    };
}

void MenuSegnaliOrario() {
    Menu menu{.titolo = "Impostaziòne segnàli oràrio"};
    for (const auto& [voce, minuti] : MinutiTraISegnali) menu.voci.emplace_back(voce);
    // With the signal already off, the first item, which turns it off, is hidden. The one state
    // given concerns that item alone.
    if (IntervalloSegnaleOrario == 0) menu.stato = StatoVoce::Nascosta;
    if (ScegliVoceMenu(menu) != Tasto::Invio) return;
    // The choice counts hidden items as well, so it fits the table directly: item 5 is row 4, a
    // quarter of an hour.
    IntervalloSegnaleOrario = MinutiTraISegnali[menu.scelta - 1].second;
    CalcolaSegnaleOrario();
    SalvaImpostazioni();
}

// False after Esc.
bool AttendiConsenso(std::string_view invito) {
    return MostraMessaggio(invito, Voce::Normale, Attesa::Tasto) != Tasto::Esc;
}

// The clock starts on entry, right after the key that answered the invitation. Esc as the first
// key gives an empty list.
std::vector<std::string> RilevaTempi() {
    const double inizio = Secondi();
    std::vector<std::string> tempi;
    for (bool ancora = InterpretaTasto().codice != Tasto::Esc; ancora;) {
        // Rounded to the tenth: 12.34 becomes 123.4, then 123.9, then 123, and so 12.3. Each time
        // is measured from the start, not from the one before, and is taken before its message is
        // shown.
        tempi.push_back(FormattaNumero(std::floor((Secondi() - inizio) * 10 + 0.5) / 10));
        ancora = AttendiConsenso(
            tempi.back() +
            " secòndi.\rPrèmi: Esc, per conclùdere, o un altro tasto per rilevàre un altro tempo.");
    }
    return tempi;
}

void Cronometro() {
    const std::string file = CartellaTemp + "CRONOM.TMP";
    // Emptied before the invitation, so that after Esc no times of an earlier run are left in the
    // file.
    ScriviInteroFile(file, "");
    if (!AttendiConsenso(
            "Prèmi: Invìo, per avviàre il cronòmetro. Poi premerài un tàsto qualsìasi, per rilevàre il tempo trascòrso."))
        return;
    if (!ScriviInteroFile(file, TestoDelleRighe(RilevaTempi()))) return AnnunciaFileNonScritto(file);
    ParlaTesto("Riepìlogo tèmpi rilevàti");
    // The file of times serves as the menu itself, one line for each item.
    MenuFile riepilogo{.nome = file, .titolo = "Riepìlogo dei tèmpi rilevàti", .modo = ModoMenu::Lista};
    MenuDaFile(riepilogo);
}

// False after Esc.
bool ContaAllaRovescia(double durata) {
    const double inizio = Secondi();
    // What is left is worked out again from the clock on each round, so a key or a message does
    // not lengthen the interval. A duration of zero or less ends at once with true.
    for (double resto = durata; resto > 0; resto = durata - (Secondi() - inizio)) {
        // An interval of 7200 seconds is covered by more than one wait. A wait that ends without a
        // key only brings the loop round again.
        const auto grezzo = AttendiTasto(std::min(resto, AttesaMassima));
        if (!grezzo) continue;
        // Each break leaves the switch and not the countdown, and a key with no case here is
        // ignored.
        switch (InterpretaTasto(*grezzo, TastiComando::Nessuno).codice) {
            case Tasto::F1:
                MostraMessaggio("Intervàllo di " + FormattaNumero(durata) + " secòndi", Voce::Messaggi);
                break;
            case Tasto::F2:
                ParlaEtichettaValore("Esc: Interruziòne");
                ParlaEtichettaValore("F 9: Tèmpo trascòrso");
                break;
            case Tasto::F9:
                // Elapsed time to the nearest whole second: 12.6 is given as 13.
                MostraMessaggio(FormattaNumero(std::floor(Secondi() - inizio + 0.5)) + " secòndi",
                                Voce::Messaggi);
                break;
            case Tasto::Esc: return false;
        }
    }
    return true;
}

void IntervalloTempo() {
    Campo campo{.definizione = "   N Intervàllo di tèmpo, in secòndi", .storico = "INTERVAL"};
    // Esc during the invitation or the countdown leads back to this field, with its value kept and
    // the cursor at the start. Esc in the field ends the service.
    for (; ImmettiCampo(campo) != Tasto::Esc; campo.cursore = 0) {
        std::string_view invito = "Prèmi: un tàsto, per iniziàre.";
        // The same interval can be repeated without typing it again. The alarm sounds only when
        // the countdown reached its end.
        while (AttendiConsenso(invito) && ContaAllaRovescia(Valore(campo.valore))) {
            SuonaSveglia();
            invito = "Prèmi: un tàsto, per ricominciàre, o: Esc, per terminàre.";
        }
    }
}

}  // namespace

void MenuOrologio() {
    // Esc becomes 0, for which there is no case.
    switch (static_cast<VoceOrologio>(ScegliTra("Orològio", VociOrologio()).value_or(0))) {
        case VoceOrologio::Consultazione: ParlaOra(false); break;
        case VoceOrologio::Regolazione: EseguiProgrammaFiglio("SERVIZI", CodiceServizi::Orologio); break;
        case VoceOrologio::Avviso: EseguiProgrammaFiglio("SERVIZI", CodiceServizi::Avviso); break;
        case VoceOrologio::SegnaliOrario: MenuSegnaliOrario(); break;
        case VoceOrologio::Cronometro: Cronometro(); break;
        case VoceOrologio::Intervallo: IntervalloTempo(); break;
    }
}
