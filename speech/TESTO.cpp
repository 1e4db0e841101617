#include "speech/TESTO.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int MassimoCifre = 16;
constexpr int MassimoPosizionale = 50;

// A positive number as its significant digits and the power of ten of the first.
struct Scientifico {
    std::string cifre;
    int esponente = 0;
};

template <class... Precisione>
Scientifico InScientifico(double numero, Precisione... precisione) {
    char area[40];
    const auto fine =
        std::to_chars(area, area + sizeof area, numero, std::chars_format::scientific, precisione...);
    const std::string testo(area, fine.ptr);
    const auto e = testo.find('e');
    std::string cifre = Sostituisci(testo.substr(0, e), ".", "");
    cifre.erase(cifre.find_last_not_of('0') + 1);
    return {cifre, std::atoi(testo.c_str() + e + 1)};
}

std::string InPosizionale(const Scientifico& numero) {
    const int intere = numero.esponente + 1;
    if (intere <= 0) return "." + Ripeti('0', -intere) + numero.cifre;
    if (intere >= Lunghezza(numero.cifre))
        return numero.cifre + Ripeti('0', intere - Lunghezza(numero.cifre));
    return Sinistra(numero.cifre, intere) + "." + Porzione(numero.cifre, intere + 1);
}

std::string InEsponenziale(const Scientifico& numero) {
    const std::string decimali = Porzione(numero.cifre, 2);
    return Sinistra(numero.cifre, 1) + (decimali.empty() ? "" : ".") + decimali +
           (numero.esponente < 0 ? "E" : "E+") + Cifre(numero.esponente);
}

// Where a run of digits that starts at `da` ends.
std::size_t OltreCifre(std::string_view testo, std::size_t da) {
    while (da < testo.size() && Cifra(testo[da])) ++da;
    return da;
}

}  // namespace

char CarattereIn(std::string_view testo, int posizione) {
    return posizione >= 1 && posizione <= Lunghezza(testo) ? testo[posizione - 1] : '\0';
}

std::string Porzione(std::string_view testo, int da, int quanti) {
    const std::int64_t oltre = quanti < 0 ? testo.size() : std::int64_t{da} - 1 + quanti;
    const std::int64_t inizio = std::max(da, 1) - 1;
    if (inizio >= oltre || inizio >= Lunghezza(testo)) return {};
    return std::string(testo.substr(inizio, oltre - inizio));
}

std::string Sinistra(std::string_view testo, int quanti) {
    return Porzione(testo, 1, std::max(quanti, 0));
}

std::string Destra(std::string_view testo, int quanti) {
    return Porzione(testo, Lunghezza(testo) - std::max(quanti, 0) + 1);
}

int Posizione(std::string_view testo, std::string_view cercato, int da) {
    return static_cast<int>(testo.find(cercato, std::max(da, 1) - 1) + 1);
}

int UltimaPosizione(std::string_view testo, std::string_view cercato) {
    return static_cast<int>(testo.rfind(cercato) + 1);
}

bool Contiene(std::string_view testo, std::string_view cercato) {
    return testo.find(cercato) != std::string_view::npos;
}

bool Contiene(std::string_view testo, char cercato) {
    return testo.find(cercato) != std::string_view::npos;
}

std::string Ripeti(char carattere, int volte) {
    return std::string(std::max(volte, 0), carattere);
}

std::string Spazi(int quanti) {
    return Ripeti(' ', quanti);
}

std::string AllineaSinistra(std::string_view testo, int larghezza) {
    return Sinistra(testo, larghezza) + Spazi(larghezza - Lunghezza(testo));
}

std::string AllineaDestra(std::string_view testo, int larghezza, char riempimento) {
    return Ripeti(riempimento, larghezza - Lunghezza(testo)).append(testo);
}

std::string SenzaSpaziIniziali(std::string_view testo) {
    return std::string(testo.substr(std::min(testo.find_first_not_of(' '), testo.size())));
}

std::string SenzaSpaziFinali(std::string_view testo) {
    return std::string(testo.substr(0, testo.find_last_not_of(' ') + 1));
}

std::string Rifila(std::string_view testo) {
    return SenzaSpaziIniziali(testo.substr(0, testo.find_last_not_of(' ') + 1));
}

std::string TogliSpazi(std::string_view testo) {
    std::string risultato(testo);
    std::erase(risultato, ' ');
    return risultato;
}

std::string NormalizzaSpazi(std::string_view testo) {
    std::string risultato;
    for (const char carattere : Rifila(testo)) {
        if (carattere != ' ' || !risultato.ends_with(' ')) risultato += carattere;
    }
    return risultato;
}

