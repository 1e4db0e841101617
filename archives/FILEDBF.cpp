/*
 * Keeps one archive open for reading, with its header parsed in struttura, and opens a second
 * handle for the length of a single write. Callers speak of positions in the current order;
 * NumeroDelRecord turns a position into a record number and InizioRecord turns that into a byte
 * offset. PrendiRecord loads the record in hand, and RegistraRecord sends it through
 * ScriviNellArchivio to be overwritten or appended. LeggiIntestazioneDbf or RiapriArchivio must
 * have succeeded before records are read or written.
 */
#include "archives/FILEDBF.h"

#include <algorithm>
#include <climits>

#include "archives/COPIE.h"
#include "archives/PUNTATOR.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/SUBFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

using machine::File;
using machine::OpenMode;

namespace {

// The header states its own length in 16 bits, so 0xFFFF bytes are enough to hold a whole one.
constexpr int MassimaIntestazione = 0xFFFF, BytePerLettura = 64 * 1024, MassimoInMemoria = 64 << 20;

// Only read from: a file is opened for writing just for the time of the writing.
File fileDbf;
StrutturaDbf struttura;
// The blanks that stand for a record that could not be read must never take its place.
bool recordIlleggibile = false;

// Numbers start from 1: with a header of 97 bytes and records of 50, record 3 begins at 97 + 2 *
// 50 = 197. The product is made in 64 bits because it can exceed an int. The number after the last
// record gives the end of the data, where Accoda writes.
std::int64_t InizioRecord(int numero) {
    return struttura.lunghezzaIntestazione + std::int64_t{numero - 1} * struttura.lunghezzaRecord;
}

// A failed read becomes an empty string, so callers recognise it only by its length.
std::string LeggiByte(std::int64_t da, int quanti) {
    return LeggiFileDaPosizione(fileDbf, da, quanti).value_or("");
}

bool ApriFileDbf() {
    if (!CompletaRipristino(Corrente().percorso)) return false;
    RiconosciCopia(SlotCorrente);
    auto file = ApriHandleDos(Corrente().percorso, OpenMode::read);
    if (!file) {
        AnnunciaErroreLettura(Corrente().percorso);
        return false;
    }
    const auto letta = ScomponiIntestazioneDbf(INPUTx(*file, MassimaIntestazione));
    if (!letta) {
        SegnaleErrore();
        MostraMessaggio("Il ≡file: ≡≡" + Corrente().percorso + "≡, non è un archìvio DBF");
        return false;
    }
    // Nothing shared changes before the header has been accepted; this is what leaves the former
    // archive open after a failure.
    fileDbf = *std::move(file);
    struttura = *letta;
    // Only whole records count: a file of 250 bytes with a header of 97 and records of 50 has 3,
    // even if the header declares 5. The limit of INT_MAX - 1 lets the code add 1 to the count
    // without overflow. The divisor is not zero, since a header without fields is refused.
    const std::int64_t presenti =
        (fileDbf.size() - struttura.lunghezzaIntestazione) / struttura.lunghezzaRecord;
    Corrente().numeroRecord = std::min<std::int64_t>({struttura.recordDichiarati, presenti, INT_MAX - 1});
    ValoriRecord.assign(struttura.campi.size(), "");
    PosizioneRecord = 0;
    RecordCambiato = false;
    return true;
}

// An archive of ordinary size is read at once. In a larger one, the records that follow are read ahead as
// long as they are asked for one after the other.
bool ScorriRecord(int (*numeroDi)(int), const Visitatore& visita) {
    const int lunghezza = struttura.lunghezzaRecord, quanti = Corrente().numeroRecord;
    const std::int64_t totale = std::int64_t{quanti} * lunghezza;
    std::string letti = totale <= MassimoInMemoria ? LeggiByte(InizioRecord(1), totale) : "";
    // The buffer holds the whole records from primo up to, but not including, oltre; the division
    // drops a partial one.
    int primo = 1, oltre = 1 + Lunghezza(letti) / lunghezza;
    for (int n = 1; n <= quanti; ++n) {
        const int numero = numeroDi(n);
        if (numero < primo || numero >= oltre) {
            // Asking for the record just after the buffer counts as reading in sequence and
            // fetches a 64 KB block, about 655 records of 100 bytes; a jump fetches one record. A
            // block has room for at least one record, whose length is stated in 16 bits.
            letti = LeggiByte(InizioRecord(numero), numero == oltre ? BytePerLettura : lunghezza);
            primo = numero;
            oltre = numero + Lunghezza(letti) / lunghezza;
        }
        // Still equal after the read means that not even one whole record arrived.
        if (numero == oltre) {
            AnnunciaErroreLettura(Corrente().percorso);
            return false;
        }
        // The view points into letti and is good only during the visit, as the next read replaces
        // the buffer.
        if (!visita(n, std::string_view(letti).substr((numero - primo) * lunghezza, lunghezza))) return false;
    }
    return true;
}

// What another program stored and this one would not accept is kept as it is.
std::string RecordInMano() {
    // The mark is always the valid one, so storing a record that was marked as deleted makes it
    // valid again. The values in hand are also replaced by their stored forms.
    std::string record(1, RecordValido);
    for (int n = 1; n <= NumeroCampi(); ++n) {
        ValoreInMano(n) = FormattaPerRegistrazione(CampoNumero(n), ValoreInMano(n)).value_or(ValoreInMano(n));
        record += AllineaSinistra(ValoreInMano(n), CampoNumero(n).lunghezza);
    }
    return record;
}

bool Sovrascrivi(File& file, std::int64_t da, std::string_view byte) {
    // Set before the writing, so that it holds even when only part of the bytes reach the file.
    Corrente().archivioModificato = 1;
    return ScriviFileDaPosizione(file, PostoData, DataOdiernaDbf()) &&
           ScriviFileDaPosizione(file, da, byte) && file.sync() == machine::DosError::none;
}

// The count is raised last, so that it never includes half a record.
bool Accoda(File& file, const std::string& record) {
    const int numero = Corrente().numeroRecord + 1;
    const std::int64_t dimensione = file.size();
    // These are the bytes that the new record and its end mark will cover, such as the old end
    // mark, kept to undo a failed append.
    const std::string coperti = LeggiByte(InizioRecord(numero), Lunghezza(record) + 1);
    const std::string conteggio = LeggiByte(PostoConteggio, 4);
    if (!ScriviFileDaPosizione(file, InizioRecord(numero), record + FineDati) ||
        !Sovrascrivi(file, PostoConteggio, Byte32(numero))) {
        // A record that is still counted has to stay.
        if (LeggiByte(PostoConteggio, 4) != conteggio &&
            !ScriviFileDaPosizione(file, PostoConteggio, conteggio))
            return false;
        // The file is cut to its former size first, then the covered bytes, which all lay within
        // that size, are put back.
        TroncaFile(file, dimensione);
        ScriviFileDaPosizione(file, InizioRecord(numero), coperti);
        return false;
    }
    // The count in memory and the order grow only after the file has been written and
    // synchronised.
    PosizioneRecord = Corrente().numeroRecord = numero;
    AggiungiPuntatore();
    return true;
}

bool ScriviNellArchivio(const std::function<bool(File&)>& scrivi) {
    bool scritto = false;
    NotaInScrittura(SlotCorrente);
    {
        auto file = ApriHandleDos(Corrente().percorso, OpenMode::readWrite);
        // An unreadable record in hand blocks the writing before scrivi is called, and is reported
        // like any other failure.
        scritto = file && !recordIlleggibile && scrivi(*file);
    }
    // Once the file is closed, whatever became of the writing.
    AnnotaScrittura();
    if (scritto) return true;
    // It must be heard even while the user is leaving every dialog.
    AbbandonaMenu = false;
    AnnunciaFileNonScritto(Corrente().percorso);
    return false;
}

}  // namespace

