/*
 * Leads the user through receiving a file and sending the selected ones, while child programs do
 * the actual transfer. Reception settles the destination and what to do with a file already there,
 * then makes the received file the current selection. Sending either hands the names back to a
 * calling program or starts the terminal, with the files themselves or with a temporary archive of
 * them. Requests and results pass through the shared Parametro variables, so these must be set
 * before the other program is started.
 */
#include "filemanager/TRASFERI.h"

#include "dialogs/DOMANDA.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/GSC.h"
#include "filemanager/LANCIA.h"
#include "filemanager/OPERFILE.h"
#include "filemanager/SELFILE.h"
#include "filemanager/SERVCART.h"
#include "filemanager/SFOGLIA.h"
#include "filemanager/VARZELDO.h"
#include "filemanager/ZIP.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

namespace files = machine::files;

// Exactly 50,000 compressible bytes are still sent without a question; 50,001 bring it up.
constexpr std::int64_t SogliaCompressione = 50'000;

// As the receiving program takes it in ParametroSecondario, and in the order of the menu.
enum class ModoRicezione { InCoda = 1, InTesta, Nuovo, AltroFile };

ModoRicezione ChiediModo(const std::string& percorso) {
    const std::string ricevuto = Parte::Dettagli + "Il ≡file, ricevuto dalla porta seriale, viene ";
    SegnaleErrore();
    ParlaTesto("Il ≡file: ≡≡" + percorso + "≡, è già esistente.");
    const auto voce = ScegliTra(
        "≡file: ≡≡" + percorso + "≡, già esistente",
        {"Aggiùngere in coda" + ricevuto + "aggiunto al ≡file già esistente, mettèndolo alla fine di questo",
         "Aggiùngere all'inizio" + ricevuto + "inserito all'inizio del ≡file già esistente",
         "Sovrascrìvere" + Parte::Dettagli +
             "L'attuale contenuto del ≡file viene perduto, e sostituito dal ≡file ricevuto dalla porta seriale",
         "Scègliere un altro ≡file" + Parte::Dettagli + "Per non alterare il contenuto del ≡file: " +
             percorso + ", si scèglie un altro nome di ≡file per ricèvere dalla porta seriale" +
             Parte::Tasto + Cifre(Tasto::Esc)});
    // The menu counts its lines from 1, as the enumeration does, so the choice converts directly.
    // Esc gives no choice and has the same effect as the fourth line.
    return voce ? static_cast<ModoRicezione>(*voce) : ModoRicezione::AltroFile;
}

// An empty file counts as new, since nothing in it can be lost. When the folder is missing the
// answer is AltroFile even after the folder has been made, so the user is asked for the file
// again.
ModoRicezione ModoPer(const std::string& percorso) {
    const std::int64_t dimensione = DimensioneFile(percorso);
    if (dimensione > 0) return ChiediModo(percorso);
    if (dimensione != ErroreDos::PercorsoNonTrovato) return ModoRicezione::Nuovo;
    const std::string cartella = DividiPercorso(percorso).luogo.Intero();
    if (Conferma("La " + ParolaCartella() + ": " + PercorsoParlato("", cartella) +
                 ", non esiste. Deve essere creata?"))
        CreaCartellaConAvvisi(cartella);
    return ModoRicezione::AltroFile;
}

// True when a file has come, whose path is then in ParametroTesto.
bool RiceviDallaPorta() {
    for (;;) {
        ParlaTesto("Scègliere il ≡file di destinaziòne.");
        RichiestaFile richiesta{.percorso = ParametroTesto};
        const std::string percorso = ScegliFile(richiesta);
        if (percorso.empty()) return false;
        const ModoRicezione modo = ModoPer(percorso);
        if (modo == ModoRicezione::AltroFile) continue;
        ParametroTesto = percorso;
        // ParametroSecondario works in both directions: the child finds the mode in it and leaves
        // the outcome there, 0 meaning that the file has come.
        ParametroSecondario = static_cast<int>(modo);
        EseguiProgrammaFiglio("DIRMOLA", CodiceServiziTesto::RicezioneSuFile, percorso);
        AggiornaElenco();
        Interrotto = ParametroSecondario != 0;
        return !Interrotto;
    }
}

void EseguiTerminale(std::vector<std::string> file) {
    EseguiCompressore(
        {.programma = CartellaEseguibili() + "TERMINAL", .file = std::move(file), .ricarica = true});
}

