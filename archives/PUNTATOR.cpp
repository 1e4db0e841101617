/*
 * Keeps the order of the current archive's records and their selection flags in one vector in
 * memory, with a copy in the slot's order file. A new vector comes in through Adotta, which also
 * recounts the slot's selected records; a file that fails the checks on reading gives way to a
 * rebuild in entry order. The queries index the vector directly, so it must have been filled for
 * the current archive before they are called.
 */
#include "archives/PUNTATOR.h"

#include <algorithm>

#include "archives/STATO.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBFILE.h"
#include "speech/TESTO.h"

namespace {

// Four bytes of record number and two of selection flag, as ByteDellaVoce lays them out: three
// records make a file of 18 bytes.
constexpr std::int64_t LunghezzaVoce = 6;

Puntatori correnti;

std::string ByteDellaVoce(const VocePuntatori& voce) {
    return Byte32(voce.numero) + Byte16(voce.selezionato);
}

void Adotta(Puntatori puntatori) {
    correnti = std::move(puntatori);
    Corrente().recordSelezionati = std::ranges::count(correnti, true, &VocePuntatori::selezionato);
}

// The work goes on with the order in memory, but no later run may find an older one.
void RinunciaAlFile() {
    machine::files::remove(FileOrdineSlot(SlotCorrente));
    AnnunciaFileNonScritto(FileOrdineSlot(SlotCorrente));
}

}  // namespace

void LeggiFilePuntatori() {
    const int quanti = Corrente().numeroRecord;
    const auto byte = LeggiInteroFile(FileOrdineSlot(SlotCorrente));
    if (!byte || std::ssize(*byte) != quanti * LunghezzaVoce) return RicreaFilePuntatori();
    Puntatori letti;
    // Record numbers count from 1, so index 0 stays unused and one more flag is needed.
    InsiemeRecord visti(quanti + 1);
    for (std::size_t da = 0; da < byte->size(); da += LunghezzaVoce) {
        const auto numero = static_cast<std::int32_t>(Leggi32(*byte, da));
        // With the length already checked, numbers in range and without repeats must cover the
        // whole archive. For three records, 1, 3, 3 fails at the third entry.
        if (numero < 1 || numero > quanti || visti[numero]) return RicreaFilePuntatori();
        visti[numero] = true;
        letti.push_back({numero, Leggi16(*byte, da + 4) != 0});
    }
    Adotta(std::move(letti));
}

void RicreaFilePuntatori() {
    Puntatori puntatori(Corrente().numeroRecord);
    int numero = 0;
    for (auto& voce : puntatori) voce.numero = ++numero;
    ScriviFilePuntatori(std::move(puntatori));
}

const Puntatori& PuntatoriCorrenti() {
    return correnti;
}

void ScriviFilePuntatori(Puntatori puntatori) {
    Adotta(std::move(puntatori));
    std::string byte;
    for (const auto& voce : correnti) byte += ByteDellaVoce(voce);
    if (!ScriviInteroFile(FileOrdineSlot(SlotCorrente), byte)) RinunciaAlFile();
}

void AggiungiPuntatore() {
    // Taken before the new entry goes in, so that it is the offset where that entry starts: 24
    // when there are four.
    const std::int64_t fine = std::ssize(correnti) * LunghezzaVoce;
    // The slot's record count must already include the new record, since it serves as its number.
    // The entry is not selected, so the count of selected records stays right.
    correnti.push_back({.numero = Corrente().numeroRecord});
    auto file = ApriHandleDos(FileOrdineSlot(SlotCorrente), machine::OpenMode::readWrite);
    if (file && !ScriviFileDaPosizione(*file, fine, ByteDellaVoce(correnti.back()))) RinunciaAlFile();
}

int NumeroDelRecord(int posizione) {
    return correnti[posizione - 1].numero;
}

bool RecordSelezionato(int posizione) {
    return correnti[posizione - 1].selezionato;
}

InsiemeRecord RecordDellaSelezione() {
    InsiemeRecord record(correnti.size() + 1);
    for (const auto& voce : correnti) record[voce.numero] = voce.selezionato;
    return record;
}

int CambiaSelezioneRecord(const InsiemeRecord& record, bool seleziona) {
    const int prima = Corrente().recordSelezionati;
    Puntatori puntatori = correnti;
    for (auto& voce : puntatori) {
        if (record[voce.numero]) voce.selezionato = seleziona;
    }
    ScriviFilePuntatori(std::move(puntatori));
    // The flags all change in one direction, so the difference of the totals is the number of real
    // changes. Selecting records 2 and 3 when 2 was already selected gives 1.
    return std::abs(Corrente().recordSelezionati - prima);
}

bool RecordFuoriFiltro(int posizione, FiltroRecord filtro) {
    // A position past the last one is reported as not filtered out, without looking it up.
    if (filtro == FiltroRecord::Tutti || posizione > std::ssize(correnti)) return false;
    return RecordSelezionato(posizione) != (filtro == FiltroRecord::Selezionati);
}

bool ScegliFiltro(const char* titolo, FiltroRecord& filtro) {
    const std::vector<std::string> voci = {"Solo rècord selezionàti", "Solo rècord non selezionàti",
                                           "Tutti i rècord"};
    const auto scelta = ScegliTra(titolo, voci, std::max(static_cast<int>(filtro), 1));
    // The menu has Tutti as its third item while its value is 0: 3 % 3 gives 0, and 1 and 2 stay
    // as they are.
    if (scelta) filtro = static_cast<FiltroRecord>(*scelta % std::ssize(voci));
    return scelta.has_value();
}
