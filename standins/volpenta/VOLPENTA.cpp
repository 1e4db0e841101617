// Stands in for the text selection program: asks for a text or an archive, existing or new, and loads it.

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/CARICATI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/SELFILE.h"
#include "speech/TASTI.h"
#include "speech/TESTO.h"

namespace {

using namespace CodiceSelezioneTesti;

// "" when the user gives up.
std::string ChiediFile(Filtro tipo, ModoScelta modo = ModoScelta::ConMenu, const std::string& cartella = {}) {
    ImpostaContesto(tipo == Filtro::Archivi ? "MENUARCH" : "TESTI");
    RichiestaFile richiesta{.percorso = cartella, .tipo = tipo, .modo = modo};
    return ScegliFile(richiesta);
}

DocumentoCaricato Documento(const std::string& percorso, int tipo) {
    DocumentoCaricato documento{.percorso = percorso, .titolo = NomeFileParlato(percorso)};
    if (tipo == Archivi) {
        documento.Numero(NumeroTipo) = DocumentoArchivio;
    } else if (DimensioneFile(percorso) <= 0) {
        documento.Numero(NumeroModo) = ModoScrittura;
    }
    return documento;
}

bool ScriviElenco(const std::string& file, const ElencoCaricati& elenco) {
    if (ScriviElencoCaricati(file, elenco)) return true;
    AnnunciaFileNonScritto(file);
    return false;
}

// The program of the document takes this one's place, and so returns straight to the main menu.
[[noreturn]] void Carica(const std::string& percorso, int tipo) {
    ParametroNumerico = tipo;
    const std::string file = tipo == Archivi ? PercorsoElencoArchivi() : PercorsoElencoTesti();
    if (percorso.empty() || !ScriviElenco(file, {.corrente = 1, .documenti = {Documento(percorso, tipo)}})) {
        TornaAlProgramma();
    }
    if (tipo == Archivi) machine::files::remove(FileOrdineSlot(1));
    EseguiProgramma(tipo == Archivi ? "ARCHIVI" : "TALPIERO");
}

void CaricaAltroArchivio() {
    const std::string percorso = ChiediFile(Filtro::Archivi);
    if (percorso.empty()) return;
    ElencoCaricati elenco = LeggiElencoCaricati(PercorsoElencoArchivi()).value_or(ElencoCaricati{});
    auto& documenti = elenco.documenti;
    const auto stesso = [&](const DocumentoCaricato& altro) {
        return machine::files::sameFile(altro.percorso, percorso);
    };
    elenco.corrente = static_cast<int>(std::ranges::find_if(documenti, stesso) - documenti.begin()) + 1;
    if (elenco.corrente > std::ssize(documenti)) {
        documenti.push_back(Documento(percorso, Archivi));
        machine::files::remove(FileOrdineSlot(elenco.corrente));
    }
    ScriviElenco(PercorsoElencoArchivi(), elenco);
}

std::string ChiediDestinazione(const std::string& archivio) {
    return ChiediFile(Filtro::Archivi, ModoScelta::Diretta, SeparaCartellaNome(archivio).cartella);
}

// The archives program overwrites whatever it is given here.
std::string ChiediAltroNome(const std::string& archivio) {
    while (true) {
        const std::string percorso = ChiediDestinazione(archivio);
        if (percorso.empty() || DimensioneFile(percorso) <= 0 ||
            machine::files::sameFile(percorso, archivio)) {
            return percorso;
        }
        SegnaleErrore();
        if (Conferma("Il ≡file: ≡≡" + percorso + "≡, è già esistente. Sovrascrìverlo?", true))
            return percorso;
    }
}

}  // namespace

int main(int argc, char** argv) {
    AvviaProgramma("VOLPENTA", argc, argv);
    const std::string dato = ParametroTesto;
    switch (ParametroNumerico) {
        case Testi: Carica(ChiediFile(Filtro::Testi), Testi);
        case Archivi: Carica(ChiediFile(Filtro::Archivi), Archivi);
        case -Testi:
        case -Archivi: Carica(dato, -ParametroNumerico);
        case Esportazione: ParametroTesto = ChiediDestinazione(dato); break;
        case AltroNome: ParametroTesto = ChiediAltroNome(dato); break;
        case AltroArchivio:
            CaricaAltroArchivio();
            ParametroNumerico = CodiceArchivi::Ripresa;
            break;
        case InserisciInLista: Annuncia("La lista degli archivi non è disponìbile.", Annuncio::Errore); break;
        case CodiceLettore::RitornoAlMenu: ParametroNumerico = Testi; break;
        default: ParametroNumerico = Archivi;
    }
    TornaAlProgramma();
}
