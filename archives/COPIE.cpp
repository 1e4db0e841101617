#include "archives/COPIE.h"

#include <charconv>

#include "archives/APERTURA.h"
#include "archives/RISCRIVE.h"
#include "archives/STATO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/SUBFILE1.h"
#include "speech/FILEDOS.h"
#include "speech/TESTO.h"

namespace {

constexpr CodiceTasto TastoAltroNome = Tasto::F9;

struct FileArchivio {
    std::string record;
    std::string memo;
};

FileArchivio FileDi(const std::string& archivio) {
    return {archivio, PercorsoMemo(archivio)};
}

FileArchivio CopiaDelloSlot(int slot) {
    return {CopiaArchivioSlot(slot), CopiaMemoSlot(slot)};
}

// The note of whose they are goes first, so that it never names copies that are not whole.
void EliminaCopia(int slot) {
    machine::files::remove(OrigineCopiaSlot(slot));
    machine::files::remove(CopiaArchivioSlot(slot));
    machine::files::remove(CopiaMemoSlot(slot));
}

bool ConCopia(int slot) {
    return DimensioneFile(CopiaArchivioSlot(slot)) > 0;
}

std::string NomeCompleto(const std::string& percorso) {
    const auto nome = machine::files::canonicalPath(percorso);
    return nome ? *nome : percorso;
}

bool StessoArchivio(std::string_view uno, std::string_view altro) {
    const auto nome = machine::files::canonicalPath(uno), altroNome = machine::files::canonicalPath(altro);
    return (nome && altroNome && *nome == *altroNome) || machine::files::sameFile(uno, altro);
}

// Copies that say they were taken of the slot's archive; copies that say nothing only when the slot is known
// to have been changed since they were taken.
bool CopiaPropria(int numero) {
    if (!ConCopia(numero)) return false;
    const auto origine = OrigineCopia(numero);
    return origine ? StessoArchivio(*origine, Caricati[numero].percorso)
                   : Caricati[numero].archivioModificato != 0;
}

// The archive's two files as the suite last wrote them, kept in the note of the copy: nothing else tells a
// copy whose archive another program has written since from one that undoes the user's own changes.
struct StatoArchivio {
    std::int64_t record = -1, memo = -1;
    machine::FileStamp dataRecord, dataMemo;
    bool operator==(const StatoArchivio&) const = default;
};

StatoArchivio StatoDi(const std::string& archivio) {
    StatoArchivio stato;
    if (const auto file = machine::files::info(archivio)) {
        stato.record = file->size;
        stato.dataRecord = file->stamp;
    }
    if (const auto file = machine::files::info(PercorsoMemo(archivio))) {
        stato.memo = file->size;
        stato.dataMemo = file->stamp;
    }
    return stato;
}

std::string TestoStato(const StatoArchivio& stato) {
    std::string testo;
    for (const std::int64_t numero :
         {stato.record, std::int64_t{stato.dataRecord.date}, std::int64_t{stato.dataRecord.time}, stato.memo,
          std::int64_t{stato.dataMemo.date}, std::int64_t{stato.dataMemo.time}})
        testo += (testo.empty() ? "" : " ") + std::to_string(numero);
    return testo + FineRiga;
}

// Nothing from a note that only names its archive, as older ones do, or one that is damaged.
std::optional<StatoArchivio> StatoAnnotato(int slot) {
    constexpr int PiuLungo = 1024;
    const std::string nota = CaricaBloccoFile(OrigineCopiaSlot(slot), 1, PiuLungo);
    const std::size_t riga = nota.find(FineRiga);
    if (riga == std::string::npos) return std::nullopt;
    std::int64_t numeri[6];
    const char *da = nota.data() + riga + FineRiga.size(), *fine = nota.data() + nota.size();
    for (auto& numero : numeri) {
        while (da < fine && *da == ' ') ++da;
        const auto [dopo, errore] = std::from_chars(da, fine, numero);
        if (errore != std::errc{}) return std::nullopt;
        da = dopo;
    }
    // A line that lacks its end was cut short.
    if (std::string_view(da, fine - da) != FineRiga) return std::nullopt;
    const auto parola = [](std::int64_t numero) { return static_cast<std::uint16_t>(numero); };
    return StatoArchivio{.record = numeri[0],
                         .memo = numeri[3],
                         .dataRecord = {parola(numeri[1]), parola(numeri[2])},
                         .dataMemo = {parola(numeri[4]), parola(numeri[5])}};
}

bool ScriviNota(int slot) {
    const std::string archivio = Caricati[slot].percorso;
    return ScriviInteroFile(OrigineCopiaSlot(slot),
                            NomeCompleto(archivio) + FineRiga + TestoStato(StatoDi(archivio)));
}

// At each writing of the archive the line after the name goes and comes back, in place rather than through a
// whole new note, which would cost a great deal more than the writing itself. Once cut, the note names the
// archive alone; a line that a failure cut short lacks its end and says nothing.
bool RiscriviStato(int slot, std::string_view stato) {
    const std::string nota = OrigineCopiaSlot(slot),
                      primaRiga = NomeCompleto(Caricati[slot].percorso) + FineRiga;
    if (CaricaBloccoFile(nota, 1, primaRiga.size()) != primaRiga) return false;
    auto file = ApriHandleDos(nota, machine::OpenMode::readWrite);
    return file && TroncaFile(*file, primaRiga.size()) &&
           (stato.empty() || ScriviFileDaPosizione(*file, primaRiga.size(), stato));
}

int ScrittureInCorso = 0;

// While the archive is being written. A note that cannot say so goes: the copy is then taken as the slot's
// own only while the slot is known to be changed.
void NotaSoloArchivio(int numero) {
    if (CopiaPropria(numero) && StatoAnnotato(numero) && !RiscriviStato(numero, "") &&
        !ScriviInteroFile(OrigineCopiaSlot(numero), NomeCompleto(Caricati[numero].percorso)))
        machine::files::remove(OrigineCopiaSlot(numero));
}

// Two missing files are the same too.
bool StessiByte(const std::string& uno, const std::string& altro) {
    constexpr std::int64_t Blocco = 1 << 20;
    const std::int64_t dimensione = DimensioneFile(uno);
    if (dimensione != DimensioneFile(altro)) return false;
    for (std::int64_t da = 1; da <= dimensione; da += Blocco) {
        if (CaricaBloccoFile(uno, da, Blocco) != CaricaBloccoFile(altro, da, Blocco)) return false;
    }
    return true;
}

// The note goes last, so that it never names copies that are not whole.
void SpostaCopia(int da, int a) {
    for (const auto nome : {CopiaArchivioSlot, CopiaMemoSlot, OrigineCopiaSlot}) {
        if (machine::files::info(nome(da))) machine::files::rename(nome(da), nome(a));
    }
}

constexpr int UltimoNumeroCopia = 999;

bool NumeroLibero(int numero) {
    return !machine::files::info(CopiaArchivioSlot(numero)) && !machine::files::info(CopiaMemoSlot(numero)) &&
           !machine::files::info(OrigineCopiaSlot(numero));
}

// Copies of another archive, or of one unknown, are kept until their own archive settles them: they move
// to a number out of the slots' reach.
void MettiDaParte(int numero) {
    for (int n = UltimoNumeroCopia; n > NumeroCaricati(); --n) {
        if (!NumeroLibero(n)) continue;
        SpostaCopia(numero, n);
        return;
    }
}

// Copies of the slot's archive that were put aside, or left under another slot's number: 0 too, through
// which a slot's files pass when the slots are put in another order.
void Ritrova(int numero) {
    const auto note = machine::files::find(CartellaTemp + "ORIGNAVR.*", {});
    if (!note) return;
    for (const auto& nota : *note) {
        const int n = ValoreIntero(Destra(nota.name, 3));
        if (n < 0 || n == numero || !ConCopia(n)) continue;
        const auto origine = OrigineCopia(n);
        if (!origine || !StessoArchivio(*origine, Caricati[numero].percorso)) continue;
        if (!NumeroLibero(numero)) MettiDaParte(numero);
        if (NumeroLibero(numero)) SpostaCopia(n, numero);
        return;
    }
}

// A copy whose archive another program has written since the suite last did: putting it back would undo
// that program's writing too.
bool CopiaSuperata(int numero) {
    if (!CopiaPropria(numero)) return false;
    const auto annotato = StatoAnnotato(numero);
    return annotato && *annotato != StatoDi(Caricati[numero].percorso);
}

// The archive stays as it is. Said only when the copy would have changed it: a death just after a copy was
// put back leaves one that is the archive again.
void LasciaCopiaSuperata(int numero) {
    Slot& slot = Caricati[numero];
    const FileArchivio copia = CopiaDelloSlot(numero), archivio = FileDi(slot.percorso);
    const bool diversa =
        !(StessiByte(copia.record, archivio.record) && StessiByte(copia.memo, archivio.memo));
    EliminaCopia(numero);
    slot.archivioModificato = 0;
    if (!diversa) return;
    AbbandonaMenu = false;
    Annuncia("L'archìvio: " + slot.titolo +
                 ", è stato cambiàto da un altro programma, e rimane com'è. Le modìfiche fatte prima in "
                 "questo programma non si possono più annullàre.",
             Annuncio::Errore);
}

bool AnnunciaErrore() {
    AbbandonaMenu = false;
    Annuncia("Attenzione. Si è verificato un errore.", Annuncio::Errore);
    return false;
}

// Neither file is replaced until both are complete.
bool CopiaArchivio(const FileArchivio& origine, const FileArchivio& destinazione) {
    Riscrittura record(destinazione.record);
    record.CopiaDa(origine.record);
    if (DimensioneFile(origine.memo) < 0) return record.Conferma();
    Riscrittura memo(destinazione.memo);
    memo.CopiaDa(origine.memo);
    return record.Conferma(&memo);
}

FileArchivio InAttesaPer(const std::string& archivio) {
    const std::string memo = PercorsoMemo(archivio), radice = memo.substr(0, memo.size() - 3);
    return {radice + "$BF", radice + "$BT"};
}

// The records go first: alone, they would be taken for a restore to be finished.
void Scarta(const FileArchivio& inAttesa) {
    machine::files::remove(inAttesa.record);
    if (!machine::files::info(inAttesa.record)) machine::files::remove(inAttesa.memo);
}

bool RimettiRecord(const FileArchivio& inAttesa, const std::string& archivio) {
    if (machine::files::replace(inAttesa.record, archivio) == machine::DosError::none) return true;
    AbbandonaMenu = false;
    AnnunciaFileNonScritto(archivio);
    return false;
}

// Two files cannot be replaced in one step. Both wait beside the archive, and once the memo file is in its
// place the records follow it, if need be at the next opening.
bool RimettiCopia(int slot) {
    const FileArchivio copia = CopiaDelloSlot(slot), archivio = FileDi(Caricati[slot].percorso);
    // With its note the copy is whole: without a memo file, it was taken of an archive that had none.
    const bool intera = static_cast<bool>(machine::files::info(OrigineCopiaSlot(slot)));
    NotaSoloArchivio(slot);
    if (DimensioneFile(copia.memo) < 0) {
        if (!CopiaArchivio(copia, archivio)) return false;
        // The memo file that the changes made goes with them, after the records, so that none is left
        // naming a text that is gone.
        if (intera) machine::files::remove(archivio.memo);
        return true;
    }
    const FileArchivio inAttesa = InAttesaPer(archivio.record);
    if (FileProtetto(archivio.record) || !CopiaArchivio(copia, inAttesa) ||
        machine::files::replace(inAttesa.memo, archivio.memo) != machine::DosError::none) {
        Scarta(inAttesa);
        return false;
    }
    RimettiRecord(inAttesa, archivio.record);
    return true;
}

bool SalvaConAltroNome(int numero) {
    Slot& slot = Caricati[numero];
    std::string scelto;
    do {
        EseguiProgrammaFiglio("VOLPENTA", CodiceSelezioneTesti::AltroNome, slot.percorso);
        scelto = RisultatoTesto;
        if (scelto.empty()) return false;
        if (machine::files::sameFile(scelto, slot.percorso)) return true;
    } while (RifiutaDestinazione(scelto, DimensioneFile(PercorsoMemo(slot.percorso)) >= 0));

    // The changes are safe under the new name before the old one loses them.
    if (!CopiaArchivio(FileDi(slot.percorso), FileDi(scelto))) return false;
    if (!RimettiCopia(numero)) return AnnunciaErrore();
    // The former name holds what the copy held, and nothing is left to undo: a copy kept would later be
    // offered to undo what others write there.
    if (!machine::files::info(InAttesaPer(slot.percorso).record)) EliminaCopia(numero);
    if (slot.titolo == NomeFileParlato(slot.percorso)) slot.titolo = NomeFileParlato(scelto);
    slot.percorso = scelto;
    if (numero == SlotCorrente) RiapriArchivio(Ordine::Conserva);
    return true;
}

bool ChiediSeSalvare(int numero) {
    const Slot& slot = Caricati[numero];
    Domanda domanda{
        .testo = "Salvare le modifiche all'archivio" + (numero == SlotCorrente ? "" : ": " + slot.titolo),
        .conEsc = true,
        .tastiLocali = {
            {"9: Salvare con altro nome" + Parte::Dettagli +
             "L'archivio, con le modifiche che vi sono state fatte, sarà salvato su un altro ≡file, da "
             "scègliere. Il ≡file originale: " +
             NomeFileParlato(slot.percorso) + ", rimarrà come era prima di aver fatto le modifiche"}}};
    const VoceTemporanea voce{Voce::Normale};
    const CodiceTasto tasto = FaiDomanda(domanda);
    if (tasto == TastoAltroNome) return SalvaConAltroNome(numero);
    if (tasto != Tasto::Invio) return false;
    return domanda.risposta != Risposta::No || AnnullaModificheArchivio(numero);
}

}  // namespace

