/*
 * Changes a whole archive by writing a new one beside it and putting that in its place.
 * ManipolaArchivio offers the list and runs the chosen action. Actions that rewrite here first
 * take a copy, then pass the records through NuovoArchivio, and replace the current archive as the
 * last step, so a failed reading leaves it as it was. Removing records asks for the order to be
 * recreated, while filling a field keeps it.
 */
#include "archives/MANIPOLA.h"

#include <algorithm>

#include "archives/APERTURA.h"
#include "archives/CAMPI.h"
#include "archives/COPIE.h"
#include "archives/DATE.h"
#include "archives/ORDINA.h"
#include "archives/PUNTATOR.h"
#include "archives/RISCRIVE.h"
#include "archives/SELEZION.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

enum class Superflui { Vuoti, Ripetuti };
enum class Riempimento { DoveVuoto, Selezionati, Tutti };

// Each record is compared with the last one kept and no other, so repeats are found when they are
// consecutive; hence the sort on all fields beforehand. With A, A, B in order, the second A is
// dropped and two records remain. An interrupted sort stops everything before a record is removed.
// Records marked as deleted are dropped in both cases.
void EliminaRecordVuotiORipetuti(Superflui superflui) {
    ParlaTesto("Attendere,");
    if (!CopiaPrimaDelleModifiche() || (superflui == Superflui::Ripetuti && !OrdinaSuTuttiICampi())) return;
    NuovoArchivio nuovo(Corrente().percorso, IntestazioneCorrente());
    std::string ultimo;
    const bool letti = PerOgniPosizione([&](int, std::string_view record) {
        // The first character is the deletion mark and takes no part in the comparison.
        const std::string_view dati = record.substr(1);
        if (record.front() == RecordCancellato ||
            (superflui == Superflui::Vuoti ? ValoreVuoto(dati) : dati == ultimo))
            return true;
        ultimo = dati;
        nuovo.Aggiungi(RecordValido + ultimo);
        return true;
    });
    // Counted before the replacement, which changes the current archive. With 10 records and 7
    // kept, 3 were eliminated.
    const int totali = Corrente().numeroRecord, eliminati = totali - nuovo.Conta();
    // With nothing to eliminate the archive is not replaced. Otherwise the record numbers shift,
    // so an order that refers to the old numbers cannot be kept.
    if (!letti || (eliminati > 0 && !nuovo.SostituisciCorrente(false, Ordine::Ricrea))) return;
    ParlaTesto("Eliminàti:" + TestoNumero(eliminati) + " record, su:" + TestoNumero(totali) + ".");
}

// A new archive with the current header and no records added takes the place of the old one, so
// the fields survive.
void VuotaArchivio() {
    if (!Conferma("Conférmi di volér vuotàre tutto l'archìvio?", true) || !CopiaPrimaDelleModifiche()) return;
    NuovoArchivio(Corrente().percorso, IntestazioneCorrente()).SostituisciCorrente(false, Ordine::Ricrea);
}

// An empty text passes, which lets a date field be blanked. Eight digits that form a valid date
// are taken as already stored; eight digits that do not are converted as typed, like any other
// text.
std::optional<std::string> AccettaData(const std::string& testo) {
    const bool registrata =
        testo.empty() || (testo.size() == 8 && std::ranges::all_of(testo, Cifra) && VerificaData(testo));
    const auto data = registrata ? testo : ConverteDataDigitata(testo);
    if (!data) Annuncia("Data errata.", Annuncio::Errore);
    return data;
}

// In its stored form; nothing after Esc.
std::optional<std::string> ChiediValore(const CampoArchivio& campo) {
    ParlaTesto("Immétti il dato con cui riempìre il campo " + campo.nome);
    // Asks again until a value is accepted or Esc is pressed. A wrong date yields no text, so
    // AccettaValore is not reached and the question comes back.
    while (true) {
        Campo dato{.definizione = InvitoCampo(campo), .storico = "RIEMPARC"};
        if (ImmettiCampo(dato) == Tasto::Esc) return std::nullopt;
        const auto testo = campo.tipo == TipoCampo::Data ? AccettaData(Rifila(dato.valore)) : dato.valore;
        if (const auto valore = testo ? AccettaValore(campo, *testo) : std::nullopt) return valore;
    }
}

