/*
 * Finds the records that meet the user's conditions, then counts, deletes, selects or deselects
 * them. CercaRecord passes through the archive once and yields a flag for each record number, and
 * Esegui applies the operation to that set. Deleting writes a new archive without the flagged
 * records, while a change of selection goes through the order file.
 */
#include "archives/SELEZION.h"

#include <algorithm>

#include "archives/CONDIZ.h"
#include "archives/COPIE.h"
#include "archives/PUNTATOR.h"
#include "archives/RISCRIVE.h"
#include "archives/STATO.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int RecordSenzaAttesa = 50;
// Indexed by the value of Operazione, so the names must keep the order of that enumeration.
constexpr const char* NomiOperazioni[] = {"il contèggio", "la cancellaziòne", "la seleziòne",
                                          "la deseleziòne"};

std::optional<InsiemeRecord> CercaRecord(const std::vector<Condizione>& condizioni) {
    InsiemeRecord trovati(Corrente().numeroRecord + 1);
    const bool letti = PerOgniRecord([&](int numero, std::string_view record) {
        // The first byte is the deletion mark, and a deleted record never matches. The conditions
        // must all hold.
        trovati[numero] =
            record.front() != RecordCancellato &&
            std::ranges::all_of(condizioni, [&](const Condizione& una) { return una.Soddisfatta(record); });
        return true;
    });
    // A partial set is not handed on after a failed reading, since the operation would then act on
    // only some of the records.
    return letti ? std::optional(trovati) : std::nullopt;
}

// Those already marked as deleted go too.
bool EliminaRecord(const InsiemeRecord& eliminati) {
    if (!CopiaPrimaDelleModifiche()) return false;
    NuovoArchivio nuovo(Corrente().percorso, IntestazioneCorrente());
    const bool letti = PerOgniRecord([&](int numero, std::string_view record) {
        if (!eliminati[numero] && record.front() != RecordCancellato)
            nuovo.Aggiungi(RecordValido + Porzione(record, 2));
        return true;
    });
    // An incomplete pass must not replace the archive, so the reading is tested first. The order
    // is recreated because the remaining records get new numbers: without record 2 of 3, the third
    // becomes the second.
    return letti && nuovo.SostituisciCorrente(false, Ordine::Ricrea);
}

std::string CambiaSelezione(const InsiemeRecord& record, bool seleziona) {
    const int cambiati = CambiaSelezioneRecord(record, seleziona);
    const Slot& slot = Corrente();
    // When the selection was empty, its total equals the number just added and the final message
    // is enough. With 5 selected before and 3 added, 8 exceeds 3 and the change is spoken too.
    if (slot.recordSelezionati > cambiati) {
        ParlaTesto(seleziona ? "Aggiùnti" + TestoNumero(cambiati) + " record alla selezione."
                             : "Tolti" + TestoNumero(cambiati) + " record dalla selezione.");
    }
    return "Rècord selezionàti:" + TestoNumero(slot.recordSelezionati) +
           ", su:" + TestoNumero(slot.numeroRecord);
}

// What to tell the user; nothing after a failure.
std::optional<std::string> Esegui(Operazione operazione, const InsiemeRecord& record) {
    // Both are taken before the operation, because deleting changes the slot's record count and
    // the message needs the former one.
    const int quanti = std::ranges::count(record, true), totali = Corrente().numeroRecord;
    if (operazione == Operazione::Conta) return "Rècord contàti:" + TestoNumero(quanti);
    if (operazione != Operazione::Elimina)
        return CambiaSelezione(record, operazione == Operazione::Seleziona);
    // With no match the archive is not rewritten at all.
    if (quanti > 0 && !EliminaRecord(record)) return std::nullopt;
    return "Eliminàti:" + TestoNumero(quanti) + " record, su:" + TestoNumero(totali);
}

}  // namespace

void CondizioniSuCampi(Operazione operazione) {
    while (const auto condizioni = ChiediCondizioni(NomiOperazioni[static_cast<int>(operazione)])) {
        if (Corrente().numeroRecord > RecordSenzaAttesa) ParlaTesto("Attendere,");
        const auto trovati = CercaRecord(*condizioni);
        const auto esito = trovati ? Esegui(operazione, *trovati) : std::nullopt;
        // A failure ends the repetition without a further message here.
        if (!esito || !Conferma(*esito + ". Ancòra")) return;
    }
}

void SelezioneRecord() {
    enum Azione { Aggiungi = 1, Togli, Annulla };
    std::vector<std::string> voci = {"Selezionare su condizione"};
    if (Corrente().recordSelezionati > 0)
        voci = {"Aggiungere alla selezione, su condizione", "Deselezionare su condizione",
                "Annullare selezione"};
    const auto scelta = ScegliTra("selezione record archivio", voci);
    if (!scelta) return;
    // The first item has the same number in both menus, so the single item offered when nothing is
    // selected also leads to Seleziona.
    if (scelta != Annulla)
        return CondizioniSuCampi(scelta == Aggiungi ? Operazione::Seleziona : Operazione::Deseleziona);
    // The set holds just the selected records, so clearing their flags empties the selection and
    // leaves the order as it was.
    CambiaSelezioneRecord(RecordDellaSelezione(), false);
    ParlaTesto("Seleziòne annullàta.");
}
