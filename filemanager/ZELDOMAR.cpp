// The file manager: acts on its entry code, and supplies the hooks that lead to other programs.

#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "filemanager/DESTINA.h"
#include "filemanager/GANCISEL.h"
#include "filemanager/OPERCART.h"
#include "filemanager/OPERFILE.h"
#include "filemanager/RICFILE.h"
#include "filemanager/SCELTA.h"
#include "filemanager/SFOGLIA.h"
#include "filemanager/VARZELDO.h"
#include "speech/TESTO.h"

namespace {

// The program that has the file loaded learns what became of it through the text loader.
void OperaSuFileDato() {
    // The file is selected first, since the menu works on the current selection.
    SelezionaFileDato(ParametroTesto);
    MenuOperazioniFile();
    const std::string chiamante = ProgrammaChiamante();
    // Only TALPIERO and ARCHIVI are told the fate of their file. For another caller the value is
    // 0, so LUXTORRA is not called and AvvioProgramma goes on to its normal return.
    ParametroSecondario = chiamante == "TALPIERO" || chiamante == "ARCHIVI" ? SorteFileDato : 0;
    if (ParametroSecondario == 0) return;
    ParametroNumerico = chiamante == "ARCHIVI" ? CodiceArchivi::Apertura : CodiceLettore::Apertura;
    ScartaListato();
    ChiamaProgramma("LUXTORRA");
}

void OperaSuScaricati() {
    ImpostaLato({Sinistra(CartellaProgrammi, 1), Porzione(CartellaProgrammi, 2) + "DOWNLOAD"});
    // The move applies to the whole of DOWNLOAD, so everything on the side is selected before the
    // menu opens with Sposta.
    SelezioneLato[Lato] = TutteSelezionate(Lato);
    MenuOperazioniFile(Operazione::Sposta);
}

void OperaSuRadice() {
    // Only the first letter of the parameter counts: "a:\testi" leads to the root of A.
    if (ImpostaLato({Maiuscole(Sinistra(ParametroTesto, 1)), Radice})) OperaSuDirectoryCorrente();
    // The caller gets 1 if the work was interrupted, else 0.
    ParametroNumerico = Interrotto ? 1 : 0;
}

[[noreturn]] void AvvioProgramma() {
    using namespace CodiceGestioneFile;
    // Below another program, that work may still be going on.
    if (!InProgrammaFiglio()) SalvaLavoriInterrotti();
    switch (ParametroNumerico) {
        case SuFileDato: OperaSuFileDato(); break;
        case Scaricati: OperaSuScaricati(); break;
        case RadiceUnita: OperaSuRadice(); break;
        default:
            // Every code without a case of its own ends here, and FileDaTrasmettere alone gets a
            // single panel.
            ModoPannelli = ParametroNumerico == FileDaTrasmettere ? Pannelli::Uno : Pannelli::Due;
            SceltaFile();
    }
    ScartaListato();
    TornaAlProgramma();
}

}  // namespace

std::string RicercaFile(RichiestaRicerca& richiesta) {
    return RicercaNeiComandiDos(richiesta);
}

void ApriFileInLettura(std::string_view nome) {
    EseguiProgrammaFiglio("TALPIERO", CodiceLettore::LetturaFile, nome);
}

std::string CorreggiPronuncia(std::string_view parola) {
    constexpr std::pair<std::string_view, std::string_view> pronunce[] = {
        {"backup", "beck ap"},       {"batch", "bèch"},        {"directories", "direttrìci"},
        {"directory", "direttrìce"}, {"database", "databèis"}, {"jolly", "giòlly"},
        {"sound", "sàund"},          {"blaster", "blàstar"}};
    // The match is exact and case-sensitive: "backup" gives "beck ap", while "Backup" or "backups"
    // gives an empty string, meaning no correction.
    for (const auto& [scritta, parlata] : pronunce)
        if (parola == scritta) return std::string(parlata);
    return {};
}

int main(int argc, char** argv) {
    AvviaProgramma("ZELDOMAR", argc, argv);
    AvvioProgramma();
}
