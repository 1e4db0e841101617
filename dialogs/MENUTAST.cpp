// What each key does in a menu.

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/MENUAPER.h"
#include "speech/TESTO.h"

namespace {

Uscita TastoProprio(MenuAperto& aperto, const TastoPremuto& tasto) {
    for (int posto = 0; aperto.conTastiPropri && posto < aperto.Visibili(); ++posto) {
        if (!TastoDellaSpecifica(tasto, aperto.Voce(aperto.visibili[posto]).tasto)) continue;
        // This is how a list of keys tells which one was pressed.
        if (aperto.Lista() && aperto.menu.tipo == TipoElenco::Tasti) return tasto;
        aperto.posto = posto;
        MostraVoceCorrente(aperto);
        ParlaVoce(aperto, aperto.Numero());
        return TastoPremuto{Tasto::Invio};
    }
    return std::nullopt;
}

Uscita TastoDelChiamante(MenuAperto& aperto, const TastoPremuto& tasto) {
    if (const Uscita uscita = UscitaLocale(tasto, aperto.menu.tastiLocali)) return uscita;
    const bool cambiaCampo = tasto.codice == Tasto::Tab || tasto.codice == Tasto::TabIndietro ||
                             tasto.codice == Tasto::Maiuscolo(Tasto::Invio);
    if (aperto.menu.inModulo && cambiaCampo) return tasto;
    return TastoProprio(aperto, tasto);
}

Uscita ServiInvio(MenuAperto& aperto) {
    if (aperto.Lista() && !aperto.Ultima()) {
        ++aperto.posto;
        LeggiFinoInFondo(aperto);
        return std::nullopt;
    }
    if (aperto.Lista()) aperto.segnaleDiUscita = aperto.Numero() == ContaVoci(aperto.menu);
    return TastoPremuto{Tasto::Invio};
}

void Scorri(MenuAperto& aperto, int verso) {
    const int posto = aperto.posto + verso;
    aperto.posto = (posto + aperto.Visibili()) % aperto.Visibili();
    if (aperto.posto != posto) SegnaleConferma();
}

Uscita TastoDiSelezione(MenuAperto& aperto, const TastoPremuto& tasto) {
    if (aperto.Multiplo()) {
        CambiaSelezione(aperto, tasto);
        return std::nullopt;
    }
    const Uscita uscita = TastoDelChiamante(aperto, tasto);
    if (!uscita) Annuncia("Seleziòne estesa non consentita.");
    aperto.zitta = tasto.codice != Tasto::Carattere;
    return uscita;
}

Uscita ServiCarattere(MenuAperto& aperto, const TastoPremuto& tasto) {
    const char carattere = CarattereIn(tasto.testo, 1);
    if (aperto.menu.tipo == TipoElenco::Numerato && Cifra(carattere)) {
        if (const auto n = ComponiNumeroVoce(ContaVoci(aperto.menu), carattere)) VaiAllaVoce(aperto, *n);
        return std::nullopt;
    }
    if (aperto.menu.tipo != TipoElenco::Caratteri && Contiene("+-* ", carattere))
        return TastoDiSelezione(aperto, tasto);
    const Uscita uscita = TastoDelChiamante(aperto, tasto);
    if (!uscita) VaiAllaVoce(aperto, CercaVocePerLettere(aperto.menu, tasto.testo));
    return uscita;
}

void CopiaVoce(const MenuAperto& aperto) {
    if (aperto.titolo == "Appunti")
        return Annuncia("Questo è il menù appunti. Non puoi copiarlo.", Annuncio::Errore);
    if (CopiaNegliAppunti(aperto.Voce(aperto.Numero()).testo)) Annuncia("Copiàto");
}

// False for a key that is not the menu's own.
bool ServiComando(MenuAperto& aperto, const TastoPremuto& tasto) {
    switch (tasto.codice) {
        case Tasto::Sopra: Scorri(aperto, -1); return true;
        case Tasto::Sotto: Scorri(aperto, 1); return true;
        case Tasto::PaginaSopra:
        case Tasto::Control(Tasto::Inizio): aperto.posto = 0; return true;
        case Tasto::PaginaSotto:
        case Tasto::Control(Tasto::Fine): aperto.posto = aperto.Visibili() - 1; return true;
        case Tasto::Control(Tasto::Sopra):
        case Tasto::Control(Tasto::Sotto):
            if (!aperto.Multiplo()) return false;
            VaiAllaSelezionata(aperto, tasto.codice == Tasto::Control(Tasto::Sotto));
            return true;
        case Tasto::ControlCarattere:
            if (tasto.testo != "^B") return false;
            CopiaVoce(aperto);
            return true;
        case Tasto::AltCarattere:
            if (!aperto.Multiplo() || (tasto.testo != "*S" && tasto.testo != "*N")) return false;
            ElencaSelezione(aperto, tasto.testo == "*S");
            return true;
        case Tasto::AltGrCarattere:
        case Tasto::AltGrMaiuscoloCarattere:
            VaiAllaVoce(aperto, CercaVocePerLettere(aperto.menu, tasto.testo));
            return true;
        default: return ServiTastoDiAiuto(aperto, tasto.codice);
    }
}

}  // namespace

Uscita ServiTasto(MenuAperto& aperto, const TastoPremuto& tasto) {
    switch (tasto.codice) {
        case Tasto::Invio: return ServiInvio(aperto);
        case Tasto::Esc: return tasto;
        case Tasto::Carattere: return ServiCarattere(aperto, tasto);
        case Tasto::Inserimento:
        case Tasto::Cancellazione: return TastoDiSelezione(aperto, tasto);
        case Tasto::MousePremuto:
        case Tasto::MouseRilasciato: return ServiMouse(aperto, tasto.codice);
        case Tasto::Maiuscolo(Tasto::F2):
        case Tasto::Alt(Tasto::F2):
            if (TastoElencato(tasto, aperto.menu.tastiLocali)) return tasto;
            return UscitaDaFunzioniLocali(aperto.menu.tastiLocali, Dialogo::Menu, aperto.titolo, tasto);
        default: return ServiComando(aperto, tasto) ? std::nullopt : TastoDelChiamante(aperto, tasto);
    }
}
