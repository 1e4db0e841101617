#include "doscommands/CERCA.h"

#include <optional>

#include "dialogs/APPUNTI.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FORMATO.h"
#include "doscommands/SUBZIP.h"
#include "filemanager/AVANZA.h"
#include "filemanager/FILESEL.h"
#include "filemanager/NOMIFILE.h"
#include "platform/process.h"
#include "speech/TESTO.h"

namespace {

// What the history of the words is, found once for the whole search.
std::optional<machine::FileIdentity> IdentitaStorico(const std::string& parola) {
    if (parola.empty()) return std::nullopt;
    const auto storico = machine::files::info(FileStorico(StoricoParole));
    if (!storico) return std::nullopt;
    return storico->identity;
}

struct Ricerca {
    std::string chiave;
    const std::string& parola;
    SorgenteVoci& trovati;
    std::optional<machine::FileIdentity> storico = IdentitaStorico(parola);
    machine::File nulla = *machine::File::open("NUL", machine::OpenMode::create);
};

std::string ChiaveDelModello(const std::string& modello) {
    return modello.empty() ? ChiaveUniversale : ChiaveInFormatoFisso(modello);
}

std::string QuantiTrovati(int quanti) {
    return quanti == 0 ? "" : quanti == 1 ? ", trovàto uno" : ", trovàti" + TestoNumero(quanti);
}

// False once the search has been stopped.
bool Prosegue(const Ricerca& ricerca) {
    const auto tasto = Interrotto ? std::nullopt : TastoInAttesa();
    if (tasto == Tasto::F1) {
        Annuncia("Ricerca ≡file in corso" + QuantiTrovati(ricerca.trovati.Conta()) + ", attendere,");
    } else if (tasto == Tasto::F2) {
        const VoceTemporanea voce;
        ParlaEtichettaValore("Esc: Interruzione ricerca ≡file.");
    } else if (tasto == Tasto::Esc) {
        Annuncia("Interruziòne.", Annuncio::Errore);
        Interrotto = true;
    }
    return !Interrotto;
}

// The word goes to FIND as an argument of its own: in a command line it could redirect, or run a program.
bool ContieneParola(Ricerca& ricerca, const std::string& file, const machine::FileInfo& voce) {
    if (ricerca.parola.empty()) return true;
    if (voce.identity == ricerca.storico) return false;
    const auto esito = machine::process::runWords("FIND", {"/I", ricerca.parola, file}, &ricerca.nulla);
    if (esito.started()) return esito.exitCode == 0;
    Annuncia("Ricerca non possìbile.", Annuncio::Errore);
    Interrotto = true;
    return false;
}

// One reading of the folder gives both its files and its sub-folders.
void Esplora(Ricerca& ricerca, const std::string& cartella) {
    const auto voci = *machine::files::find(cartella + "*.*", machine::attribute::folder);
    const bool ogniNome = ricerca.chiave == ChiaveUniversale;
    for (const machine::FileInfo& voce : voci) {
        if (voce.isFolder() || !(ogniNome || NomeCorrispondeChiave(voce.name, ricerca.chiave))) continue;
        if (!Prosegue(ricerca)) return;
        const std::string percorso = cartella + voce.name;
        if (ContieneParola(ricerca, percorso, voce))
            AggiungiFileALista(ricerca.trovati, {percorso, voce.attributes, voce.stamp, voce.size});
    }
    for (const machine::FileInfo& voce : voci)
        if (Sottocartella(voce) && Prosegue(ricerca)) Esplora(ricerca, cartella + voce.name + "\\");
}

}  // namespace

void CercaFileNellaDirettrice(const std::string& cartella, const Criterio& criterio, SorgenteVoci& trovati) {
    Interrotto = false;
    Ricerca ricerca{ChiaveDelModello(criterio.modello), criterio.parola, trovati};
    if (Prosegue(ricerca)) Esplora(ricerca, ConBarraFinale(cartella));
}

void CercaFileInArchivioCompresso(const std::string& cartella, const std::string& modello,
                                  SorgenteVoci& trovati) {
    const PostoInArchivio posto = PercorsoInArchivio(cartella);
    const std::string chiave = ChiaveDelModello(modello);
    for (const VoceArchivio& voce : LeggiListato(posto.tipo))
        if (!voce.cartella && voce.Sotto(posto.interna) && NomeCorrispondeChiave(voce.Nome(), chiave))
            AggiungiFileALista(trovati, VoceDaTesto(voce.percorso + voce.coda), true);
}