bool CopiaPrimaDelleModifiche() {
    if (!ArchivioScrivibile()) return false;
    RiconosciCopia(SlotCorrente);
    if (Corrente().archivioModificato) return true;
    // Copies of another archive that found no room elsewhere are not given up for these.
    if (ConCopia(SlotCorrente) && !CopiaPropria(SlotCorrente)) return AnnunciaErrore();
    EliminaCopia(SlotCorrente);
    const FileArchivio origine = FileDi(Corrente().percorso), copia = CopiaDelloSlot(SlotCorrente);
    const auto copiato = [](const std::string& da, const std::string& a) {
        return CopiaFile({.origine = da, .destinazione = a}) == Esito::Fatto;
    };
    if (copiato(origine.record, copia.record) &&
        (DimensioneFile(origine.memo) < 0 || copiato(origine.memo, copia.memo)) && ScriviNota(SlotCorrente))
        return true;
    EliminaCopia(SlotCorrente);
    return AnnunciaErrore();
}

bool AnnullaModificheArchivio(int numero) {
    Slot& slot = Caricati[numero];
    if (!CopiaPropria(numero) || !RimettiCopia(numero)) return AnnunciaErrore();
    // The copy is the archive again, unless its records still wait to take their place.
    if (!machine::files::info(InAttesaPer(slot.percorso).record)) EliminaCopia(numero);
    slot.archivioModificato = slot.numeroRecord = slot.recordSelezionati = 0;
    if (numero == SlotCorrente) RiapriArchivio(Ordine::Ricrea);
    return true;
}

