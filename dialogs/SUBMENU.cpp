#include "dialogs/SUBMENU.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBSYS.h"
#include "speech/FILEDOS.h"
#include "speech/TESTO.h"

namespace {

const SorgenteVoci* sorgenteInUso = nullptr;

struct MenuCaricato {
    FileMenu file;
    SorgenteVoci voci;
    std::optional<int> ricordata;  // nothing when the file has no header
};

std::optional<MenuCaricato> Carica(std::string_view nome) {
    const auto file = ApriFileMenu(nome);
    auto contenuto = file ? LeggiInteroFile(file->percorso) : std::nullopt;
    if (!contenuto || file->inizio > contenuto->size()) return std::nullopt;

    MenuCaricato menu{*file};
    std::size_t inizio = file->inizio;
    if (Porzione(*contenuto, inizio + 2, 2) == FineRiga) {
        menu.ricordata = Leggi16(*contenuto, inizio - 1);
        inizio += LunghezzaIntestazione;
    }
    menu.voci.inizi = CercaRighe(*contenuto, inizio);
    menu.voci.contenuto = std::move(*contenuto);
    return menu;
}

// A menu that cannot be written works all the same: it only forgets its choice.
bool ScriviIntestazione(const FileMenu& menu, int scelta, bool daInserire) {
    auto file = machine::File::open(menu.percorso, machine::OpenMode::readWrite);
    if (!file) {
        LeggiErroreCritico();
        return false;
    }
    if (daInserire && TraslaFile(*file, menu.inizio, LunghezzaIntestazione) != Esito::Fatto) {
        // The file is whole, but a disk that has filled up must not go unheard.
        AnnunciaFileNonScritto(menu.percorso);
        return false;
    }
    return ScriviFileDaPosizione(*file, menu.inizio - 1, IntestazioneFileRighe(scelta));
}

}  // namespace

std::string SorgenteVoci::Voce(int n, int coda) const {
    if (n < 1 || n > Conta() || inizi[n - 1] < 1 || inizi[n - 1] > contenuto.size()) return "";
    const std::string_view resto = std::string_view(contenuto).substr(inizi[n - 1] - 1);
    const std::size_t fine = resto.find(FineRiga);
    std::string voce(resto.substr(0, fine));
    if (fine != std::string_view::npos) voce += resto.substr(fine + FineRiga.size(), coda);
    return voce;
}

std::optional<SorgenteVoci> CaricaFileMenu(std::string_view nome) {
    auto menu = Carica(nome);
    return menu ? std::optional(std::move(menu->voci)) : std::nullopt;
}

SorgenteInUso::SorgenteInUso(const SorgenteVoci& sorgente)
    : precedente_(std::exchange(sorgenteInUso, &sorgente)) {}

SorgenteInUso::~SorgenteInUso() {
    sorgenteInUso = precedente_;
}

const SorgenteVoci& SorgenteCorrente() {
    static const SorgenteVoci vuota;
    return sorgenteInUso ? *sorgenteInUso : vuota;
}

CodiceTasto MenuDaFile(MenuFile& menu) {
    if (menu.modo == ModoMenu::SenzaDialogo) return Tasto::Invio;
    menu.riga.clear();
    auto caricato = Carica(menu.nome);
    if (!caricato) {
        menu.scelta = 0;
        menu.stato.clear();
        return Tasto::Invio;
    }
    auto& [file, voci, ricordata] = *caricato;
    if (!ricordata && ScriviIntestazione(file, 0, true)) ricordata = 0;

    const bool lista = menu.modo == ModoMenu::Lista;
    if (lista || menu.modo == ModoMenu::Scelta) menu.stato = StatoVociValido(menu.stato);
    if (menu.scelta == 0 && !lista && ricordata && !VoceNascosta(menu.stato, *ricordata))
        menu.scelta = *ricordata;

    const SorgenteInUso sorgente{voci};
    Menu offerto{.titolo = menu.titolo,
                 .conta = voci.Conta(),
                 .stato = menu.stato,
                 .scelta = menu.scelta,
                 .modo = menu.modo,
                 .tipo = menu.tipo,
                 .tastiLocali = menu.tastiLocali,
                 .inModulo = menu.inModulo};
    const CodiceTasto esito = ScegliVoceMenu(offerto);
    menu.stato = offerto.stato;
    menu.scelta = offerto.scelta;
    menu.testoTasto = offerto.testoTasto;
    if (menu.separatore) menu.riga = TestiVociSelezionate(offerto, *menu.separatore);
    if (esito == Tasto::Esc || lista || menu.scelta == 0) return esito;

    if (menu.modo == ModoMenu::Scelta) menu.riga = voci.Voce(menu.scelta);
    if (ricordata && *ricordata != menu.scelta) ScriviIntestazione(file, menu.scelta, false);
    return esito;
}

void SelezionaTutteLeVoci(const RichiestaSelezione& richiesta, StatoVoci& stato) {
    const char prima = richiesta.seleziona ? StatoVoce::Normale : StatoVoce::Selezionata;
    const char dopo = richiesta.seleziona ? StatoVoce::Selezionata : StatoVoce::Normale;
    const auto cambiate = std::ranges::count(stato, prima);
    std::ranges::replace(stato, prima, dopo);
    const bool tutte = !richiesta.conMaiuscolo || richiesta.voceCorrente == 1;
    Annuncia((richiesta.seleziona ? "Selezionate" : "Deselezionate") +
             (tutte ? " tutte le voci" : TestoNumero(cambiate) + " voci"));
}

[[gnu::weak]] std::string TestoVoceMenu(const std::vector<std::string>& voci, int n, TipoElenco tipo) {
    return n >= 1 && n <= std::ssize(voci) ? voci[n - 1] : VoceMenuVirtuale(n, tipo);
}

[[gnu::weak]] std::string VoceMenuVirtuale(int n, TipoElenco) {
    return SorgenteCorrente().Voce(n);
}

[[gnu::weak]] void SelezioneVociMenu(const RichiestaSelezione& richiesta, StatoVoci& stato,
                                     const std::vector<std::string>&) {
    SelezionaTutteLeVoci(richiesta, stato);
}
