/*
 * Exports chosen fields and records of the current archive to a text file or to a new archive.
 * Each path first collects all the answers, and an abandoned question ends it before anything is
 * written. Both then read the archive through one loop, which skips deleted records, applies the
 * filter and answers the keyboard. The output is built apart from its destination and takes its
 * place on confirmation, which lets an old text be joined to it or the archive be exported onto
 * itself. At the end the user may go on to work on the result.
 */
#include "archives/ESPORTA.h"

#include <algorithm>

#include "archives/CAMPI.h"
#include "archives/COPIE.h"
#include "archives/DIALOGHI.h"
#include "archives/PUNTATOR.h"
#include "archives/RISCRIVE.h"
#include "archives/STATO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// What is exported.
struct Estratto {
    Campi campi;
    FiltroRecord filtro = FiltroRecord::Tutti;
};

std::optional<Estratto> ChiediEstratto() {
    ParlaTesto("Scègli quali campi esportàre:");
    const auto scelti = ScegliCampi("scèlta campi da esportàre");
    if (!scelti) return std::nullopt;
    Estratto estratto{.campi = *scelti};
    // With no selected records the filter question has no purpose, and the default, all records,
    // stays.
    if (Corrente().recordSelezionati == 0) return estratto;
    ParlaTesto("Scègli quali rècord esportàre:");
    return ScegliFiltro("rècord da esportàre", estratto.filtro) ? std::optional(estratto) : std::nullopt;
}

// False after Esc.
bool ServiTasti(const std::string& lavoro, int posizione) {
    const CodiceTasto tasto = TastoInAttesa(posizione);
    if (tasto == Tasto::F1) Annuncia(lavoro + " in corso," + Percentuale(posizione, Corrente().numeroRecord));
    if (tasto == Tasto::Maiuscolo(Tasto::F1)) ParlaTesto(Percentuale(posizione, Corrente().numeroRecord));
    if (tasto == Tasto::F2) {
        ParlaTesto("Esc: abbandono esportazione archivio");
        ParlaTesto("Maiuscolo F 1: percentuale raggiunta");
    }
    return tasto != Tasto::Esc;
}

// Interruption and failure are kept apart because callers keep the partial output of the first and
// discard that of the second.
enum class Passata { Completa, Interrotta, Fallita };

Passata Scorri(const std::string& lavoro, FiltroRecord filtro,
               const std::function<void(std::string_view)>& usa) {
    MostraMessaggio("Attendere,");
    bool interrotta = false;
    const bool completa = PerOgniPosizione([&](int posizione, std::string_view record) {
        // The first byte of a record is its deletion mark. The key is looked at after the record
        // has been used, so Esc never leaves one half written.
        if (record.front() != RecordCancellato && !RecordFuoriFiltro(posizione, filtro)) usa(record);
        interrotta = !ServiTasti(lavoro, posizione);
        return !interrotta;
    });
    // The loop returns false both when Esc stopped it and when reading failed; the flag tells the
    // two apart.
    return completa ? Passata::Completa : interrotta ? Passata::Interrotta : Passata::Fallita;
}

// To a text file. Both enums follow their menus.

enum class Posto { Inizio = 1, Fine, Sovrascrive };
enum class Dimensioni { Predefinite = 1, Autoregolate, Minime };

// The defaults are those for fields on one line at their full width. They also serve a single
// field, for which no separator or size is asked.
struct FormaTesto {
    bool rigaPerCampo = false;
    std::string separatore;
    Dimensioni dimensioni = Dimensioni::Predefinite;
    std::vector<int> larghezze;  // of each exported field, when they are measured
    // With fields on one line, the 1 is the line end that closes the record. With a line for each
    // field that end is already there, so the number counts truly empty lines.
    int righeVuote = 1;
};

// "" when the user gives up.
std::string ChiediFileDiTesto() {
    while (true) {
        Campo nome{.definizione = "128FPNome del ≡file di testo", .storico = "FEXPARC"};
        if (ImmettiCampo(nome) == Tasto::Esc || nome.valore.empty()) return {};
        // A second character ":" means that the name already has its drive; otherwise the current
        // one is put in front, so later steps work on a path with a drive.
        const std::string percorso =
            CarattereIn(nome.valore, 2) == ':' ? nome.valore : UnitaCorrente() + (":" + nome.valore);
        if (!RifiutaDestinazione(percorso, false)) return percorso;
    }
}