bool CompletaRipristino(const std::string& archivio) {
    const FileArchivio inAttesa = InAttesaPer(archivio);
    const auto record = machine::files::info(inAttesa.record);
    // An archive that has been written since is not taken back.
    if (!record || machine::files::info(inAttesa.memo) ||
        machine::files::info(archivio)->stamp > record->stamp) {
        if (record || machine::files::info(inAttesa.memo)) Scarta(inAttesa);
        return true;
    }
    return RimettiRecord(inAttesa, archivio);
}

void NotaInScrittura(int numero) {
    // A writing inside another, such as the record's part of a memo's, leaves the note to the outer one: said
    // in between, what the archive is like would miss the rest of the outer writing.
    if (ScrittureInCorso++ == 0) NotaSoloArchivio(numero);
}

void AnnotaScrittura() {
    if (ScrittureInCorso > 0 && --ScrittureInCorso > 0) return;
    // The same for a note that cannot say what the archive is like now.
    if (CopiaPropria(SlotCorrente) &&
        !RiscriviStato(SlotCorrente, TestoStato(StatoDi(Corrente().percorso))) && !ScriviNota(SlotCorrente))
        machine::files::remove(OrigineCopiaSlot(SlotCorrente));
}

void RiconosciCopia(int numero) {
    if (ConCopia(numero) && !CopiaPropria(numero)) MettiDaParte(numero);
    if (!ConCopia(numero)) Ritrova(numero);
    if (CopiaSuperata(numero)) return LasciaCopiaSuperata(numero);
    // What a session left behind is in question once the archive has been written since. A slot already
    // changed needs no reading of the two files, which may be large.
    if (Caricati[numero].archivioModificato) return;
    const FileArchivio copia = CopiaDelloSlot(numero), archivio = FileDi(Caricati[numero].percorso);
    if (CopiaPropria(numero) &&
        !(StessiByte(copia.record, archivio.record) && StessiByte(copia.memo, archivio.memo)))
        Caricati[numero].archivioModificato = 1;
}

bool SalvaModificheArchivio(int numero) {
    Slot& slot = Caricati[numero];
    if (!slot.DiArchivio()) return true;
    // Left unchanged, the slot's copy, if any, is the archive as it is now.
    RiconosciCopia(numero);
    if (slot.archivioModificato && ConCopia(numero) && !ChiediSeSalvare(numero)) return false;
    slot.archivioModificato = 0;
    EliminaCopia(numero);
    return true;
}
