/*
 * Offers the main menu in an endless loop and carries out the item chosen, through a called
 * program, a child program or a sub-menu. ParametroNumerico is the thread between the steps: it
 * gives the item to open on, receives the choice, and goes with it to the program called. Calls to
 * other programs do not return here, whereas sub-menus and child programs do, and the menu then
 * opens again. In a session opened above waiting programs, their items are hidden and the last
 * item returns to the interrupted one instead of leaving the suite.
 */
#include "mainmenu/MENUPRIN.h"

#include "dialogs/AVVISI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBMENU.h"
#include "mainmenu/CONFIGUR.h"
#include "mainmenu/FAXMODEM.h"
#include "mainmenu/OROLOGIO.h"
#include "mainmenu/PARLATO.h"
#include "mainmenu/SESSIONI.h"
#include "mainmenu/USCITA.h"
#include "speech/FILEDOS.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

using namespace VocePrincipale;

const std::string NomeMenu = "MENUPRIN";

// The texts of every item but the last, which is the one that leaves.
std::vector<std::string> LeggiVociMenu(std::string_view nome) {
    // A menu that cannot be loaded counts as an empty one. Stopping before Conta() leaves out the
    // last item: 19 items give 18 texts.
    const SorgenteVoci sorgente = CaricaFileMenu(nome).value_or(SorgenteVoci{});
    std::vector<std::string> testi;
    for (int n = 1; n < sorgente.Conta(); ++n) testi.push_back(ScomponiVoceMenu(sorgente.Voce(n)).testo);
    return testi;
}

// The preposition with its article, to be put before the item's name. The form with an apostrophe
// has no space after it, because the name must follow directly.
std::string Articolo(int voce) {
    switch (voce) {
        case Agenda:
        case Archivi:
        case Orologio: return " all'";
        case Rubrica:
        case GestioneFile:
        case Caratteri:
        case Configurazione:
        case Guida: return " alla ";
        case Scanner: return " allo ";
        case Appunti: return " agli ";
        case Messaggi: return " ai ";
        case Esercitazioni: return " alle ";
        default: return " al ";
    }
}

std::string VoceDiUscita() {
    return "Uscìta" + Parte::Dettagli + "Tèrmine del programma, e ritorno " + SistemaOspite() + Parte::Guida +
           "USCITA" + Parte::Tasto + Cifre(Tasto::Esc);
}

// An item outside the list, 0 included, gives a plain "Ritòrno". With 2, the name of the second
// item follows in small letters, after " alla ".
std::string VoceDiRitorno(int interrotta) {
    const auto testi = LeggiVociMenu(NomeMenu);
    const bool nota = interrotta >= 1 && interrotta <= std::ssize(testi);
    return "Ritòrno" + (nota ? Articolo(interrotta) + Minuscole(testi[interrotta - 1]) : "") +
           Parte::Dettagli +
           "Ripresa dell'applicazione, da cui era stata chiamàta questa sessiòne del menù principale" +
           Parte::Tasto + Cifre(Tasto::Esc);
}

// A program that waits below a session cannot be started a second time. Returns the item that leaves.
std::string AdattaAllaSessione(MenuFile& menu) {
    // The items of the programs that wait, the interrupted one in front. A 0 stands for a program
    // with no item to hide.
    const std::vector<int> sessioni = EntraNellaSessione();
    const int interrotta = sessioni.empty() ? 0 : sessioni.front();
    if (interrotta != 0) {
        // One state for each item, exit included, so item 2 is hidden at index 1.
        menu.stato.assign(Uscita, StatoVoce::Normale);
        for (const int voce : sessioni) {
            if (voce != 0) menu.stato[voce - 1] = StatoVoce::Nascosta;
        }
        // The present session is counted above those that wait: with one waiting, this is the
        // second.
        menu.titolo +=
            ", " + OrdinaleInLettere(std::ssize(sessioni) + 1, FormaOrdinale::Femminile) + " sessiòne";
    }
    return VoceDiRitorno(interrotta);
}

// False when the word begins no item.
bool ScegliPerParola(const RichiestaIniziale& richiesta) {
    if (richiesta.parola.empty()) return false;
    const auto testi = LeggiVociMenu(NomeMenu);
    for (int voce = 1; voce <= std::ssize(testi); ++voce) {
        // The name is compared in capitals and without accents, so the word must come in that form
        // too. When several names begin with it, the first in menu order wins.
        if (!Maiuscole(TogliAccenti(testi[voce - 1])).starts_with(richiesta.parola)) continue;
        ParametroTesto = richiesta.testo;
        // A text for the address book starts a search there at once, and control does not come
        // back. For other items the text stays in ParametroTesto.
        if (voce == Rubrica && !ParametroTesto.empty()) {
            ParametroNumerico = CodiceRubrica::Ricerca;
            ChiamaProgramma("RUBRICA");
        }
        ParametroNumerico = voce;
        return true;
    }
    return false;
}

std::string MenuMancante(const std::string& nome) {
    return "Il ≡file del menù: ≡≡" + nome + ".MNU≡, manca, oppure è vuoto.";
}

