/*
 * Walks the folders of the fixed disks from C onwards, gathers the files that bear one of the
 * wanted names, and sorts them by date. The user can stop it with Esc, which sets
 * ricerca.interrotta; each level of the recursion and the loop over the drives look at that flag.
 * CercaPercorsoProgramma then takes the latest copy or lets the user choose.
 */
#include "mainmenu/RICERCA.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/MENU.h"
#include "platform/drives.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

constexpr int MassimoUnitaAssenti = 5;

// True when the user gives up the search.
bool ServiTastoRicerca() {
    const auto grezzo = LeggiTasto();
    if (!grezzo) return false;
    switch (InterpretaTasto(*grezzo).codice) {
        case Tasto::F1: Annuncia("Ricerca percòrsi, attèndere,"); return false;
        case Tasto::F2: ParlaEtichettaValore("Esc: Interruzione ricerca percorsi."); return false;
        case Tasto::Esc: Annuncia("Interruzione.", Annuncio::Errore); return true;
        default: Annuncia("Attèndere,"); return false;
    }
}

// A folder is read in one go, so the keyboard is looked at between one folder and the next.
void CercaProgrammiInCartella(const std::string& cartella, Ricerca& ricerca) {
    ricerca.interrotta = ServiTastoRicerca();
    if (ricerca.interrotta) return;
    const auto voci = *machine::files::find(cartella + "*.*", machine::attribute::folder);
    for (const auto& voce : voci) {
        if (!voce.isFolder() && std::ranges::count(ricerca.nomi, voce.name) > 0)
            ricerca.risultati.push_back({voce.stamp, voce.name, cartella});
    }
    for (const auto& voce : voci) {
        if (!voce.isFolder() || voce.name == "." || voce.name == "..") continue;
        CercaProgrammiInCartella(cartella + voce.name + "\\", ricerca);
        // The flag set deep down has to stop this level too, as the next folder's call would
        // overwrite it with a fresh look at the keyboard.
        if (ricerca.interrotta) return;
    }
}

// A Shell sort.
void OrdinaRisultatiRicerca(std::vector<ProgrammaTrovato>& risultati) {
    const int quanti = std::ssize(risultati);
    for (int passo = quanti / 2; passo > 0; passo /= 2) {
        for (int i = 0; i < quanti - passo; ++i) {
            // Dates 3, 1, 2 with a step of 1: the first pass swaps to 1, 3, 2, the second to 1, 2,
            // 3. Only a strictly later date moves, so equal ones are not swapped.
            for (int j = i; j >= 0 && risultati[j].dataOra > risultati[j + passo].dataOra; j -= passo)
                std::swap(risultati[j], risultati[j + passo]);
        }
    }
}

std::string ScegliPercorso(const Ricerca& ricerca, const std::string& proposta) {
    Menu menu{.titolo = "Percòrsi per il progràmma: ≡≡" + ricerca.nomi.front() + "≡",
              .tipo = TipoElenco::NomeFile};
    for (const auto& trovato : ricerca.risultati) {
        menu.voci.push_back(trovato.cartella);
        // The choice counts from 1, so the size after adding is this item's number.
        if (trovato.cartella == proposta) menu.scelta = std::ssize(menu.voci);
    }
    ParlaTesto("Sono stati trovàti:" + TestoNumero(menu.voci.size()) + " percòrsi. Scègli quello corrètto.");
    return ScegliVoceMenu(menu) == Tasto::Esc ? "" : menu.voci[menu.scelta - 1];
}

}  // namespace

Ricerca CercaSuDischiFissi(std::vector<std::string> nomi) {
    using machine::drives::Kind;
    Annuncia("Attendere,");
    Ricerca ricerca{.nomi = std::move(nomi)};
    int assenti = 0;
    for (char unita = 'C'; unita <= 'Z' && assenti < MassimoUnitaAssenti && !ricerca.interrotta; ++unita) {
        const Kind tipo = machine::drives::kind(unita);
        if (tipo == Kind::absent) ++assenti;
        if (tipo == Kind::fixed) CercaProgrammiInCartella({unita, ':', '\\'}, ricerca);
    }
    // Sorted after an interruption too, since RicercaGlobaleProgrammi may use what was found up to
    // then.
    OrdinaRisultatiRicerca(ricerca.risultati);
    return ricerca;
}

std::string CercaPercorsoProgramma(const std::string& nome, const std::string& proposta, bool chiedi) {
    const Ricerca ricerca = CercaSuDischiFissi({nome});
    if (ricerca.interrotta) return "";
    if (ricerca.risultati.empty()) {
        MostraMessaggio("Non trovàto il progràmma: ≡≡" + nome + "≡");
        return "";
    }
    if (chiedi && ricerca.risultati.size() > 1) return ScegliPercorso(ricerca, proposta);
    // The sort by date makes the last result the latest copy.
    return ricerca.risultati.back().cartella;
}
