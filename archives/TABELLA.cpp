/*
 * Runs the table in which records are consulted, changed or entered by keyboard. ConsultaArchivio
 * checks that the table can be entered, then runs one Tabella for each stay, and another when a
 * command asks to start again. At each turn Esegui speaks the current cell, lets the user work on
 * it until a key comes out, and gives that key to data entry or to consultation. Keys change the
 * position and field in the slot; outside data entry SeguiPosizione then writes the record in hand
 * and takes the new one.
 */
#include "archives/TABELLA.h"

#include <algorithm>

#include "archives/CAMPI.h"
#include "archives/CELLA.h"
#include "archives/COMANDI.h"
#include "archives/COPIE.h"
#include "archives/DBASE.h"
#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/GRIGLIA.h"
#include "archives/POSIZION.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/LOCALI.h"
#include "dialogs/MENU.h"
#include "dialogs/RICHIEST.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TESTO.h"

using Tasto::Alt;
using Tasto::Control;
using Tasto::Maiuscolo;

namespace {

// Outside Tabella, so that the choice made in consultation outlasts the stay and can serve a later
// modification.
FiltroRecord filtroConsultazione = FiltroRecord::Tutti;

bool In(ModoImpiego modo) {
    return Corrente().modoImpiego == modo;
}

// The nearest consulted field beyond that one, in the direction 1 or -1; 0 when there is none.
int CampoVisibile(int da, int verso) {
    // The starting field is not tested, so 0 and NumeroCampi() + 1 are good starts for a search
    // from either end. With fields 1 and 3 consulted out of 3, going forward from 1 gives 3, and
    // from 3 gives 0.
    for (int campo = da + verso; campo >= 1 && campo <= NumeroCampi(); campo += verso) {
        if (CarattereIn(Corrente().campiConsultati, campo) == StatoVoce::Selezionata) return campo;
    }
    return 0;
}

int PrimoCampoVisibile() {
    return CampoVisibile(0, 1);
}

int UltimoCampoVisibile() {
    return CampoVisibile(NumeroCampi() + 1, -1);
}

// The nearest position inside the filter, from that one on in the direction 1 or -1; 0 when there is none.
int PosizioneNelFiltro(int da, int verso) {
    // Here the starting position is tested too, so whoever wants to leave a record must add the
    // direction first. A start outside 1 to numeroRecord gives 0.
    for (int posizione = da; posizione >= 1 && posizione <= Corrente().numeroRecord; posizione += verso) {
        if (!RecordFuoriFiltro(posizione, filtroConsultazione)) return posizione;
    }
    return 0;
}

// The filter is chosen on entering consultation, and holds for modification too while it leaves some record.
bool PreparaFiltro() {
    const bool conSelezione = Corrente().recordSelezionati > 0;
    if (In(ModoImpiego::Consultazione) && conSelezione) {
        // Giving up the choice also gives up entering the table.
        if (!ScegliFiltro("rècord da consultàre", filtroConsultazione)) return false;
        return PosizioneNelFiltro(1, 1) > 0 || Rifiuta("Non ci sono rècord da consultàre.");
    }
    // A filter left from before may now exclude the whole archive, and Entra would then find no
    // record to stand on.
    if (!conSelezione || PosizioneNelFiltro(1, 1) == 0) filtroConsultazione = FiltroRecord::Tutti;
    return true;
}

void VaiAlCampoCheInizia(const std::string& lettere) {
    Slot& slot = Corrente();
    int campo = slot.campoCorrente;
    // Starts after the current field and wraps round, because CampoVisibile gives 0 at the end and
    // the next search restarts from there: with 4 fields and the current one 3, it tries 4, 0, 1,
    // 2, 3. The loop ends on a match or back at the current field, which must therefore be a
    // consulted one; Esegui sees to that before each key.
    do {
        campo = CampoVisibile(campo, 1);
        if (campo > 0 && Maiuscole(TogliAccenti(CampoNumero(campo).nome)).starts_with(Maiuscole(lettere)))
            break;
    } while (campo != slot.campoCorrente);
    slot.campoCorrente = campo;
}

void ScegliColonne() {
    const VoceTemporanea voce{Voce::Normale};
    Slot& slot = Corrente();
    SegnaleErrore();
    ParlaTesto("Scègliere quali campi consultàre:");
    const auto consultati =
        ScegliAlcuni("scèlta campi da consultàre", ElencoCampiConTipo(), slot.campiConsultati);
    // Giving up the first list leaves both choices as they were.
    if (!consultati) return;
    slot.campiConsultati = *consultati;
    // Brings the marks for the names into line with the new columns. A field that comes back into
    // view has its name read, one that stays in view keeps its mark, and one not consulted is
    // hidden from the next menu. The index here starts from 0, while CarattereIn counts from 1.
    for (int n = 0; n < NumeroCampi(); ++n) {
        char& marca = slot.campiNomeLetto[n];
        if (marca == StatoVoce::Nascosta) marca = StatoVoce::Selezionata;
        if (slot.campiConsultati[n] != StatoVoce::Selezionata) marca = StatoVoce::Nascosta;
    }
    ParlaTesto("Scègliere di quali campi lèggere il nome:");
    Menu nomi{.titolo = "scèlta campi di cui léggere il nome",
              .voci = ElencoCampiConTipo(),
              .stato = slot.campiNomeLetto,
              .modo = ModoMenu::SelezioneAncheVuota};
    ScegliVoceMenu(nomi);
    slot.campiNomeLetto = nomi.stato;
}

// Outside the field editor the function keys work with Shift and without.
TastoPremuto SenzaMaiuscolo(TastoPremuto tasto) {
    // F2 is left out because DopoListeDeiTasti tells its plain and shifted forms apart.
    if (tasto.codice >= Maiuscolo(Tasto::F3) && tasto.codice <= Maiuscolo(Tasto::F12))
        tasto.codice -= Maiuscolo(0);
    return tasto;
}

// Serves the keys that ask for a list of keys. Gives the key to act on, which may have been chosen there.
TastoPremuto DopoListeDeiTasti(const TastoPremuto& tasto) {
    if (tasto.codice != Tasto::F2 && tasto.codice != Maiuscolo(Tasto::F2) && tasto.codice != Alt(Tasto::F2))
        return tasto;
    // In consultation the cell's own keys are not listed.
    const TastiLocali locali{In(ModoImpiego::Consultazione) ? TastiLocali{}.voci : TastiDellaCella().voci};
    const auto scelto = In(ModoImpiego::Immissione)
                            ? ListaTastiLocali("immissione dati", locali, "", tasto.codice)
                            : ListaTastiLocali("consultazione archivio", locali, "TASTARC2", tasto.codice);
    // A key chosen from the list is treated as if pressed, Shift removed. With no choice the
    // result is Tasto::Nessuno, so F2 itself goes no further.
    return SenzaMaiuscolo(scelto.value_or(TastoPremuto{Tasto::Nessuno}));
}

// One stay in the table. The keys move the slot's position and field, and the record in hand then follows
// them.
class Tabella {
public:
    // Ricomincia makes ConsultaArchivio check the entry again and build a new table, with its grid
    // and record taken afresh.
    enum class Uscita { Nessuna, Fine, Ricomincia };
    Uscita Esegui();

private:
    // What to say of the next cell. It holds for one turn: PronunciaCella sets it back to Tutto.
    enum class Pronuncia { Tutto, SoloValore, Nulla };

