/*
 * Keeps the place, order and selection of the two sides, and carries them through a temporary file
 * while another program runs. SalvaStato and RileggiLato must agree on the order of the lines,
 * since these are found by position. ImpostaLato reads a folder and gives the side a blank
 * selection of the right length; reloading and SelezionaFileDato build on it, then mark the files
 * they look for.
 */
#include "filemanager/VARZELDO.h"

#include <set>

#include "dialogs/FILESEQ.h"
#include "dialogs/SUBFILE.h"
#include "filemanager/NOMIFILE.h"
#include "speech/TESTO.h"

namespace {

// The current side, four lines for each side, a reserved flag, the item. Then come the selected files, each
// after the number of its side: by position they could not be told once the folder has changed.
constexpr std::size_t RighePerLato = 4, RigheFisse = 11;

std::string FileStato() {
    return CartellaTemp + "ZELDOVAR.TMP";
}

std::string RigaDelFile(int lato, int n) {
    // Saving and reloading both build the line here, so a selected file is found again by
    // comparing whole strings, such as "2README.TXT".
    return Cifre(lato) + NomeVoceElenco(lato, n);
}

bool RileggiLato(int lato, const std::vector<std::string>& righe) {
    const auto riga = righe.begin() + 1 + (lato - 1) * RighePerLato;
    const Luogo luogo{SenzaSpaziIniziali(riga[0]), riga[1]};
    OrdinamentoLato[lato] = static_cast<Ordinamento>(ValoreIntero(riga[2]));
    // A side that was never given a place is no failure; there is just no folder to read.
    if (luogo.unita.empty() || luogo.cartella.empty()) return true;
    if (!ImpostaLato(luogo, lato)) return false;
    if (OrdinamentoLato[lato] != Ordinamento::Nessuno && !OrdinaElenco(lato, OrdinamentoLato[lato]))
        return false;

    const std::set<std::string> nomi(righe.begin() + RigheFisse, righe.end());
    // The saved marks go by position, so they are used only when no file names follow, and only
    // after the sort. They are cut or padded to the length of the list as it is now.
    if (nomi.empty()) SelezioneLato[lato] = AllineaSinistra(riga[3], NumVociLato(lato));
    for (int n = 1; n <= NumVociLato(lato); ++n)
        if (nomi.contains(RigaDelFile(lato, n))) SelezioneLato[lato][n - 1] = StatoVoce::Selezionata;
    return true;
}

}  // namespace

std::string LatoParlato(std::string_view preposizione, int lato) {
    return PercorsoParlato(preposizione, LuogoLato[lato].Intero());
}

void AggiornaElenco() {
    DimenticaCartellaLetta();
}

bool ImpostaLato(const Luogo& luogo, int lato) {
    LuogoLato[lato] = luogo;
    const bool letta = LeggiCartella(luogo.Intero(), lato);
    // The selection is renewed even after a failed reading, because its length has to match the
    // list.
    SelezioneLato[lato] = Spazi(NumVociLato(lato));
    return letta;
}

void SelezionaFileDato(std::string_view percorso) {
    const auto [luogo, nome] = DividiPercorso(Maiuscole(percorso));
    ImpostaLato(luogo);
    const std::string cercato = NomeInFormatoFisso(nome);
    for (int n = 1; n <= NumVociLato(Lato); ++n)
        if (Elenco(Lato)[n - 1].nome == cercato) SelezioneLato[Lato][n - 1] = StatoVoce::Selezionata;
}

StatoVoci TutteSelezionate(int elenco) {
    return Ripeti(StatoVoce::Selezionata, ContaVoci(elenco));
}

std::vector<int> VociSelezionate(int elenco, std::string_view stato) {
    std::vector<int> numeri;
    for (int n = 1; n <= ContaVoci(elenco); ++n)
        if (CarattereIn(stato, n) == StatoVoce::Selezionata) numeri.push_back(n);
    return numeri;
}

std::vector<int> FileSelezionati() {
    return VociSelezionate(Lato, SelezioneLato[Lato]);
}

std::string PercorsoDelFile(int n) {
    return PercorsoCompleto(LuogoLato[Lato], NomeVoceElenco(Lato, n));
}

bool SalvaStato(int voce) {
    std::vector<std::string> righe{NumeroPerFile(Lato)};
    for (const int lato : {1, 2})
        righe.insert(righe.end(),
                     {LuogoLato[lato].unita, LuogoLato[lato].cartella,
                      NumeroPerFile(static_cast<int>(OrdinamentoLato[lato])), SelezioneLato[lato]});
    righe.insert(righe.end(), {NumeroPerFile(0), NumeroPerFile(voce)});
    for (const int lato : {1, 2})
        for (const int n : VociSelezionate(lato, SelezioneLato[lato])) righe.push_back(RigaDelFile(lato, n));

    if (ScriviInteroFile(FileStato(), TestoDelleRighe(righe))) return true;
    AnnunciaFileNonScritto(FileStato());
    return false;
}

std::optional<int> CaricaStato() {
    const auto righe = RigheDelFile(FileStato());
    if (righe.size() < RigheFisse) return std::nullopt;
    Lato = ValoreIntero(righe[0]) == 2 ? 2 : 1;
    // Both sides are reloaded before either result is tested, so a failure on the first does not
    // leave the second unset.
    const bool primo = RileggiLato(1, righe), secondo = RileggiLato(2, righe);
    Interrotto = !primo || !secondo;
    return ValoreIntero(righe[RigheFisse - 1]);
}
