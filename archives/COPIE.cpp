#include "archives/COPIE.h"

#include "archives/APERTURA.h"
#include "archives/RISCRIVE.h"
#include "archives/STATO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/SUBFILE1.h"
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
    if (DimensioneFile(copia.memo) < 0) return CopiaArchivio(copia, archivio);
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
        (DimensioneFile(origine.memo) < 0 || copiato(origine.memo, copia.memo)) &&
        ScriviInteroFile(OrigineCopiaSlot(SlotCorrente), NomeCompleto(origine.record)))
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

void RiconosciCopia(int numero) {
    if (ConCopia(numero) && !CopiaPropria(numero)) MettiDaParte(numero);
    if (!ConCopia(numero)) Ritrova(numero);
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
