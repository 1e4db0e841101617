#include "dialogs/FORMATO.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "dialogs/COMUNE.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

constexpr int MassimoDecimali = 6;

// Halves go upwards. From a thousand million on, a double has no seventh decimal to lose.
double ASeiDecimali(double numero) {
    if (!std::isfinite(numero)) return 0;
    return std::abs(numero) < 1e9 ? std::floor(numero * 1e6 + 0.5) / 1e6 : numero;
}

std::string InVirgolaFissa(double numero) {
    char area[400];
    return {area, std::to_chars(area, area + sizeof area, numero, std::chars_format::fixed).ptr};
}

// Adds one to the last digit, with its carry.
void Incrementa(std::string& cifre) {
    int i = Lunghezza(cifre) - 1;
    for (; i >= 0 && cifre[i] == '9'; --i) cifre[i] = '0';
    if (i < 0) {
        cifre.insert(0, "1");
    } else {
        ++cifre[i];
    }
}

struct ModoCifre {
    int perGruppo = ModoLetturaNumeri & 15;
    int stileDispari = (ModoLetturaNumeri & 112) / 16;
    bool pause = ModoLetturaNumeri & 128;
};

// How each style cuts the three digits that it takes apart from a run of odd length, and at which end.
struct StileDispari {
    bool inTesta = false;
    std::vector<int> gruppi;
};
StileDispari Stile(int numero) {
    switch (numero) {
        case 2: return {false, {3}};
        case 3: return {false, {1, 1, 1}};
        case 4: return {true, {1, 2}};
        case 5: return {true, {3}};
        case 6: return {true, {1, 1, 1}};
        default: return {};
    }
}

std::string RaggruppaSerie(std::string_view cifre) {
    const ModoCifre modo;
    if (modo.perGruppo == 0) return std::string(cifre);
    const bool dispari = modo.perGruppo == 2 && cifre.size() > 2 && cifre.size() % 2 == 1;
    const StileDispari stile = Stile(dispari ? modo.stileDispari : 0);

    std::string risultato;
    const auto prendi = [&](std::size_t quante) {
        const auto gruppo = cifre.substr(0, quante);
        cifre.remove_prefix(gruppo.size());
        if (!risultato.empty()) risultato += ';';
        risultato += modo.pause && gruppo.size() == quante ? InserisciPauseCifre(gruppo) : gruppo;
    };
    if (stile.inTesta) std::ranges::for_each(stile.gruppi, prendi);
    const std::size_t inCoda = stile.inTesta || stile.gruppi.empty() ? 0 : 3;
    while (cifre.size() > inCoda) prendi(modo.perGruppo);
    if (inCoda > 0) std::ranges::for_each(stile.gruppi, prendi);
    return risultato;
}

constexpr const char* Modificatori[] = {"",
                                        "Maiùscolo, ",
                                        "Còntrol, ",
                                        "Alt, ",
                                        "Còntrol, Alt, ",
                                        "Còntrol, Alt, Maiùscolo, ",
                                        "Còntrol, Maiùscolo, ",
                                        "Alt, Maiùscolo, "};
// For the codes from -1 downwards.
constexpr const char* ModificatoriCarattere[] = {
    "", "Còntrol, ", "Alt, ", "Còntrol, Alt, ", "Maiùscolo, Còntrol, Alt, ", "Còntrol, Maiùscolo, "};

constexpr std::pair<CodiceTasto, const char*> NomiTasti[] = {
    {Tasto::Invio, "Invìo"},
    {Tasto::Esc, "Esc"},
    {Tasto::Inizio, "Inìzio"},
    {Tasto::TabIndietro, "Maiùscolo, Tabulaziòne"},
    {Tasto::Sinistra, "Sinìstra"},
    {Tasto::Sopra, "Sopra"},
    {Tasto::PaginaSopra, "Pàgina sopra"},
    {Tasto::Fine, "Fine"},
    {Tasto::Tab, "Tabulaziòne"},
    {Tasto::Destra, "Destra"},
    {Tasto::Sotto, "Sotto"},
    {Tasto::PaginaSotto, "Pàgina sotto"},
    {Tasto::Inserimento, "Inseriménto"},
    {Tasto::Cancellazione, "Cancellaziòne"},
    {Tasto::Backspace, "Beckspèis"},
    {Tasto::StampaSchermo, "Stampa schermo"},
    {Tasto::MousePremuto, "Màus"},
    {Tasto::MouseRilasciato, "Màus"},
    {Tasto::Windows, "Wìndows"},
};

std::string NomeTastoBase(CodiceTasto base) {
    if (base >= Tasto::F1 && base <= Tasto::F12) return "F" + TestoNumero(base);
    for (const auto& [codice, nome] : NomiTasti) {
        if (codice == base) return nome;
    }
    return "";
}

CodiceTasto CodiceDalTesto(const TastoPremuto& tasto) {
    if (tasto.testo.size() == 1 && tasto.testo != "0") return Tasto::Carattere;
    if (tasto.testo.size() == 2 && tasto.testo[0] == '^') return Tasto::ControlCarattere;
    if (tasto.testo.size() == 2 && tasto.testo[0] == '*') return Tasto::AltCarattere;
    return tasto.codice;
}

}  // namespace