bool LeggiIntestazioneDbf() {
    // Taken before ApriFileDbf replaces it: a different count means that the stored order no
    // longer matches the file.
    const int recordNoti = Corrente().numeroRecord;
    if (!ApriFileDbf()) return false;
    const bool primoUso = Corrente().modoImpiego == ModoImpiego::Nessuno;
    primoUso || recordNoti != Corrente().numeroRecord ? RicreaFilePuntatori() : LeggiFilePuntatori();
    return true;
}

bool RiapriArchivio(Ordine ordine) {
    // Unlike LeggiIntestazioneDbf, this closes first, so a failure leaves nothing open. The order
    // in memory is kept only if it has one entry for each record.
    ChiudiArchivio();
    if (!ApriFileDbf()) return false;
    if (ordine == Ordine::Ricrea || std::ssize(PuntatoriCorrenti()) != Corrente().numeroRecord)
        RicreaFilePuntatori();
    return true;
}

void ChiudiArchivio() {
    fileDbf.close();
    RecordCambiato = false;
}

bool ArchivioAperto() {
    return fileDbf.isOpen();
}

const StrutturaDbf& Struttura() {
    return struttura;
}

int NumeroCampi() {
    return std::ssize(struttura.campi);
}

const CampoArchivio& CampoNumero(int campo) {
    return struttura.campi[campo - 1];
}

