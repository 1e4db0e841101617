#include "textloader/DOCUMENT.h"

#include <algorithm>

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

namespace {

bool Esiste(const std::string& file) {
    return static_cast<bool>(machine::files::info(file));
}

// None is better than one that speaks of another content: the reader makes it again.
bool Elimina(const std::string& file) {
    return !Esiste(file) || machine::files::remove(file) == machine::DosError::none || !Esiste(file);
}

// Beside the file, under a name that no slot has: "SPOS003.K1" for the second work file of slot 3.
std::string NomeInAttesa(const std::string& file, int slot, std::size_t genere) {
    return file.substr(0, file.rfind('\\') + 1) + "SPOS" + TreCifre(slot) + ".K" + Cifre(genere);
}

// What a program that stopped halfway left under those names belongs to no slot any more.
void TogliAttese(TipoDocumenti tipo) {
    std::vector<std::string> cartelle;
    for (const auto& file : FileDiLavoroSlot(tipo, 1)) {
        const std::string cartella = file.substr(0, file.rfind('\\') + 1);
        if (std::ranges::find(cartelle, cartella) == cartelle.end()) cartelle.push_back(cartella);
    }
    for (const auto& cartella : cartelle) {
        const auto trovati = machine::files::find(cartella + "SPOS???.K*", {});
        if (!trovati) continue;
        for (const auto& trovato : *trovati) Elimina(cartella + trovato.name);
    }
}

}  // namespace

void TogliSlot(Caricati& caricati, int tolto) {
    TogliAttese(caricati.tipo);
    // Until the new list is written the old one holds: the slot that goes has no work files any more, and
    // those that follow have theirs under names of no slot.
    for (const auto& file : FileDiLavoroSlot(caricati.tipo, tolto)) {
        Elimina(file);
        caricati.daSgombrare.push_back(file);
    }
    for (int slot = tolto + 1; slot <= caricati.Conta(); ++slot) {
        const auto vecchi = FileDiLavoroSlot(caricati.tipo, slot),
                   nuovi = FileDiLavoroSlot(caricati.tipo, slot - 1);
        for (std::size_t i = 0; i < vecchi.size(); ++i) {
            const std::string attesa = NomeInAttesa(vecchi[i], slot - 1, i);
            if (!Esiste(vecchi[i])) continue;
            if (machine::files::rename(vecchi[i], attesa) == machine::DosError::none) {
                caricati.inAttesa.push_back({attesa, vecchi[i], nuovi[i]});
            } else {
                Elimina(vecchi[i]);
                AnnunciaFileNonScritto(nuovi[i]);
            }
        }
        for (const auto& file : vecchi) caricati.daSgombrare.push_back(file);
    }
    caricati.documenti.erase(caricati.documenti.begin() + tolto - 1);
    if (tolto < caricati.corrente) --caricati.corrente;
    caricati.corrente = std::min(caricati.corrente, caricati.Conta());
}

void CompletaSpostamenti(Caricati& caricati, bool elencoScritto) {
    // Under the new list no name that was cleared may hold what it held; under the old one each file goes
    // back to its own slot.
    std::vector<std::string> rimasti;
    if (elencoScritto) {
        for (const auto& file : caricati.daSgombrare)
            if (!Elimina(file)) rimasti.push_back(file);
    }
    for (const auto& [attesa, origine, destinazione] : caricati.inAttesa) {
        const std::string& posto = elencoScritto ? destinazione : origine;
        if (machine::files::rename(attesa, posto) == machine::DosError::none) continue;
        Elimina(attesa);
        if (std::ranges::count(rimasti, posto) == 0) AnnunciaFileNonScritto(posto);
    }
    for (const auto& file : rimasti) AnnunciaFileNonScritto(file);
    caricati.inAttesa.clear();
    caricati.daSgombrare.clear();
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
