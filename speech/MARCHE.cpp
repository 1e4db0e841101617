// Turning the marked pieces of a text into plain words.

#include <algorithm>

#include "dialogs/FORMATO.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBFILE.h"
#include "speech/NUMLETT.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// Keys are in lower case, as EspandiParola lowers the word first. These win over
// CorreggiPronuncia.
constexpr struct {
    std::string_view parola, pronuncia;
} Pronunce[] = {{"byte", "bàit"}, {"computer", "compiùter"}, {"file", "fàil"}};

struct Espansione {
    std::string parole;
    std::size_t consumati = 0;  // of the characters after the mark
};

// Without a further mark this is the whole text.
std::string_view FinoAllaMarca(std::string_view testo) {
    return testo.substr(0, testo.find(Marca));
}

Espansione EspandiNumero(std::string_view seguito) {
    std::string_view numero = FinoAllaMarca(seguito);
    const bool chiuso = numero.size() < seguito.size();
    if (!chiuso) {
        // Starts at the second character, so a leading minus is kept. From "1.250,5, poi" it takes
        // "1.250,5".
        numero = numero.substr(0, numero.find_first_not_of("0123456789.,", 1));
        // What ends the sentence is no part of the number.
        numero = numero.substr(0, numero.find_last_not_of(".,") + 1);
    }
    // Thousands points go before the decimal comma becomes a point, or both would be lost:
    // "1.250,5" gives "1250.5". A closing mark is consumed too.
    return {NumeroInParole(Sostituisci(Sostituisci(numero, ".", ""), ",", ".")), numero.size() + chiuso};
}

Espansione EspandiParola(std::string_view seguito) {
    // Only the leading letters and digits are looked up. "file.txt" becomes "fàil", with 4
    // characters consumed, and ".txt" stays in the text.
    const std::string parola = Minuscole({seguito.begin(), std::ranges::find_if_not(seguito, LetteraOCifra)});
    for (const auto& nota : Pronunce)
        if (nota.parola == parola) return {std::string(nota.pronuncia), parola.size()};
    if (std::string pronuncia = CorreggiPronuncia(parola); !pronuncia.empty())
        return {pronuncia, parola.size()};
    const std::string_view ignota = FinoAllaMarca(seguito);
    // An unknown word is spelled out up to the next mark, which the extra 1 consumes.
    return {CompitaSimboli(Minuscole(ignota)), ignota.size() + 1};
}

Espansione Espandi(std::string_view seguito) {
    if (seguito.empty()) return {};
    if (seguito.starts_with("≡≡")) {
        const std::string_view cifre = FinoAllaMarca(seguito.substr(2));
        // Consumes the two signs and the closing mark besides the digits, so 6 digits take 9
        // characters.
        return {RaggruppaCifre(cifre), cifre.size() + 3};
    }
    if (seguito.starts_with(Marca)) {
        const std::string_view nome = FinoAllaMarca(seguito.substr(1));
        return {NomeFileParlato(nome), nome.size() + 2};
    }
    if (Cifra(seguito[0])) {
        // The length is tested before the separators are read. Dates and times have a fixed width
        // and need no closing mark: "25/12/1994" takes 10 characters, "18:30" takes 5.
        if (seguito.size() >= 10 && seguito[2] == '/' && seguito[5] == '/')
            return {DataInParole(seguito.substr(0, 10)), 10};
        if (seguito.size() >= 5 && seguito[2] == ':') return {OraInParole(seguito.substr(0, 5)), 5};
    }
    return Cifra(seguito[0]) || seguito[0] == '-' ? EspandiNumero(seguito) : EspandiParola(seguito);
}

}  // namespace

std::string PreparaTesto(std::string_view marcato) {
    std::string testo(marcato);
    // The search goes on inside each replacement, which may have marks of its own.
    for (auto marca = testo.find(Marca); marca != testo.npos; marca = testo.find(Marca, marca + 2)) {
        const Espansione espansione = Espandi(std::string_view(testo).substr(marca + 1));
        // The added 1 is the opening mark. A count that includes a closing mark absent at the end
        // of the text is cut by `replace` to what is left.
        testo.replace(marca, 1 + espansione.consumati, espansione.parole);
    }
    return testo;
}

std::string CompitaSimboli(std::string_view testo) {
    const std::string pausa = ", ";
    std::string parole;
    while (!testo.empty()) {
        const char carattere = testo.front();
        // When the run reaches the end nothing different is found, and the size of the text bounds
        // the count.
        const std::size_t volte = std::min(testo.find_first_not_of(carattere), testo.size());
        if (LetteraOCifra(carattere)) {
            parole.append(volte, carattere);
        } else {
            parole += pausa + NomeCarattere(carattere) + pausa;
            // Two equal symbols are named once without a count; from three on the number is said.
            if (volte >= 3) parole += "per" + TestoNumero(volte) + " volte, ";
        }
        testo.remove_prefix(volte);
    }
    // Pauses are wanted between words only, so a text of one symbol gives just its name.
    if (parole.starts_with(pausa)) parole.erase(0, pausa.size());
    if (parole.ends_with(pausa)) parole.erase(parole.size() - pausa.size());
    return parole;
}
