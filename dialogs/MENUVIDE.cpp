// The menu on the screen, and the mouse on the menu.

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENUAPER.h"
#include "speech/ORARIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

constexpr int ColonnaSegno = 2;
constexpr int LunghezzaFreccia = 3;

int RigaDelPosto(const MenuAperto& aperto, int posto) {
    return aperto.rigaCornice + 1 + posto - aperto.primoPosto;
}

int RigaDelFondo(const MenuAperto& aperto) {
    return aperto.rigaCornice + aperto.righe + 1;
}

int ColonnaFreccia(const MenuAperto& aperto) {
    return aperto.larghezzaCornice - LunghezzaFreccia;
}

bool VociSotto(const MenuAperto& aperto) {
    return aperto.primoPosto + aperto.righe < aperto.Visibili();
}

void DisegnaTitolo(const MenuAperto& aperto, int riga) {
    const int margine = Arrotonda((aperto.larghezzaCornice + 0.5 - LunghezzaVisibile(aperto.titolo)) / 2);
    const std::string testo = margine > 0
                                  ? TestoInCelle(Spazi(margine) + aperto.titolo, aperto.larghezzaCornice)
                                  : TestoInCelle(aperto.titolo, LunghezzaVisibile(aperto.titolo));
    for (int da = 1, r = riga; da <= Lunghezza(testo); da += ColonneSchermo, ++r)
        ScriviSchermo(Porzione(testo, da, ColonneSchermo), r, 1, Colore::NeroSuGrigio);
    PosizionaCursore(riga, 1, Cursore::Nascosto);
}

void DisegnaVoce(const MenuAperto& aperto, int posto) {
    const int n = aperto.visibili[posto];
    const bool selezionata = aperto.Selezionata(n);
    const int colore = posto == aperto.postoMostrato
                           ? (selezionata ? Colore::Giallo : Colore::Normale)
                           : (selezionata ? Colore::GialloSuGrigio : Colore::NeroSuGrigio);
    const std::string testo = (selezionata ? "■" : " ") + TestoMostrato(aperto.Voce(n));
    ScriviSchermo(TestoInCelle(testo, aperto.larghezzaCornice - 2), RigaDelPosto(aperto, posto), ColonnaSegno,
                  colore);
}

void ClicSullaVoce(MenuAperto& aperto, bool rilascio) {
    const int posto = aperto.primoPosto + RigaMouse - aperto.rigaCornice - 1;
    aperto.zitta = posto == aperto.posto;
    aperto.posto = posto;
    if (!rilascio) return;
    if (ColonnaMouse > ColonnaSegno) {
        aperto.prossimoTasto = {Tasto::Invio};
    } else if (aperto.Multiplo()) {
        aperto.prossimoTasto = {Tasto::Carattere, " "};
    }
}

// The top line scrolls up (verso -1), the bottom one down.
void ClicSullaCornice(MenuAperto& aperto, bool rilascio, int verso) {
    if (verso < 0 ? aperto.primoPosto == 0 : !VociSotto(aperto)) return;
    const bool sullaFreccia = ColonnaMouse >= ColonnaFreccia(aperto);
    if (rilascio && !sullaFreccia) {
        aperto.posto = aperto.primoPosto + (verso < 0 ? -1 : aperto.righe);
        aperto.primoPosto =
            std::clamp(aperto.primoPosto + verso * aperto.righe, 0, aperto.Visibili() - aperto.righe);
        DisegnaVoci(aperto);
        aperto.zitta = false;
    } else if (!rilascio && sullaFreccia) {
        Pausa(0.2);
        aperto.posto += verso;
        aperto.zitta = false;
    }
}

}  // namespace

std::string TestoMostrato(const VoceMenu& voce) {
    if (voce.tipo != TipoElenco::Tasti || voce.tasto.empty()) return voce.testo;
    return DescriviTastoAiuto(voce.testo, voce.tasto, true);
}

int MostraIntestazione(const MenuAperto& aperto) {
    if (aperto.rigaModulo == 0 && !aperto.menu.tastiLocali.Vuoti())
        MostraRiquadroTasti(aperto.menu.tastiLocali);
    if (!aperto.intestazione) return 0;
    const auto riquadro =
        MostraRiquadro(*aperto.intestazione, {.riga = 1, .colonna = 1, .colore = Colore::NeroSuCiano});
    PosizionaCursore(2, 1, Cursore::Nascosto);
    return riquadro.ultimaRiga;
}

