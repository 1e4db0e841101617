/*
 * Evaluates a typed expression with parentheses, powers and two area functions. ValutaEspressione
 * tidies the text, then Scomponi cuts it into symbols, Convalida checks their order and Valuta
 * computes. The order matters: Valuta relies on the alternation and the balanced parentheses that
 * Convalida has established. Each stage reports a fault by throwing a code, which
 * ValutaEspressione catches and returns, so no exception of this kind reaches the caller.
 */
#include "calculator/SUBCALC.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "speech/TESTO.h"

namespace {

// Thrown by every stage at the first fault.
using Errore = CodiceErroreEspressione;

enum class Classe {
    Operatore,
    Numero,
    Aperta,
    Chiusa,
    Uguale,
    Segno,  // a leading minus without digits, which only a parenthesis may follow
};

// The character is a blank except for operators and the lone sign. A negative number therefore
// does not look like a minus to Scomponi.
struct Simbolo {
    Classe classe;
    char carattere = ' ';
    double valore = 0;
};
using Simboli = std::vector<Simbolo>;

// The prepared expression, in capitals and with points for commas.
struct Scansione {
    std::string testo;
    // Counted from 1, as CarattereIn is used here.
    int posizione = 1;

    char Corrente() const { return CarattereIn(testo, posizione); }
    // Moves on only when the character matches, so a failed attempt can be followed by another.
    bool Prendi(char carattere) {
        if (Corrente() != carattere) return false;
        ++posizione;
        return true;
    }
};

bool CarattereNumerico(char carattere) {
    return Cifra(carattere) || carattere == '.';
}

double LeggiNumero(Scansione& scansione) {
    std::string cifre;
    for (; CarattereNumerico(scansione.Corrente()); ++scansione.posizione) cifre += scansione.Corrente();
    // Without digits the value is 0; the caller notices any wrong character when it looks for the
    // next separator.
    return std::strtod(cifre.c_str(), nullptr);
}

// Every value passes through its text, so that 0.1 + 0.2 - 0.3 is exactly 0.
double ComeTesto(double valore) {
    // Checked before the number becomes text, so that infinity and NaN stop here.
    if (!Calcolabile(valore)) throw Errore::NonCalcolabile;
    return Valore(TestoNumero(valore));
}

// Heron's formula; the T has already been taken. T(3;4;5) has s = 6 and the product 6*3*2*1 = 36,
// so the area is 6.
double AreaTriangolo(Scansione& scansione) {
    const auto latoDopo = [&](char separatore) {
        if (!scansione.Prendi(separatore)) throw Errore::Triangolo;
        return LeggiNumero(scansione);
    };
    const double x = latoDopo('('), y = latoDopo(';'), z = latoDopo(';');
    if (!scansione.Prendi(')')) throw Errore::Triangolo;
    const double s = ComeTesto((x + y + z) / 2);
    const double quadrato = s * (s - x) * (s - y) * (s - z);
    // Negative when one side is longer than the other two together, as in T(1;1;5), where s - z is
    // -1.5.
    if (quadrato < 0) throw Errore::Triangolo;
    return ComeTesto(std::sqrt(quadrato));
}

// Chord and height come in either order, each with its letter. C(C=8;S=2) has radius (16 + 4) / 4
// = 5 and half angle atan2(4, 3), about 0.927, so the area is 25 * 0.927 - 3 * 4, about 11.18.
double AreaSegmentoCircolare(Scansione& scansione) {
    double corda = 0, saetta = 0;
    for (const char separatore : {'(', ';'}) {
        if (!scansione.Prendi(separatore)) throw Errore::Segmento;
        double* const dato = scansione.Prendi('C') ? &corda : scansione.Prendi('S') ? &saetta : nullptr;
        // A value already set means that the same letter has come twice.
        if (!dato || *dato != 0 || !scansione.Prendi('=')) throw Errore::Segmento;
        *dato = LeggiNumero(scansione);
    }
    if (!scansione.Prendi(')') || (corda == 0) != (saetta == 0)) throw Errore::Segmento;
    // Both are 0 here, and the radius would be a division by zero.
    if (corda == 0) return 0;
    const double raggio = (corda * corda / 4 + saetta * saetta) / (2 * saetta);
    // When the height is more than the radius the second argument is negative, and atan2 gives the
    // angle beyond 90 degrees that a segment larger than a half circle needs.
    const double mezzoAngolo = std::atan2(corda / 2, raggio - saetta);
    return ComeTesto(raggio * raggio * mezzoAngolo - (raggio - saetta) * corda / 2);
}

// A number or a call of a function, when one comes next.
std::optional<double> LeggiOperando(Scansione& scansione) {
    if (scansione.Prendi('T')) return AreaTriangolo(scansione);
    if (scansione.Prendi('C')) return AreaSegmentoCircolare(scansione);
    if (CarattereNumerico(scansione.Corrente())) return LeggiNumero(scansione);
    return std::nullopt;
}

Simbolo LeggiSimbolo(Scansione& scansione, bool inTesta) {
    // A minus is a sign only at the start or after "(", and belongs to the number that follows:
    // "-5^2" is 25. Before a parenthesis it becomes a symbol of its own, and "-(5)^2" is -25.
    const bool negativo = inTesta && scansione.Prendi('-');
    if (const auto valore = LeggiOperando(scansione))
        return {Classe::Numero, ' ', negativo ? -*valore : *valore};
    if (negativo) return {Classe::Segno, '-'};

    const char carattere = scansione.Corrente();
    // Moving on whatever the character is lets the loop in Scomponi come to its end.
    ++scansione.posizione;
    if (Contiene("^+-*/", carattere)) return {Classe::Operatore, carattere};
    if (carattere == '(') return {Classe::Aperta};
    if (carattere == ')') return {Classe::Chiusa};
    if (carattere == '=') return {Classe::Uguale};
    throw Errore::CaratteriErrati;
}

Simboli Scomponi(const std::string& espressione) {
    // Capitals let the letters of the functions be typed either way, and strtod expects points in
    // the default locale.
    Scansione scansione{Sostituisci(Maiuscole(espressione), ",", ".")};
    Simboli simboli;
    while (scansione.posizione <= Lunghezza(scansione.testo)) {
        const Simbolo simbolo =
            LeggiSimbolo(scansione, simboli.empty() || simboli.back().classe == Classe::Aperta);
        // Found here, two minuses take precedence over later faults: "5--" is reported as
        // contiguous operators and not as a wrong ending.
        if (simbolo.carattere == '-' && !simboli.empty() && simboli.back().carattere == '-') {
            throw Errore::OperatoriContigui;
        }
        simboli.push_back(simbolo);
    }
    return simboli;
}

void ControllaCoppia(Classe prima, Classe dopo) {
    using enum Classe;
    static constexpr struct {
        Classe prima, dopo;
        Errore errore;
    } vietate[] = {
        {Operatore, Operatore, Errore::OperatoriContigui}, {Segno, Operatore, Errore::OperatoriContigui},
        {Chiusa, Aperta, Errore::ParentesiContigue},       {Aperta, Chiusa, Errore::ParentesiContigue},
        {Numero, Aperta, Errore::MancaOperatore},          {Chiusa, Numero, Errore::MancaOperatore},
        {Numero, Numero, Errore::MancaOperatore},          {Aperta, Operatore, Errore::OperatoreEParentesi},
        {Operatore, Chiusa, Errore::OperatoreEParentesi},  {Segno, Chiusa, Errore::OperatoreEParentesi},
    };
    for (const auto& coppia : vietate) {
        if (coppia.prima == prima && coppia.dopo == dopo) throw coppia.errore;
    }
}

// The symbols come without their final "=".
void Convalida(const Simboli& simboli) {
    // The ends are checked before the inside, so a wrong ending is the fault reported even if
    // there are others. An expression of "=" alone arrives here empty.
    if (simboli.empty() ||
        (simboli.back().classe != Classe::Numero && simboli.back().classe != Classe::Chiusa)) {
        throw Errore::Fine;
    }
    if (simboli.front().classe == Classe::Operatore) throw Errore::Inizio;
    int aperte = 0;
    for (std::size_t i = 0; i < simboli.size(); ++i) {
        const Classe classe = simboli[i].classe;
        aperte += (classe == Classe::Aperta) - (classe == Classe::Chiusa);
        // Catches "2)+(3", where the final count would be 0 although the closing parenthesis comes
        // first.
        if (aperte < 0) throw Errore::SequenzaParentesi;
        if (classe == Classe::Uguale) throw Errore::UgualeInterno;
        if (i > 0) ControllaCoppia(simboli[i - 1].classe, classe);
    }
    if (aperte != 0) throw Errore::ParentesiAperte;
}

double Applica(double a, char operatore, double b) {
    switch (operatore) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/':
            if (b == 0) throw Errore::DivisionePerZero;
            return a / b;
        default:
            // Zero to a negative power is one divided by zero. Other impossible powers, such as a
            // root of a negative number, give NaN and are stopped by ComeTesto.
            if (a == 0 && b < 0) throw Errore::DivisionePerZero;
            return std::pow(a, b);
    }
}