std::string FormattaNumero(double numero) {
    const double arrotondato = ASeiDecimali(numero);
    const auto parti = Dividi(InVirgolaFissa(std::abs(arrotondato)) + ".", ".");
    std::string cifre = parti[0] + AllineaSinistra(parti[1] + Ripeti('0', MassimoDecimali), MassimoDecimali);
    if (cifre.ends_with('9')) Incrementa(cifre);

    std::string intere = Sinistra(cifre, Lunghezza(cifre) - MassimoDecimali);
    for (int i = Lunghezza(intere) - 3; i > 0; i -= 3) intere.insert(i, ".");
    std::string decimali = Destra(cifre, MassimoDecimali);
    decimali.erase(decimali.find_last_not_of('0') + 1);
    return (arrotondato < 0 ? "≡-" : "≡") + intere + (decimali.empty() ? "" : ",") + decimali + "≡";
}

std::string NumeroInParole(std::string_view numero) {
    if (numero.starts_with('-')) {
        return "meno " + (numero.substr(1).starts_with('-') ? std::string(numero.substr(1))
                                                            : NumeroInParole(numero.substr(1)));
    }
    const int virgola = Posizione(numero, Contiene(numero, '.') ? "." : ",");
    if (virgola == 0) return std::string(numero);
    const std::string decimali = Porzione(numero, virgola + 1);
    return (virgola == 1 ? "zero" : Sinistra(numero, virgola - 1)) + " virgola " +
           (decimali.size() > 3 ? RaggruppaCifre(decimali) : decimali);
}

std::string RaggruppaCifre(std::string_view testo) {
    std::string risultato;
    while (!testo.empty()) {
        const std::size_t cifre = std::min(testo.find_first_not_of("0123456789"), testo.size());
        if (cifre == 0) {
            risultato += testo.front();
            testo.remove_prefix(1);
            continue;
        }
        risultato.erase(risultato.find_last_not_of(' ') + 1);
        if (!risultato.empty()) risultato += Contiene(":.,;", risultato.back()) ? " " : ": ";
        risultato += RaggruppaSerie(testo.substr(0, cifre));
        testo.remove_prefix(cifre);
        if (testo.size() > 1) risultato += '.';
    }
    return risultato;
}

std::string InserisciPauseCifre(std::string_view cifre) {
    std::string risultato;
    for (const char cifra : cifre) {
        if (risultato.ends_with('6') || risultato.ends_with('7')) risultato += ';';
        risultato += cifra;
    }
    return risultato;
}

Ora ScomponiOra(std::string_view ora) {
    const int cifreOre = ora.size() == 3 || CarattereIn(ora, 2) == ':' ? 1 : 2;
    const int inizioMinuti = cifreOre + (CarattereIn(ora, cifreOre + 1) == ':' ? 2 : 1);
    return {ValoreIntero(Sinistra(ora, cifreOre)), ValoreIntero(Porzione(ora, inizioMinuti, 2))};
}

std::string OraInParole(std::string_view ora) {
    if (ora.empty()) return "";
    const auto [ore, minuti] = ScomponiOra(ora);
    return Cifre(ore) + (minuti == 0 ? "" : ", e " + Cifre(minuti));
}

std::string NomeMese(int mese) {
    constexpr const char* mesi[] = {"gennàio", "febbràio", "màrzo",     "aprìle",  "màggio",   "giùgno",
                                    "lùglio",  "agòsto",   "settèmbre", "ottòbre", "novèmbre", "dicèmbre"};
    return mese >= 1 && mese <= 12 ? mesi[mese - 1] : "";
}

std::string NomeTasto(const TastoPremuto& tasto, bool letteraSemplice) {
    if (tasto.codice > 0 && tasto.codice < 800)
        return Modificatori[tasto.codice / 100] + NomeTastoBase(tasto.codice % 100);
    if (tasto.testo == "-2") return "Còntrol";
    if (tasto.testo == "-3") return "Alt";
    const CodiceTasto base = CodiceDalTesto(tasto) % 100;
    if (base >= 0 || -base > std::ssize(ModificatoriCarattere)) return NomeTastoBase(base);
    const std::string modificatori = ModificatoriCarattere[-base - 1];
    if (tasto.testo.empty()) return modificatori;
    if (base == Tasto::Carattere) SegnalaMaiuscola(tasto.testo.back());
    return modificatori + NomeLettera(tasto.testo.back(), letteraSemplice);
}

std::string NomeLetteraConCaso(char carattere) {
    if (Lettera(carattere))
        return std::string(1, carattere) + (carattere == Maiuscola(carattere) ? " maiùscola" : " minùscola");
    if (Contiene("ÇÄÜÖ", carattere)) return NomeCarattere(carattere) + ", maiùscola";
    if (Contiene("çäüö", carattere)) return NomeCarattere(carattere) + ", minùscola";
    return NomeCarattere(carattere);
}

int LunghezzaVisibile(std::string_view testo) {
    return Lunghezza(testo) - std::ranges::count(testo, Marca);
}
