/*
 * Offers the settings of the suite in one menu that reopens after each choice until Esc. Each item
 * pairs its text with a function, which asks its own questions, changes the shared settings and,
 * where the change is made here, usually saves them; other items hand over to a child program.
 * Several settings are packed as bits in a single number, OpzioniEcoLettere or ModoLetturaNumeri,
 * so each question must change its own bits and leave the others alone. In a chain of questions
 * Esc ends the chain, but the answers already confirmed are kept.
 */
#include "mainmenu/CONFIGUR.h"

#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "mainmenu/CONFCOMP.h"
#include "mainmenu/CONFSINT.h"
#include "mainmenu/FAXMODEM.h"
#include "mainmenu/PERCORSI.h"
#include "speech/CONFIG.h"
#include "speech/NUMLETT.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

using Parte::Dettagli, Parte::Guida;

// The help shown for the menu itself, and for the items that name none.
constexpr std::string_view GuidaConfigurazione = "CONFIGUR";

// The fields of ModoLetturaNumeri.
constexpr int CifrePerGruppo = 0x0F, Raggruppamento = 0x70, PassoRaggruppamento = 0x10, IsolaSeiESette = 0x80;

// Changes the caller's number in place; bits outside the mask keep their value.
void ImpostaBit(int& opzioni, int bit, bool acceso) {
    opzioni = acceso ? opzioni | bit : opzioni & ~bit;
}

// A menu of two items, of which the second sets the bit. False after Esc, which leaves it alone.
bool ScegliBit(int& opzioni, int bit, std::string_view titolo, std::vector<std::string> voci) {
    // The item offered first is the one in force: 2 when the bit is set, otherwise 1.
    const auto scelta = ScegliTra(titolo, std::move(voci), opzioni & bit ? 2 : 1);
    if (scelta) ImpostaBit(opzioni, bit, *scelta == 2);
    return scelta.has_value();
}

// At the other levels the announcement of the menu says as much.
void PresentaAgliEsperti(std::string_view testo) {
    if (LivelloAssistenza == Assistenza::Minima) ParlaTesto(testo);
}

// The words spell "salve" by their initials, as the example in the normal mode does, so that the
// user can compare the modes on the same word.
const std::string EsempioCitta = "Salèrno; Ancòna; Livòrno; Varèse; èmpoli";
const std::string EsempioInternazionale = "Sierra; Alfa; Lima, Vìctor; Eco";

// Changes the setting in memory only; ConfiguraLetturaCaratteri saves it. False after Esc, which
// ends the series of questions.
bool ScegliModoLettura() {
    ParlaTesto("Scègli il modo di lettùra dei sìngoli caràtteri alfabètici.");
    if (LivelloAssistenza < Assistenza::Minima) {
        ParlaTesto(
            "Tièni presènte che, anche se scègli il modo normale, potrai comunque avere la rilettura in modo esplicàto premèndo: Alt, E.");
    }
    return ScegliBit(
        OpzioniEcoLettere, EcoLettere::Esplicite, "modo di lettura dei caratteri",
        {"Normàle" + Dettagli + "Pronùncia ogni carattere. Esempio: s, a, l, v, e",
         "Esplicàto" + Dettagli +
             "Assòcia ad ogni carattere una parola che lo ha come iniziale. Esempio: " + EsempioCitta});
}

bool ScegliChiaveLettura() {
    PresentaAgliEsperti("Scègli la chiave di lettura dei caratteri esplicati.");
    // The answer is kept aside because the files must be closed before returning, whether the
    // choice was confirmed or not.
    const bool scelta =
        ScegliBit(OpzioniEcoLettere, EcoLettere::Internazionale, "chiave di lettura dei caratteri esplicati",
                  {"Nomi di città" + Dettagli + "Esempio: " + EsempioCitta,
                   "Alfabeto internazionale" + Dettagli + "Esempio: " + EsempioInternazionale});
    // The next letter spelled reads the alphabet that is now chosen.
    ChiudiTuttiFile();
    return scelta;
}

void ScegliModoEsplicato() {
    PresentaAgliEsperti("Scègli il modo di lettura dei caratteri esplicati.");
    // Read after the question on the alphabet, so that the examples below use the one just chosen.
    const bool internazionale = OpzioniEcoLettere & EcoLettere::Internazionale;
    ScegliBit(
        OpzioniEcoLettere, EcoLettere::SoloParola, "modo di lettura dei caratteri esplicati",
        {"Carattere e parola" + Dettagli +
             "Pronuncia ogni carattere, seguito dalla parola che lo ha come iniziale. Esempio: " +
             (internazionale ? "S, Sierra; A, Alfa; L, Lima, V, Vìctor; E, Eco"
                             : "S, Salèrno; A, Ancòna; L, Livòrno; V, Varèse; E, èmpoli"),
         "Sola parola" + Dettagli + "Pronuncia solo la parola che ha il carattere come iniziale. Esempio: " +
             (internazionale ? EsempioInternazionale : EsempioCitta)});
}

