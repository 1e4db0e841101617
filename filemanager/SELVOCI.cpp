// The item source of programs whose menus show lists of files, and the selection of items by a pattern.
#include "dialogs/GANCI.h"
#include "dialogs/SUBCAMPO.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBMENU.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/ELENCHI.h"
#include "filemanager/NOMIFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

// The last pattern confirmed, kept as it was typed, before any conversion. File lists and plain
// item lists share it, so a pattern entered for one is offered as the starting value for the
// other.
std::string ChiaveSelezione;

// The rule for items that are not files. Both are in capitals.
bool TestoCorrispondeChiave(std::string_view testo, std::string_view chiave) {
    // An asterisk has a meaning only at the ends: "ROMA*" takes texts that begin with ROMA,
    // "*ROMA" those that end with it. Elsewhere in the key it is an ordinary character.
    const bool apertaAllInizio = chiave.starts_with('*'), apertaAllaFine = chiave.ends_with('*');
    if (apertaAllInizio && apertaAllaFine) return Contiene(testo, chiave.substr(1, chiave.size() - 2));
    if (apertaAllInizio) return testo.ends_with(chiave.substr(1));
    if (apertaAllaFine) return testo.starts_with(chiave.substr(0, chiave.size() - 1));
    if (chiave.size() < testo.size()) return false;
    // Only this comparison, for keys without an asterisk at either end, lets a question mark stand
    // for any one character.
    for (std::size_t i = 0; i < testo.size(); ++i)
        if (chiave[i] != '?' && chiave[i] != testo[i]) return false;
    return true;
}

// One request of the user. ChiediChiave stores the key already converted, to the fixed format for
// files and to capitals for other items, and Corrisponde relies on that.
struct SelezionePerChiave {
    bool diFile;
    std::string prefisso;  // of the verb: "I" or "Disi"
    bool inversa = false;
    std::string chiave;

    // A key made only of asterisks, such as "**", takes all the plain items, because no other
    // character is found in it.
    bool PrendeTutto() const {
        return chiave.empty() ||
               (diFile ? chiave == ChiaveUniversale : chiave.find_first_not_of('*') == chiave.npos);
    }
    // The folder is cut off first, so a file listed with its path is still judged by its name
    // alone.
    bool Corrisponde(std::string_view testo) const {
        return diFile ? NomeCorrispondeChiave(SeparaCartellaNome(testo).nome, chiave)
                      : TestoCorrispondeChiave(Maiuscole(testo), chiave);
    }
};

// Esc gives false and leaves the remembered pattern as it was. F5 confirms the same field but asks
// for the items that do not match.
bool ChiediChiave(SelezionePerChiave& selezione) {
    const std::string verbo = selezione.prefisso + "nserire";
    Campo campo{
        .definizione = selezione.diFile ? DefinizioneCampo(12, "FJ", verbo) : DefinizioneCampo(0, "", verbo),
        .valore = ChiaveSelezione,
        .storico = "SELEXT",
        .tastiLocali = {{"5: " + selezione.prefisso + "nserisce " +
                         (selezione.diFile ? "i ≡file" : "le voci") +
                         " che non corrispondono alla chiave impostata"}}};
    const CodiceTasto tasto = ImmettiCampo(campo);
    if (tasto == Tasto::Esc) return false;
    ChiaveSelezione = campo.valore;
    selezione.inversa = tasto == Tasto::F5;
    selezione.chiave = selezione.diFile ? ChiaveInFormatoFisso(campo.valore) : Maiuscole(campo.valore);
    return true;
}

std::string Resoconto(const SelezionePerChiave& selezione, int cambiate) {
    const std::string radice = selezione.prefisso + "nserit";
    // This comes before the counts, so a key that takes everything is reported as "all" even when
    // no item had to change.
    if (selezione.PrendeTutto() && !selezione.inversa)
        return radice + (selezione.diFile ? "i tutti i ≡file." : "e tutte le voci.");
    if (cambiate == 0 && selezione.diFile) return "Nessun ≡file " + Minuscole(radice) + "o.";
    if (cambiate == 0)
        return (selezione.PrendeTutto() ? "Nessuna voce " : "Nessua voce ") + Minuscole(radice) + "a.";
    if (cambiate == 1) return radice + (selezione.diFile ? "o un ≡file." : "a una voce.");
    return selezione.diFile ? radice + "i" + TestoNumero(cambiate) + " ≡file."
                            : radice + "e" + TestoNumero(cambiate) + " voci.";
}

}  // namespace

std::string VoceMenuVirtuale(int n, TipoElenco tipo) {
    // Plain files come from the current list; items of other kinds are asked of the current
    // source, which is given a tail length only for files with their path.
    if (tipo == TipoElenco::File) return ElencoVoce(ElencoCorrente(), n).Testo();
    return SorgenteCorrente().Voce(n, tipo == TipoElenco::FileConPercorso ? LunghezzaCoda : 0);
}

void SelezioneVociMenu(const RichiestaSelezione& richiesta, StatoVoci& stato,
                       const std::vector<std::string>& voci) {
    // This way asks for no key, so the remembered pattern stays untouched.
    if (richiesta.conMaiuscolo) return SelezionaTutteLeVoci(richiesta, stato);

    const ContestoTemporaneo contesto("FILESEL");
    SelezionePerChiave selezione{
        .diFile = richiesta.tipo == TipoElenco::File || richiesta.tipo == TipoElenco::FileConPercorso,
        .prefisso = richiesta.seleziona ? "I" : "Disi"};
    if (!ChiediChiave(selezione)) return;

    const char prima = richiesta.seleziona ? StatoVoce::Normale : StatoVoce::Selezionata;
    const char dopo = richiesta.seleziona ? StatoVoce::Selezionata : StatoVoce::Normale;
    const bool tutto = selezione.PrendeTutto();
    int cambiate = 0;
    for (int n = 1; n <= Lunghezza(stato); ++n) {
        // Only items in the state being left are considered. Hidden ones therefore stay hidden,
        // and those already in the wanted state are not counted.
        if (stato[n - 1] != prima) continue;
        const bool corrisponde =
            tutto || selezione.Corrisponde(DecodificaVoceMenu(voci, n, richiesta.tipo).testo);
        // With F5 the test turns round: matching items are passed over. A key that takes
        // everything then changes nothing, and the report says that there were none.
        if (corrisponde == selezione.inversa) continue;
        stato[n - 1] = dopo;
        ++cambiate;
    }
    SegnaleErrore();
    ParlaTesto(Resoconto(selezione, cambiate));
    if (tutto) SegnaleErrore();
}
