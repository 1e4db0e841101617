// Finding a menu item by its first letters or by its number.

#include <algorithm>
#include <ranges>

#include "dialogs/MENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr double AttesaCifra = 1.5;

char VocaleSenzaAccento(char carattere) {
    constexpr std::string_view Accentate = "àáèéìíòóùú", Semplici = "aaeeiioouu";
    const auto posto = Accentate.find(carattere);
    return posto == std::string_view::npos ? carattere : Semplici[posto];
}

std::string NormalizzaMaiuscole(std::string_view testo, TipoElenco tipo) {
    return tipo == TipoElenco::Caratteri ? std::string(testo) : Maiuscole(TogliAccenti(testo));
}

std::string TestoVocePerRicerca(const Menu& menu, int n, bool dopoIlNumero) {
    std::string testo = DecodificaVoceMenu(menu.voci, n, menu.tipo).testo;
    if (menu.tipo != TipoElenco::Caratteri) std::erase(testo, Marca);
    return dopoIlNumero ? SenzaSpaziIniziali(Porzione(testo, Posizione(testo, "-") + 1)) : testo;
}

struct RicercaVoce {
    const Menu& menu;
    std::string lettere;
    bool dopoIlNumero;
    int conta = ContaVoci(menu);
    int corrente = std::clamp(std::abs(menu.scelta), 1, conta);

    std::string Inizio(int n) const {
        return NormalizzaMaiuscole(Sinistra(TestoVocePerRicerca(menu, n, dopoIlNumero), Lunghezza(lettere)),
                                   menu.tipo);
    }
    // Beyond the count when there is none.
    int VisibileDa(int n) const {
        if (!VoceNascosta(menu.stato, n)) return n;
        return std::min(menu.stato.find_first_not_of(StatoVoce::Nascosta, n), menu.stato.size()) + 1;
    }
    bool Corrisponde(int n) const {
        return n <= conta && !VoceNascosta(menu.stato, n) && Inizio(n) == lettere;
    }
};

int CercaInGiro(const RicercaVoce& ricerca) {
    for (int passi = 0; passi < ricerca.conta; ++passi) {
        const int n = (ricerca.corrente + passi) % ricerca.conta + 1;
        if (ricerca.Corrisponde(n)) return n;
    }
    return ricerca.corrente;
}

// A letter with no item leads to where its items would stand.
int CercaPerBisezione(const RicercaVoce& ricerca) {
    const int seguente = ricerca.VisibileDa(ricerca.corrente + 1);
    if (ricerca.Corrisponde(seguente)) return seguente;
    const auto numeri = std::views::iota(1, ricerca.conta + 1);
    const auto limite = std::ranges::partition_point(numeri, [&](int n) {
        const int visibile = ricerca.VisibileDa(n);
        return visibile <= ricerca.conta && ricerca.Inizio(visibile) < ricerca.lettere;
    });
    int trovata = ricerca.VisibileDa(limite - numeri.begin() + 1);
    if (trovata <= ricerca.conta) return trovata;
    for (trovata = ricerca.conta; VoceNascosta(ricerca.menu.stato, trovata);) --trovata;
    return trovata > 0 ? trovata : ricerca.corrente;
}

// Whether no further digit could give the number of an item.
bool NumeroCompleto(int valore, int cifre, int conta) {
    const std::string massimo = Cifre(conta);
    if (cifre >= Lunghezza(massimo)) return true;
    const int soglia = ValoreIntero(Cifre(massimo[0] - '0' + 1) + Ripeti('0', Lunghezza(massimo) - 2));
    return valore >= soglia;
}

// A pause confirms a number, as Enter does; zero is not one yet.
TastoPremuto AttendiCifra(int valore) {
    if (valore == 0) return InterpretaTasto();
    const auto tasto = AttendiTasto(AttesaCifra);
    return tasto ? InterpretaTasto(*tasto) : TastoPremuto{Tasto::Invio};
}

}  // namespace

std::string TogliAccenti(std::string_view testo) {
    std::string semplice(testo);
    std::ranges::transform(semplice, semplice.begin(), VocaleSenzaAccento);
    return semplice;
}

int CercaVocePerLettere(const Menu& menu, std::string_view lettere) {
    if (lettere.empty() || ContaVoci(menu) == 0) return menu.scelta;
    const bool dopoIlNumero = menu.tipo == TipoElenco::Numerato && !Cifra(lettere[0]);
    const RicercaVoce ricerca{menu, NormalizzaMaiuscole(lettere, menu.tipo), dopoIlNumero};
    return (menu.larghezza & VociOrdinate) && !dopoIlNumero ? CercaPerBisezione(ricerca)
                                                            : CercaInGiro(ricerca);
}

std::optional<int> ComponiNumeroVoce(int conta, char primaCifra) {
    int valore = 0, cifre = 0;
    for (TastoPremuto tasto{Tasto::Carattere, {primaCifra}};; tasto = AttendiCifra(valore)) {
        if (tasto.codice == Tasto::Carattere && Cifra(CarattereIn(tasto.testo, 1))) {
            valore = valore * 10 + (tasto.testo[0] - '0');
            if (NumeroCompleto(valore, ++cifre, conta)) break;
            EffettoSonoro(40, 5);
        } else if (tasto.codice == Tasto::Invio) {
            if (valore != 0) break;
        } else if (tasto.codice == Tasto::F1) {
            ParlaSempre("E' in corso la composiziòne di un nùmero, da: 1, a:" + TestoNumero(conta) + ".");
            ParlaSempre("Cifre composte finora:" + TestoNumero(valore));
        } else {
            return std::nullopt;
        }
    }
    return valore >= 1 && valore <= conta ? std::optional(valore) : std::nullopt;
}