// Numbers and operators by turns, without parentheses. A sign in front is a subtraction from 0.
double ValutaTratto(Simboli tratto) {
    // The sign carries the character "-", so with a 0 in front it serves as the operator.
    if (tratto.front().classe == Classe::Segno) tratto.insert(tratto.begin(), {Classe::Numero});
    // One pass for each level of precedence, from left to right. In 2+3*4 the second pass leaves
    // 2+12 and the third gives 14; 2^3^2 is 64, as powers too are taken from the left.
    for (const std::string_view livello : {"^", "*/", "+-"}) {
        Simboli ridotto{tratto.front()};
        // Operators stand at the odd positions, with a number on either side.
        for (std::size_t i = 1; i + 1 < tratto.size(); i += 2) {
            if (Contiene(livello, tratto[i].carattere)) {
                double& valore = ridotto.back().valore;
                valore = ComeTesto(Applica(valore, tratto[i].carattere, tratto[i + 1].valore));
            } else {
                ridotto.insert(ridotto.end(), {tratto[i], tratto[i + 1]});
            }
        }
        tratto = std::move(ridotto);
    }
    return tratto.front().valore;
}

// The open parentheses wait on a stack of their own, so any depth will do.
double Valuta(const Simboli& simboli) {
    // The first stretch is the expression outside all parentheses.
    std::vector<Simboli> tratti(1);
    for (const Simbolo& simbolo : simboli) {
        // A number typed with too many digits is already infinite when it is read.
        if (!Calcolabile(simbolo.valore)) throw Errore::NonCalcolabile;
        if (simbolo.classe == Classe::Aperta) {
            tratti.emplace_back();
        } else if (simbolo.classe == Classe::Chiusa) {
            // The value of the closed stretch becomes a number in the one around it: 2*(3+4) goes
            // on as 2*7. Convalida has refused "()" and unmatched parentheses, so the stretch is
            // not empty and there is one beneath it.
            const double valore = ValutaTratto(std::move(tratti.back()));
            tratti.pop_back();
            tratti.back().push_back({Classe::Numero, ' ', valore});
        } else {
            tratti.back().push_back(simbolo);
        }
    }
    return ValutaTratto(std::move(tratti.back()));
}

}  // namespace