// Risposta::Nessuna after Esc.
Risposta ChiediSeComprimere(int elenco, std::string_view selezione) {
    const auto voci = VociSelezionate(elenco, selezione);
    std::int64_t totale = 0, comprimibili = 0;
    for (const int n : voci) {
        const std::int64_t byte = ElencoVoce(elenco, n).dimensione;
        const TipoArchivio tipo = TipoDellArchivio(NomeVoceElenco(elenco, n));
        totale += byte;
        // Zip and Arj files count in the total that is spoken but not towards the threshold. A Zip
        // of 200,000 bytes with a text of 30,000 therefore brings no question, as only 30,000
        // could shrink.
        if (tipo != TipoArchivio::Zip && tipo != TipoArchivio::Arj) comprimibili += byte;
    }
    // A folder list is never compressed, whatever its size.
    if (DiCartelle(elenco) || comprimibili <= SogliaCompressione) return Risposta::No;
    Domanda domanda{.testo = "≡Byte da trasméttere: " + FormattaNumero(totale) +
                             ". Vuòi trasmétterli comprimèndoli" +
                             (voci.size() > 1 ? ", in un ùnico ≡file?" : ""),
                    .conEsc = true};
    return FaiDomanda(domanda) == Tasto::Esc ? Risposta::Nessuna : domanda.risposta;
}

void TrasmettiCompressi(int elenco, std::string_view selezione, std::vector<std::string> file) {
    const auto pkzip = CercaCompressore(Compressore::Pkzip);
    const auto nome = pkzip ? NomeFileCompresso(elenco, selezione, ", da tasméttere") : std::nullopt;
    if (!nome) return;
    const std::string archivio = CartellaTemp + *nome, daParte = CartellaTemp + "ZIP~~.TMP";
    // A file left over under this name would make the rename below fail.
    files::remove(daParte);
    const bool occupato = TipoPercorso(archivio) == Percorso::File;
    // A file that already has the archive's name is set aside, so that PKZIP starts a new archive
    // instead of adding to that one. If it can't be moved, nothing is compressed and it stays
    // where it is.
    if (occupato && files::rename(archivio, daParte) != machine::DosError::none)
        return AnnunciaOperazioneImpossibile();

    DiAttendere();
    const int codice =
        EseguiCompressore({.programma = *pkzip + "PKZIP -ex " + archivio, .file = std::move(file)});
    if (codice == CodiceCompressore::Fatto)
        EseguiTerminale({archivio});
    else
        AnnunciaEsitoCompressione(codice, DiscoDelPercorso(archivio));
    // The archive goes whether or not it was made and sent, and only then is its name free for the
    // file that was set aside.
    files::remove(archivio);
    if (occupato) files::rename(daParte, archivio);
}

void ConsegnaAlChiamante(std::vector<std::string> file) {
    // The caller will put the names after this command, which therefore tells how many fit.
    const auto argomenti = ListaFileComando(
        {.programma = CartellaProgrammi + "XMODEM.COM " + CartellaProgrammi + "MODEM.COM# 1 sz",
         .file = std::move(file)});
    // Without an argument list nothing has been changed yet, and control goes back to the menu.
    if (!argomenti) return;
    ParametroTesto += " " + *argomenti;
    ScartaListato();
    TornaAlProgramma();
}

}  // namespace

void RicezioneFile() {
    constexpr int DaModem = 1;
    ParlaTesto("Riceziòne da:");
    const auto voce =
        ScegliTra("Riceziòne ≡file",
                  {"Mòdem" + Parte::Dettagli +
                       "Riceziòne, tràmite un mòdem telefònico, di ≡file trasméssi da un altro ≡computer",
                   "Altro dispositìvo" + Parte::Dettagli +
                       "Riceziòne ≡file da un dispositìvo null-mòdem, collegàto alla porta seriàle"});
    // Control must not come back from ChiamaProgramma, or the reception from the serial port below
    // would start as well.
    if (voce == DaModem) {
        ParametroNumerico = CodiceTerminale::Ricezione;
        ScartaListato();
        ChiamaProgramma("TERMINAL");
    }
    if (!voce || !RiceviDallaPorta() || !Conferma("Vuoi lavorare col ≡file ricevuto?", true)) return;
    // MenuOperazioniFile works on the current side's selection, so the received file has to be
    // selected first.
    SelezionaFileDato(ParametroTesto);
    MenuOperazioniFile();
}

void TrasmettiFile(int elenco, std::string_view selezione) {
    const std::string cartella = LuogoLato[Lato].Intero();
    const auto file =
        DiCartelle(elenco) ? TuttiIFileDi(cartella) : ArgomentiAbbreviati(cartella, elenco, selezione);
    if (ParametroNumerico == CodiceGestioneFile::FileDaTrasmettere) return ConsegnaAlChiamante(file);
    const Risposta comprimere = ChiediSeComprimere(elenco, selezione);
    // Esc gives Risposta::Nessuna, which matches neither line, so nothing is sent.
    if (comprimere == Risposta::Si) TrasmettiCompressi(elenco, selezione, file);
    if (comprimere == Risposta::No) EseguiTerminale(file);
}
