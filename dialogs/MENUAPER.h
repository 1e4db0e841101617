// A menu while it is open, and what the modules of the menu engine do with it. For the library's own use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogs/DIALOGO.h"
#include "dialogs/MENU.h"
#include "speech/SUBSCHER.h"
#include "speech/TASTI.h"

struct MenuAperto {
    Menu& menu;
    std::string titolo;
    std::optional<std::string> intestazione;
    int rigaModulo = 0;

    // A place is an index into this list of item numbers, so that no move has to count hidden items.
    std::vector<int> visibili;
    int posto = 0;
    int larghezzaVoci = 0;
    bool ordinate = false;
    bool conTastiPropri = false;

    int rigaCornice = 1;
    int righe = 1;
    int larghezzaCornice = 0;
    int primoPosto = 0;  // of the window
    int postoMostrato = -1;
    double scadenzaTitolo = 0;
    std::optional<FinestraDialogo> riquadro;  // of the details or of the own key

    bool zitta = false;  // the current item is not spoken at the next pass
    bool leggeDettagli = false;
    int fineLettura = 0;  // 0 once continuous reading has stopped
    CodiceTasto ultimoTasto = Tasto::Invio;
    std::optional<TastoPremuto> prossimoTasto;
    bool segnaleDiUscita = true;
    std::optional<TastiMeditati> meditati;  // for a menu that confirms

    bool Lista() const { return menu.modo == ModoMenu::Lista; }
    bool Multiplo() const {
        return menu.modo == ModoMenu::Selezione || menu.modo == ModoMenu::SelezioneAncheVuota;
    }
    bool DiFile() const { return menu.tipo == TipoElenco::File || menu.tipo == TipoElenco::FileConPercorso; }
    int Visibili() const { return static_cast<int>(visibili.size()); }
    bool Ultima() const { return posto == Visibili() - 1; }
    int Numero() const { return visibili[posto]; }
    bool Selezionata(int n) const { return Multiplo() && menu.stato[n - 1] == StatoVoce::Selezionata; }
    VoceMenu Voce(int n) const { return DecodificaVoceMenu(menu.voci, n, menu.tipo); }
};

// MENU: to that item, or to the nearest visible one.
void VaiAllaVoce(MenuAperto& aperto, int n);
void LeggiFinoInFondo(MenuAperto& aperto);

// MENUVIDE: the screen and the mouse.
std::string TestoMostrato(const VoceMenu& voce);
// Returns how many rows the heading takes.
int MostraIntestazione(const MenuAperto& aperto);
void DisegnaMenu(MenuAperto& aperto, int righeIntestazione);
void DisegnaVoci(MenuAperto& aperto);
void MostraVoceCorrente(MenuAperto& aperto);
void CursoreSullaVoce(const MenuAperto& aperto);
void MostraDettagliBox(MenuAperto& aperto, std::string_view testo);
Uscita ServiMouse(MenuAperto& aperto, CodiceTasto pulsante);

// MENUPARL: what the menu says.
void AnnunciaMenu(const MenuAperto& aperto);
void ParlaVoce(const MenuAperto& aperto, int n);
void ParlaDettagli(MenuAperto& aperto);
void AnnunciaScelta(const MenuAperto& aperto);
// F1 to F10 and Alt+F4; false for a key that does nothing in this menu.
bool ServiTastoDiAiuto(MenuAperto& aperto, CodiceTasto codice);

// MENUSELE: multi-selection.
int ContaSelezionate(const MenuAperto& aperto);
void AnnunciaSelezione(const MenuAperto& aperto);
// Insert, Delete, "+", "-", "*" and the blank.
void CambiaSelezione(MenuAperto& aperto, const TastoPremuto& tasto);
void VaiAllaSelezionata(MenuAperto& aperto, bool avanti);
void ElencaVociConStato(const Menu& menu, const std::string& titolo, char stato);
void ElencaSelezione(const MenuAperto& aperto, bool selezionate);

// MENUTAST: the keys.
Uscita ServiTasto(MenuAperto& aperto, const TastoPremuto& tasto);