void ConfiguraLetturaCaratteri() {
    // Esc at the first question leaves everything as it was, so there is nothing to save. Esc at a
    // later one skips the rest, but the answers already given are saved.
    if (!ScegliModoLettura()) return;
    if (ScegliChiaveLettura()) ScegliModoEsplicato();
    SalvaImpostazioni();
}

// Gives the number of digits without storing it, so that the caller can tell Esc, which changes
// nothing, from a 0, which is a valid answer.
std::optional<int> ChiediCifrePerGruppo() {
    while (true) {
        // The field starts from the value in force, the low four bits of the setting. After a
        // refused answer it is built again from that value.
        Campo campo{.definizione = "1  N Lettura numeri di telèfono: numero di cifre raggruppate",
                    .valore = Cifre(ModoLetturaNumeri & CifrePerGruppo),
                    .storico = "CIFRETEL"};
        if (ImmettiCampo(campo) == Tasto::Esc) return std::nullopt;
        // Anything else would spill over into the other settings of the same number.
        const int cifre = ValoreIntero(campo.valore);
        // Up to 9 fits in the four bits of CifrePerGruppo; 16, for example, would be 0x10 and
        // change the grouping instead.
        if (cifre >= 0 && cifre <= 9) return cifre;
        SegnaleErrore();
    }
}

// Stores the item number, 1 to 6, in the three bits of Raggruppamento, that is 0x10 to 0x60. The
// order of the items is therefore part of the saved format, and moving one would change the
// meaning of settings already stored.
bool ScegliRaggruppamento() {
    ParlaTesto("Scègli il raggruppamento per i numeri di cinque o sette cifre.");
    const auto scelta = ScegliTra("raggruppamento per i numeri di cinque o sette cifre",
                                  {"Tèrmine con due cifre e una cifra" + Dettagli + "Esempio: 32;76;61;9",
                                   "Tèrmine con gruppo di tre cifre" + Dettagli + "Esempio: 32;76;619",
                                   "Tèrmine con tre cifre separate" + Dettagli + "Esempio: 32;76;6;1;9",
                                   "Inizio con una cifra e due cifre" + Dettagli + "Esempio: 3;27;66;19",
                                   "Inizio con gruppo di tre cifre" + Dettagli + "Esempio: 327;66;19",
                                   "Inizio con tre cifre separate" + Dettagli + "Esempio: 3;2;7;66;19"},
                                  (ModoLetturaNumeri & Raggruppamento) / PassoRaggruppamento);
    // Example: with 0x82 and item 5, the mask leaves 0x82 and 5 * 0x10 adds 0x50, giving 0xD2.
    // Reading it back, 0xD2 & 0x70 is 0x50, and divided by 0x10 it is 5 again.
    if (scelta) ModoLetturaNumeri = (ModoLetturaNumeri & ~Raggruppamento) | *scelta * PassoRaggruppamento;
    return scelta.has_value();
}

// The last question of its series, so the result of ScegliBit is not needed: Esc just leaves the
// bit as it is.
void ScegliSeiESette() {
    ParlaTesto("Scègli come pronunciàre i gruppi che comìnciano con: 6, o: 7");
    ScegliBit(
        ModoLetturaNumeri, IsolaSeiESette, "pronuncia dei gruppi di numeri che cominciano con: 6, o: 7",
        {"Normale" + Dettagli +
             "Questa modalità può rendere difficile distinguere i gruppi che cominciano con: 6, da quelli che cominciano con: 7. Esempio: 32;65;75;42",
         "Isolando: 6, o: 7" + Dettagli + "Esempio: 32;6;5;7;5;42"});
}

void ConfiguraLetturaNumeri() {
    const auto cifre = ChiediCifrePerGruppo();
    if (!cifre) return;
    // The old digits are cleared before the new ones go in, or the two would mix: 0x83 with answer
    // 2 becomes 0x82, where a plain OR would leave 3.
    ModoLetturaNumeri = (ModoLetturaNumeri & ~CifrePerGruppo) | *cifre;
    // The number of digits decides what else is asked. With 0 or 1 nothing more; with 2 the
    // grouping, and after it the digits 6 and 7 unless Esc was pressed; from 3 up the grouping is
    // skipped, as it concerns pairs.
    if (*cifre > 2 || (*cifre == 2 && ScegliRaggruppamento())) ScegliSeiESette();
    SalvaImpostazioni();
}

