/*
 * Works on the current field of the record in hand: speaks it, reads it through in consultation,
 * or edits it in the way that suits its type. LavoraSullaCella picks the routine by type and mode,
 * and each routine returns the key that ended it, for the table to act on. Typed values pass
 * through CambiaValore, which stores the checked form and notes a real change in RecordCambiato.
 * The field comes from the current slot, while Cella carries just the position on the table and
 * the local keys.
 */
#include "archives/CELLA.h"

#include "archives/CAMPI.h"
#include "archives/DATE.h"
#include "archives/FILEDBF.h"
#include "archives/MEMO.h"
#include "archives/MODULO.h"
#include "archives/STATO.h"
#include "archives/VALORI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/NAVIGA.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

const CampoArchivio& CampoDellaCella() {
    return CampoNumero(Corrente().campoCorrente);
}

std::string& ValoreDellaCella() {
    // A reference into the record in hand, so assigning to it changes the record directly.
    return ValoreInMano(Corrente().campoCorrente);
}

bool InConsultazione() {
    return Corrente().modoImpiego == ModoImpiego::Consultazione;
}

std::string DefinizioneDellaCella(const Cella& cella) {
    return DefinizioneInModulo(InvitoCampo(CampoDellaCella()), cella.riga, cella.colonna,
                               CampoDellaCella().nome);
}

std::string TestoDelValore(const CampoArchivio& campo, std::string_view valore) {
    if (campo.tipo == TipoCampo::Logico) return LogicoInParole(valore);
    // An empty date is not put into words but falls through to the trimming below, which leaves an
    // empty text.
    if (campo.tipo == TipoCampo::Data && !ValoreVuoto(valore)) return DataInParole(valore);
    return Rifila(TogliSpaziFinali(valore));
}

TastoPremuto ProssimoTasto() {
    // While menus are being abandoned, Esc is returned without waiting for a key, so that the
    // loops that call this one can end.
    return AbbandonaMenu ? TastoPremuto{Tasto::Esc} : InterpretaTasto();
}

TastoPremuto CellaMemo() {
    const TastoPremuto tasto = ProssimoTasto();
    // The memo's editor is not heard yet; a key that passes over the memo leaves the rest for the next cell.
    if (tasto.codice == Tasto::Invio) {
        SvuotaTastiera();
        GestisciCampoMemo();
    }
    return tasto;
}

TastoPremuto LeggiValore() {
    const std::string testo = TestoDelValore(CampoDellaCella(), ValoreDellaCella());
    Navigazione lettura{
        .chiamata = Chiamata::SoloLettura, .testo = testo, .ultimo = Lunghezza(testo), .inCampo = true};
    while (true) {
        lettura.tasto = ProssimoTasto();
        // Set again in each round, because NavigaTesto reports its outcome in this same field.
        lettura.stato = StatoNavigazione::PrimaIlTasto;
        NavigaTesto(lettura);
        if (lettura.stato == StatoNavigazione::Nulla) continue;
        // Tells running past the end from the other ways of leaving the text. Past the end, the
        // user hears \"Fine\" and stays in the cell, unless the key was Fine itself; otherwise the
        // key goes back to the table at once.
        const bool oltre =
            lettura.stato >= StatoNavigazione::FuoriTesto && lettura.posizione > lettura.ultimo;
        if (oltre) Annuncia("Fine");
        if (!oltre || lettura.tasto.codice == Tasto::Fine) return lettura.tasto;
    }
}

TastoPremuto ImmettiLogico() {
    while (true) {
        const TastoPremuto tasto = ProssimoTasto();
        // The value is emptied, and the key still goes back to the table through the next line.
        if (tasto.codice == Tasto::Cancellazione) CambiaValore("");
        if (tasto.codice != Tasto::Carattere) return tasto;
        if (const std::string lettera = Maiuscole(tasto.testo); lettera == "S" || lettera == "N") {
            CambiaValore(lettera);
            // One letter is enough: S or N, typed in either case, is stored as a capital and
            // reported as if Enter had followed.
            return {Tasto::Invio};
        }
        Annuncia("Esse, per sì; enne, per no.");
    }
}

TastoPremuto ImmettiDataDellaCella(const Cella& cella) {
    RichiestaData data{.etichetta = DefinizioneDellaCella(cella),
                       .valore = ValoreDellaCella(),
                       .tastiLocali = cella.tastiLocali,
                       .etichettaDetta = true};
    const CodiceTasto tasto = CampoData(data);
    // Done whatever key ended the input. If the date is still the same, CambiaValore leaves
    // RecordCambiato alone.
    CambiaValore(data.valore);
    return {tasto, data.testoTasto};
}

// A value that is refused is asked for again, unless the user is leaving.
TastoPremuto ImmettiTesto(const Cella& cella) {
    while (true) {
        Campo campo{.definizione = DefinizioneDellaCella(cella),
                    .valore = ValoreDellaCella(),
                    .tastiLocali = cella.tastiLocali,
                    .modulo = ModoModulo::ConCaratteri,
                    .etichettaDetta = true};
        const CodiceTasto tasto = ImmettiCampo(campo);
        // An untouched value is not checked again. After a refusal Esc leaves with the old value
        // in place, while other keys start the input again from the value in the record.
        if (!campo.cambiato || CambiaValore(campo.valore) || tasto == Tasto::Esc)
            return {tasto, campo.testoTasto};
    }
}

}  // namespace

void PronunciaValoreCampo(int numero) {
    const CampoArchivio& campo = CampoNumero(numero);
    // A memo field holds the number of a block and not the text; 0 means that there is no memo.
    if (campo.tipo == TipoCampo::Memo)
        return Annuncia(BloccoMemo(ValoreInMano(numero)) != 0 ? "Mèmo." : "Vuòto.");
    const std::string testo = TestoDelValore(campo, ValoreInMano(numero));
    if (testo.empty()) return Annuncia("Vuòto.");
    ParlaPerTipo(campo.tipo == TipoCampo::Carattere && CampoTelefonico(campo) ? RaggruppaCifre(testo)
                                                                              : testo);
}

bool CellaConEditor() {
    // The three types excluded here are those with a routine of their own in LavoraSullaCella. A
    // type given a new routine there has to be added here.
    const TipoCampo tipo = CampoDellaCella().tipo;
    return !InConsultazione() && tipo != TipoCampo::Memo && tipo != TipoCampo::Logico &&
           tipo != TipoCampo::Data;
}

TastoPremuto LavoraSullaCella(const Cella& cella) {
    switch (CampoDellaCella().tipo) {
        case TipoCampo::Memo: return CellaMemo();
        case TipoCampo::Logico: return InConsultazione() ? ProssimoTasto() : ImmettiLogico();
        case TipoCampo::Data: return InConsultazione() ? LeggiValore() : ImmettiDataDellaCella(cella);
        default: return InConsultazione() ? LeggiValore() : ImmettiTesto(cella);
    }
}

bool CambiaValore(std::string_view valore) {
    const auto registrato = AccettaValore(CampoDellaCella(), valore);
    // std::exchange stores the new value and hands back the old one for the comparison. Both are
    // in stored form, so retyping the same number does not mark the record as changed. The flag is
    // raised here but not lowered.
    if (registrato && std::exchange(ValoreDellaCella(), *registrato) != *registrato) RecordCambiato = true;
    return registrato.has_value();
}
