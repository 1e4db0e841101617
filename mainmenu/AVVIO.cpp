/*
 * Prepares the start of the suite and decides whether the main menu opens at all. The command line
 * is read first, then the folders and the program paths are put in order, and only then come the
 * spoken announcements and the questions. A reminder that is accepted sets ParametroNumerico or
 * ParametroTesto and hands over to another program, so what follows it in the sequence is not
 * reached. Otherwise control comes back with the request that the menu is to carry out, which may
 * be empty.
 */
#include "mainmenu/AVVIO.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/LEGGFILE.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBSYS.h"
#include "mainmenu/PARLATO.h"
#include "mainmenu/PERCORSI.h"
#include "mainmenu/PROMEMOR.h"
#include "mainmenu/USCITA.h"
#include "speech/FILEDOS.h"
#include "speech/ORARIO.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

// A double, so that the division in RicordaMessaggi keeps its fraction for the rounding.
constexpr double LunghezzaMessaggio = 12;

std::string CartellaDiPartenza() {
    const std::string cartella = UnitaCorrente() + (":\\" + CartellaCorrente());
    // The result ends with one backslash whether or not the current folder is the root, so that a
    // file name can be joined to it directly.
    return cartella.ends_with('\\') ? cartella : cartella + "\\";
}

void CreaCartelleTemporanee() {
    // A wrong TEMP only brings a warning and the start goes on; a failure with the documents
    // folder below is treated as an unexpected error.
    if (CreaPercorso(CartellaTemp) < 0) {
        SegnaleErrore();
        MostraMessaggio(
            "Attenziòne: la variàbile d'ambiente TEMP, ìndica un percorso errato. Potrànno verificàrsi dei malfunzionaménti nell'esecuzione di questo programma.");
    }
    if (CreaPercorso(CartellaDocumenti) < 0) ErroreInatteso("Impossibile creare " + CartellaDocumenti);
}

void RiprendiEsercitazioni() {
    const auto righe = RigheDelFile(CartellaProgrammi + "DATI\\ESERC.DAT");
    // A missing or empty file counts as no exercise to resume, as does a first line whose number
    // is 0.
    if (!righe.empty() && ValoreIntero(righe.front()) != 0) PassaAlProgramma("IMPARA");
}

// Risposta::Nessuna after Esc.
Risposta ChiediAllAvvio(const std::string& testo, bool conEsc = false) {
    while (true) {
        // The question is built anew at each turn: the speech key switches the voice and then the
        // same question is asked again, so that it does not count as an answer.
        Domanda domanda{.testo = testo, .conEsc = conEsc, .tastiLocali = TastiSintesi()};
        const CodiceTasto esito = FaiDomanda(domanda);
        if (esito != TastoSintesi) return esito == Tasto::Invio ? domanda.risposta : Risposta::Nessuna;
        CommutaSintesiVocale();
    }
}

void AnnunciaLivello() {
    PulisciSchermo();
    ParlaTesto("Attuàle livéllo di assistènza:" + TestoNumero(LivelloAssistenza) + ".");
    if (LivelloAssistenza != Assistenza::Massima) return;

    LeggiFile(FileGuida("LIVELLO1"), Voce::Valori);
    // Esc leads to the exit from the program; if the user comes back from there, the question is
    // asked again, and so the loop ends only with a real answer.
    Risposta risposta;
    while ((risposta = ChiediAllAvvio("Conférmi il livello 1", true)) == Risposta::Nessuna) UscitaProgramma();
    if (risposta != Risposta::No) return;
    ParlaTesto("Scègli quale livèllo vuòi impostàre.");
    EseguiProgrammaFiglio("SERVIZI", CodiceServizi::Assistenza);
    ParlaTesto(
        "Ricòrda che: potrài cambiàre ancòra il livèllo, in qualsìasi moménto, premèndo: Còntrol, F 3.");
}

void RicordaTastiDiAiuto() {
    // Or the lines would stay on the screen, under the next dialog.
    const FinestraDialogo finestra{false};
    ImpostaVoce(Voce::Valori);
    LeggiRighe(
        {"Ricòrdati che: quando non sai bene cosa fare, puoi aiutarti premèndo il tasto: F 1, oppure il tasto: F 2.",
         "Il tasto: F 1, ti dice dove ti trovi.", "Il tasto: F 2, ti dice quali tasti puoi usare.",
         "Inoltre, il programma è fornito di una guida contenente le istruzioni per l'impiego.",
         "Puoi consultàrla in qualsìasi moménto premèndo il tàsto: Còntrol, insième al tasto: F 1."});
    ImpostaVoce(Voce::Normale);
    Pausa(0.5);
}