void ConfiguraEcoTastiera() {
    // The values are the numbers of the items in the menu below, counted from 1, so the two lists
    // must keep the same order.
    enum { PerCaratteri = 1, PerEntrambi, PerParole, Nessuna };
    // The main switch is looked at first: without Attivo the echo is off, whatever the other two
    // bits say. After that a missing Parole means characters, and with Parole set, Caratteri tells
    // both from words alone.
    const int attuale = !(OpzioniEcoLettere & EcoLettere::Attivo)   ? Nessuna
                        : !(OpzioniEcoLettere & EcoLettere::Parole) ? PerCaratteri
                        : OpzioniEcoLettere & EcoLettere::Caratteri ? PerEntrambi
                                                                    : PerParole;
    const std::string esempio = " Ad esempio, scrivèndo la frase: salve a tutti, si ascolterà:. ";
    ParlaTesto("Scègli il tipo di eco:");
    const auto scelta =
        ScegliTra("Scèlta tipo di eco tastièra, durànte la scrittùra",
                  {"Per caratteri" + Dettagli +
                       "Per ogni tasto che viene premùto, viene letto il carattere corrispondente." +
                       esempio + "s, a, l, v, e, spazio, a, spazio, t, u, t, t, i, spazio",
                   "Per caratteri, e parole" + Dettagli +
                       "Produce simultaneamente l'effetto dell'eco per caratteri e per parole." + esempio +
                       "s, a, l, v, e, salve, spazio; a, spazio; t, u, t, t, i, tutti, spazio",
                   "Per parole" + Dettagli + "Vèngono lette solo le parole, appena sono state completàte." +
                       esempio + "salve, a, tutti",
                   "Nessuna" + Dettagli + "Nessuna eco durante la scrittura"},
                  attuale);
    if (!scelta) return;
    ImpostaBit(OpzioniEcoLettere, EcoLettere::Attivo, *scelta != Nessuna);
    // With no echo only Attivo is cleared; the other two bits keep the kind used before.
    if (*scelta != Nessuna) {
        // Written as exclusions so that the item for both sets both bits: it is neither PerParole
        // nor PerCaratteri.
        ImpostaBit(OpzioniEcoLettere, EcoLettere::Caratteri, *scelta != PerParole);
        ImpostaBit(OpzioniEcoLettere, EcoLettere::Parole, *scelta != PerCaratteri);
    }
    SalvaImpostazioni();
}

void ConfiguraTastiMenu() {
    ParlaTesto("Scègli la funziòne dei tàsti: Dèstra, e: Sinìstra, nei menù:");
    const auto scelta = ScegliTra(
        "Funziòne dei tàsti: Dèstra, e: Sinìstra, nei menù",
        {"Muòversi dèntro la voce" + Dettagli +
             "I tàsti: Dèstra, e: Sinìstra, fanno muòversi tra i sìngoli caràtteri della voce del menù selezionàta, per lèggerli",
         "Confermàre, e: abbandonàre" + Dettagli +
             "Il tàsto: Dèstra, conférma la seleziòne e proségue. Equivàle al tasto: Invìo. Il tàsto: Sinìstra, abbandòna il menù e torna indiètro. Equivàle al tàsto: Esc."
             " In quésta modalità, è comùnque possìbile muòversi tra i sìngoli caràtteri della voce del menù, usàndo: Alt, Dèstra, e: Alt, Sinìstra"},
        ModoFrecceMenu == Frecce::NellaVoce ? 1 : 2);
    // After Esc nothing is assigned and nothing is saved.
    if (!scelta) return;
    ModoFrecceMenu = *scelta == 1 ? Frecce::NellaVoce : Frecce::Confermano;
    SalvaImpostazioni();
}

void ConfiguraEffettiSonori() {
    const int attuale = EffettiSonori ? 1 : 2;
    // The only operation at hand is a switch to the opposite state, so it must be called only when
    // the answer differs. Esc counts as the current item: with the effects on, attuale is 1, and
    // both Esc and item 1 do nothing, while item 2 switches them off.
    if (ScegliTra("Effètti sonòri", {"Attivàti", "Disattivàti"}, attuale).value_or(attuale) != attuale)
        CommutaEffettiSonori();
}

void ConfiguraSchermo() {
    constexpr int RigheNormali = 25;
    const auto scelta = ScegliTra("Configuraziòne schermo",
                                  {"Normàle" + Dettagli + "Caràtteri normali, ingrandimènto disattivàto",
                                   "Caràtteri allargàti", "Ingrandimènto", "Ingrandimènto màssimo"},
                                  (ColonneSchermo == 80 ? 1 : 2) + (Ingrandimento ? 2 : 0));
    if (!scelta) return;
    ColonneSchermo = *scelta % 2 == 0 ? 40 : 80;
    // The old value is needed below, since the rows have to be given back only when the
    // magnification goes from on to off.
    const bool eraIngrandito = std::exchange(Ingrandimento, *scelta > 2);
    // The start of speech is what gives the rows back.
    if (eraIngrandito && !Ingrandimento) InizializzaSintesi();
    ImpostaColonne(ColonneSchermo);
    SalvaImpostazioni();
    // The magnification sets up the screen in its own way; without it the text mode is set
    // directly, and the mouse is limited to the same number of rows. This is done even when the
    // item confirmed is the one already in force.
    if (Ingrandimento) {
        ApplicaIngrandimento();
    } else {
        machine::video::setMode(ColonneSchermo, RigheNormali);
        machine::video::limitMouse(RigheNormali);
    }
}

