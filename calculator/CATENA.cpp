/*
 * Carries out one step of a chain of calculations and keeps an expression in step with the running
 * result. EseguiOperazione saves the state, computes, and only on success extends the expression
 * with an operator and the second number, adding parentheses where precedence would change the
 * value. AnnullaOperazione takes the saved states back one by one. The caller stores the returned
 * result and counts the numbers in conta.
 */
#include "calculator/CATENA.h"

#include <cmath>

#include "calculator/NUMERI.h"
#include "calculator/SUBCALC.h"
#include "dialogs/AVVISI.h"
#include "dialogs/VOCEMENU.h"
#include "speech/TESTO.h"

namespace {

// Indexed by Operazione minus 1, so the rows must keep the order of the enum. The second number
// goes between the last two texts: 27 and root 3 become "27^(1/3)", 200 and percent 15 become
// "200*15/100".
constexpr struct {
    const char* nome;
    const char* tastoProprio;
    const char* primaDiB;  // in the equivalent expression
    const char* dopoB;
} Operazioni[] = {
    {"più", "+", "+", ""},       {"meno", "-", "-", ""},         {"per", "*", "*", ""},
    {"diviso", "\\", "/", ""},   {"percento", "%", "*", "/100"}, {"potenza", "^", "^", ""},
    {"radice", "", "^(1/", ")"}, {"cambio segno", "", "", ""},
};
constexpr std::string_view Operatori = "+-*/^";

const auto& Descrizione(Operazione operazione) {
    return Operazioni[static_cast<int>(operazione) - 1];
}

double Calcola(double a, Operazione operazione, double b) {
    switch (operazione) {
        case Operazione::Piu: return a + b;
        case Operazione::Meno: return a - b;
        case Operazione::Per: return a * b;
        case Operazione::Diviso: return a / b;
        case Operazione::Percento: return a * b / 100;
        case Operazione::Potenza: return std::pow(a, b);
        // A negative first number with a fractional exponent, such as -8 and 1/3, gives NaN, which
        // EseguiOperazione announces as not computable.
        case Operazione::Radice: return std::pow(a, 1 / b);
        case Operazione::CambioSegno: break;
    }
    return -a;
}

std::string TraParentesi(const std::string& testo) {
    return "(" + testo + ")";
}

// Whether the operation would otherwise take only the end of the expression for its first number.
bool ServonoParentesi(std::string_view espressione, Operazione operazione) {
    if (operazione == Operazione::Piu || operazione == Operazione::Meno) return false;
    // The last operator decides: "2+3" needs parentheses before "*4", "2*3" only before a power or
    // root.
    const char ultimo = CarattereIn(espressione, static_cast<int>(espressione.find_last_of(Operatori) + 1));
    const bool potenza = operazione == Operazione::Potenza || operazione == Operazione::Radice;
    return Contiene(potenza ? "+-*/" : "+-", ultimo) || (potenza && espressione.starts_with("-("));
}

void EstendiEspressione(Catena& catena) {
    std::string& espressione = catena.espressione;
    // Up to the second number the expression is a single number, whose minus is a sign and no
    // operator.
    if (catena.conta > 2 && ServonoParentesi(espressione, catena.operazione))
        espressione = TraParentesi(espressione);
    if (catena.operazione == Operazione::CambioSegno) {
        const bool racchiusa = espressione.starts_with('(') && espressione.ends_with(')');
        const bool composta = espressione.find_first_of(Operatori) != std::string::npos;
        // "5" becomes "-5", but "2*3" becomes "-(2*3)".
        espressione = "-" + (composta && !racchiusa ? TraParentesi(espressione) : espressione);
        return;
    }
    const auto& descrizione = Descrizione(catena.operazione);
    const std::string b = NumeroSenzaSpazi(catena.b);
    // The evaluator refuses two operators in a row, so 2 times -3 is written "2*(-3)".
    espressione += descrizione.primaDiB + (catena.b < 0 ? TraParentesi(b) : b) + descrizione.dopoB;
}

}  // namespace

std::string NomeOperazione(Operazione operazione) {
    return Descrizione(operazione).nome;
}

std::vector<std::string> VociOperazioni() {
    std::vector<std::string> voci;
    for (const auto& operazione : Operazioni) {
        voci.push_back(operazione.nome +
                       (*operazione.tastoProprio ? Parte::Tasto + operazione.tastoProprio : ""));
    }
    return voci;
}

std::optional<Operazione> OperazioneDelTasto(std::string_view tasto) {
    // The characters stand in the order of Operazione, so the position is the value: "%" is fifth,
    // Percento. The length test keeps out strings such as "+-".
    const int posizione = tasto.size() == 1 ? Posizione("+-*/%^", tasto) : 0;
    if (posizione == 0) return std::nullopt;
    return static_cast<Operazione>(posizione);
}

double EseguiOperazione(Catena& catena) {
    if (catena.conta <= 2) {
        catena.espressione = NumeroSenzaSpazi(catena.a);
        catena.precedenti.clear();
    }
    // Saved before the checks, so that a failed operation can be undone too. Only the StatoCatena
    // part is copied, without the history.
    catena.precedenti.push_back(catena);

    if (catena.b == 0 &&
        (catena.operazione == Operazione::Diviso || catena.operazione == Operazione::Radice)) {
        Annuncia("Errore. Non si può dividere un nùmero per: zero.", Annuncio::Errore);
        return catena.a;
    }
    const double risultato = Calcola(catena.a, catena.operazione, catena.b);
    if (!Calcolabile(risultato)) {
        Annuncia("Errore. Risultàto non calcolàbile.", Annuncio::Errore);
        return catena.a;
    }
    EstendiEspressione(catena);
    return risultato;
}

void AnnullaOperazione(Catena& catena) {
    if (catena.precedenti.empty()) return;
    static_cast<StatoCatena&>(catena) = catena.precedenti.back();
    catena.precedenti.pop_back();
    // The saved count included the second number, which is now to be asked again.
    --catena.conta;
    catena.b = 0;
}
