// What a menu says: its announcement, its items, and its answers to the help keys.

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/LEGGFILE.h"
#include "dialogs/MENUAPER.h"
#include "dialogs/RICHIEST.h"
#include "dialogs/RISPOSTE.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "speech/LETTURA.h"
#include "speech/TESTO.h"

namespace {

struct ParoleMenu {
    std::string nome, articolo, desinenza, preposizione;
};

ParoleMenu Parole(bool lista) {
    return lista ? ParoleMenu{"lista", "una ", "a", "lla "} : ParoleMenu{"menù", "un ", "o", "l "};
}

std::string QuanteVoci(int voci) {
    return voci == 1 ? " voce unica" : TestoNumero(voci) + " voci";
}

int NumeroDelModo(const MenuAperto& aperto) {
    return static_cast<int>(aperto.Multiplo() ? ModoMenu::Selezione : aperto.menu.modo);
}

bool AnnunciaConServizi(const MenuAperto& aperto) {
    const DialogoAccessorio accessorio;
    const ParoleMenu parole = Parole(aperto.Lista());
    return EseguiProgrammaFiglio("SERVIZI", CodiceServizi::AnnuncioMenu,
                                 TestoNumero(aperto.Visibili()) + "|" + TestoNumero(NumeroDelModo(aperto)) +
                                     "|" + aperto.titolo + "|" + parole.nome + "|" + parole.articolo + "|" +
                                     parole.desinenza);
}

void ElencaTastiFunzionali(const MenuAperto& aperto) {
    const ParoleMenu parole = Parole(aperto.Lista());
    MemorizzaTabellaTesti({parole.nome, parole.preposizione});
    ChiamaServizi({.nome = "TASTMEN2",
                   .titolo = "tasti funzionàli ne" + parole.preposizione + parole.nome,
                   .interi = {NumeroDelModo(aperto), aperto.menu.tastiLocali.Vuoti() ? 0 : -1}});
}

void ElencaTastiDiMovimento(const MenuAperto& aperto) {
    if (aperto.Visibili() == 1) {
        const VoceTemporanea voce;
        return ParlaEtichettaValore("00: conferma l'unica voce ed esce dal menù.", TipoElenco::Tasti);
    }
    ChiamaServizi(
        {.nome = "TASTMEN3",
         .titolo = std::string("tasti per il movimento ") + (aperto.Lista() ? "nella lista" : "nel menù"),
         .interi = {NumeroDelModo(aperto)}});
}

void ElencaTastiDiSelezione(const MenuAperto& aperto) {
    MenuFile lista{.nome = "SELEXTMN",
                   .titolo = "tasti per la seleziòne estesa nel menù",
                   .modo = ModoMenu::Lista,
                   .tipo = TipoElenco::Tasti,
                   .tastiLocali = aperto.menu.tastiLocali};
    MenuDaFile(lista);
}

void ApriGuida(const VoceMenu& voce) {
    if (DimensioneFile(FileGuida(voce.guida)) > 0) {
        EseguiProgrammaFiglio("SERVIZI", CodiceServizi::GuidaVoce, voce.guida);
    } else {
        Annuncia("Guida alla voce: " + voce.testo + ", non disponìbile.", Annuncio::Errore);
    }
}

void ParlaTastoProprio(MenuAperto& aperto, const VoceMenu& voce) {
    if (!voce.tasto.empty()) {
        const std::string nome = NomeTasto({ValoreTasto(voce.tasto), voce.tasto});
        MostraDettagliBox(aperto, nome);
        ParlaSempre(nome + ".");
    } else if (AssistenzaMassima() && !aperto.Lista()) {
        Annuncia("Nessuna sequenza di tasti equivale a questa voce");
    }
}

// What the user asks to hear is spoken even at partial activation, between two signals. A key that stops
// it does its work afterwards.
template <class Lettore>
void LetturaRichiesta(Lettore leggi) {
    SegnalePasso();
    TestoAutomatico = false;
    leggi();
    SegnalePasso();
}

void LeggiTutteLeVoci(const MenuAperto& aperto) {
    for (const int n : aperto.visibili) {
        ParlaVoce(aperto, n);
        if (ControllaInterruzione()) return;
    }
}

// These speak of the item, which is therefore not said again.
bool ServiTastoSullaVoce(MenuAperto& aperto, CodiceTasto codice) {
    const VoceMenu voce = aperto.Voce(aperto.Numero());
    switch (codice) {
        case Tasto::F4: ParlaDettagli(aperto); break;
        case Tasto::F5: ParlaTastoProprio(aperto, voce); break;
        case Tasto::F6:
            LetturaRichiesta(
                [&] { LeggiTestoPerUnita({{.testo = voce.testo, .ultimo = Lunghezza(voce.testo)}}); });
            break;
        case Tasto::F9: ParlaSempre(TestoNumero(aperto.Numero()) + "."); break;
        default: return false;
    }
    aperto.zitta = true;
    return true;
}

}  // namespace

