/*
 * Moves the user to another field, record or archive, or to the next record containing a text.
 * PosizionaNellArchivio asks for the destination, while CercaNelCampo looks through the current
 * field. Both leave their result in the current slot, and the text searched for outlives the
 * search so that it can be repeated.
 */
#include "archives/POSIZION.h"

#include <algorithm>

#include "archives/CAMBIO.h"
#include "archives/CAMPI.h"
#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// Held in lower case without final spaces, the form in which CercaNelCampo compares it. While
// empty, a repetition asks for a text.
std::string testoCercato;

void VaiAlRecord() {
    const int massimo = Corrente().numeroRecord;
    while (true) {
        // The definition opens with the width of the answer, which is the number of digits in the
        // highest record: 3 for 250 records.
        Campo campo{.definizione = TreCifre(Lunghezza(Cifre(massimo))) + "N Record a cui andare, massimo" +
                                   TestoNumero(massimo),
                    .storico = "RECPOARC"};
        if (ImmettiCampo(campo) == Tasto::Esc) return;
        const int posizione = ValoreIntero(campo.valore);
        // The last comparison refuses fractions: 2.5 has 2 as its whole part, which differs from
        // the value, so the question is asked again.
        if (posizione >= 1 && posizione <= massimo && posizione == Valore(campo.valore)) {
            Corrente().posizioneCorrente = posizione;
            return;
        }
    }
}

bool ChiediTestoCercato(const CampoArchivio& campo) {
    const VoceTemporanea voce{Voce::Normale};
    Campo testo{.definizione = TreCifre(campo.lunghezza) + "  Ricerca di", .storico = "RICERARC"};
    // Esc or an empty answer leaves the previous text ready for a repetition.
    if (ImmettiCampo(testo) == Tasto::Esc || testo.valore.empty()) return false;
    testoCercato = Minuscole(SenzaSpaziFinali(testo.valore));
    return true;
}

// False after Esc.
bool ServiTasti(const CampoArchivio& campo, int esaminati) {
    const CodiceTasto tasto = TastoInAttesa(esaminati);
    if (tasto == Tasto::F1) {
        Annuncia("E' in corso la ricerca di: " + testoCercato + ", nel càmpo: " + campo.nome + "," +
                 Percentuale(esaminati, Corrente().numeroRecord));
    }
    if (tasto == Tasto::F2) Annuncia("Esc: abbandono ricerca");
    return tasto != Tasto::Esc;
}

}  // namespace

void PosizionaNellArchivio() {
    // Numbered like the items of the list below, with 0 for no choice. A destination that does not
    // apply keeps its place as an empty item, so the others do not change number.
    enum Meta { Nessuna, AlCampo, AlRecord, AllArchivio };
    const VoceTemporanea voce{Voce::Normale};
    Slot& slot = Corrente();
    const std::vector<std::string> voci = {NumeroCampi() > 1 ? "Càmpo" : "",
                                           slot.numeroRecord > 1 ? "Record" : "",
                                           NumeroCaricati() > 1 ? "Archivio" : ""};
    if (std::ranges::all_of(voci, &std::string::empty)) return Annuncia("Non ci sono altre posiziòni.");
    ParlaTesto("Andare a:");
    switch (ScegliTra("Posizionamento nell'archivio: " + slot.titolo, voci).value_or(Nessuna)) {
        case AlCampo:
            // A cancelled choice falls back on the present field.
            slot.campoCorrente = ScegliTra("scèlta càmpo", ElencoCampiConTipo(), slot.campoCorrente)
                                     .value_or(slot.campoCorrente);
            break;
        case AlRecord: return VaiAlRecord();
        case AllArchivio: return CambiaArchivioCaricato(TastoCambio::Elenco);
    }
}

void CercaNelCampo(bool ripeti, FiltroRecord filtro) {
    Slot& slot = Corrente();
    const CampoArchivio& campo = CampoNumero(slot.campoCorrente);
    if ((!ripeti || testoCercato.empty()) && !ChiediTestoCercato(campo)) return;
    int posizione = slot.posizioneCorrente;
    for (int esaminati = 1; esaminati <= slot.numeroRecord; ++esaminati) {
        // Starts after the current record, wraps round and ends on the current one: from 4 of 5
        // the order is 5, 1, 2, 3, 4.
        posizione = posizione % slot.numeroRecord + 1;
        if (posizione == 1) SegnaleConferma();
        // The record in hand may hold changes not yet in the file, so its value is taken from
        // memory.
        const std::string valore = posizione == PosizioneRecord ? ValoreInMano(slot.campoCorrente)
                                                                : LeggiCampo(posizione, slot.campoCorrente);
        if (!RecordFuoriFiltro(posizione, filtro) && Contiene(Minuscole(valore), testoCercato)) {
            slot.posizioneCorrente = posizione;
            return;
        }
        // Esc stops the search with the position unchanged, as that is set on a match and not
        // before.
        if (!ServiTasti(campo, esaminati)) return;
    }
    Annuncia("Non trovato " + testoCercato, Annuncio::Errore);
}
