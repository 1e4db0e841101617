/*
 * Puts a block of text that lies in a work file into the destination the user has named. The entry
 * point at the end first checks the two work files it depends on, then looks for the destination
 * among the loaded texts. A loaded text is handed to the reader program through a request file,
 * while another file is put together again on the disk. Both ways return false when the user gives
 * up or a step fails, and the closing announcement is made after a true result.
 */
#include "textloader/BLOCCO.h"

#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

struct Blocco {
    std::string file;
    std::string complemento;  // "del blocco"
    std::string soggetto;     // "Il blocco"
};

// The third place is the reading position in a loaded text, and the whole content of any other file.
enum class Posto { Inizio = 1, Fine, Altro };

// The choice is cast straight to Posto, so the three entries must stay in the order of its values:
// the second entry gives 2, Posto::Fine.
std::optional<Posto> ScegliPosto(const Blocco& blocco, const std::string& terzaVoce) {
    ParlaTesto("Posizione " + blocco.complemento + " nel ≡file di destinazione:");
    const auto scelta = ScegliTra("scèlta posizione " + blocco.complemento + " nel ≡file di destinazione",
                                  {"Aggiunta all'inizio", "Accodamento alla fine", terzaVoce});
    if (!scelta) return std::nullopt;
    return static_cast<Posto>(*scelta);
}

// 0 when the destination is no loaded text.
int SlotDestinazione(const Caricati& caricati, const std::string& destinazione) {
    for (int slot = 1; slot <= caricati.Conta(); ++slot) {
        const DocumentoCaricato& testo = caricati.documenti[slot - 1];
        // A slot with length 0 does not count, so its destination is treated as an ordinary file.
        if (Maiuscole(testo.percorso) == Maiuscole(destinazione) && testo.Numero(NumeroTesto::Lunghezza) > 0)
            return slot;
    }
    return 0;
}

// A loaded text is changed by the text reader itself.
bool InserisciInTestoCaricato(const Blocco& blocco, const Caricati& caricati, int slot) {
    const std::string quale = slot == caricati.corrente ? "lo stesso di provenienza " + blocco.complemento
                                                        : "uno di quelli caricati";
    SegnaleErrore();
    if (!Conferma("Attenzione. Il ≡file che è stato scèlto come destinazione " + blocco.complemento + ", è " +
                  quale + ". Vuoi proseguire ugualmente?")) {
        return false;
    }
    const auto posto = ScegliPosto(
        blocco, "Inserimento nella posizione attuale" + Parte::Dettagli + blocco.soggetto +
                    " viene inserito nel testo: " + caricati.documenti[slot - 1].titolo +
                    ", nella posizione in cui è stato lasciato il testo, in corso di lettura o editazione");
    if (!posto) return false;

    // The reader gets the slot and the place from this line and the block's path as its argument,
    // so the file must be written before the child program starts.
    const std::string richiesta = CartellaTemp + "MERGEVA0.TMP";
    if (!ScriviInteroFile(richiesta,
                          NumeroPerFile(slot) + NumeroPerFile(static_cast<int>(*posto)) + FineRiga)) {
        AnnunciaFileNonScritto(richiesta);
        return false;
    }
    if (!EseguiProgrammaFiglio("TALPIERO", CodiceLettore::InserisciBlocco, blocco.file) ||
        RisultatoNumerico == CodiceLettore::NonEseguito) {
        return false;
    }
    ParametroNumerico = CodiceLettore::Ripresa;
    return true;
}

bool ScriviInAltroFile(const Blocco& blocco, const std::string& destinazione) {
    // A missing or empty destination raises no question: Altro stands, and the block becomes the
    // whole content.
    std::optional<Posto> posto = Posto::Altro;
    if (DimensioneFile(destinazione) > 0) {
        // The file is there already: no key typed before this may choose to overwrite it.
        SegnaleErrore();
        posto = ScegliPosto(blocco, "Sovrascrivere il ≡file preesistente" + Parte::Dettagli +
                                        "Il contenuto attuale del ≡file: ≡≡" + destinazione +
                                        "≡, sarà cancelltato, e sostituito con il contenuto " +
                                        blocco.complemento);
    }
    if (!posto) return false;

    std::vector<std::string> parti{blocco.file};
    // Inizio gives block, then old content; Fine gives old content, then block; Altro leaves the
    // old content out.
    if (*posto != Posto::Altro)
        parti.insert(*posto == Posto::Inizio ? parti.end() : parti.begin(), destinazione);
    if (!ComponiFile(destinazione, parti)) return false;
    // The block is removed once the destination is complete; after a failure it is still there.
    machine::files::remove(blocco.file);
    return true;
}

}  // namespace

void ScriviInFileDestinazione(const Caricati& caricati, const std::string& destinazione) {
    const std::string fileNomi = CartellaTemp + "DEFESP.TMP", fileBlocco = CartellaTemp + "BLOCCO.TMP";
    const auto nomi = RigheDelFile(fileNomi);
    if (nomi.size() < 2) return AnnunciaFileMancante(fileNomi);
    // A negative size means that there is no block file; an empty block, of size 0, goes on.
    if (DimensioneFile(fileBlocco) < 0) return AnnunciaFileMancante(fileBlocco);

    const Blocco blocco{fileBlocco, nomi[0], nomi[1]};
    const int slot = SlotDestinazione(caricati, destinazione);
    if (slot ? InserisciInTestoCaricato(blocco, caricati, slot) : ScriviInAltroFile(blocco, destinazione)) {
        Annuncia(blocco.soggetto + " è stato copiato sul ≡file: ≡≡" + destinazione, Annuncio::Errore);
    }
}
