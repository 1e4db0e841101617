/*
 * Keeps the list of loaded documents between programs and hands the work over to another program.
 * LeggiStatoArchivi turns the stored list into slots and ScriviStatoArchivi turns the slots back,
 * through one pair of conversions that must stay mirror images. The functions that pass to another
 * program check that it is there, then write the list, then set the parameters, and call it last.
 * RifiutaDestinazione looks through the same slots before a file is written.
 */
#include "archives/STATO.h"

#include <algorithm>

#include "archives/FORMADBF.h"
#include "dialogs/AVVISI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"

namespace {

// Read with the archive list and written back unchanged, also into the list of texts.
char tipoListaCaricati = 0;

Slot SlotDelDocumento(const DocumentoCaricato& documento) {
    // The ten numbers go by position: an index changed here must change in DocumentoDelloSlot too,
    // or one field comes back as another.
    const auto& n = documento.numeri;
    return {documento.percorso,
            documento.titolo,
            documento.terzaRiga,
            documento.quintaRiga,
            n[0],
            n[1],
            static_cast<ModoImpiego>(n[2]),
            n[3],
            n[4],
            n[5],
            n[6],
            n[7],
            n[8],
            n[9]};
}

DocumentoCaricato DocumentoDelloSlot(const Slot& slot) {
    return {.percorso = slot.percorso,
            .titolo = slot.titolo,
            .terzaRiga = slot.campiNomeLetto,
            .numeri = {slot.tipoDocumento, slot.secondoNumero, static_cast<int>(slot.modoImpiego),
                       slot.posizioneCorrente, slot.campoCorrente, slot.archivioModificato, slot.campoScelto,
                       slot.numeroRecord, slot.recordSelezionati, slot.decimoNumero},
            .quintaRiga = slot.campiConsultati};
}

bool ScriviElenco(const std::string& file) {
    ElencoCaricati elenco{.origine = tipoListaCaricati, .corrente = SlotCorrente};
    // Starts from 1, so the waiting slot 0 is not stored.
    for (int n = 1; n <= NumeroCaricati(); ++n) elenco.documenti.push_back(DocumentoDelloSlot(Caricati[n]));
    if (ScriviElencoCaricati(file, elenco)) return true;
    AnnunciaFileNonScritto(file);
    return false;
}

// By name too, since a memo file need not exist yet.
bool StessoFile(std::string_view uno, std::string_view altro) {
    const auto nome = machine::files::canonicalPath(uno);
    return machine::files::sameFile(uno, altro) || (nome && *nome == *machine::files::canonicalPath(altro));
}

bool DiArchivioCaricato(std::string_view percorso) {
    // Slot 0 is skipped, and so are texts, which have no memo file to protect.
    return std::any_of(Caricati.begin() + 1, Caricati.end(), [&](const Slot& slot) {
        return slot.DiArchivio() &&
               (StessoFile(percorso, slot.percorso) || StessoFile(percorso, PercorsoMemo(slot.percorso)));
    });
}

}  // namespace

bool LeggiStatoArchivi() {
    const auto elenco = LeggiElencoCaricati(PercorsoElencoArchivi());
    // Returns before anything is touched, so a failed reading leaves the slots as they were.
    if (!elenco || elenco->documenti.empty()) return false;
    tipoListaCaricati = elenco->origine;
    SlotCorrente = elenco->corrente;
    Caricati.resize(1);
    for (const auto& documento : elenco->documenti) {
        Slot& slot = Caricati.emplace_back(SlotDelDocumento(documento));
        // An unknown way of working, such as 7, becomes Nessuno. The same number in a text is left
        // alone, as there it is no way of working.
        if (slot.DiArchivio() &&
            (slot.modoImpiego < ModoImpiego::Nessuno || slot.modoImpiego > ModoImpiego::Immissione))
            slot.modoImpiego = ModoImpiego::Nessuno;
    }
    return true;
}

bool ScriviStatoArchivi() {
    ParametroTesto = SlotCorrente > 0 ? Corrente().percorso : "";
    return ScriviElenco(PercorsoElencoArchivi());
}

void PassaAlProgramma(std::string_view nome, int codice, std::string_view testo) {
    if (!ProgrammaDisponibile(nome) || !ScriviStatoArchivi()) return;
    ParametroNumerico = codice;
    // Must follow ScriviStatoArchivi, which puts the current path in ParametroTesto. An empty text
    // leaves that path as the parameter.
    if (!testo.empty()) ParametroTesto = testo;
    ChiamaProgramma(nome);
}

void PassaAlProgrammaDelDocumento() {
    // Both lists are written before leaving, and a failure of either keeps the user here.
    if (!ProgrammaDisponibile("TALPIERO") || !ScriviStatoArchivi() || !ScriviElenco(PercorsoElencoTesti()))
        return;
    ParametroNumerico = CodiceLettore::ModificaSospesa;
    EseguiProgramma("TALPIERO");
}

bool ProgrammaDisponibile(std::string_view nome) {
    if (ProgrammaPresente(nome)) return true;
    Annuncia("Il programma: " + std::string(nome) + ", non è disponìbile.", Annuncio::Errore);
    return false;
}

bool RifiutaDestinazione(const std::string& percorso, bool conMemo) {
    const std::string memo = PercorsoMemo(percorso);
    // The second test catches a destination that is itself the name of its memo file: records and
    // memos would go into one file.
    const bool memoOccupato = conMemo && (DiArchivioCaricato(memo) || StessoFile(percorso, memo));
    if (!memoOccupato && !DiArchivioCaricato(percorso)) return false;
    Annuncia("Il ≡file: ≡≡" + (DiArchivioCaricato(percorso) ? percorso : memo) +
                 "≡, serve a un archìvio in uso. Scègliere un altro nome.",
             Annuncio::Errore);
    return true;
}

std::string ArticoloEDocumento(std::string_view preposizione, int numero) {
    static constexpr std::pair<std::string_view, std::string_view> forme[] = {
        {"i", "gli "},    {"del", "dell'"}, {"dei", "degli "}, {"sul", "sull'"},
        {"nel", "nell'"}, {"al", "all'"},   {"Il", "L'"}};
    // "del" with 1 gives "dell'archivio", "dei" with 2 "degli archivi". A preposition not in the
    // table is joined as it is, so it must bring its own space.
    for (const auto& [piena, davantiAVocale] : forme) {
        if (preposizione == piena) preposizione = davantiAVocale;
    }
    return std::string(preposizione) + (numero == 1 ? "archivio" : "archivi");
}