std::string Sostituisci(std::string_view testo, std::string_view vecchio, std::string_view nuovo) {
    std::string risultato;
    for (std::size_t dove; !vecchio.empty() && (dove = testo.find(vecchio)) != std::string_view::npos;) {
        risultato.append(testo.substr(0, dove)).append(nuovo);
        testo.remove_prefix(dove + vecchio.size());
    }
    return risultato.append(testo);
}

std::vector<std::string> Dividi(std::string_view testo, std::string_view separatore) {
    std::vector<std::string> pezzi;
    if (testo.empty()) return pezzi;
    for (std::size_t dove;
         !separatore.empty() && (dove = testo.find(separatore)) != std::string_view::npos;) {
        pezzi.emplace_back(testo.substr(0, dove));
        testo.remove_prefix(dove + separatore.size());
    }
    pezzi.emplace_back(testo);
    return pezzi;
}

char Maiuscola(char carattere) {
    return carattere >= 'a' && carattere <= 'z' ? carattere - 'a' + 'A' : carattere;
}

char Minuscola(char carattere) {
    return carattere >= 'A' && carattere <= 'Z' ? carattere - 'A' + 'a' : carattere;
}

std::string Maiuscole(std::string_view testo) {
    std::string risultato(testo);
    for (char& carattere : risultato) carattere = Maiuscola(carattere);
    return risultato;
}

std::string Minuscole(std::string_view testo) {
    std::string risultato(testo);
    for (char& carattere : risultato) carattere = Minuscola(carattere);
    return risultato;
}

std::string InizialeMaiuscola(std::string_view testo) {
    return Maiuscole(Sinistra(testo, 1)) + Porzione(testo, 2);
}

bool Cifra(char carattere) {
    return carattere >= '0' && carattere <= '9';
}

bool Lettera(char carattere) {
    return Maiuscola(carattere) >= 'A' && Maiuscola(carattere) <= 'Z';
}

bool LetteraOCifra(char carattere) {
    return Cifra(carattere) || Lettera(carattere) || (carattere >= 'Ç' && carattere <= 'º') ||
           carattere == '½' || carattere == '¼';
}

std::string Cifre(std::int64_t numero) {
    return std::to_string(numero);
}

std::string TestoNumero(double numero) {
    if (numero == 0 || !std::isfinite(numero)) return " 0";
    Scientifico scientifico = InScientifico(std::abs(numero));
    if (Lunghezza(scientifico.cifre) > MassimoCifre)
        scientifico = InScientifico(std::abs(numero), MassimoCifre - 1);
    const std::string segno = numero < 0 ? "-" : " ";
    const std::string posizionale = InPosizionale(scientifico);
    const bool entra = Lunghezza(posizionale) + (numero < 0) <= MassimoPosizionale;
    return segno + (entra ? posizionale : InEsponenziale(scientifico));
}

std::string NumeroPerFile(std::int64_t numero) {
    return (numero < 0 ? "" : " ") + Cifre(numero) + " ";
}

double Valore(std::string_view testo) {
    const std::string numero = TogliSpazi(testo);
    const auto segnoIn = [&](std::size_t dove) { return numero[dove] == '+' || numero[dove] == '-'; };
    std::size_t fine = OltreCifre(numero, segnoIn(0));
    if (numero[fine] == '.') fine = OltreCifre(numero, fine + 1);
    if (Maiuscola(numero[fine]) == 'E') fine = OltreCifre(numero, fine + 1 + segnoIn(fine + 1));
    // No program ever leaves the C locale, so the point is the decimal sign.
    const double valore = std::strtod(numero.substr(0, fine).c_str(), nullptr);
    return std::isfinite(valore) ? valore + 0.0 : 0;
}

int ValoreIntero(std::string_view testo) {
    return static_cast<int>(std::clamp<std::int64_t>(Arrotonda(Valore(testo)), -INT_MAX, INT_MAX));
}

std::int64_t Arrotonda(double numero) {
    return std::isnan(numero) ? 0 : std::llrint(std::clamp(numero, -9e18, 9e18));
}

std::uint16_t Leggi16(std::string_view byte, std::size_t scostamento) {
    const auto in = [&](std::size_t dove) { return dove < byte.size() ? byte[dove] : 0; };
    return in(scostamento) | in(scostamento + 1) << 8;
}

std::uint32_t Leggi32(std::string_view byte, std::size_t scostamento) {
    return Leggi16(byte, scostamento) | std::uint32_t{Leggi16(byte, scostamento + 2)} << 16;
}

std::string Byte16(std::uint16_t valore) {
    return {static_cast<char>(valore), static_cast<char>(valore >> 8)};
}

std::string Byte32(std::uint32_t valore) {
    return Byte16(valore) + Byte16(valore >> 16);
}
