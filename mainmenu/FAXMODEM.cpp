/*
 * Leads the user from the fax and modem menus to the programs that do the work, and edits the
 * modem's lines in RUBRICA.CFG. ParametroNumerico carries the code that tells the called program
 * what is wanted, so it is set just before the call. ChiamaTerminale and ChiamaProgramma do not
 * return, while a child program does and leaves its answer in RisultatoTesto.
 */
#include "mainmenu/FAXMODEM.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "mainmenu/MENUPRIN.h"
#include "speech/TESTO.h"

namespace {

enum class VoceFax { Ricezione = 1, DaTesto };
enum class VoceModem { Ricezione = 1, Trasmissione, Collegamento, Impostazioni };

// Of RUBRICA.CFG, from 0. The others belong to the address book and the terminal.
namespace RigaModem {
constexpr int DueNumeri = 3, Comandi = 4, Numero = 5, Prefisso = 6, Quante = 7;
}

[[noreturn]] void ChiamaTerminale(int codice) {
    ParametroNumerico = codice;
    ChiamaProgramma("TERMINAL");
}

// Every line is there, and the numbers are in the form in which they are written.
std::vector<std::string> LeggiImpostazioniModem(const std::string& file) {
    auto righe = RigheDelFile(file);
    // A missing or short file gives empty lines, so the fixed positions can be used without a
    // check. Lines past the seventh are dropped.
    righe.resize(RigaModem::Quante);
    // Commas count as spaces, so "12, 5" gives 12 and 5. The resize to two supplies an empty text
    // for a number that is absent.
    auto numeri = Dividi(NormalizzaSpazi(Sostituisci(righe[RigaModem::DueNumeri], ",", " ")), " ");
    numeri.resize(2);
    righe[RigaModem::DueNumeri] =
        NumeroPerFile(ValoreIntero(numeri[0])) + NumeroPerFile(ValoreIntero(numeri[1]));
    righe[RigaModem::Numero] = NumeroPerFile(ValoreIntero(righe[RigaModem::Numero]));
    return righe;
}

}  // namespace

void MenuFax() {
    const std::string cartella = PercorsoProgramma("QL2FAX.BAT");
    // The folder of the batch file is not enough: the driver must be there too, with at least one
    // byte.
    if (cartella.empty() || DimensioneFile(cartella + "QLDRVR.EXE") < 1) {
        SegnaleErrore();
        MostraMessaggio(
            "In questo ≡computer, non è disponìbile il programma: QuickLìnk. Perciò non è possìbile la gestiòne dei fax.");
        return;
    }
    // Esc becomes 0, which no enumerator has, and so falls through to the return.
    const auto voce = static_cast<VoceFax>(
        ScegliTra("Fax", {"Riceziòne", "Trasmissiòne da tèsto", "Trasmissiòne da scànner", "Fax ricevùti"})
            .value_or(0));
    if (voce == VoceFax::Ricezione) ChiamaTerminale(CodiceTerminale::RicezioneFax);
    if (voce != VoceFax::DaTesto) return;
    MostraMessaggio(
        "Scègli un tèsto. Potrài quìndi convertìrlo in fax, e trasmètterlo, con la voce: Tasmissiòne fax, dal menù: Impiègo del tèsto.");
    ParametroNumerico = CodiceSelezioneTesti::Testi;
    ChiamaProgramma("VOLPENTA");
}

void MenuModem() {
    // The first three cases need no break, since their calls do not return.
    switch (static_cast<VoceModem>(ScegliDaSottomenu("MODEM0", "Mòdem").value_or(0))) {
        case VoceModem::Ricezione: ChiamaTerminale(CodiceTerminale::Ricezione);
        case VoceModem::Trasmissione: ChiamaProgramma("ZELDOMAR");
        case VoceModem::Collegamento: ChiamaTerminale(CodiceTerminale::Collegamento);
        case VoceModem::Impostazioni: ConfiguraModem();
    }
}

void ConfiguraModem() {
    const std::string file = CartellaProgrammi + "DATI\\RUBRICA.CFG";
    auto righe = LeggiImpostazioniModem(file);
    // Without a result from the child, the command line read from the file stays.
    if (EseguiProgrammaFiglio("SERVIZI", CodiceServizi::LineaModem, righe[RigaModem::Comandi]))
        righe[RigaModem::Comandi] = RisultatoTesto;

    Campo campo{.definizione = " 10 NPrefìsso telefònico urbàno",
                .valore = righe[RigaModem::Prefisso],
                .storico = "PREFISSO"};
    // Nothing has been written yet, so Esc here also drops the command line just chosen.
    if (ImmettiCampo(campo) == Tasto::Esc) return;
    righe[RigaModem::Prefisso] = campo.valore;
    // The whole file is rewritten, with the lines this dialog does not touch put back in their
    // places.
    if (!ScriviInteroFile(file, TestoDelleRighe(righe), FileDiLavoro::Cura::SuDisco))
        AnnunciaFileNonScritto(file);
}
