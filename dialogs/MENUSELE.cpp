// The state of a menu's items, and the commands of a multi-selection.

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/GANCI.h"
#include "dialogs/MENUAPER.h"
#include "speech/TESTO.h"

namespace {

void SelezionaVoceCorrente(MenuAperto& aperto, bool seleziona) {
    aperto.zitta = true;
    if (aperto.Selezionata(aperto.Numero()) == seleziona)
        return Annuncia(seleziona ? "Già inserìto" : "Già disinserìto");
    aperto.menu.stato[aperto.Numero() - 1] = seleziona ? StatoVoce::Selezionata : StatoVoce::Normale;
    DisegnaVoci(aperto);
    Annuncia(seleziona ? "Inserito" : "Disinserìto");
}

void InvertiSelezione(MenuAperto& aperto) {
    for (const int n : aperto.visibili)
        aperto.menu.stato[n - 1] = aperto.Selezionata(n) ? StatoVoce::Normale : StatoVoce::Selezionata;
    DisegnaVoci(aperto);
    Annuncia("Seleziòne invertita.");
}

void SelezionaConIlGancio(MenuAperto& aperto, bool seleziona) {
    Menu& menu = aperto.menu;
    SelezioneVociMenu({.seleziona = seleziona,
                       .conMaiuscolo = TastoShiftPremuto(machine::shift::either),
                       .voceCorrente = aperto.Numero(),
                       .tipo = menu.tipo},
                      menu.stato, menu.voci);
    DisegnaVoci(aperto);
}

// The caller's state may go on beyond the last item.
std::string_view StatoDelleVoci(const MenuAperto& aperto) {
    return std::string_view(aperto.menu.stato).substr(0, ContaVoci(aperto.menu));
}

}  // namespace

int ContaVoci(const Menu& menu) {
    return menu.conta > 0 ? menu.conta : static_cast<int>(menu.voci.size());
}

bool VoceNascosta(std::string_view stato, int n) {
    return CarattereIn(stato, n) == StatoVoce::Nascosta;
}

int IndiceVoceVisibile(std::string_view stato, int n) {
    int voce = 0;
    while (n > 0) n -= !VoceNascosta(stato, ++voce);
    return voce;
}

int ContaVociVisibili(std::string_view stato, int n) {
    n = std::max(n, 0);
    return n - std::ranges::count(stato.substr(0, n), StatoVoce::Nascosta);
}

int VoceVisibilePrecedente(int n, std::string_view stato) {
    for (int voce = std::min(n, Lunghezza(stato)); VoceNascosta(stato, voce); --voce) --n;
    return n;
}

StatoVoci StatoVociValido(std::string_view stato) {
    const bool valido = std::ranges::all_of(stato, [](char voce) {
        return voce == StatoVoce::Normale || voce == StatoVoce::Selezionata || voce == StatoVoce::Nascosta;
    });
    return valido ? StatoVoci(stato) : "";
}

std::string TestiVociSelezionate(const Menu& menu, std::string_view separatore) {
    std::string testi;
    for (int n = 1; n <= ContaVoci(menu); ++n) {
        if (CarattereIn(menu.stato, n) != StatoVoce::Selezionata) continue;
        if (!testi.empty()) testi += separatore;
        testi += DecodificaVoceMenu(menu.voci, n, menu.tipo).testo;
    }
    return testi;
}

int ContaSelezionate(const MenuAperto& aperto) {
    return aperto.Multiplo() ? std::ranges::count(StatoDelleVoci(aperto), StatoVoce::Selezionata) : 0;
}

void AnnunciaSelezione(const MenuAperto& aperto) {
    const int quante = ContaSelezionate(aperto);
    if (quante == 1) Annuncia("Selezionàta una voce");
    if (quante > 1) Annuncia("Selezionàte" + TestoNumero(quante) + " voci");
}

void CambiaSelezione(MenuAperto& aperto, const TastoPremuto& tasto) {
    if (tasto.codice != Tasto::Carattere) {
        SelezionaVoceCorrente(aperto, tasto.codice == Tasto::Inserimento);
    } else if (tasto.testo == " ") {
        SelezionaVoceCorrente(aperto, !aperto.Selezionata(aperto.Numero()));
    } else if (tasto.testo == "*") {
        InvertiSelezione(aperto);
    } else {
        SelezionaConIlGancio(aperto, tasto.testo == "+");
    }
}

void VaiAllaSelezionata(MenuAperto& aperto, bool avanti) {
    constexpr auto Nessuna = std::string_view::npos;
    const std::string_view stato = StatoDelleVoci(aperto);
    const std::size_t corrente = aperto.Numero() - 1;
    std::size_t trovata = avanti ? stato.find(StatoVoce::Selezionata, corrente + 1)
                                 : stato.substr(0, corrente).rfind(StatoVoce::Selezionata);
    if (trovata == Nessuna) {
        trovata = avanti ? stato.find(StatoVoce::Selezionata) : stato.rfind(StatoVoce::Selezionata);
        if (trovata == Nessuna || trovata == corrente) return;
        SegnaleConferma();
    }
    VaiAllaVoce(aperto, trovata + 1);
}

void ElencaVociConStato(const Menu& menu, const std::string& titolo, char stato) {
    Menu lista{
        .titolo = titolo, .voci = menu.voci, .conta = menu.conta, .modo = ModoMenu::Lista, .tipo = menu.tipo};
    for (int n = 1; n <= ContaVoci(menu); ++n)
        lista.stato += CarattereIn(menu.stato, n) == stato ? StatoVoce::Normale : StatoVoce::Nascosta;
    ScegliVoceMenu(lista);
}

void ElencaSelezione(const MenuAperto& aperto, bool selezionate) {
    const int quante = ContaSelezionate(aperto);
    if (selezionate && quante == aperto.Visibili()) return Annuncia("Sono selezionate tutte le voci.");
    if (quante == 0) return Annuncia("Nessuna voce selezionata.");
    const std::string titolo = selezionate ? "Voci selezionate" : "Voci non selezionate";
    Annuncia(titolo + ":");
    ElencaVociConStato(aperto.menu, titolo, selezionate ? StatoVoce::Selezionata : StatoVoce::Normale);
}
