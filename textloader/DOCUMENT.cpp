#include "textloader/DOCUMENT.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBFILE.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

// What a copy of the document can use too.
std::vector<std::string> FileAusiliari(TipoDocumenti tipo, int slot) {
    if (tipo == TipoDocumenti::Archivi) return {FileOrdineSlot(slot)};
    return {FileDelloSlot("PARAG", slot), FileDelloSlot("INDIC", slot)};
}

std::vector<std::string> FileDiLavoroSlot(TipoDocumenti tipo, int slot) {
    auto file = FileAusiliari(tipo, slot);
    if (tipo == TipoDocumenti::Archivi) {
        file.insert(file.begin(), OrigineCopiaSlot(slot));
        file.insert(file.end(), {CopiaArchivioSlot(slot), CopiaMemoSlot(slot)});
    } else {
        for (const char* nome : {"EDITNAVR.", "INDINAVR."})
            file.push_back(CartellaDocumenti + nome + TreCifre(slot));
    }
    return file;
}

}  // namespace

std::string NomeFileStato(TipoDocumenti tipo) {
    return tipo == TipoDocumenti::Archivi ? PercorsoElencoArchivi() : PercorsoElencoTesti();
}

std::string FileDelloSlot(std::string_view prefisso, int slot) {
    return CartellaDocumenti + std::string(prefisso) + Cifre(slot) + ".TMP";
}

void TogliSlot(Caricati& caricati, int tolto) {
    for (const auto& file : FileDiLavoroSlot(caricati.tipo, tolto)) machine::files::remove(file);
    for (int slot = tolto; slot < caricati.Conta(); ++slot) {
        const auto vecchi = FileDiLavoroSlot(caricati.tipo, slot + 1),
                   nuovi = FileDiLavoroSlot(caricati.tipo, slot);
        for (std::size_t i = 0; i < vecchi.size(); ++i) machine::files::rename(vecchi[i], nuovi[i]);
    }
    caricati.documenti.erase(caricati.documenti.begin() + tolto - 1);
    if (tolto < caricati.corrente) --caricati.corrente;
    caricati.corrente = std::min(caricati.corrente, caricati.Conta());
}

void TogliSlotCorrente(Caricati& caricati) {
    TogliSlot(caricati, caricati.corrente);
}

void SeguiNuovoNome(Caricati& caricati, std::string_view vecchio) {
    if (caricati.tipo != TipoDocumenti::Archivi) return;
    const auto origine = OrigineCopia(caricati.corrente);
    const auto prima = machine::files::canonicalPath(vecchio);
    const auto dopo = machine::files::canonicalPath(caricati.Corrente().percorso);
    if (origine && prima && dopo && *origine == *prima)
        ScriviInteroFile(OrigineCopiaSlot(caricati.corrente), *dopo);
}

void CopiaFileDelloSlot(const Caricati& caricati, int nuovo) {
    const auto origini = FileAusiliari(caricati.tipo, caricati.corrente),
               copie = FileAusiliari(caricati.tipo, nuovo);
    for (std::size_t i = 0; i < origini.size(); ++i) {
        if (CopiaFile({.origine = origini[i], .destinazione = copie[i]}) == Esito::Fatto) continue;
        // None is better than one that speaks of another content: the reader makes it again.
        machine::files::remove(copie[i]);
        if (machine::files::info(copie[i])) AnnunciaFileNonScritto(copie[i]);
    }
}

bool ComponiFile(const std::string& destinazione, const std::vector<std::string>& parti) {
    // By blocks: a part may be larger than what can be held.
    constexpr std::int64_t Blocco = 1 << 20;
    FileDiLavoro lavoro(destinazione);
    bool fatto = true;
    for (const auto& parte : parti) {
        const std::int64_t dimensione = DimensioneFile(parte);
        fatto = fatto && dimensione >= 0;
        for (std::int64_t da = 1; fatto && da <= dimensione; da += Blocco) {
            const std::string blocco = CaricaBloccoFile(parte, da, Blocco);
            fatto = EsitoFile == Esito::Fatto && lavoro.Scrivi(blocco);
        }
    }
    if (fatto && lavoro.Conferma()) return true;
    AnnunciaFileNonScritto(destinazione);
    return false;
}

void AnnunciaFileMancante(std::string_view nome) {
    Annuncia("Erròre. Non è possìbile lèggere il ≡file: ≡≡" + std::string(nome) + "≡.", Annuncio::Errore);
}