// Keeps text and action together, so that adding or moving an item cannot pair it with the wrong
// function. A plain function pointer is enough, as the lambdas used here capture nothing.
struct Impostazione {
    std::string voce;
    void (*configura)();
};

// Built when the menu opens, because one of the texts contains a word that ParolaCartella supplies
// at that moment. The position in the list is the number of the item, and no other place depends
// on it.
std::vector<Impostazione> Impostazioni() {
    return {
        {"Lettùra caràtteri" + Dettagli +
             "Scèlta delle modalità con cui avverrà la pronuncia di sìngoli caratteri alfabètici",
         ConfiguraLetturaCaratteri},
        {"Lettùra nùmeri telefònici" + Dettagli +
             "Scèlta delle modalità con cui avverrà la pronùncia dei nùmeri telefònici",
         ConfiguraLetturaNumeri},
        {"Eco tastièra" + Dettagli +
             "Scèlta del modo con cui, durante la scrittura con la tastiera, il sintetizzatore di voce legge ciò che viene scritto",
         ConfiguraEcoTastiera},
        {"Livèllo di assistènza" + Dettagli +
             "Scèlta del livèllo: prìmo, secòndo, o tèrzo. Ad un livèllo più alto, corrispòndono spiegaziòni più brèvi, e quìndi maggiòre velocità" +
             Guida + "LIVELLI" + Parte::Tasto + "203",
         [] { EseguiProgrammaFiglio("SERVIZI", CodiceServizi::Assistenza); }},
        {"Tàsti menù", ConfiguraTastiMenu},
        {"Percòrsi programmi" + Dettagli + "Indicazione delle " + ParolaCartella(true) +
             ", di questo ≡computer, in cui si tròvano determinati programmi, che pòssono essere chiamàti da questo programma" +
             Guida + "PERCPROG",
         ConfiguraPercorsi},
        {"Configuraziòne ≡computer" + Dettagli +
             "Scèlta dei dispositìvi, che dèvono essere attivàti, all'avviamento del ≡computer. Ad esempio: lettori di CD-ROM, scanner, eccètera",
         ConfiguraComputer},
        {"Porte" + Dettagli +
             "Scèlta delle porte da impiegàre: per le ricezioni, o: per i sintetizzatòri di voce, o: per la stampànte",
         [] { EseguiProgrammaFiglio("SERVIZI", CodiceServizi::Porte); }},
        {"Mòdem", ConfiguraModem},
        {"Effètti sonòri" + Dettagli +
             "Attivaziòne, o disattivaziòne, degli effètti sonòri realizzàti mediànte l'altoparlànte intèrno del ≡computer" +
             Parte::Tasto + "210",
         ConfiguraEffettiSonori},
        {"Sintetizzatòre di voce" + Dettagli + "Scèlta del tipo di sintetizzatòre da impiegàre",
         ConfiguraSintetizzatore},
        {"Schèrmo", ConfiguraSchermo},
    };
}

}  // namespace

void MenuConfigurazione() {
    const auto impostazioni = Impostazioni();
    std::vector<std::string> voci;
    // ScegliTra wants only the texts; they are copied in the same order, so that one number serves
    // for both lists.
    for (const auto& impostazione : impostazioni) voci.push_back(impostazione.voce);
    // Starts on the first item, and afterwards holds the last choice, so that on the way back from
    // a setting the menu opens on the item just used.
    for (std::optional scelta = 1;;) {
        // Set again at each turn, since the setting just left may have changed the context for its
        // own help.
        ImpostaContesto(GuidaConfigurazione);
        scelta = ScegliTra("configuraziòne", voci, *scelta);
        // After Esc there is no value, so this check must come before scelta is used as an index,
        // here and at the start of the next turn.
        if (!scelta) return;
        // An item with no help of its own keeps that of the menu.
        if (!Contiene(voci[*scelta - 1], Guida)) ImpostaContesto(GuidaConfigurazione);
        // Items are counted from 1 and the vector from 0, hence the - 1. The setting runs to its
        // end before the menu is announced again.
        impostazioni[*scelta - 1].configura();
        ParlaTesto("Configuraziòne:");
    }
}
