/*
 * Searches, delimits and converts plain strings, with positions that count from 1 and no state
 * kept between calls. CercaTesto tries one start position after another with IniziaCon, which
 * hands over to IniziaDopoSpazio at a blank of the pattern and is called back for the rest. The
 * changes of case go character by character through Trasponi, a lookup in paired strings, so the
 * text must use one byte per character. LimitiFrase and ScomponiData work on their own.
 */
#include "speech/FRASI.h"

#include <algorithm>

#include "speech/TESTO.h"

namespace {

// Letters that have both cases in the code page, besides A-Z.
constexpr std::string_view MinuscoleEstere = "äöüåñæç", MaiuscoleEstere = "ÄÖÜÅÑÆÇ";

// The character that stands in `a` where this one stands in `da`, or else itself.
char Trasponi(char carattere, std::string_view da, std::string_view a) {
    const auto posto = da.find(carattere);
    return posto == da.npos ? carattere : a[posto];
}

// The text character is simplified, never the pattern's. Without options "citta" finds "Città",
// while a capital or accented letter in the pattern matches just itself.
bool Corrisponde(char delTesto, char cercato, int opzioni) {
    if (delTesto == cercato) return true;
    if (!(opzioni & OpzioneRicerca::ConAccenti)) delTesto = Trasponi(delTesto, "éèÉàáìíòóùú", "eeEaaiioouu");
    if (!(opzioni & OpzioneRicerca::ConMaiuscole)) delTesto = Minuscola(delTesto);
    return delTesto == cercato;
}

bool IniziaCon(std::string_view testo, std::string_view cercato, int opzioni);

// What a blank of the pattern stands for, followed by the rest of the pattern.
bool IniziaDopoSpazio(std::string_view testo, std::string_view resto, int opzioni) {
    const bool jolly = opzioni & OpzioneRicerca::SpazioJolly;
    const auto attraversabile = [&](char carattere) {
        if (jolly) return !((opzioni & OpzioneRicerca::StessaRiga) && Contiene(FineRiga, carattere));
        return carattere <= ' ' || ((opzioni & OpzioneRicerca::SimboliSeparano) && !LetteraOCifra(carattere));
    };
    if (jolly && IniziaCon(testo, resto, opzioni)) return true;
    while (!testo.empty() && attraversabile(testo.front())) {
        testo.remove_prefix(1);
        // The rest is tried after every character crossed, so a first wrong candidate does not end
        // the search.
        if (IniziaCon(testo, resto, opzioni)) return true;
    }
    return false;
}

bool IniziaCon(std::string_view testo, std::string_view cercato, int opzioni) {
    for (std::size_t i = 0; i < cercato.size(); ++i) {
        // Comes before the end-of-text test, because a wildcard blank may match nothing there.
        // With Letterale, blanks are compared like other characters.
        if (cercato[i] <= ' ' && !(opzioni & OpzioneRicerca::Letterale))
            return IniziaDopoSpazio(testo.substr(i), cercato.substr(i + 1), opzioni);
        if (i == testo.size() || !Corrisponde(testo[i], cercato[i], opzioni)) return false;
    }
    return true;
}

std::string InMaiuscole(std::string_view testo) {
    std::string risultato;
    for (int i = 1; i <= Lunghezza(testo); ++i) {
        const char carattere = CarattereIn(testo, i);
        const char vocale = Trasponi(carattere, "àáèéìíòóùú", "AAEEIIOOUU");
        risultato +=
            Maiuscola(Trasponi(Trasponi(vocale, "âêëîïôûÿ", "AEEIIOUY"), MinuscoleEstere, MaiuscoleEstere));
        // A final accent becomes an apostrophe, one inside a word is lost: "è qui" gives "E' QUI",
        // "àncora" gives "ANCORA".
        if (vocale != carattere && !LetteraOCifra(CarattereIn(testo, i + 1))) risultato += '\'';
    }
    return risultato;
}

// `iniziale` settles only the first letter of the text: after a full stop, question or exclamation
// mark a capital follows in either case.
std::string InMinuscole(std::string_view testo, bool iniziale) {
    std::string risultato;
    for (int i = 1; i <= Lunghezza(testo); ++i) {
        char carattere = Minuscola(Trasponi(CarattereIn(testo, i), MaiuscoleEstere, MinuscoleEstere));
        if (iniziale) carattere = Maiuscola(Trasponi(carattere, MinuscoleEstere, MaiuscoleEstere));
        const bool primaDiApostrofo =
            CarattereIn(testo, i + 1) == '\'' && !LetteraOCifra(CarattereIn(testo, i + 2));
        // A capital keeps its apostrophe: the code page has no accented ones.
        if (primaDiApostrofo && Contiene("aeiou", carattere)) {
            // "PERCHE' NO" becomes "perché no", with the acute accent after "ch", while "CAFFE'
            // NO" becomes "caffè no". The extra step of `i` swallows the apostrophe.
            const bool dopoCh = Minuscole(Destra(risultato, 2)) == "ch";
            carattere = Trasponi(carattere, "aeiou", dopoCh ? "àéìòù" : "àèìòù");
            ++i;
        }
        risultato += carattere;
        // The pending capital survives blanks, opening brackets and quotes, so it reaches the
        // first letter after them.
        iniziale =
            Contiene(".!?", carattere) || (iniziale && (carattere <= ' ' || Contiene("(\"", carattere)));
    }
    return risultato;
}

std::string ConPunti(std::string_view testo) {
    std::string risultato;
    for (int i = 1; i <= Lunghezza(testo); ++i) {
        risultato += CarattereIn(testo, i);
        // A full stop already there is not doubled: "AB.C," gives "A.B.C.,".
        if (LetteraOCifra(risultato.back()) && CarattereIn(testo, i + 1) != '.') risultato += '.';
    }
    return risultato;
}

}  // namespace

