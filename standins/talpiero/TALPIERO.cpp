// Stands in for the text reader: reads a text aloud, and edits one line by line.

#include "dialogs/AVVISI.h"
#include "dialogs/CARICATI.h"
#include "dialogs/LEGGFILE.h"
#include "dialogs/MENU.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/FILEDOS.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "standins/talpiero/RIGHE.h"

namespace {

void Leggi(const std::string& percorso) {
    const std::int64_t dimensione = DimensioneFile(percorso);
    if (dimensione < 0) return Annuncia("Il ≡file: ≡≡" + percorso + "≡, non esiste.", Annuncio::Errore);
    if (dimensione == 0) return Annuncia("Il testo è vuoto.", Annuncio::Errore);
    const FinestraDialogo finestra;
    LeggiFile(percorso);
}

void Apri(const DocumentoCaricato& testo) {
    ParlaTesto("Testo: " + testo.titolo + ".");
    testo.Numero(NumeroModo) == ModoScrittura ? ModificaRighe(testo.percorso, testo.titolo)
                                              : Leggi(testo.percorso);
}

void ApriTestiCaricati() {
    const auto elenco = LeggiElencoCaricati(PercorsoElencoTesti());
    if (!elenco || elenco->documenti.empty()) return Annuncia("Nessun testo caricato.", Annuncio::Errore);
    if (elenco->documenti.size() == 1) return Apri(elenco->documenti.front());

    std::vector<std::string> titoli;
    for (const auto& testo : elenco->documenti) titoli.push_back(testo.titolo);
    for (std::optional<int> scelta = elenco->corrente;
         (scelta = ScegliTra("testi caricati", titoli, *scelta));) {
        Apri(elenco->documenti[*scelta - 1]);
    }
}

// The archives program hands its list over on reaching a text. It must get it back, on an archive, since
// changes may be waiting to be saved. False when the list of texts is not such a list.
bool ApriTestoTraGliArchivi() {
    auto elenco = LeggiElencoCaricati(PercorsoElencoTesti());
    if (!elenco) return false;
    const auto& documenti = elenco->documenti;
    for (int passo = 1, quanti = std::ssize(documenti); passo < quanti; ++passo) {
        const int indice = (elenco->corrente - 1 + passo) % quanti;
        if (documenti[indice].Numero(NumeroTipo) != DocumentoArchivio) continue;
        Apri(documenti[elenco->corrente - 1]);
        elenco->corrente = indice + 1;
        machine::files::remove(PercorsoElencoTesti());
        return ScriviElencoCaricati(PercorsoElencoArchivi(), *elenco);
    }
    return false;
}

// The code that makes the caller go on from where it was.
int CodiceDiRitorno() {
    const std::string chiamante = ProgrammaChiamante();
    if (chiamante == "ARCHIVI") return CodiceArchivi::Ripresa;
    if (chiamante == "ZELDOMAR" || chiamante == "QUIRDA") return CodiceLettore::Ritorno;
    return CodiceLettore::RitornoAlMenu;
}

}  // namespace

int main(int argc, char** argv) {
    AvviaProgramma("TALPIERO", argc, argv);
    ImpostaContesto("TESTI");
    int risposta = CodiceDiRitorno();
    switch (ParametroNumerico) {
        case CodiceLettore::LetturaFile: Leggi(ParametroTesto); break;
        case CodiceLettore::Apertura:
        case CodiceLettore::Ripresa:
        case CodiceLettore::Memo: ApriTestiCaricati(); break;
        case CodiceLettore::ModificaSospesa:
            if (!ApriTestoTraGliArchivi()) {
                Annuncia("Questa funziòne del lettore di testi non è disponìbile.", Annuncio::Errore);
                break;
            }
            [[fallthrough]];
        case CodiceLettore::Chiusura:
            // Only archives can be waiting to be saved, and their program asks about them.
            ParametroNumerico = CodiceArchivi::Ripresa;
            EseguiProgramma("ARCHIVI");
        default:
            Annuncia("Questa funziòne del lettore di testi non è disponìbile.", Annuncio::Errore);
            if (ProgrammaChiamante() == "SWAP") risposta = CodiceLettore::NonEseguito;
    }
    ParametroNumerico = risposta;
    TornaAlProgramma();
}
