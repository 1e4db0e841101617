/*
 * Builds a whole archive in a work file and swaps it in at the end. Riscrittura handles one file:
 * its writing methods gather bytes in a buffer and remember a failure, so callers need not test
 * each call but must test Conferma. NuovoArchivio joins the archive and an optional memo file,
 * counts the records as they arrive and corrects the header before confirming both.
 */
#include "archives/RISCRIVE.h"

#include "archives/COPIE.h"
#include "archives/FILEMEMO.h"
#include "archives/STATO.h"
#include "dialogs/SUBFILE.h"
#include "speech/TESTO.h"

namespace {

constexpr std::size_t BytePerScrittura = 256 * 1024;

}  // namespace

Riscrittura::Riscrittura(const std::string& destinazione)
    : destinazione_(destinazione), lavoro_(destinazione), guasto_(!lavoro_.File().isOpen()) {}

void Riscrittura::Scrivi(std::string_view byte) {
    attesa_ += byte;
    if (attesa_.size() >= BytePerScrittura) Svuota();
}

void Riscrittura::CopiaDa(const std::string& origine) {
    auto file = ApriHandleDos(origine, machine::OpenMode::read);
    if (!file) guasto_ = true;
    while (!guasto_ && file->position() < file->size()) {
        const std::string pezzo = INPUTx(*file, BytePerScrittura);
        // An empty piece before the end of the file is a failed read; without this the position
        // would not advance and the loop would never end.
        if (pezzo.empty()) guasto_ = true;
        Scrivi(pezzo);
    }
}

void Riscrittura::Correggi(std::int64_t scostamento, std::string_view byte) {
    // The bytes to correct may still be waiting in the buffer, so it is emptied first. Svuota also
    // returns false after an earlier failure, so this assignment cannot erase one.
    guasto_ = !Svuota() || !ScriviFileDaPosizione(lavoro_.File(), scostamento, byte);
}

bool Riscrittura::Conferma(Riscrittura* compagno) {
    Riscrittura* fallita = nullptr;
    // Both files go through the first step before either reaches the second, so a failure to
    // complete one leaves the two old files in place. After a failure no further step is run.
    for (const auto passo : {&Riscrittura::Completa, &Riscrittura::Sostituisci}) {
        for (Riscrittura* file : {compagno, this}) {
            if (file && !fallita && !(file->*passo)()) fallita = file;
        }
    }
    if (!fallita) return true;
    // It must be heard even while the user is leaving every dialog.
    AbbandonaMenu = false;
    AnnunciaFileNonScritto(fallita->destinazione_);
    return false;
}

bool Riscrittura::Svuota() {
    guasto_ = guasto_ || !lavoro_.Scrivi(attesa_);
    attesa_.clear();
    return !guasto_;
}

bool Riscrittura::Completa() {
    const bool protetto = machine::files::info(destinazione_)->attributes & machine::attribute::readOnly;
    // The buffer must be emptied before the sync, or the last bytes would not be covered by it.
    return !protetto && Svuota() && lavoro_.File().sync() == machine::DosError::none;
}

bool Riscrittura::Sostituisci() {
    return lavoro_.Conferma(FileDiLavoro::Cura::Rapida);
}

NuovoArchivio::NuovoArchivio(const std::string& destinazione, std::string_view intestazione)
    : destinazione_(destinazione), archivio_(destinazione) {
    archivio_.Scrivi(intestazione);
}

void NuovoArchivio::Aggiungi(std::string_view record) {
    ++conta_;
    archivio_.Scrivi(record);
}

void NuovoArchivio::CreaFileMemo(const std::string& origine) {
    memo_.emplace(PercorsoMemo(destinazione_));
    origine.empty() || DimensioneFile(origine) < 1 ? memo_->Scrivi(FileMemoVuoto()) : memo_->CopiaDa(origine);
}

bool NuovoArchivio::Conferma(bool conByteDiFine) {
    if (conByteDiFine) archivio_.Scrivi({&FineDati, 1});
    // The count is known only now, after the last Aggiungi.
    archivio_.Correggi(PostoData, DataOdiernaDbf() + Byte32(conta_));
    return archivio_.Conferma(memo_ ? &*memo_ : nullptr);
}

bool NuovoArchivio::SostituisciCorrente(bool conByteDiFine, Ordine ordine) {
    NotaInScrittura(SlotCorrente);
    const bool sostituito = Conferma(conByteDiFine);
    // A failure may still have put the memo file in its place.
    AnnotaScrittura();
    if (!sostituito) return false;
    Corrente().archivioModificato = 1;
    return RiapriArchivio(ordine);
}