std::optional<Posto> ChiediPosto(const std::string& percorso) {
    // A missing file and an empty one need no question, as there is nothing to keep.
    if (DimensioneFile(percorso) <= 0) return Posto::Sovrascrive;
    // The file is there already: no key typed after its name may choose to overwrite it.
    SegnaleErrore();
    ParlaTesto("Posizione nel ≡file di testo:");
    const auto scelta =
        ScegliTra("scèlta posizione nel ≡file di testo",
                  {"Aggiunta all'inizio", "Accodamento alla fine", "Sovrascrivere il ≡file preesistente"});
    return scelta ? std::optional(static_cast<Posto>(*scelta)) : std::nullopt;
}

// Nothing when the user gives up.
std::optional<std::string> ChiediSeparatore() {
    // One character for each of the first eight entries of the menu, in the same order. The ninth
    // is past the end of this string and asks for a text, so an entry added before it needs its
    // character here.
    const std::string_view separatori = " ,;.-|│║";
    ParlaTesto("elemento di separazione tra i campi:");
    const auto scelta = ScegliTra(
        "elemento di separazione tra i campi",
        {"Spazio", "Virgola", "Punto e virgola", "Punto", "Trattino", "Linea verticale discontinua",
         "Linea verticale singola", "Linea verticale doppia",
         "Altro" + Parte::Dettagli +
             "elemento di separazione non previsto in questo menù, da definirsi da parte dell'utente"});
    if (!scelta) return std::nullopt;
    if (*scelta <= Lunghezza(separatori)) return Porzione(separatori, *scelta, 1);
    Campo altro{.definizione = "     Elemento di separazione tra i campi", .storico = "SEPCAMP"};
    if (ImmettiCampo(altro) == Tasto::Esc) return std::nullopt;
    return altro.valore;
}

// Esc in any of these menus and fields gives up the export: the user never gets a shape that was not chosen.
std::optional<FormaTesto> ChiediForma(const Campi& campi) {
    FormaTesto forma;
    const auto modo =
        ScegliTra("modalità di esportazione", {"Campi su riga unica", "Una riga per ogni campo"});
    if (!modo) return std::nullopt;
    if (*modo == 2) {
        forma = {
            .rigaPerCampo = true, .separatore = FineRiga, .dimensioni = Dimensioni::Minime, .righeVuote = 0};
        if (ChiediNumero("  2N Numero di righe vuote tra i record", "RVUOTREC", forma.righeVuote) ==
            Tasto::Esc)
            return std::nullopt;
    } else if (campi.size() > 1) {
        // Asked only with two or more fields, because a separator is written between fields and
        // never after the last one on a line.
        const auto separatore = ChiediSeparatore();
        if (!separatore) return std::nullopt;
        forma.separatore = *separatore;
        ParlaTesto("Dimensioni dei campi");
        const auto dimensioni = ScegliTra(
            "dimensioni dei campi",
            {"Mantiene dimensioni predefinite", "Dimensioni autoregolate", "Senza spazi superflui"});
        if (!dimensioni) return std::nullopt;
        forma.dimensioni = static_cast<Dimensioni>(*dimensioni);
    }
    return forma;
}

bool MisuraCampi(const Campi& campi, std::vector<int>& larghezze) {
    larghezze.assign(campi.size(), 0);
    // All records that are not deleted are measured, whatever filter the export uses, so the
    // widths are at least sufficient. A pass cut short returns false, since a longer value might
    // still follow.
    return Scorri("Analisi archivio da esportare", FiltroRecord::Tutti, [&](std::string_view record) {
               for (std::size_t n = 0; n < campi.size(); ++n)
                   larghezze[n] = std::max(larghezze[n], Lunghezza(Rifila(campi[n].Nel(record))));
           }) == Passata::Completa;
}

void ScriviRigheVuote(Riscrittura& testo, int quante) {
    while (quante-- > 0) testo.Scrivi(FineRiga);
}

// With ";" and the values "ROMA   " and "12 ", the predefined sizes give "ROMA   ;12 " and the
// minimal ones "ROMA;12". Measured sizes trim and then pad to the longest value found, so the
// columns stay aligned.
void ScriviRecord(Riscrittura& testo, const Campi& campi, const FormaTesto& forma, std::string_view record) {
    for (std::size_t n = 0; n < campi.size(); ++n) {
        const std::string_view valore = campi[n].Nel(record);
        switch (forma.dimensioni) {
            case Dimensioni::Predefinite: testo.Scrivi(valore); break;
            case Dimensioni::Autoregolate:
                testo.Scrivi(AllineaSinistra(Rifila(valore), forma.larghezze[n]));
                break;
            case Dimensioni::Minime: testo.Scrivi(Rifila(valore)); break;
        }
        // With a line for each field the separator is the line end, and the last field needs it
        // too.
        if (forma.rigaPerCampo || n + 1 < campi.size()) testo.Scrivi(forma.separatore);
    }
    ScriviRigheVuote(testo, forma.righeVuote);
}

