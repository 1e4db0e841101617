/*
 * Builds the list of selected files and passes it on through a pair of files in CartellaTemp: one
 * holds the text, the other a 32-bit start position for each entry. The two are valid only
 * together, so reading gives an empty list when either is missing, and deletion takes both.
 */
#include "filemanager/FILESEL.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "speech/TESTO.h"

namespace {

constexpr std::size_t LunghezzaRecord = 4;

std::string FileVoci() {
    return CartellaTemp + "FILESEL.DAT";
}

std::string FileIndice() {
    return CartellaTemp + "FILESEL.PUN";
}

}  // namespace

void AggiungiFileALista(SorgenteVoci& lista, const VoceElenco& voce, bool conFineRiga) {
    // Must come before the text is added. Positions count from 1: if the first entry takes 40
    // characters, the second starts at 41.
    lista.inizi.push_back(lista.contenuto.size() + 1);
    lista.contenuto += voce.nome + FineRiga + voce.Coda() + (conFineRiga ? FineRiga : "");
}

VoceElenco FileDellaLista(const SorgenteVoci& lista, int n) {
    return VoceDaTesto(lista.Voce(n, LunghezzaCoda));
}

SorgenteVoci ListaDeiSelezionati(const Luogo& luogo, int elenco, std::string_view stato) {
    SorgenteVoci lista;
    for (int n = 1; n <= ContaVoci(elenco); ++n) {
        if (CarattereIn(stato, n) != StatoVoce::Selezionata) continue;
        VoceElenco voce = ElencoVoce(elenco, n);
        voce.nome = PercorsoCompleto(luogo, voce.nome);
        AggiungiFileALista(lista, voce);
    }
    return lista;
}

bool ScriviFileSelezionati(const SorgenteVoci& lista) {
    std::string indice;
    for (const std::uint32_t inizio : lista.inizi) indice += Byte32(inizio);
    if (ScriviInteroFile(FileVoci(), lista.contenuto) && ScriviInteroFile(FileIndice(), indice)) return true;
    // A failure may leave one file new and the other old, so both go.
    EliminaListaFileSelezionati();
    return false;
}

SorgenteVoci LeggiFileSelezionati() {
    auto contenuto = LeggiInteroFile(FileVoci());
    const auto indice = LeggiInteroFile(FileIndice());
    if (!contenuto || !indice) return {};
    SorgenteVoci lista{std::move(*contenuto)};
    // The division drops an incomplete last record: 10 bytes give two positions.
    for (std::size_t record = 0; record < indice->size() / LunghezzaRecord; ++record)
        lista.inizi.push_back(Leggi32(*indice, record * LunghezzaRecord));
    return lista;
}

void EliminaListaFileSelezionati() {
    CancellaFileCorrispondenti(FileVoci());
    CancellaFileCorrispondenti(FileIndice());
}
