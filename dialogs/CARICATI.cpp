#include "dialogs/CARICATI.h"

#include <algorithm>

#include "dialogs/COMUNE.h"
#include "dialogs/FILESEQ.h"
#include "speech/FILEDOS.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

// The origin, the current slot, the number of slots and CR LF. These bytes may look like a line end.
constexpr std::size_t LunghezzaTestata = 7;
constexpr std::size_t RighePerSlot = 5;

std::optional<DocumentoCaricato> LeggiSlot(std::span<const std::string> righe) {
    DocumentoCaricato documento{
        .percorso = righe[0], .titolo = righe[1], .terzaRiga = righe[2], .quintaRiga = righe[4]};
    const auto numeri = Dividi(NormalizzaSpazi(righe[3]), " ");
    if (numeri.size() != documento.numeri.size()) return std::nullopt;
    std::ranges::transform(numeri, documento.numeri.begin(), ValoreIntero);
    return documento;
}

}  // namespace

std::string PercorsoElencoTesti() {
    return CartellaDocumenti + "TALPVAR.TMP";
}

std::string PercorsoElencoArchivi() {
    return CartellaDocumenti + "ARCHVAR.TMP";
}

std::optional<ElencoCaricati> LeggiElencoCaricati(std::string_view percorso) {
    const std::string contenuto = LeggiInteroFile(percorso).value_or("");
    if (contenuto.size() < LunghezzaTestata) return std::nullopt;
    const int quanti = Leggi16(contenuto, 3);
    const auto righe = RigheDelTesto(contenuto.substr(LunghezzaTestata));
    if (righe.size() < quanti * RighePerSlot) return std::nullopt;

    ElencoCaricati elenco{.origine = contenuto[0],
                          .corrente = std::min(std::max<int>(Leggi16(contenuto, 1), 1), quanti)};
    for (int slot = 0; slot < quanti; ++slot) {
        const auto documento = LeggiSlot(std::span(righe).subspan(slot * RighePerSlot));
        if (!documento) return std::nullopt;
        elenco.documenti.push_back(*documento);
    }
    return elenco;
}

bool ScriviElencoCaricati(std::string_view percorso, const ElencoCaricati& elenco) {
    std::string contenuto =
        elenco.origine + Byte16(elenco.corrente) + Byte16(elenco.documenti.size()) + FineRiga;
    for (const auto& documento : elenco.documenti) {
        std::string numeri;
        for (const auto numero : documento.numeri) numeri += NumeroPerFile(numero);
        contenuto += TestoDelleRighe(
            {documento.percorso, documento.titolo, documento.terzaRiga, numeri, documento.quintaRiga});
    }
    return ScriviInteroFile(percorso, contenuto);
}

std::string FileOrdineSlot(int slot) {
    return CartellaDocumenti + "PUNT" + Cifre(slot) + ".TMP";
}

std::string CopiaArchivioSlot(int slot) {
    return CartellaTemp + "EDITNAVR." + TreCifre(slot);
}

std::string CopiaMemoSlot(int slot) {
    return CartellaTemp + "INDINAVR." + TreCifre(slot);
}

std::string OrigineCopiaSlot(int slot) {
    return CartellaTemp + "ORIGNAVR." + TreCifre(slot);
}

std::optional<std::string> OrigineCopia(int slot) {
    // A path, whatever a damaged note may hold besides.
    constexpr int PiuLungo = 512;
    const std::string nota = OrigineCopiaSlot(slot);
    if (DimensioneFile(nota) < 0) return std::nullopt;
    // What the archive was like goes on the lines after it.
    const std::string testo = CaricaBloccoFile(nota, 1, PiuLungo);
    return testo.substr(0, testo.find('\r'));
}
