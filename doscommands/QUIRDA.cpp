// The DOS commands program: its start, and the one job that its entry code names.

#include "archives/SALVATMP.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "doscommands/COMANDI.h"
#include "doscommands/PROGRAMM.h"
#include "doscommands/SERVFILE.h"
#include "filemanager/GANCISEL.h"
#include "speech/TESTO.h"

namespace {

// The drive, the folder, then the kind of search, the selection mode and the sort key.
std::optional<RichiestaRicerca> LeggiRichiesta(const std::string& file) {
    const auto righe = RigheDelFile(file);
    if (righe.size() < 3) return std::nullopt;
    std::string resto;
    for (std::size_t i = 2; i < righe.size(); ++i) resto += " " + Sostituisci(righe[i], ",", " ");
    const auto numeri = Dividi(NormalizzaSpazi(resto), " ");
    if (numeri.size() < 3) return std::nullopt;
    return RichiestaRicerca{.luogo = {righe[0], righe[1]},
                            .tipo = static_cast<Filtro>(ValoreIntero(numeri[0])),
                            .multipla = ValoreIntero(numeri[1]) != 0,
                            .ordinamento = static_cast<Ordinamento>(ValoreIntero(numeri[2]))};
}

void RicercaPerIlChiamante() {
    const std::string file = CartellaTemp + "FINDFILE.TMP";
    auto richiesta = LeggiRichiesta(file);
    Interrotto = true;
    const std::string scelta = richiesta ? RicercaFile(*richiesta) : "";
    if (ScriviInteroFile(file, NumeroPerFile(Interrotto) + FineRiga + scelta)) return;
    // The caller must not take its own request for the answer.
    machine::files::remove(file);
    AnnunciaFileNonScritto(file);
}

void AvvioComandiDos() {
    if (ParametroNumerico == CodiceComandi::RipristinoTemp) {
        if (CartellaTempAccantonata("TEMP")) RipristinaCartellaTemp("TEMP");
        ParametroNumerico = CodiceComandi::MenuProgrammi;
    }
    switch (ParametroNumerico) {
        case CodiceComandi::MenuProgrammi: return MenuProgrammi();
        case CodiceComandi::Ricerca: return RicercaPerIlChiamante();
        case CodiceComandi::ServiziSelezione: return ServiziFileSelezionati(Servizio::DaScegliere);
        case CodiceComandi::AscoltoSelezione: return ServiziFileSelezionati(Servizio::Ascoltare);
        default: RigaComandoDos(ModoComando::Esecuzione, "");
    }
}

}  // namespace

std::string CorreggiPronuncia(std::string_view parola) {
    constexpr std::pair<std::string_view, std::string_view> pronunce[] = {
        {"backup", "beck ap"},       {"batch", "bèch"},        {"directories", "direttrici"},
        {"directory", "direttrice"}, {"database", "databèis"}, {"jolly", "giòlly"},
        {"mouse", "màus"},           {"sound", "sàund"},       {"blaster", "blàstar"}};
    for (const auto& [scritta, detta] : pronunce)
        if (parola == scritta) return std::string(detta);
    return {};
}

int main(int argc, char** argv) {
    AvviaProgramma("QUIRDA", argc, argv);
    AvvioComandiDos();
    TornaAlProgramma();
}
