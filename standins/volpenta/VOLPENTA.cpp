// Stands in for the text selection program: asks for a text or an archive, existing or new, and loads it.
// Its searches are those of the DOS commands program, and the management of a file is the file manager's.

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/CARICATI.h"
#include "dialogs/DOMANDA.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "dialogs/SUBSYS.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/RICFILE.h"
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

// The chooser gives all the files of a folder joined by ";".
std::vector<std::string> SceltiNellElenco(Filtro tipo) {
    return Dividi(ChiediFile(tipo), ";");
}

// The program of the documents takes this one's place, and so returns straight to the main menu.
[[noreturn]] void Carica(const std::vector<std::string>& percorsi, int tipo) {
    ParametroNumerico = tipo;
    ElencoCaricati elenco{.corrente = 1};
    for (const std::string& percorso : percorsi)
        if (!percorso.empty()) elenco.documenti.push_back(Documento(percorso, tipo));
    const std::string file = tipo == Archivi ? PercorsoElencoArchivi() : PercorsoElencoTesti();
    if (elenco.documenti.empty() || !ScriviElenco(file, elenco)) TornaAlProgramma();
    if (tipo == Archivi)
        for (int slot = 1; slot <= std::ssize(elenco.documenti); ++slot)
            machine::files::remove(FileOrdineSlot(slot));
    EseguiProgramma(tipo == Archivi ? "ARCHIVI" : "TALPIERO");
}

// The first of those chosen becomes the current one.
void CaricaAltroArchivio() {
    const std::vector<std::string> percorsi = SceltiNellElenco(Filtro::Archivi);
    ElencoCaricati elenco = LeggiElencoCaricati(PercorsoElencoArchivi()).value_or(ElencoCaricati{});
    auto& documenti = elenco.documenti;
    int primo = 0;
    for (const std::string& percorso : percorsi) {
        if (percorso.empty()) continue;
        const auto stesso = [&](const DocumentoCaricato& altro) {
            return machine::files::sameFile(altro.percorso, percorso);
        };
        int slot = static_cast<int>(std::ranges::find_if(documenti, stesso) - documenti.begin()) + 1;
        if (slot > std::ssize(documenti)) {
            documenti.push_back(Documento(percorso, Archivi));
            machine::files::remove(FileOrdineSlot(slot));
        }
        if (primo == 0) primo = slot;
    }
    if (primo == 0) return;
    elenco.corrente = primo;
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

std::string RicercaFile(RichiestaRicerca& richiesta) {
    return RicercaNeiComandiDos(richiesta);
}

void ApriFileInLettura(std::string_view nome) {
    EseguiProgrammaFiglio("ZELDOMAR", CodiceGestioneFile::SuFileDato, nome);
}

int main(int argc, char** argv) {
    AvviaProgramma("VOLPENTA", argc, argv);
    const std::string dato = ParametroTesto;
    switch (ParametroNumerico) {
        case Testi: Carica(SceltiNellElenco(Filtro::Testi), Testi);
        case Archivi: Carica(SceltiNellElenco(Filtro::Archivi), Archivi);
        // One file, named on the command line.
        case -Testi:
        case -Archivi: Carica({dato}, -ParametroNumerico);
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