// The starting position itself is left out, so passing the last match finds the next one.
// Forwards, a match must end within `limite`, and a limit of 0 finds nothing. Backwards, `limite`
// is the lowest start, and a match may run past `posizione`.
int CercaTesto(const RicercaTesto& ricerca) {
    if (ricerca.cercato.empty()) return 0;
    const std::string_view testo =
        ricerca.avanti ? ricerca.testo.substr(0, std::max(ricerca.limite, 0)) : ricerca.testo;
    const auto trovatoIn = [&](int dove) {
        return IniziaCon(testo.substr(dove - 1), ricerca.cercato, ricerca.opzioni);
    };
    if (ricerca.avanti) {
        for (int dove = std::max(ricerca.posizione + 1, 1); dove <= Lunghezza(testo); ++dove)
            if (trovatoIn(dove)) return dove;
    } else {
        for (int dove = std::min(ricerca.posizione - 1, Lunghezza(testo));
             dove >= std::max(ricerca.limite, 1); --dove)
            if (trovatoIn(dove)) return dove;
    }
    return 0;
}

// A position on a closing mark or a line break first steps back to the text before it, so it
// belongs to the sentence that ends there. Line breaks do not end a sentence by themselves.
Limiti LimitiFrase(std::string_view testo, Limiti entro, int posizione, bool ancheVirgole) {
    const auto segno = [&](int dove) {
        return Contiene(ancheVirgole ? ".!?,;()" : ".!?", CarattereIn(testo, dove));
    };
    const auto stacco = [&](int dove) { return Contiene("\r\n\xFF", CarattereIn(testo, dove)); };
    while (posizione > entro.inizio && (segno(posizione) || stacco(posizione))) --posizione;

    // Grows both ways from one character, then takes in a run of marks. In "Sì. No?! Ma" position
    // 6 gives 4 to 8: the blank after the first stop and both closing marks belong to the
    // sentence.
    Limiti frase{std::max(posizione, entro.inizio), std::min(posizione, entro.fine)};
    while (frase.inizio > entro.inizio && !segno(frase.inizio - 1)) --frase.inizio;
    while (frase.fine < entro.fine && !segno(frase.fine)) ++frase.fine;
    while (frase.fine < entro.fine && segno(frase.fine + 1)) ++frase.fine;
    return frase;
}

std::string ConvertiMaiuscole(Conversione modo, std::string_view testo) {
    switch (modo) {
        case Conversione::Maiuscole: return InMaiuscole(testo);
        case Conversione::MinuscoleConIniziale: return InMinuscole(testo, true);
        case Conversione::Minuscole: return InMinuscole(testo, false);
        case Conversione::ConPunti: return ConPunti(testo);
        // Removes every full stop, not just those that ConPunti would add.
        default: return Sostituisci(testo, ".", "");
    }
}

std::optional<Data> ScomponiData(std::string_view testo) {
    bool leggibile = true;
    const auto coppia = [&](int dove) {
        const int decine = CarattereIn(testo, dove) - '0', unita = CarattereIn(testo, dove + 1) - '0';
        // Blanks, slashes, hyphens and full stops all sort below '0', so one of them in place of a
        // digit makes the date unreadable.
        if (decine < 0 || unita < 0) leggibile = false;
        return decine * 10 + unita;
    };
    Data data;
    // The length chooses the layout. With 10 characters the separators are not looked at:
    // "25-12-1994" reads like "25/12/1994".
    if (testo.size() == 10) {
        data = {coppia(1), coppia(4), coppia(7) * 100 + coppia(9)};
    } else if (testo.size() == 8 && testo[2] == '/') {
        // With 8 characters only a slash in third place means dd/mm/yy. "25-12-94" is taken as
        // yyyymmdd and fails on a hyphen.
        data = {coppia(1), coppia(4), 1900 + coppia(7)};
    } else if (testo.size() == 8) {
        data = {coppia(7), coppia(5), coppia(1) * 100 + coppia(3)};
    } else if (testo.size() == 6) {
        data = {coppia(5), coppia(3), 1900 + coppia(1)};
    } else {
        leggibile = false;
    }
    return leggibile ? std::optional(data) : std::nullopt;
}