std::string FraseDelMenu(std::string_view titolo, int voci, bool lista) {
    const ParoleMenu parole = Parole(lista);
    return "Ti trovi in " + parole.articolo + parole.nome + " a" + QuanteVoci(voci) + ", intitolat" +
           parole.desinenza + ": " + std::string(titolo) + ".";
}

void AnnunciaMenu(const MenuAperto& aperto) {
    if (LivelloAssistenza == Assistenza::Minima) {
        const std::string nome = Parole(aperto.Lista()).nome;
        const bool giaDetto = Minuscole(aperto.titolo).starts_with(nome);
        Annuncia((giaDetto ? "" : nome + ": ") + aperto.titolo + "." + QuanteVoci(aperto.Visibili()) + ".",
                 Annuncio::Errore);
    } else if (!AssistenzaMassima() || !AnnunciaConServizi(aperto)) {
        ParlaTesto(FraseDelMenu(aperto.titolo, aperto.Visibili(), aperto.Lista()));
    }
    if (aperto.Multiplo()) Annuncia("Seleziòne estesa.");
}

void ParlaVoce(const MenuAperto& aperto, int n) {
    if (aperto.Selezionata(n)) EffettoSonoro(TonoDiSegnalazione);
    const VoceMenu voce = aperto.Voce(n);
    std::string testo = voce.testo;
    if (AssistenzaMassima() && !voce.aggiunta.empty()) testo += " " + voce.aggiunta;
    if (voce.tipo == TipoElenco::Tasti && !voce.tasto.empty()) testo = voce.tasto + ": " + testo;
    ParlaPerTipo(testo, voce.tipo, AssistenzaMassima() && !aperto.Lista() ? n : 0);
}

void ParlaDettagli(MenuAperto& aperto) {
    const VoceTemporanea voce{Voce::Valori};
    std::string dettagli = aperto.Voce(aperto.Numero()).dettagli;
    if (aperto.DiFile()) dettagli = DescriviFile(dettagli);
    MostraDettagliBox(aperto, dettagli);
    ParlaPerTipo(dettagli);
}

void AnnunciaScelta(const MenuAperto& aperto) {
    const int selezionate = ContaSelezionate(aperto);
    if (selezionate <= 1) {
        ParlaTesto("Hai scèlto: " + aperto.Voce(aperto.menu.scelta).testo + ".");
    } else if (selezionate == aperto.Visibili()) {
        ParlaTesto("Hai selezionato tutte le voci.");
    } else {
        ParlaTesto("Hai selezionato" + TestoNumero(selezionate) + " voci.");
    }
}

bool ServiTastoDiAiuto(MenuAperto& aperto, CodiceTasto codice) {
    switch (codice) {
        case Tasto::F1: AnnunciaMenu(aperto); return true;
        case Tasto::F2: ElencaTastiFunzionali(aperto); return true;
        case Tasto::F3: ElencaTastiDiMovimento(aperto); return true;
        case Tasto::Alt(Tasto::F4): ApriGuida(aperto.Voce(aperto.Numero())); return true;
        case Tasto::F7:
            if (!aperto.Lista()) LetturaRichiesta([&] { LeggiTutteLeVoci(aperto); });
            return true;
        case Tasto::F8:
            if (aperto.Multiplo()) ElencaTastiDiSelezione(aperto);
            return true;
        case Tasto::F10:
            aperto.leggeDettagli = !aperto.leggeDettagli;
            Annuncia(aperto.leggeDettagli ? "Lettura dettagli attivata." : "Lettura dettagli disattivata.");
            return true;
        default: return ServiTastoSullaVoce(aperto, codice);
    }
}