    void Entra();
    void PronunciaCella();
    void Comando(const TastoPremuto& tasto);

    void NuovoRecord();
    void ConcludiRecord();
    void LasciaImmissione();
    void TastoInImmissione(const TastoPremuto& tasto);

    bool RecordVicino(int verso);
    void CampoVicino(int verso, bool cambiaRecord);
    bool Muovi(CodiceTasto tasto);
    void SeguiPosizione();
    void TastoInConsultazione(const TastoPremuto& tasto);

    Griglia griglia_;
    // The furthest field reached in the record being entered. Outside data entry it is the last
    // field, so that no value counts as still to be filled.
    int campoMassimoVisitato_ = 0;
    Pronuncia pronuncia_ = Pronuncia::Tutto;
    Uscita uscita_ = Uscita::Nessuna;
};

void Tabella::Entra() {
    Slot& slot = Corrente();
    AllineaStatoAiCampi();
    if (In(ModoImpiego::Immissione)) {
        NuovoRecord();
    } else {
        // Needs at least one record, since std::clamp requires its bounds in order; PuoEntrare
        // turns an empty archive away outside data entry.
        const int posizione = std::clamp(slot.posizioneCorrente, 1, slot.numeroRecord);
        // Looks forward first, then back. If the filter leaves records 2 and 5 of 8 and the saved
        // position is 6, nothing is found forward and the table opens on 5.
        const int avanti = PosizioneNelFiltro(posizione, 1);
        slot.posizioneCorrente = avanti > 0 ? avanti : PosizioneNelFiltro(posizione, -1);
        campoMassimoVisitato_ = NumeroCampi();
        PrendiRecord(slot.posizioneCorrente);
    }
    griglia_.Disponi();
}

void Tabella::PronunciaCella() {
    const int campo = Corrente().campoCorrente;
    const bool conNome = pronuncia_ == Pronuncia::Tutto &&
                         CarattereIn(Corrente().campiNomeLetto, campo) == StatoVoce::Selezionata;
    if (conNome) {
        ImpostaVoce(Voce::Etichette);
        ParlaTesto(CampoNumero(campo).nome + ":");
    }
    ImpostaVoce(Voce::Valori);
    // The editor says nothing of an empty value, and no move may end in silence.
    const bool dettoDallEditor = CellaConEditor() && !ValoreVuoto(ValoreInMano(campo));
    // During entry a field reached for the first time has its name spoken without the value. If
    // the name is not spoken, the value is, even though the field is new.
    if (pronuncia_ != Pronuncia::Nulla && !dettoDallEditor && (campo <= campoMassimoVisitato_ || !conNome))
        PronunciaValoreCampo(campo);
    // Must come after the test above, or a new field would already count as visited.
    campoMassimoVisitato_ = std::max(campoMassimoVisitato_, campo);
    pronuncia_ = Pronuncia::Tutto;
}

void Tabella::Comando(const TastoPremuto& tasto) {
    // The command reports how much it changed: a record needs its row drawn again, the archive a
    // new stay in the table.
    const Ridisegno ridisegno = ComandiConsultazione(tasto, campoMassimoVisitato_);
    if (ridisegno == Ridisegno::Record) griglia_.AggiornaRiga();
    if (ridisegno == Ridisegno::Archivio) uscita_ = Uscita::Ricomincia;
}

// Data entry.

void Tabella::NuovoRecord() {
    Slot& slot = Corrente();
    // One past the last record, the place of a record not yet written: 21 in an archive of 20.
    slot.posizioneCorrente = slot.numeroRecord + 1;
    slot.campoCorrente = PrimoCampoVisibile();
    campoMassimoVisitato_ = 0;
    PrendiRecord(slot.posizioneCorrente);
}

void Tabella::ConcludiRecord() {
    Domanda domanda{.testo = LivelloAssistenza == Assistenza::Massima
                                 ? "Conférmi i dati, e procèdi alla registraziòne?"
                                 : "Confermi e registri?",
                    .tastiLocali = TastiDellaConferma()};
    // Enter alone closes the question. Another key is carried out as a command, and the question
    // is put again.
    for (CodiceTasto tasto; (tasto = FaiDomanda(domanda)) != Tasto::Invio;) Comando({tasto});
    // A refusal or a failed writing goes back to the last field, with the data still in hand to be
    // corrected.
    if (domanda.risposta != Risposta::Si || !RegistraRecord()) {
        Corrente().campoCorrente = UltimoCampoVisibile();
    } else if (Conferma("Vuoi effettuàre un'altra immissione?")) {
        NuovoRecord();
    } else {
        Corrente().campoCorrente = PrimoCampoVisibile();
        uscita_ = Uscita::Fine;
    }
}

void Tabella::LasciaImmissione() {
    if (RecordCambiato) {
        Domanda domanda{.testo = "Vuoi registràre i dati imméssi", .conEsc = true};
        // Esc at the question, or a failed writing, stays in data entry. The answer No goes on and
        // drops the data.
        if (FaiDomanda(domanda) != Tasto::Invio || (domanda.risposta == Risposta::Si && !RegistraRecord()))
            return;
    }
    // Cleared even when the data were refused, so that they do not count as still to be written.
    RecordCambiato = false;
    uscita_ = Uscita::Fine;
}

void Tabella::TastoInImmissione(const TastoPremuto& tasto) {
    int& campo = Corrente().campoCorrente;
    // Both are worked out before the switch, since its cases overwrite the field through the
    // reference.
    const int prima = CampoVisibile(campo, -1), dopo = CampoVisibile(campo, 1);
    switch (tasto.codice) {
        case Tasto::Sopra:
        // From the first field it wraps to the furthest one visited, not to the last: with 10
        // fields and 4 reached, it goes to 4.
        case Tasto::Sinistra: campo = prima > 0 ? prima : campoMassimoVisitato_; break;
        case Tasto::PaginaSopra: campo = PrimoCampoVisibile(); break;
        case Tasto::PaginaSotto: campo = campoMassimoVisitato_; break;
        case Tasto::Sotto:
        case Tasto::Destra:
        case Tasto::Invio:
            // Past the last consulted field the record is finished, so Enter and the arrows lead
            // to the confirmation.
            if (dopo == 0) return ConcludiRecord();
            campo = dopo;
            break;
        case Maiuscolo(Tasto::Invio): return ConcludiRecord();
        case Tasto::Esc: return LasciaImmissione();
        case Tasto::AltGrMaiuscoloCarattere: return VaiAlCampoCheInizia(tasto.testo);
        default: Comando(tasto);
    }
}

// Consultation and modification.

bool Tabella::RecordVicino(int verso) {
    int& posizione = Corrente().posizioneCorrente;
    // The search begins beyond the present position. When it finds nothing, the end is announced
    // and the position stays.
    const int vicina = PosizioneNelFiltro(posizione + verso, verso);
    if (vicina == 0) Annuncia(verso > 0 ? "Tèrmine archìvio" : "Inìzio archìvio");
    if (vicina > 0) posizione = vicina;
    return vicina > 0;
}

void Tabella::CampoVicino(int verso, bool cambiaRecord) {
    int& campo = Corrente().campoCorrente;
    if (const int vicino = CampoVisibile(campo, verso)) {
        // At the last field of record 4, going forward leads to the first field of record 5 if
        // cambiaRecord is set, otherwise to the first of record 4. When no record follows, the
        // field does not move.
        campo = vicino;
    } else if (!cambiaRecord || RecordVicino(verso)) {
        SegnaleConferma();
        campo = verso > 0 ? PrimoCampoVisibile() : UltimoCampoVisibile();
    }
}

// False for a key that is not a movement.
bool Tabella::Muovi(CodiceTasto tasto) {
    Slot& slot = Corrente();
    switch (tasto) {
        case Tasto::Inizio: slot.campoCorrente = PrimoCampoVisibile(); break;
        case Tasto::Fine: slot.campoCorrente = UltimoCampoVisibile(); break;
        // Enter runs on into the next record in consultation, but in modification it goes round
        // within the same one.
        case Tasto::Invio: CampoVicino(1, In(ModoImpiego::Consultazione)); break;
        case Tasto::Sopra: CampoVicino(-1, false); break;
        case Tasto::Sotto: CampoVicino(1, false); break;
        case Control(Tasto::Sopra): CampoVicino(-1, true); break;
        case Control(Tasto::Sotto): CampoVicino(1, true); break;
        case Tasto::PaginaSopra: RecordVicino(-1); break;
        case Tasto::PaginaSotto: RecordVicino(1); break;
        case Control(Tasto::Inizio): slot.posizioneCorrente = PosizioneNelFiltro(1, 1); break;
        case Control(Tasto::Fine): slot.posizioneCorrente = PosizioneNelFiltro(slot.numeroRecord, -1); break;
        case Control(Tasto::PaginaSopra):
        case Control(Tasto::PaginaSotto):
            RecordVicino(tasto == Control(Tasto::PaginaSotto) ? 1 : -1);
            // Done even when there was no record to move to.
            slot.campoCorrente = PrimoCampoVisibile();
            break;
        default: return false;
    }
    return true;
}

// A record that cannot be written is not left.
void Tabella::SeguiPosizione() {
    int& posizione = Corrente().posizioneCorrente;
    if (RecordFuoriFiltro(posizione, filtroConsultazione)) {
        // A jump or command can leave the position outside the filter. The search goes on in the
        // direction of the move, then turns back: with 2 and 5 allowed and 5 in hand, a jump to 7
        // announces the end and returns to 5. If the record in hand itself falls outside, the
        // search goes backward first.
        const int verso = posizione > PosizioneRecord ? 1 : -1;
        if (!RecordVicino(verso)) posizione = PosizioneNelFiltro(posizione, -verso);
    }
    if (posizione == PosizioneRecord) return;
    // Writing comes before taking, which replaces the values in hand.
    if (RegistraRecord()) PrendiRecord(posizione);
    // Brings the slot back to the record really in hand, which after a failed writing is the old
    // one.
    posizione = PosizioneRecord;
}

void Tabella::TastoInConsultazione(const TastoPremuto& tasto) {
    // Movements are tried first, so the cases below see just the keys that Muovi did not take.
    if (Muovi(tasto.codice)) return;
    switch (tasto.codice) {
        case Tasto::Carattere:
        case Tasto::AltGrCarattere:
        case Tasto::AltGrMaiuscoloCarattere: return VaiAlCampoCheInizia(tasto.testo);
        case Tasto::AltCarattere:
            // After these commands the cell is not spoken again by PronunciaCella; "*" is the
            // exception.
            if (tasto.testo != "*") pronuncia_ = Pronuncia::Nulla;
            return Comando(tasto);
        case Tasto::F1: return Annuncia("E' in corso la consultazione dell'archivio: " + Corrente().titolo);
        case Tasto::F3: ElencoFunzioniTasti("TASTARC3", {}, Tasto::F3); break;
        case Tasto::F5:
        case Tasto::F6: return CercaNelCampo(tasto.codice == Tasto::F6, filtroConsultazione);
        case Tasto::F7: return PosizionaNellArchivio();
        // The columns may have changed, so the grid is laid out again. Esegui moves the field if
        // it is now hidden.
        case Tasto::F10: ScegliColonne(); return griglia_.Disponi();
        case TastoDbase: return PassaAlDbase();
        case Tasto::Esc:
            // A record that cannot be written can still be abandoned, but only after a
            // confirmation.
            if (RegistraRecord() || Conferma("Vuoi uscìre senza registràre il rècord"))
                uscita_ = Uscita::Fine;
            break;
        default: Comando(tasto);
    }
}

Tabella::Uscita Tabella::Esegui() {
    Entra();
    while (uscita_ == Uscita::Nessuna) {
        // The field may have been hidden, or chosen from a list of them all.
        const int visibile = CampoVisibile(Corrente().campoCorrente - 1, 1);
        // The search starts one before the current field, so that field is tested first. With 2
        // and 4 consulted, 3 becomes 4, and 5 goes back to 4.
        const int campo = Corrente().campoCorrente = visibile > 0 ? visibile : UltimoCampoVisibile();
        const int posizione = PosizioneRecord;
        griglia_.Evidenzia(campo);
        PronunciaCella();
        const TastoPremuto premuto =
            LavoraSullaCella({griglia_.Riga(), griglia_.Colonna(campo), TastiDellaCella()});
        // Drawn before the key is acted on, while the grid still stands on the record just edited.
        griglia_.AggiornaCella(campo);

        const TastoPremuto tasto = DopoListeDeiTasti(SenzaMaiuscolo(premuto));
        In(ModoImpiego::Immissione) ? TastoInImmissione(tasto) : TastoInConsultazione(tasto);
        // Leaves before SeguiPosizione, which must not write or move when the archive is closed or
        // another may be current.
        if (RipresaModo || !ArchivioAperto()) return Uscita::Fine;
        // In data entry the position lies beyond the last record, where following it would make no
        // sense.
        if (uscita_ != Uscita::Nessuna || In(ModoImpiego::Immissione)) continue;
        SeguiPosizione();
        // Same column in another record: the name has just been heard, so the value is enough.
        if (PosizioneRecord != posizione && Corrente().campoCorrente == campo)
            pronuncia_ = Pronuncia::SoloValore;
    }
    return uscita_;
}

bool PuoEntrare() {
    if (!In(ModoImpiego::Immissione) && Corrente().numeroRecord == 0) return false;
    // Entry and modification need the copy made first, and without it the filter is not asked for
    // either. Consultation skips the copy.
    return (In(ModoImpiego::Consultazione) || CopiaPrimaDelleModifiche()) && PreparaFiltro();
}

}  // namespace

void ConsultaArchivio() {
    // Cleared at the start, so that if it is set on return the request came from this stay.
    RipresaModo = false;
    if (!PuoEntrare()) return;
    GestisciFinestraEco(OperazioneEco::Entra);
    GestisciFinestraEco(OperazioneEco::Prepara);
    while (Tabella().Esegui() == Tabella::Uscita::Ricomincia && PuoEntrare()) continue;
    // Data abandoned on the way out must not remain marked as to be written.
    RecordCambiato = false;
    GestisciFinestraEco(OperazioneEco::Azzera);
}