// An interrupted export leaves what it has written, unless that had to go before an existing text.
bool ScriviTesto(const std::string& percorso, Posto posto, const Estratto& estratto,
                 const FormaTesto& forma) {
    Riscrittura testo(percorso);
    if (posto == Posto::Fine) {
        // To append, the old text is copied first and the records follow it.
        testo.CopiaDa(percorso);
        const std::int64_t dimensione = DimensioneFile(percorso);
        // The last two bytes are read, from position 99 in a file of 100, to see whether the text
        // ends with a line end. If it does not, or is too short to tell, one is added so that the
        // first record starts on its own line.
        if (dimensione <= 2 || CaricaBloccoFile(percorso, dimensione - 1) != FineRiga) testo.Scrivi(FineRiga);
        if (forma.rigaPerCampo) ScriviRigheVuote(testo, forma.righeVuote);
    }
    const Passata esito = Scorri("Esportazione archivio", estratto.filtro, [&](std::string_view record) {
        ScriviRecord(testo, estratto.campi, forma, record);
    });
    // Returning before the confirmation leaves the existing file as it was. An interrupted
    // insertion at the beginning must stop here, because the old text has not been joined yet.
    if (esito == Passata::Fallita || (esito == Passata::Interrotta && posto == Posto::Inizio)) return false;
    // The old text is read from the destination after the new records have been written, which
    // works because the destination is not replaced until the confirmation.
    if (posto == Posto::Inizio) testo.CopiaDa(percorso);
    // An interrupted export is confirmed but still gives false, so the caller does not announce it
    // as completed.
    return testo.Conferma() && esito == Passata::Completa;
}

void PassaAlTesto(const std::string& percorso) {
    DocumentoCaricato documento{.percorso = percorso, .titolo = "archivio esportato"};
    documento.Numero(NumeroTipo) = DocumentoTesto;
    // The list must be on disk before the other program is started, as it names the document to
    // work on.
    if (!ScriviElencoCaricati(PercorsoElencoTesti(), {.corrente = 1, .documenti = {documento}}))
        return AnnunciaFileNonScritto(PercorsoElencoTesti());
    PassaAlProgramma("TALPIERO", CodiceLettore::Apertura);
}

void EsportaSuTesto() {
    const std::string percorso = ChiediFileDiTesto();
    // Each answer is asked for only if the one before was given, so the first refusal empties the
    // rest of the chain.
    const auto posto = percorso.empty() ? std::nullopt : ChiediPosto(percorso);
    const auto estratto = posto ? ChiediEstratto() : std::nullopt;
    if (!estratto) return;
    auto forma = ChiediForma(estratto->campi);
    if (!forma || AbbandonaMenu) return;
    // The widths need a full pass of their own, because the first record cannot be padded before
    // the longest value is known.
    if (forma->dimensioni == Dimensioni::Autoregolate && !MisuraCampi(estratto->campi, forma->larghezze))
        return;
    if (ScriviTesto(percorso, *posto, *estratto, *forma) &&
        Conferma("Esportazione completata. Vuoi passare a lavorare sul ≡file di testo")) {
        PassaAlTesto(percorso);
    }
}

// To a new archive.

bool ArchivioStesso(const std::string& percorso) {
    return machine::files::sameFile(percorso, Corrente().percorso);
}

bool DestinazioneAccettata(const std::string& percorso) {
    if (RifiutaDestinazione(percorso, ConCampiMemo(Struttura().campi))) return false;
    const std::int64_t dimensione = DimensioneFile(percorso);
    // Negative sizes are error codes. File not found is the normal case of a new archive, and an
    // empty file has nothing to lose; the other errors are reported as a missing path.
    if (dimensione == 0 || dimensione == ErroreDos::FileNonTrovato) return true;
    if (dimensione < 0) {
        Annuncia("Errore: il percorso non esiste.", Annuncio::Errore);
        return false;
    }
    const std::string nome = NomeFileParlato(percorso);
    SegnaleErrore();
    ParlaTesto("Il ≡file: " + nome + ", è già esistente.");
    // Esc gives no choice and so differs from 2: overwriting has to be chosen explicitly.
    return ScegliTra("soluzioni per file: " + nome + " già esistente",
                     {"Scègliere un altro ≡file", "Sovrascrìvere il ≡file esistente"}) == 2;
}