std::string MessaggioErroreEspressione(CodiceErroreEspressione errore) {
    switch (errore) {
        case Errore::Nessuno: break;
        case Errore::CaratteriErrati: return "E' STATA RILEVATA LA PRESENZA DI CARATTERI ERRATI";
        case Errore::OperatoriContigui: return "E' STATA RILEVATA LA PRESENZA DI DUE OPERATORI CONTIGUI";
        case Errore::ParentesiContigue: return "E' STATA RILEVATA LA PRESENZA DI DUE PARENTESI CONTIGUE";
        case Errore::ParentesiAperte: return "PARENTESI APERTE IN NUMERO DIVERSO DA QUELLE CHIUSE";
        case Errore::MancaOperatore: return "MANCA UN OPERATORE FRA UN DATO NUMERICO ED UNA PARENTESI";
        case Errore::SequenzaParentesi: return "E' STATO RILEVATO UN ERRORE NELLA SEQUENZA DELLE PARENTESI";
        case Errore::OperatoreEParentesi:
            return "E' STATA RILEVATA UNA SEQUENZA OPERATORE-PARENTESI NON VALIDA";
        case Errore::UgualeInterno: return "IL SIMBOLO [=] PUO' ESSERE USATO SOLO COME ULTIMO CARATTERE";
        case Errore::Inizio: return "L'ESPRESSIONE DEVE INIZIARE OBBLIGATORIAMENTE PER NUMERO O PARENTESI";
        case Errore::Fine: return "L' ESPRESSIONE DEVE TERMINARE CON UN NUMERO O UNA PARENTESI CHIUSA";
        case Errore::DivisionePerZero: return "E' STATA RILEVATA UNA DIVISIONE PER ZERO";
        case Errore::Triangolo: return "ERRORE NELL' INDICAZIONE DEI LATI DEL TRIANGOLO";
        case Errore::Segmento: return "ERRORE NELL' INDICAZIONE DEI DATI DI CORDA E SAETTA";
        case Errore::NonCalcolabile: return "RISULTATO NON CALCOLABILE";
    }
    return {};
}

// Changes the caller's text as well: spaces go, a final "=" is added and a leading "+" is dropped.
// Empty text gives a default Valutazione.
Valutazione ValutaEspressione(std::string& espressione) {
    espressione = TogliSpazi(espressione);
    if (espressione.empty()) return {};
    if (!espressione.ends_with('=')) espressione += '=';
    if (espressione.starts_with('+')) espressione.erase(0, 1);
    try {
        Simboli simboli = Scomponi(espressione);
        // Takes off the final "=", which is sure to be there; another one left inside is a fault
        // for Convalida.
        simboli.pop_back();
        Convalida(simboli);
        return {.valore = Valuta(simboli)};
    } catch (const Errore errore) {
        return {.errore = errore};
    }
}

bool Calcolabile(double numero) {
    // NaN fails too, since comparing it gives false. The limit lies a little below the largest
    // double.
    return std::abs(numero) <= 1e308;
}