void DisegnaMenu(MenuAperto& aperto, int righeIntestazione) {
    const int righeTitolo = (LunghezzaVisibile(aperto.titolo) + ColonneSchermo - 1) / ColonneSchermo;
    const int sopra = aperto.rigaModulo != 0 ? aperto.rigaModulo : righeIntestazione + righeTitolo;
    // Whatever lies above, there must be room for one item.
    aperto.rigaCornice = std::max(1, std::min(sopra + 1, RigheSchermo - 4));
    aperto.righe = std::clamp(RigheSchermo - aperto.rigaCornice - 3, 1, aperto.Visibili());
    aperto.larghezzaCornice = std::min(aperto.larghezzaVoci + 2, ColonneSchermo - 2) + 2;

    if (aperto.rigaModulo == 0 && !aperto.titolo.empty()) {
        DisegnaTitolo(aperto, righeIntestazione + 1);
        aperto.scadenzaTitolo = ScadenzaTitolo(aperto.titolo);
    }
    DisegnaRiquadro({.riga = aperto.rigaCornice,
                     .altezza = aperto.righe + 2,
                     .larghezza = aperto.larghezzaCornice,
                     .colore = Colore::NeroSuGrigio});
    DisegnaVoci(aperto);
}

void DisegnaVoci(MenuAperto& aperto) {
    aperto.riquadro.reset();
    for (int riga = 0; riga < aperto.righe; ++riga) DisegnaVoce(aperto, aperto.primoPosto + riga);
    ScriviSchermo(aperto.primoPosto > 0 ? "┤\x18├" : "───", aperto.rigaCornice, ColonnaFreccia(aperto),
                  Colore::NeroSuGrigio);
    ScriviSchermo(VociSotto(aperto) ? "┤\x19├" : "───", RigaDelFondo(aperto), ColonnaFreccia(aperto),
                  Colore::NeroSuGrigio);
}

void MostraVoceCorrente(MenuAperto& aperto) {
    if (aperto.posto == aperto.postoMostrato) return;
    aperto.postoMostrato = aperto.posto;
    aperto.primoPosto = std::clamp(aperto.primoPosto, aperto.posto - aperto.righe + 1, aperto.posto);
    DisegnaVoci(aperto);
    CursoreSullaVoce(aperto);

    const VoceMenu voce = aperto.Voce(aperto.Numero());
    if (Ingrandimento) ScriviIngrandito(TestoMostrato(voce));
    if (!aperto.DiFile())
        ScriviSchermo(TestoInCelle(voce.dettagli, ColonneSchermo), RigheSchermo - 1, 1, Colore::Normale);
}

void CursoreSullaVoce(const MenuAperto& aperto) {
    // A screen reader would say the item a second time.
    if (TipoSintetizzatore == Sintetizzatore::LettoreSchermo || aperto.scadenzaTitolo != 0) return;
    PosizionaCursore(RigaDelPosto(aperto, aperto.posto), 1, Cursore::Normale);
}

void MostraDettagliBox(MenuAperto& aperto, std::string_view testo) {
    aperto.riquadro.reset();
    if (testo.empty()) return;
    aperto.riquadro.emplace(false);
    const int riga = DividiInRighe(testo, RigaDelPosto(aperto, aperto.posto), 1).riga;
    const int larghezza =
        MostraRiquadro(testo, {.riga = riga, .colonna = 1, .colore = Colore::NeroSuCiano}).larghezza;
    ScriviSchermo("├", riga, 1, Colore::NeroSuCiano);
    if (larghezza >= aperto.larghezzaCornice)
        ScriviSchermo(larghezza == aperto.larghezzaCornice ? "┤" : "┴", riga, aperto.larghezzaCornice,
                      Colore::NeroSuCiano);
}

Uscita ServiMouse(MenuAperto& aperto, CodiceTasto pulsante) {
    const bool rilascio = pulsante == Tasto::MouseRilasciato;
    aperto.zitta = true;
    if (RigaMouse < aperto.rigaCornice) {
        if (rilascio) aperto.prossimoTasto = {Tasto::F1};
    } else if (RigaMouse > RigaDelFondo(aperto) || ColonnaMouse > aperto.larghezzaCornice) {
        if (!rilascio) return std::nullopt;
        aperto.segnaleDiUscita = false;
        return UscitaDaRiquadro(aperto.menu.tastiLocali, aperto.rigaModulo != 0 || aperto.menu.inModulo);
    } else if (RigaMouse == aperto.rigaCornice || RigaMouse == RigaDelFondo(aperto)) {
        ClicSullaCornice(aperto, rilascio, RigaMouse == aperto.rigaCornice ? -1 : 1);
    } else {
        ClicSullaVoce(aperto, rilascio);
    }
    return std::nullopt;
}
