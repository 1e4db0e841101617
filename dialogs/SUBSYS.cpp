#include "dialogs/SUBSYS.h"

#include <algorithm>

#include "dialogs/AVVISI.h"
#include "speech/FILEDOS.h"
#include "speech/TESTO.h"

machine::Result<machine::File> ApriFileDos(std::string_view nome, machine::OpenMode modo,
                                           std::string_view omonimo) {
    LeggiErroreCritico();
    auto file = machine::File::open(nome, modo, omonimo);
    if (file.error() == machine::DosError::tooManyOpenFiles) {
        SegnaleErrore();
        MostraMessaggio(
            "Attenziòne. Si è verificato un malfunzionaménto per troppi ≡file aperti. Provare a modificare il "
            "≡file: CONFIG SYS, aumentando il nùmero di ≡file nell'istruziòne: FILES.",
            Voce::Corrente, Attesa::Tasto);
    }
    return file;
}

std::vector<std::uint32_t> CercaRighe(std::string_view contenuto, std::size_t inizio) {
    std::vector<std::uint32_t> inizi;
    for (std::size_t da = std::max<std::size_t>(inizio, 1) - 1; da < contenuto.size();) {
        inizi.push_back(da + 1);
        da = std::min(contenuto.find(FineRiga, da), contenuto.size()) + FineRiga.size();
    }
    return inizi;
}

std::optional<FileMenu> ApriFileMenu(std::string_view nome) {
    FileMenu menu;
    const auto cifre = nome.find_first_not_of("0123456789");
    if (cifre != std::string_view::npos && nome[cifre] == '>') {
        menu.inizio = std::max(ValoreIntero(nome.substr(0, cifre)), 1);
        nome.remove_prefix(cifre + 1);
    }
    menu.percorso = nome;
    if (!Contiene(nome, '\\')) menu.percorso = CartellaProgrammi + "MENU\\" + menu.percorso + ".MNU";
    if (DimensioneFile(menu.percorso) < 1) return std::nullopt;
    return menu;
}

char UnitaCorrente() {
    return machine::drives::current();
}

char UnitaDelPercorso(std::string_view percorso) {
    return CarattereIn(percorso, 2) == ':' ? Maiuscola(percorso.front()) : UnitaCorrente();
}

std::string CartellaCorrente(char unita) {
    return *machine::drives::currentFolder(unita == 0 ? UnitaCorrente() : unita);
}

void CancellaFileCorrispondenti(std::string_view modello) {
    const auto [cartella, nome] = SeparaCartellaNome(modello);
    EsitoFile = Esito::Fatto;
    const auto trovati = machine::files::findByHostName(cartella + nome, machine::attribute::hidden);
    for (const auto& file : *trovati) {
        if (machine::files::remove(cartella + file.name) != machine::DosError::none)
            EsitoFile = Esito::AccessoNegato;
    }
}

namespace {

// Trimmed as by Rifila, with no copy of it.
std::string_view Rifilato(std::string_view percorso) {
    percorso = percorso.substr(0, percorso.find_last_not_of(' ') + 1);
    percorso.remove_prefix(std::min(percorso.find_first_not_of(' '), percorso.size()));
    return percorso;
}

std::size_t InizioNome(std::string_view percorso) {
    auto inizio = percorso.size();
    while (inizio > 0 && percorso[inizio - 1] != ':' && percorso[inizio - 1] != '\\') --inizio;
    return inizio;
}

}  // namespace

CartellaENome SeparaCartellaNome(std::string_view percorso) {
    percorso = Rifilato(percorso);
    const auto inizioNome = InizioNome(percorso);
    return {std::string(percorso.substr(0, inizioNome)), std::string(percorso.substr(inizioNome))};
}

std::string_view NomeNelPercorso(std::string_view percorso) {
    percorso = Rifilato(percorso);
    return percorso.substr(InizioNome(percorso));
}