[[noreturn]] void ApriFileDato(const std::string& nome, const std::string& cartella) {
    ParametroTesto = nome;
    // With the folder "C:\DOC\", "A.TXT" becomes "C:\DOC\A.TXT" and "\A.TXT" becomes "C:\A.TXT",
    // which takes only the drive. A name that has its own drive stays as it is.
    if (CarattereIn(nome, 2) != ':')
        ParametroTesto.insert(0, nome.starts_with('\\') ? Sinistra(cartella, 2) : cartella);
    ParametroNumerico =
        nome.ends_with(".DBF") ? -CodiceSelezioneTesti::Archivi : -CodiceSelezioneTesti::Testi;
    ChiamaProgramma("VOLPENTA");
}

// "/RUB ROSSI".
RichiestaIniziale ParolaDelComando(const std::string& comando) {
    // In "/RUB ROSSI" the blank is at place 5, so the word is the 3 characters from place 2,
    // "RUB", and the rest starts at 6. The blank added at the end gives "/RUB" alone the same
    // place 5.
    const int spazio = Posizione(comando + " ", " ");
    return {Porzione(comando, 2, spazio - 2), SenzaSpaziIniziali(Porzione(comando, spazio + 1))};
}

void RicordaMessaggi() {
    const auto dimensione = DimensioneFile(CartellaProgrammi + "DATI\\MESSNEW.DAT");
    if (dimensione <= 0) return;
    SegnaleErrore();
    SegnaleErrore();
    // A file that holds anything holds at least one message, even one that its writer cut short.
    const auto messaggi = std::max<std::int64_t>(1, Arrotonda(dimensione / LunghezzaMessaggio));
    const std::string domanda = messaggi == 1
                                    ? "C'è un messaggio. Vuoi ascoltàrlo?"
                                    : "Ci sono" + TestoNumero(messaggi) + " messaggi. Vuoi ascoltarli?";
    if (ChiediAllAvvio(domanda) != Risposta::Si) return;
    ParametroNumerico = CodiceAgenda::NuoviMessaggi;
    ChiamaProgramma("AGENDA");
}

void RicordaTestoSospeso() {
    // A temporary file with something in it is the sign that an edit was left unfinished; a
    // missing or empty one passes in silence.
    if (DimensioneFile(CartellaTemp + "TESTNAVR.TMP") <= 0) return;
    const Risposta risposta = ChiediAllAvvio(
        "Attenzione. L'editazione di un testo è stata lasciàta in sospeso.\rVuoi riprenderla adesso?");
    if (risposta != Risposta::Si) return;
    ParametroNumerico = CodiceLettore::ModificaSospesa;
    ChiamaProgramma("TALPIERO", "VOLPENTA");
}

// True when the user must still choose between appointments and deadlines, in the agenda's menu.
bool RicordaAgenda() {
    const Promemoria promemoria = ContaPromemoria();
    if (promemoria.Appuntamenti() + promemoria.Scadenze() == 0) return false;
    if (ChiediAllAvvio(DomandaPromemoria(promemoria)) != Risposta::Si) return false;
    // ParametroNumerico can name only one of the two lists, so with both kinds present the choice
    // is left to the menu; with one kind the agenda opens on it at once.
    if (promemoria.Appuntamenti() > 0 && promemoria.Scadenze() > 0) return true;
    ParametroNumerico = promemoria.Scadenze() > 0 ? CodiceAgenda::Scadenze : CodiceAgenda::Appuntamenti;
    ChiamaProgramma("AGENDA");
}

}  // namespace

RichiestaIniziale ControlliIniziali() {
    // In capitals, so that "/check" and a name ending in ".dbf" are recognised however they were
    // typed.
    const std::string comando = Maiuscole(Rifila(machine::process::commandTail()));
    const bool soloControllo = comando.starts_with("/CHECK");
    const std::string cartella = CartellaDiPartenza();
    ParametroTesto = cartella;
    AzzeraSintetizzatore();
    CreaCartelleTemporanee();
    // Less than 1 covers both an empty file of paths and a missing one.
    if (DimensioneFile(FilePercorsi()) < 1) RicercaGlobaleProgrammi();
    if (comando.empty()) RiprendiEsercitazioni();
    CalcolaSegnaleOrario();
    if (LivelloAssistenza < Assistenza::Minima && !soloControllo) AnnunciaLivello();

    RichiestaIniziale richiesta;
    // A word after a slash becomes the request, while anything else is taken as a file to open,
    // and that call does not return: the reminders below are then not given.
    if (comando.starts_with('/')) {
        richiesta = ParolaDelComando(comando);
    } else if (!comando.empty()) {
        ApriFileDato(comando, cartella);
    } else if (LivelloAssistenza == Assistenza::Massima) {
        RicordaTastiDiAiuto();
    }
    RicordaMessaggi();
    if (!soloControllo) RicordaTestoSospeso();
    // An agenda to be opened takes the place of a word given on the command line.
    if (RicordaAgenda()) richiesta.parola = "AGEN";
    // With /CHECK the reminders for messages and agenda are still given, but the menu is not
    // reached.
    if (soloControllo) TerminaProgramma();
    return richiesta;
}
