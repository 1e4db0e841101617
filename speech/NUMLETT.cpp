/*
 * Turns numbers, ordinals and dates into Italian words and finds speakable names for characters.
 * Numbers are cut into groups of three digits, which FinoAMille words and InteroInLettere joins;
 * NumeroInLettere adds sign and decimals, and OrdinaleInLettere builds on its result. Character
 * names come from fixed-length records in table files, which LeggiRecord loads once and keeps in
 * memory until ChiudiTuttiFile. ModoCalcolo and the letter echo options decide which name a
 * character gets.
 */
#include "speech/NUMLETT.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/FORMATO.h"
#include "platform/clock.h"
#include "speech/FILEDOS.h"
#include "speech/FRASI.h"
#include "speech/LETTURA.h"
#include "speech/TESTO.h"

namespace {

// Indexed by the number itself. Zero is an empty word, so that 100 or 20 ends without a further
// word; InteroInLettere says "zero" on its own.
constexpr const char* FinoADiciannove[] = {"",         "uno",    "due",         "tre",      "quattro",
                                           "cinque",   "sei",    "sette",       "otto",     "nove",
                                           "dieci",    "undici", "dodici",      "tredici",  "quattordici",
                                           "quindici", "sedici", "diciassette", "diciotto", "diciannove"};
constexpr const char* Decine[] = {"",          "",         "venti",    "trenta",  "quaranta",
                                  "cinquanta", "sessanta", "settanta", "ottanta", "novanta"};
// Stems without the final vowel, which depends on the gender. The stem for n is at n - 1.
constexpr const char* RadiciOrdinali[] = {"prìm", "secònd", "tèrz",  "quàrt", "quìnt",
                                          "sèst", "sèttim", "ottàv", "nòn",   "décim"};
struct Gruppo {
    std::int64_t valore;
    const char *singolare, *plurale;
};
// Must stay in descending order, since the words are joined in table order. The singular is the
// whole word for one unit, so 1000 gives "mille" and not "unomila".
constexpr Gruppo Gruppi[] = {{1'000'000'000, "unmiliardo", "miliardi"},
                             {1'000'000, "unmilione", "milioni"},
                             {1000, "mille", "mila"},
                             {1, "uno", ""}};
// Twelve integer digits are the four groups of three in Gruppi. A double keeps 15 significant
// decimal digits, which integer part and decimals have to share.
constexpr int MassimoCifreIntere = 12, MassimoDecimali = 10, CifreSicure = 15;

constexpr int LunghezzaNome = 40, LunghezzaParolaAlfabeto = 10;

// The content of the tables read so far, by file name.
std::map<std::string, std::string> Tabelle;
bool ModoCalcolo = false;

bool IniziaPerVocale(std::string_view parola) {
    return parola.starts_with('o') || parola.starts_with('u');
}

std::string FinoAMille(int numero) {
    const int centinaia = numero / 100, resto = numero % 100;
    std::string parole = centinaia > 1 ? FinoADiciannove[centinaia] : "";
    if (centinaia > 0) parole += "cento";
    if (resto < 20) return parole + FinoADiciannove[resto];
    // The last vowel is dropped before "uno", "otto" or "ottanta": 180 gives "centottanta" and 121
    // "centoventuno". Remainders below 20 have returned already, so 108 stays "centootto".
    for (const char* parola : {Decine[resto / 10], FinoADiciannove[resto % 10]}) {
        if (!parole.empty() && IniziaPerVocale(parola)) parole.pop_back();
        parole += parola;
    }
    return parole;
}

std::string InteroInLettere(std::int64_t numero) {
    if (numero == 0) return "zero";
    std::string parole;
    for (const auto& [valore, singolare, plurale] : Gruppi) {
        // For 12345 the thousands group gives 12345 / 1000 % 1000 = 12, hence "dodicimila", and
        // the last group gives 345.
        const int quanti = numero / valore % 1000;
        if (quanti > 0) parole += quanti == 1 ? singolare : FinoAMille(quanti) + plurale;
    }
    return parole;
}

// Only the decimals that a double really holds beside that integer part.
std::string InDecimale(double numero) {
    // An integer part of 12 digits leaves 3 decimals, one of 5 or fewer leaves 10. There is thus a
    // decimal point for NumeroInLettere to split at.
    const int decimali = std::min(MassimoDecimali, CifreSicure - Lunghezza(Cifre(numero)));
    char area[32];
    return {area, std::to_chars(area, area + sizeof area, numero, std::chars_format::fixed, decimali).ptr};
}

// Record n, from 1, of a table in the suite folder; empty beyond the end of a damaged one.
std::string LeggiRecord(const std::string& nome, int lunghezza, int n) {
    auto tabella = Tabelle.find(nome);
    if (tabella == Tabelle.end()) {
        auto contenuto = LeggiInteroFile(CartellaProgrammi + nome);
        if (!contenuto) ErroreInatteso("Impossibile leggere " + CartellaProgrammi + nome);
        tabella = Tabelle.emplace(nome, std::move(*contenuto)).first;
    }
    // A mark inside a name could expand to that name again, without end.
    const int inizio = (n - 1) * (lunghezza + Lunghezza(FineRiga)) + 1;
    return Rifila(Sostituisci(Porzione(tabella->second, inizio, lunghezza), "≡", ""));
}

}  // namespace

std::string NumeroInLettere(double numero) {
    const char* fuoriCampo = "Numero fuori campo";
    // Written as a negation so that NaN, for which the comparison is false, is refused too.
    if (!(std::abs(numero) < 1e12)) return fuoriCampo;
    const std::vector<std::string> parti = Dividi(InDecimale(std::abs(numero)), ".");
    // Rounding to the decimals kept can add a digit: 999999999999.9999 becomes 1000000000000,
    // which is beyond the groups.
    if (Lunghezza(parti[0]) > MassimoCifreIntere) return fuoriCampo;

    std::string parole = InteroInLettere(std::stoll(parti[0]));
    // When the decimals are all zeros find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // nothing is left.
    const std::string decimali = parti[1].substr(0, parti[1].find_last_not_of('0') + 1);
    if (!decimali.empty()) {
        parole += " virgola ";
        // Words the leading zeros that stoll would drop: 3.05 gives "tre virgola zerocinque". The
        // loop ends because the last decimal kept is not a zero.
        for (std::size_t i = 0; decimali[i] == '0'; ++i) parole += "zero";
        parole += InteroInLettere(std::stoll(decimali));
    }
    // A negative number so small that it rounds to zero gets no "meno".
    return numero < 0 && parole != "zero" ? "meno " + parole : parole;
}

std::string OrdinaleInLettere(int numero, FormaOrdinale forma) {
    std::string radice;
    if (numero >= 1 && numero <= std::ssize(RadiciOrdinali)) {
        radice = RadiciOrdinali[numero - 1];
    } else {
        radice = NumeroInLettere(numero);
        // The final vowel gives way to the ending: "undici" becomes "undicésimo", while "ventitre"
        // and "ventisei" keep theirs. For 2000 the next line doubles the l of "duemil", giving
        // "duemillésimo".
        if (!radice.ends_with("re") && !radice.ends_with("sei")) radice.pop_back();
        if (radice.ends_with("il")) radice += 'l';
        radice += "ésim";
    }
    using enum FormaOrdinale;
    const bool femminile = forma == Femminile || forma == FemminileConArticolo;
    if (forma == MaschileConArticolo || forma == FemminileConArticolo)
        radice.insert(0, IniziaPerVocale(radice) ? "l'" : femminile ? "la " : "il ");
    return radice + (femminile ? 'a' : 'o');
}

std::string DataInParole(std::string_view data, FormaAnno anno) {
    auto parti = ScomponiData(data);
    // An unreadable date or a day of zero gives an empty string.
    if (!parti || parti->giorno == 0) return {};
    // In a year 20xx, 2031 is shortened to 31 while 1998 stays whole.
    if (anno == FormaAnno::SenzaSecoloCorrente && parti->anno / 100 == machine::clock::now().year / 100)
        parti->anno %= 100;
    return (parti->giorno == 1 ? "primo" : Cifre(parti->giorno)) + " " + NomeMese(parti->mese) +
           TestoNumero(parti->anno);
}

std::string NomeCarattere(char carattere) {
    if (ModoCalcolo) {
        if (carattere == '*') return "Moltiplicàto";
        if (carattere == '-') return "Méno";
        if (carattere == '/') return "Divìso";
    }
    if (Cifra(carattere) || Lettera(carattere)) return {carattere};
    // Records count from 1, so character 0 has none and, like a blank record, is named by its
    // code.
    const std::string nome = carattere == 0 ? "" : LeggiRecord("CARAT.DAT", LunghezzaNome, carattere);
    return nome.empty() ? "Còdice ASCII" + TestoNumero(carattere) : nome;
}

std::string NomeLettera(char carattere, bool semplice) {
    const bool esplicita = !semplice && (OpzioniEcoLettere & EcoLettere::Esplicite);
    return esplicita ? ParolaAlfabeto(carattere) : NomeCarattere(carattere);
}

std::string ParolaAlfabeto(char carattere) {
    if (!Lettera(carattere)) return NomeCarattere(carattere);
    const char* alfabeto = OpzioniEcoLettere & EcoLettere::Internazionale ? "ALFAINT.DAT" : "ALFAIT.DAT";
    // Both 'c' and 'C' lead to record 3.
    std::string parola = LeggiRecord(alfabeto, LunghezzaParolaAlfabeto, Maiuscola(carattere) - 'A' + 1);
    if (parola.empty()) {
        parola = carattere;
    } else if (!(OpzioniEcoLettere & EcoLettere::SoloParola)) {
        // The parentheses matter: a char added directly to a literal would move a pointer instead
        // of joining text.
        parola = carattere + (", " + parola);
    }
    return AnnunciaMaiuscole && Minuscola(carattere) != carattere ? parola + " maiùscola" : parola;
}

void ParlaCarattere(char carattere, bool semplice) {
    if (carattere == Marca) return;
    const std::string nome = NomeLettera(carattere, semplice);
    if (!Lettera(carattere) && nome.size() > 1) return Annuncia(nome);
    if (AnnunciaMaiuscole) SegnalaMaiuscola(carattere);
    ParlaTesto(nome + ",");
}

void CompitaTesto(std::string_view testo) {
    LeggiTestoPerUnita(
        {{.testo = testo, .ultimo = Lunghezza(testo), .unita = Unita::Parola}, ModoLettura::Compitata});
}

// Stays in force until the next call, and through NomeCarattere also changes what NomeLettera,
// ParolaAlfabeto and ParlaCarattere give for an operator.
void ImpostaModoCalcolo(bool attivo) {
    ModoCalcolo = attivo;
}

std::string DueCifre(int numero) {
    return AllineaDestra(Cifre(numero), 2, '0');
}

std::string TreCifre(int numero) {
    return AllineaDestra(Cifre(numero), 3, '0');
}

// A table changed on disk is seen only after this call.
void ChiudiTuttiFile() {
    Tabelle.clear();
}
