// Sorting the lists, in a way that can be followed and stopped by voice.
#include <string>
#include <vector>

#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "dialogs/SUBMENU.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/AVANZA.h"
#include "filemanager/ELENCHI.h"
#include "filemanager/FILESEL.h"
#include "speech/TESTO.h"

namespace {

// An entry with its key worked out once.
struct VoceInOrdinamento {
    // The order of the members is the order of comparison. A sort fills either the number or the
    // key; the other is equal in all entries and decides nothing.
    std::int64_t numero = 0;
    std::string chiave;
    std::string testo;  // settles ties
    auto operator<=>(const VoceInOrdinamento&) const = default;
};

VoceInOrdinamento Prepara(const VoceElenco& voce, Ordinamento chiave) {
    VoceInOrdinamento pronta{.testo = voce.Testo()};
    switch (chiave) {
        case Ordinamento::Nome: pronta.chiave = voce.nome; break;
        case Ordinamento::Lunghezza: pronta.numero = voce.dimensione; break;
        case Ordinamento::DataOra:
            // The date takes the high bits, so the time counts just within one day: date 2 with
            // time 5 gives 131077, more than date 1 with time 65535, which gives 131071. The
            // 64-bit type keeps high dates from turning negative.
            pronta.numero = std::int64_t{voce.dataOra.date} << 16 | voce.dataOra.time;
            break;
        // Takes the last three characters, and so needs names in which the extension stands there.
        case Ordinamento::Estensione: pronta.chiave = Destra(voce.nome, 3); break;
        case Ordinamento::Attributo: pronta.numero = voce.attributi; break;
        case Ordinamento::NomeDopoPercorso: pronta.chiave = SeparaCartellaNome(voce.nome).nome; break;
        default: break;
    }
    return pronta;
}

// Asked once for each row of the sort. Esc alone stops it; other keys get a spoken answer and the
// sort goes on.
bool UtenteInterrompe() {
    const auto tasto = TastoInAttesa();
    if (!tasto) return false;
    if (tasto == Tasto::Esc) {
        Annuncia("Interruzione.", Annuncio::Errore);
        return true;
    }
    if (tasto == Tasto::F1) {
        Annuncia("Ordinamento in corso, attendere,");
    } else if (tasto == Tasto::F2) {
        const VoceTemporanea voce;
        ParlaEtichettaValore("Esc: Interruzione ordinamento.");
    } else {
        Annuncia("Attèndere,");
    }
    return false;
}

// A gapped insertion sort. Gives, for each place, the entry that now stands there.
std::vector<int> Ordina(const std::vector<VoceElenco>& voci, Ordinamento chiave) {
    // Sorts positions, not entries. Since places are just swapped, `ordine` names each entry
    // exactly once even when the user stops halfway, and nothing is lost.
    const int n = static_cast<int>(voci.size());
    std::vector<VoceInOrdinamento> pronte;
    std::vector<int> ordine;
    pronte.reserve(n);
    for (int i = 0; i < n; ++i) {
        pronte.push_back(Prepara(voci[i], chiave));
        ordine.push_back(i);
    }
    // The gap halves each time: 10 entries use 5, 2 and 1. The last pass, with gap 1, is what
    // guarantees the final order.
    for (int passo = n / 2; passo > 0; passo /= 2) {
        for (int riga = 0; riga < n - passo; ++riga) {
            // Moves the entry at riga + passo back until the one before it is not greater. `j >=
            // 0` must be tested first, as it guards the index.
            for (int j = riga; j >= 0 && pronte[ordine[j]] > pronte[ordine[j + passo]]; j -= passo)
                std::swap(ordine[j], ordine[j + passo]);
            if (UtenteInterrompe()) {
                Interrotto = true;
                return ordine;
            }
        }
    }
    return ordine;
}

// Whatever lies beyond the sorted entries stays where it is.
template <class Sequenza>
Sequenza Riordinata(const Sequenza& sequenza, const std::vector<int>& ordine) {
    // The order {2, 0, 1} turns A B C into C A B. An empty order gives back an unchanged copy.
    Sequenza nuova = sequenza;
    for (std::size_t i = 0; i < ordine.size(); ++i) nuova[i] = sequenza[ordine[i]];
    return nuova;
}

// Empty when there is nothing to sort.
std::vector<int> NuovoOrdine(const std::vector<VoceElenco>& voci, Ordinamento chiave, StatoVoci* stato) {
    // Cleared before the early return, so that a list with nothing to sort counts as a success.
    Interrotto = false;
    if (voci.size() <= 1 || chiave <= Ordinamento::Nessuno) return {};
    const std::vector<int> ordine = Ordina(voci, chiave);
    if (stato) {
        if (stato->size() < voci.size()) stato->resize(voci.size(), StatoVoce::Normale);
        *stato = Riordinata(*stato, ordine);
    }
    return ordine;
}

}  // namespace

bool OrdinaElenco(int elenco, Ordinamento chiave, StatoVoci* stato) {
    const std::vector<int> ordine = NuovoOrdine(Elenco(elenco), chiave, stato);
    // Entry by entry, since the list is still that of the folder last read.
    int n = 0;
    // Riordinata has built a full copy before the first replacement, so no entry is overwritten
    // while still needed. After an interruption the partial order is written too, in step with the
    // states.
    for (VoceElenco& voce : Riordinata(Elenco(elenco), ordine)) SostituisciVoce(elenco, ++n, std::move(voce));
    return !Interrotto;
}

bool OrdinaElenco(SorgenteVoci& sorgente, Ordinamento chiave, StatoVoci* stato) {
    std::vector<VoceElenco> voci;
    for (int n = 1; n <= sorgente.Conta(); ++n) voci.push_back(FileDellaLista(sorgente, n));
    // Just the starting positions change places; the entries read above serve to work out the
    // keys.
    sorgente.inizi = Riordinata(sorgente.inizi, NuovoOrdine(voci, chiave, stato));
    return !Interrotto;
}