void RiempiCampo(Riempimento riempimento) {
    ParlaTesto("Scègli il campo da riempìre.");
    // Items count from 1, which leaves 0 free to mean that nothing was chosen.
    const int scelta = ScegliTra("scèlta campo da riempìre", ElencoCampiConTipo(true)).value_or(0);
    if (scelta == 0) return;
    const CampoArchivio campo = CampoNumero(scelta);
    const auto valore = ChiediValore(campo);
    if (!valore) return;

    ParlaTesto("Attèndere,");
    if (!CopiaPrimaDelleModifiche()) return;
    const InsiemeRecord selezionati = RecordDellaSelezione();
    NuovoArchivio nuovo(Corrente().percorso, IntestazioneCorrente());
    const bool letti = PerOgniRecord([&](int numero, std::string_view letto) {
        std::string record(letto);
        // In the DoveVuoto case a field holding "Roma" excludes its record, while a blank one lets
        // it be filled. With Tutti neither condition applies.
        const bool escluso = (riempimento == Riempimento::Selezionati && !selezionati[numero]) ||
                             (riempimento == Riempimento::DoveVuoto && !ValoreVuoto(campo.Nel(letto)));
        // The value must be exactly as long as the field, or the fields after it would move.
        // Deleted records are left as they are.
        if (record.front() != RecordCancellato && !escluso)
            record.replace(campo.inizio, campo.lunghezza, *valore);
        // Excluded and deleted records are added too, so numbers stay the same and the order can
        // be kept.
        nuovo.Aggiungi(record);
        return true;
    });
    if (letti) nuovo.SostituisciCorrente(ConByteDiFine(), Ordine::Conserva);
}

void RiempiSuCondizione() {
    CondizioniSuCampi(Operazione::Seleziona);
    // Without selected records there is nothing to fill, and the field is not asked for.
    if (Corrente().recordSelezionati > 0) RiempiCampo(Riempimento::Selezionati);
}

}  // namespace

void ManipolaArchivio() {
    const std::string immissione =
        Parte::Dettagli + "Immissiòne dello stesso contenùto in un particolàre campo ";
    // The position in this table is the item number in the menu. Text and action stand side by
    // side, so an entry can be added or moved without touching the code below.
    const std::pair<std::string, void (*)()> manipolazioni[] = {
        {"Eliminaziòne rècord vuòti", [] { EliminaRecordVuotiORipetuti(Superflui::Vuoti); }},
        {"Eliminaziòne rècord ripetùti", [] { EliminaRecordVuotiORipetuti(Superflui::Ripetuti); }},
        {"Eliminaziòne rècord condiziònata" + Parte::Dettagli +
             "Eliminaziòne, dall'archìvio, dei rècord che soddìsfano una cèrta condiziòne",
         [] { CondizioniSuCampi(Operazione::Elimina); }},
        {"Eliminaziòne di tutti i rècord" + Parte::Dettagli +
             "Eliminaziòne di tutti i rècord dall'archìvio, che rimarrà vuòto con la sola struttùra impostàta",
         VuotaArchivio},
        {"Riempiménto campo dove è vuòto" + immissione + "di tutti i rècord in cui quel campo risùlta vuòto",
         [] { RiempiCampo(Riempimento::DoveVuoto); }},
        {"Riempiménto campo di rècord selezionàti" + immissione +
             "dei rècord che soddìsfano una cèrta condiziòne",
         RiempiSuCondizione},
        {"Riempiménto campo di tutti i rècord" + immissione +
             "di tutti i rècord, sovrascrivèndo l'eventuàle contenùto già presénte",
         [] { RiempiCampo(Riempimento::Tutti); }},
    };
    std::vector<std::string> voci;
    for (const auto& [voce, azione] : manipolazioni) voci.push_back(voce);
    const auto scelta = ScegliTra("manipolaziòni archivio: " + Corrente().titolo, voci);
    if (!scelta) return;
    // The choice counts from 1 and the table from 0. An archive that cannot be written skips the
    // action but still returns to consultation; a cancelled choice leaves the mode alone.
    if (ArchivioScrivibile()) manipolazioni[*scelta - 1].second();
    Corrente().modoImpiego = ModoImpiego::Consultazione;
}