// "" when the user gives up.
std::string ChiediNuovoArchivio() {
    while (!AbbandonaMenu) {
        EseguiProgrammaFiglio("VOLPENTA", CodiceSelezioneTesti::Esportazione, Corrente().percorso);
        const std::string percorso = RisultatoTesto;
        if (percorso.empty()) break;
        // Tested before the other checks, since the source exists and would otherwise be treated
        // as just another file to overwrite. Refusing here ends the export, while a refused
        // destination returns to the choice of a file.
        if (ArchivioStesso(percorso)) {
            return Conferma(
                       "Attenzione. Il file su cui esportare, è lo stesso di origine. Vuoi continuare lo stesso?")
                       ? percorso
                       : "";
        }
        if (DestinazioneAccettata(percorso)) return percorso;
    }
    return {};
}

// Positions, field numbers and field lists refer to the structure that was open before, and would
// point to other data in the new one.
void RicominciaSlot() {
    Slot& slot = Corrente();
    slot.campiConsultati = slot.campiNomeLetto = "";
    slot.secondoNumero = slot.posizioneCorrente = slot.campoCorrente = slot.campoScelto = 0;
}

// An interrupted export leaves a sound archive of what it has written, but never in the place of its source.
bool ScriviArchivio(const std::string& percorso, const Estratto& estratto) {
    const bool suSeStesso = ArchivioStesso(percorso);
    // The copy is taken before any writing, and without it an export onto the source does not
    // begin.
    if (suSeStesso && !CopiaPrimaDelleModifiche()) return false;
    NuovoArchivio nuovo(percorso, IntestazioneDbf(estratto.campi));
    const Passata esito = Scorri("Esportazione archivio", estratto.filtro, [&](std::string_view record) {
        // The mark of a valid record comes first, then the fields in the order given to the
        // header. The two orders must agree, or values would fall under other names.
        std::string esportato(1, RecordValido);
        for (const auto& campo : estratto.campi) esportato += campo.Nel(record);
        nuovo.Aggiungi(esportato);
    });
    if (suSeStesso) {
        // The source is replaced only after a complete pass, as a partial result would lose the
        // records not yet read.
        if (esito != Passata::Completa || !nuovo.SostituisciCorrente(true, Ordine::Ricrea)) return false;
        RicominciaSlot();
        return true;
    }
    // Memo fields hold references into the memo file and are copied as they are, so the new memo
    // file is created from that of the source.
    if (ConCampiMemo(estratto.campi)) nuovo.CreaFileMemo(PercorsoMemo(Corrente().percorso));
    // The confirmation comes before the last test on purpose: an interrupted export is still kept,
    // but the result is false and no completion is announced.
    return esito != Passata::Fallita && nuovo.Conferma(true) && esito == Passata::Completa;
}

void EsportaSuArchivio() {
    const std::string percorso = ChiediNuovoArchivio();
    const auto estratto = percorso.empty() ? std::nullopt : ChiediEstratto();
    if (!estratto || !ScriviArchivio(percorso, *estratto)) return;
    if (!Conferma("Esportazione completata. Vuoi passare a lavorare sul nuovo archivio")) return;
    // When the source was replaced, the slot is already on the result. Otherwise pending changes
    // to the current archive are settled before the slot takes another path, and giving up there
    // keeps the slot where it is.
    if (ArchivioStesso(percorso) || !SalvaModificheArchivio(SlotCorrente)) return;
    Corrente().percorso = percorso;
    Corrente().titolo = NomeFileParlato(percorso);
    RicominciaSlot();
    // Reopening comes last, when path, title and positions already belong to the new archive.
    RiapriArchivio(Ordine::Ricrea);
}

}  // namespace

void EsportaArchivio() {
    ParlaTesto("Esportare su:");
    const auto scelta = ScegliTra("destinazione dell'esportazione dell'archivio: " + Corrente().titolo,
                                  {"≡File di testo", "Nuovo archivio"});
    // The values follow the entries of the menu. After Esc there is no choice, which equals
    // neither of them, so nothing is done.
    enum Destinazione { Testo = 1, Archivio };
    if (scelta == Testo) EsportaSuTesto();
    if (scelta == Archivio) EsportaSuArchivio();
}