// Without this menu nothing can be put right, and a start brings back only the shipped files that are
// missing.
bool AccantonaMenu(const std::string& senzaEstensione) {
    // Looks for the first free numbered extension, and stops at 999 even if that is taken. The
    // result of the rename then decides.
    int libero = 0;
    while (machine::files::info(senzaEstensione + "." + TreCifre(libero)) && libero < 999) ++libero;
    return machine::files::rename(senzaEstensione + ".MNU", senzaEstensione + "." + TreCifre(libero)) ==
           machine::DosError::none;
}

[[noreturn]] void RinunciaAlMenu() {
    const std::string file = CartellaProgrammi + "MENU\\" + NomeMenu;
    Annuncia(MenuMancante(NomeMenu), Annuncio::Errore);
    if (InProgrammaFiglio()) ChiudiSessione();
    // The return of the original menu is promised only if the rename succeeded, since a file left
    // in place would not count as missing.
    if (AccantonaMenu(file)) Annuncia("Al pròssimo avvìo tornerà il menù originale.");
    ErroreInatteso("Impossibile leggere " + file + ".MNU");
}

// The item chosen is left in ParametroNumerico.
CodiceTasto OffriMenu(const RichiestaIniziale& richiesta) {
    AbbandonaMenu = false;
    ImpostaContesto(NomeMenu);
    MenuFile menu{.nome = NomeMenu, .titolo = "Menù principale", .tastiLocali = TastiSintesi()};
    // The text of the leaving item depends on the session, so it is worked out here and handed
    // over before MenuDaFile runs. AdattaAllaSessione also changes the states and title of menu.
    MemorizzaTabellaTesti({InProgrammaFiglio() ? AdattaAllaSessione(menu) : VoceDiUscita()});
    // Must come before scelta is set, because a word that is found puts its item in
    // ParametroNumerico.
    if (ScegliPerParola(richiesta)) menu.modo = ModoMenu::SenzaDialogo;
    menu.scelta = ParametroNumerico;

    // Control F11 stays blocked as long as this object lives, which is until OffriMenu returns.
    const ComandoBloccato nuovaSessione{Tasto::Control(Tasto::F11)};
    const CodiceTasto esito = MenuDaFile(menu);
    ParametroNumerico = menu.scelta;
    return esito;
}

void MenuAgenda() {
    ParametroSecondario = 0;
    const auto voce = ScegliDaSottomenu("MENUAGEN", "Menù agenda");
    if (!voce) return;
    // The third item of the agenda menu gives 1 * 100 + 3 = 103. The main program takes such a
    // code apart when it comes back.
    ParametroNumerico = Agenda * Sottovoci + *voce;
    ChiamaProgramma("AGENDA");
}

void EseguiVoce(int voce) {
    // Cases without a break end in a call that does not return. Item 0 means that the menu gave no
    // item at all.
    switch (voce) {
        case 0: RinunciaAlMenu();
        case Rubrica: ChiamaProgramma("RUBRICA");
        case Testi:
        case Archivi: ChiamaProgramma("VOLPENTA");
        case GestioneFile: ChiamaProgramma("ZELDOMAR");
        case Calcolatore: ChiamaProgramma("CALCOLO");
        case Calendario:
        case Messaggi: ChiamaProgramma("AGENDA");
        case Scanner: ChiamaProgramma("SCANNER");
        case Programmi: ChiamaProgramma("QUIRDA");
        case Esercitazioni: ChiamaProgramma("IMPARA");
        case Agenda: MenuAgenda(); break;
        case Orologio: MenuOrologio(); break;
        case Modem: MenuModem(); break;
        case Fax: MenuFax(); break;
        case Configurazione: MenuConfigurazione(); break;
        case Appunti:
        case Caratteri:
        case Guida: EseguiProgrammaFiglio("SERVIZI", voce); break;
    }
}

}  // namespace

void MenuPrincipale(RichiestaIniziale richiesta) {
    ImpostaVoce(Voce::Normale);
    while (true) {
        // The request is emptied as it is passed, so it acts on the first round only. Kept, it
        // would choose the same item again at each return to the menu.
        const CodiceTasto esito = OffriMenu(std::exchange(richiesta, {}));
        if (esito == Tasto::Invio) {
            EseguiVoce(ParametroNumerico);
        } else if (esito == TastoSintesi) {
            CommutaSintesiVocale();
        } else if (esito == Tasto::Esc) {
            UscitaProgramma();
            // Reached when the exit did not take place. The menu then does not open on the earlier
            // item.
            ParametroNumerico = 0;
        }
    }
}

std::optional<int> ScegliDaSottomenu(const std::string& nome, std::string_view titolo) {
    MenuFile menu{.nome = nome, .titolo = std::string(titolo)};
    if (MenuDaFile(menu) != Tasto::Invio) return std::nullopt;
    // Invio with no item means that the menu file gave nothing to choose from, unlike Esc, which
    // is left unannounced.
    if (menu.scelta != 0) return menu.scelta;
    Annuncia(MenuMancante(nome), Annuncio::Errore);
    return std::nullopt;
}
