/*
 * Answers the keys that the table of records does not use itself: summaries, position, the sum of
 * a numeric field, undoing changes and writing in the record number. ComandiConsultazione sends
 * Alt letters to ComandoAlt, Control letters to ComandoControl, and keys it has no case for to
 * CambiaArchivioCaricato. Its result tells the caller how much to draw again, and just the Control
 * commands can ask for more than Nulla. The lists of key descriptions at the end have to be kept
 * in step with the commands.
 */
#include "archives/COMANDI.h"

#include <cmath>

#include "archives/CAMBIO.h"
#include "archives/CAMPI.h"
#include "archives/CELLA.h"
#include "archives/COPIE.h"
#include "archives/DIALOGHI.h"
#include "archives/FILEDBF.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr TipoElenco ConEtichette = TipoElenco::EtichettaValore;

std::string ValoreNelRiepilogo(const CampoArchivio& campo, std::string_view valore) {
    switch (campo.tipo) {
        case TipoCampo::Carattere: return std::string(TogliSpaziFinali(valore));
        // An empty date gives an empty text, while empty memo and logical fields are spoken as
        // \"Vuòto\".
        case TipoCampo::Data: return ValoreVuoto(valore) ? "" : DataInParole(valore);
        case TipoCampo::Memo: return BloccoMemo(valore) != 0 ? "Mèmo" : "Vuòto";
        case TipoCampo::Logico: return LogicoInParole(valore).empty() ? "Vuòto" : LogicoInParole(valore);
        default: return Rifila(valore);
    }
}

void RiepilogoRecord(int posizione) {
    // The record in hand is taken from memory, so that changes not yet written are included; any
    // other is read from the archive.
    const Valori valori = posizione == PosizioneRecord ? ValoriRecord : LeggiRecord(posizione).valori;
    std::vector<std::string> voci;
    for (int n = 1; n <= NumeroCampi(); ++n) {
        // Fields not marked for consultation are left out. Marks are counted from 1 and values
        // from 0, hence the n - 1 below.
        if (CarattereIn(Corrente().campiConsultati, n) != StatoVoce::Selezionata) continue;
        const CampoArchivio& campo = CampoNumero(n);
        std::string voce = campo.nome + ": " + ValoreNelRiepilogo(campo, valori[n - 1]) + Parte::Dettagli;
        for (const auto& riga : DescrizioneCampo(n)) voce += riga + ".";
        // The added type part has a telephone number treated as single digits.
        voci.push_back(
            CampoTelefonico(campo) ? voce + Parte::Tipo + Cifre(static_cast<int>(TipoElenco::Cifre)) : voce);
    }
    MostraLista("Record:" + TestoNumero(posizione) + ", dell'archivio: " + Corrente().titolo, voci,
                ConEtichette);
}

void RiepilogoDatiImmessi(int ultimoCampo) {
    std::vector<std::string> voci;
    // The limit handed in may exceed the number of fields, so the smaller of the two is used.
    for (int n = 1; n <= std::min(ultimoCampo, NumeroCampi()); ++n) {
        if (!ValoreVuoto(ValoreInMano(n)))
            voci.push_back(CampoNumero(n).nome + ": " + ValoreNelRiepilogo(CampoNumero(n), ValoreInMano(n)));
    }
    MostraLista("Riepìlogo dati immessi", voci, ConEtichette);
}

void InformazioniPosizione() {
    const Slot& slot = Corrente();
    SegnaleErrore();
    MostraLista("Posizione attuale nell'archivio: " + slot.titolo,
                {"Record:" + TestoNumero(slot.posizioneCorrente) + ", su" + TestoNumero(slot.numeroRecord),
                 "Càmpo: " + TestoNumero(slot.campoCorrente) + ", su" + TestoNumero(NumeroCampi())});
}

// In whole units of the last decimal, so that no binary fractions pile up.
std::optional<double> SommaCampoNumerico(const CampoArchivio& campo) {
    // With 2 decimals the scale is 100: 0.10 and 0.20 are added as 10 and 20, and 30 / 100 gives
    // 0.30.
    const long double scala = std::pow(10.0L, campo.decimali);
    long double somma = 0;
    const bool letti = PerOgniRecord([&](int, std::string_view record) {
        // Records marked as deleted, which the first character shows, do not count. Rounding
        // brings each value back to a whole number after the multiplication.
        if (record.front() != RecordCancellato) somma += std::round(Valore(campo.Nel(record)) * scala);
        return true;
    });
    // If the reading broke off, no partial sum is returned, and ComandoAlt then says nothing.
    return letti ? std::optional<double>(somma / scala) : std::nullopt;
}

void LeggiCampoScelto() {
    // A reference to the slot's own field, so the choice is remembered for the next time. Esc
    // leaves 0, and the question is asked again at the next use.
    int& scelto = Corrente().campoScelto;
    if (scelto == 0) {
        const VoceTemporanea voce{Voce::Normale};
        ParlaTesto("Scèlta càmpo");
        scelto = ScegliTra("scèlta di un càmpo da lèggere premèndo: Alt T.", NomiCampi()).value_or(0);
    }
    if (scelto > 0) PronunciaValoreCampo(scelto);
}