std::string IntestazioneCorrente() {
    return LeggiByte(0, struttura.lunghezzaIntestazione);
}

bool ConByteDiFine() {
    // True for any byte after the last counted record, whatever its value.
    return fileDbf.size() > InizioRecord(Corrente().numeroRecord + 1);
}

bool PerOgniRecord(const Visitatore& conNumero) {
    return ScorriRecord([](int numero) { return numero; }, conNumero);
}

bool PerOgniPosizione(const Visitatore& conPosizione) {
    return ScorriRecord(NumeroDelRecord, conPosizione);
}

RecordLetto LeggiRecord(int posizione) {
    const bool esistente = posizione <= Corrente().numeroRecord;
    std::string record =
        esistente ? LeggiByte(InizioRecord(NumeroDelRecord(posizione)), struttura.lunghezzaRecord) : "";
    RecordLetto letto{.cancellato = record.starts_with(RecordCancellato),
                      .illeggibile = esistente && Lunghezza(record) < struttura.lunghezzaRecord};
    // Padding a short or missing record with blanks keeps every field's slice within range.
    record.resize(struttura.lunghezzaRecord, ' ');
    for (const auto& campo : struttura.campi) letto.valori.emplace_back(campo.Nel(record));
    return letto;
}

// Neither checks the position nor pads, so a failed read gives an empty string.
std::string LeggiCampo(int posizione, int campo) {
    return LeggiByte(InizioRecord(NumeroDelRecord(posizione)) + CampoNumero(campo).inizio,
                     CampoNumero(campo).lunghezza);
}

bool RecordEsistente() {
    return PosizioneRecord <= Corrente().numeroRecord;
}

// Changes not yet stored are dropped here, so RegistraRecord has to come first when they matter.
void PrendiRecord(int posizione) {
    RecordLetto letto = LeggiRecord(posizione);
    ValoriRecord = std::move(letto.valori);
    PosizioneRecord = posizione;
    RecordCambiato = false;
    recordIlleggibile = letto.illeggibile;
    if (letto.illeggibile) AnnunciaErroreLettura(Corrente().percorso);
    if (letto.cancellato) ParlaTesto("*** Cancellato ***");
}

bool RegistraRecord() {
    if (!RecordCambiato) return true;
    // A failure leaves the flag set, and a later call tries again. With 3 records, a position of 4
    // or more is appended, and Accoda then sets the position to 4.
    RecordCambiato = !ScriviNellArchivio([](File& file) {
        if (!RecordEsistente()) return Accoda(file, RecordInMano());
        return Sovrascrivi(file, InizioRecord(NumeroDelRecord(PosizioneRecord)), RecordInMano());
    });
    return !RecordCambiato;
}

// The value is written as given, so it must already have the field's stored form and full length.
// The values in hand and RecordCambiato are left alone.
bool RegistraCampo(int campo, std::string_view valore) {
    return ScriviNellArchivio([&](File& file) {
        return Sovrascrivi(file, InizioRecord(NumeroDelRecord(PosizioneRecord)) + CampoNumero(campo).inizio,
                           valore);
    });
}

void AnnunciaErroreLettura(const std::string& percorso) {
    Annuncia("Erròre. Non è possìbile lèggere il ≡file: ≡≡" + percorso + "≡.", Annuncio::Errore);
}
