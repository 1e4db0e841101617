/*
 * Keeps the values last entered in a field, or sent to the clipboard, as line files, and changes
 * the case of words. An addition reads the whole file, appends the trimmed value and writes
 * everything back. The clipboard goes through the same path and adds only an announcement of
 * failure. A change of case without a given conversion asks through a menu, and the kind used is
 * remembered for the next time that menu opens.
 */
#include "dialogs/APPUNTI.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/RISPOSTE.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int RigheStorico = 20;

// The kind of transformation last used; 0 leaves it to the menu's own memory.
int ultimaConversione = 0;

// The noun's last letter decides the gender: "riga" gives "la " and a title ending in "della
// riga", while "campo" gives "il " and "del campo".
std::optional<Conversione> ChiediConversione(const std::string& testo, const std::string& sostantivo) {
    const DialogoAccessorio accessorio;
    const bool parola = sostantivo == "parola", femminile = sostantivo.ends_with('a');
    const std::string articolo = femminile ? "la " : "il ", dopoDel = femminile ? "la " : " ";
    ParlaTesto("Trasformare" + (parola ? ": " + testo + "," : " " + articolo + sostantivo) + " in:");
    MemorizzaTabellaTesti({articolo, dopoDel, sostantivo, Destra(sostantivo, 1)});
    MenuFile menu{.nome = "TRASFTIP",
                  .titolo = "trasformaziòne del" + (parola ? "la parola: " + testo : dopoDel + sostantivo),
                  .scelta = ultimaConversione};
    if (MenuDaFile(menu) == Tasto::Esc || menu.scelta == 0) return std::nullopt;
    return static_cast<Conversione>(menu.scelta);
}

}  // namespace

std::string FileStorico(std::string_view nome) {
    return CartellaProgrammi + "DATI\\" + std::string(nome) + ".DAT";
}

// An empty value, or one equal to the newest line, counts as success and leaves the file alone; an
// older duplicate is added again.
bool AggiungiAStorico(std::string_view file, std::string_view testo) {
    const std::string nuova = Rifila(testo);
    auto [scelta, righe] = LeggiFileRighe(file);
    if (nuova.empty() || (!righe.empty() && righe.back() == nuova)) return true;
    righe.push_back(nuova);
    if (std::ssize(righe) > RigheStorico) righe.erase(righe.begin(), righe.end() - RigheStorico);
    // The menu choice read with the lines goes back into the header, or rewriting would lose it.
    return ScriviInteroFile(file, IntestazioneFileRighe(scelta) + TestoDelleRighe(righe));
}

bool CopiaNegliAppunti(std::string_view testo) {
    const std::string file = FileStorico(NomeAppunti);
    const bool copiato = AggiungiAStorico(file, testo);
    if (!copiato) AnnunciaFileNonScritto(file);
    return copiato;
}

std::string MaiuscoleIniziali(std::string_view testo) {
    // Dots mean initials or an acronym, whose capitals are the user's own.
    const std::string parole = NormalizzaSpazi(Contiene(testo, '.') ? std::string(testo) : Minuscole(testo));
    std::string nome;
    for (const std::string& parola : Dividi(parole, " ")) {
        if (!nome.empty()) nome += ' ';
        nome += parola.size() == 1 ? ConvertiMaiuscole(Conversione::Maiuscole, parola)
                                   : InizialeMaiuscola(parola);
    }
    return nome;
}

std::optional<std::string> TrasformaParola(std::string_view testo, std::string_view sostantivo,
                                           std::optional<Conversione> conversione) {
    if (testo.empty()) return std::nullopt;
    if (!conversione) conversione = ChiediConversione(std::string(testo), std::string(sostantivo));
    if (!conversione) return std::nullopt;
    // Remembered also when the caller chose the conversion, so the next menu starts from it.
    ultimaConversione = static_cast<int>(*conversione);
    return ConvertiMaiuscole(*conversione, testo);
}