void ComandoAlt(const std::string& testo) {
    const Slot& slot = Corrente();
    const CampoArchivio& campo = CampoNumero(slot.campoCorrente);
    if (testo == "*I") {
        MostraLista("Informazioni sul campo: " + campo.nome + ", dell'archivio: " + slot.titolo,
                    DescrizioneCampo(slot.campoCorrente), ConEtichette);
    } else if (testo == "*R") {
        // On a field that is not numeric no branch matches and the key has no effect.
        RiepilogoRecord(slot.posizioneCorrente);
    } else if (testo == "*S" && campo.tipo == TipoCampo::Numerico) {
        if (const auto somma = SommaCampoNumerico(campo))
            ParlaPerTipo(Rifila(TestoNumero(*somma)), TipoElenco::Numero);
    } else if (testo == "*Q") {
        LeggiCampoScelto();
    } else if (testo == "*U") {
        // The first record has none before it, so position 1 gets the message and record 0 is
        // never asked for.
        slot.posizioneCorrente > 1 ? RiepilogoRecord(slot.posizioneCorrente - 1)
                                   : Annuncia("Non ci sono record precedenti.", Annuncio::Errore);
    }
}

Ridisegno AnnullaModifiche() {
    Slot& slot = Corrente();
    ParlaTesto("Annullamento modifiche:");
    if (!RecordCambiato && !slot.archivioModificato) {
        Annuncia("Non ci sono modifiche da annullare");
        return Ridisegno::Nulla;
    }
    // The item that does not apply is left empty and not removed, so 1 still means the record and
    // 2 the whole archive, even when just one of them is offered.
    const auto scelta = ScegliTra(
        "Annullamento modifiche",
        {RecordCambiato ? "In questo record" : "", slot.archivioModificato ? "Nell'intèro archìvio" : ""});
    if (scelta == 1) {
        // Taking the same record again replaces the values in hand, and with them the changes not
        // yet written.
        PrendiRecord(PosizioneRecord);
        return Ridisegno::Record;
    }
    if (!scelta || !AnnullaModificheArchivio(SlotCorrente)) return Ridisegno::Nulla;
    // In this mode the work starts again from record 1; in the others the position stays as it
    // was.
    if (slot.modoImpiego == ModoImpiego::Modifica) {
        slot.posizioneCorrente = 1;
        Annuncia("Inizio archivio");
    }
    return Ridisegno::Archivio;
}

Ridisegno ComandoControl(const std::string& testo) {
    // No Control command works in consultation, since they all change data.
    if (Corrente().modoImpiego == ModoImpiego::Consultazione) return Ridisegno::Nulla;
    if (testo == "^A") return AnnullaModifiche();
    // The order matters: the cell must be one that the field editor handles before the number is
    // put in it. A number that does not fit, such as 125 in a field with 2 whole digits, is
    // refused with a message and nothing is drawn again.
    if (testo == "^P" && CellaConEditor() && CambiaValore(Cifre(Corrente().posizioneCorrente)))
        return Ridisegno::Record;
    return Ridisegno::Nulla;
}

}  // namespace

Ridisegno ComandiConsultazione(const TastoPremuto& tasto, int campoMassimoVisitato) {
    switch (tasto.codice) {
        case Tasto::ControlCarattere: return ComandoControl(tasto.testo);
        case Tasto::AltCarattere: ComandoAlt(tasto.testo); break;
        case Tasto::F4:
        case Tasto::F8: StrutturaArchivio(); break;
        case Tasto::F5: RiepilogoDatiImmessi(campoMassimoVisitato); break;
        case Tasto::F9: InformazioniPosizione(); break;
        // Keys that change the loaded archive are recognised there, and others do nothing. A
        // change of archive is signalled through RipresaModo and not through the result of this
        // function.
        default: CambiaArchivioCaricato(tasto.codice);
    }
    return Ridisegno::Nulla;
}

TastiLocali TastiDellaConferma() {
    return {{"5: Riepìlogo dati immessi", "8: Informaziòni sull'archìvio",
             "9: Informaziòni sulla posiziòne nell'archìvio"}};
}

TastiLocali TastiDellaCella() {
    TastiLocali tasti = TastiDellaConferma();
    tasti.tutti = true;
    tasti.voci.push_back("*Q: Legge il contenùto di un càmpo scèlto dall'utente");
    // Built for the field the cursor is on, so the list has to be asked for again when the current
    // field or record changes.
    if (CampoNumero(Corrente().campoCorrente).tipo == TipoCampo::Numerico) {
        tasti.voci.push_back("^P: Immissiòne del nùmero progressìvo del rècord" + Parte::Dettagli +
                             "Il numero d'ordine del record attuale, cioè:" +
                             TestoNumero(Corrente().posizioneCorrente) + ", viene scritto nel càmpo");
    }
    tasti.voci.push_back("^A: Annullamento modifiche");
    return tasti;
}
