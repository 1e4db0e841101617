/*
 * Turns field values into the form stored in the archive, the form shown, and keys for comparison.
 * Numbers pass through ScomponiNumero, which checks them and splits their digits; TestoArrotondato
 * then writes them with the field's decimals, while ChiaveNumerica builds text that sorts by
 * value. Logical, memo and date values have their own conversions.
 */
#include "archives/VALORI.h"

#include <algorithm>

#include "speech/TESTO.h"

namespace {

// Kept as digits: a field may have more of them than a double can hold.
struct Decimale {
    bool negativo = false;
    std::string intero;  // without leading zeros, so empty below 1
    std::string frazione;
};

std::optional<Decimale> ScomponiNumero(std::string_view testo) {
    std::string cifre = TogliSpazi(testo);
    Decimale numero{.negativo = cifre.starts_with('-')};
    if (numero.negativo || cifre.starts_with('+')) cifre.erase(0, 1);
    // Point and comma both separate the decimals. A second separator stays in the fraction and
    // fails the test for digits.
    if (const auto punto = cifre.find_first_of(".,"); punto != std::string::npos) {
        numero.frazione = cifre.substr(punto + 1);
        cifre.erase(punto);
    }
    // A sign or a separator alone is no number, while "5." and ".5" are.
    if (cifre.empty() && numero.frazione.empty()) return std::nullopt;
    if (!std::ranges::all_of(cifre, Cifra) || !std::ranges::all_of(numero.frazione, Cifra))
        return std::nullopt;
    // "-007,50" gives a negative number with "7" and "50"; "000" leaves the integer part empty.
    numero.intero = cifre.erase(0, cifre.find_first_not_of('0'));
    return numero;
}

std::string TestoArrotondato(const Decimale& numero, int decimali) {
    // The leading zero makes room for a carry and stops the loop over the nines. With 2 decimals,
    // 9.996 starts as "0999" and rounds to "1000", then "10.00".
    std::string cifre = "0" + numero.intero + Sinistra(numero.frazione + Ripeti('0', decimali), decimali);
    if (CarattereIn(numero.frazione, decimali + 1) >= '5') {
        auto cifra = cifre.rbegin();
        while (*cifra == '9') *cifra++ = '0';
        ++*cifra;
    }
    // Tested after rounding, so that -0.001 with 2 decimals gives "0.00" without a sign.
    const bool zero = cifre.find_first_not_of('0') == std::string::npos;
    // The spare zero goes only if an integer digit remains: "0750" becomes "7.50", but "050" stays
    // as "0.50".
    if (cifre.front() == '0' && Lunghezza(cifre) > decimali + 1) cifre.erase(0, 1);
    if (decimali > 0) cifre.insert(cifre.size() - decimali, ".");
    return (numero.negativo && !zero ? "-" : "") + cifre;
}

// The count of integer digits comes before the digits; below zero all of it is turned upside down.
std::string ChiaveNumerica(std::string_view valore) {
    if (ValoreVuoto(valore)) return {};
    auto numero = ScomponiNumero(valore);
    // "!" sorts before "N" and "P", so texts that are no number come after blanks and before the
    // negatives.
    if (!numero) return "!" + Rifila(valore);
    // 1.5 and 1.50 must have the same key.
    numero->frazione.erase(numero->frazione.find_last_not_of('0') + 1);
    // 9 gives a count of 1 and 12.5 a count of 2, so 9 comes first although its digit is greater.
    std::string chiave = static_cast<char>(numero->intero.size()) + numero->intero + numero->frazione;
    // A key of the count alone is zero, which is filed as positive even with a minus sign.
    if (!numero->negativo || chiave.size() == 1) return "P" + chiave;
    for (char& byte : chiave) byte = ~byte;
    // The closing byte puts the longer of two negatives first: -1.5 comes before -1, as it should,
    // since the inverted 5 is below \xFF.
    return "N" + chiave + '\xFF';
}

}  // namespace

std::optional<std::string> FormattaPerRegistrazione(const CampoArchivio& campo, std::string_view valore) {
    std::string testo = SenzaSpaziFinali(valore);
    if (campo.tipo == TipoCampo::Logico) {
        // "Si" is stored as Y and "No" as N; a value that is neither becomes blank.
        const std::string parola = LogicoInParole(valore);
        testo = parola == "Si" ? "Y" : Sinistra(parola, 1);
    } else if (campo.tipo == TipoCampo::Memo) {
        testo = AllineaDestra(Rifila(valore), campo.lunghezza);
    } else if (campo.tipo == TipoCampo::Numerico && !testo.empty()) {
        const auto numero = ScomponiNumero(valore);
        if (!numero) return std::nullopt;
        testo = AllineaDestra(TestoArrotondato(*numero, campo.decimali), campo.lunghezza);
    }
    // Measured after rounding, which can add a digit: 99.96 with one decimal becomes 100.0, five
    // characters.
    if (Lunghezza(testo) > campo.lunghezza) return std::nullopt;
    return AllineaSinistra(testo, campo.lunghezza);
}

std::string FormattaPerVisione(const CampoArchivio& campo, std::string_view valore) {
    switch (campo.tipo) {
        // Both forms are 8 characters wide, so the column keeps its width.
        case TipoCampo::Memo: return BloccoMemo(valore) != 0 ? "\x11 MEMO \x10" : Spazi(8);
        case TipoCampo::Data:
            if (ValoreVuoto(valore)) return Spazi(10);
            // Stored as year, month and day, shown as day, month and year.
            return Porzione(valore, 7, 2) + "/" + Porzione(valore, 5, 2) + "/" + Sinistra(valore, 4);
        case TipoCampo::Logico: return AllineaSinistra(LogicoInParole(valore), 2);
        default: return std::string(valore);
    }
}

std::string LogicoInParole(std::string_view valore) {
    const std::string lettera = Maiuscole(Rifila(valore));
    if (lettera == "S" || lettera == "Y" || lettera == "T") return "Si";
    return lettera == "N" || lettera == "F" ? "No" : "";
}

int BloccoMemo(std::string_view valore) {
    return std::max(ValoreIntero(valore), 0);
}

bool ValoreVuoto(std::string_view valore) {
    return TogliSpaziFinali(valore).empty();
}

bool TestoNumerico(std::string_view testo) {
    return ScomponiNumero(testo).has_value();
}

std::string ChiaveDiConfronto(const CampoArchivio& campo, std::string_view valore) {
    return campo.tipo == TipoCampo::Numerico ? ChiaveNumerica(valore) : Minuscole(TogliSpaziFinali(valore));
}

bool CampoTelefonico(const CampoArchivio& campo) {
    return (campo.tipo == TipoCampo::Carattere || campo.tipo == TipoCampo::Numerico) &&
           Maiuscole(campo.nome).starts_with("TELEFON");
}

// The result is a view into the text given, and lasts no longer than that text.
std::string_view TogliSpaziFinali(std::string_view testo) {
    while (!testo.empty() && testo.back() <= ' ') testo.remove_suffix(1);
    return testo;
}
