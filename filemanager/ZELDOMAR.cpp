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
#include "filemanager/SCELTA.h"
#include "filemanager/VARZELDO.h"
#include "speech/TESTO.h"

namespace {

// The program that has the file loaded learns what became of it through the text loader.
void OperaSuFileDato() {
    SelezionaFileDato(ParametroTesto);
    MenuOperazioniFile();
    const std::string chiamante = ProgrammaChiamante();
    ParametroSecondario = chiamante == "TALPIERO" || chiamante == "ARCHIVI" ? SorteFileDato : 0;
    if (ParametroSecondario == 0) return;
    ParametroNumerico = chiamante == "ARCHIVI" ? CodiceArchivi::Apertura : CodiceLettore::Apertura;
    ChiamaProgramma("LUXTORRA");
}

void OperaSuScaricati() {
    ImpostaLato({Sinistra(CartellaProgrammi, 1), Porzione(CartellaProgrammi, 2) + "DOWNLOAD"});
    SelezioneLato[Lato] = TutteSelezionate(Lato);
    MenuOperazioniFile(Operazione::Sposta);
}

void OperaSuRadice() {
    if (ImpostaLato({Maiuscole(Sinistra(ParametroTesto, 1)), Radice})) OperaSuDirectoryCorrente();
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
            ModoPannelli = ParametroNumerico == FileDaTrasmettere ? Pannelli::Uno : Pannelli::Due;
            SceltaFile();
    }
    TornaAlProgramma();
}

}  // namespace

std::string RicercaFile(RichiestaRicerca& richiesta) {
    const std::string file = CartellaTemp + "FINDFILE.TMP";
    const std::string numeri = NumeroPerFile(static_cast<int>(richiesta.tipo)) +
                               NumeroPerFile(richiesta.multipla) +
                               NumeroPerFile(static_cast<int>(richiesta.ordinamento));
    std::string risposta;
    if (!ScriviInteroFile(file, TestoDelleRighe({richiesta.luogo.unita, richiesta.luogo.cartella, numeri})))
        AnnunciaFileNonScritto(file);
    else if (EseguiProgrammaFiglio("QUIRDA", CodiceComandi::Ricerca))
        risposta = LeggiInteroFile(file).value_or("");
    machine::files::remove(file);

    // A request that was left unanswered begins with a drive, not with a number.
    const int fine = Posizione(risposta, FineRiga);
    const std::string esito = Sinistra(risposta, fine - 1);
    Interrotto = fine == 0 || !RigaNumerica(esito) || ValoreIntero(esito) != 0;
    return Interrotto ? "" : Porzione(risposta, fine + Lunghezza(FineRiga));
}

void ApriFileInLettura(std::string_view nome) {
    EseguiProgrammaFiglio("TALPIERO", CodiceLettore::LetturaFile, nome);
}

std::string CorreggiPronuncia(std::string_view parola) {
    constexpr std::pair<std::string_view, std::string_view> pronunce[] = {
        {"backup", "beck ap"},       {"batch", "bèch"},        {"directories", "direttrìci"},
        {"directory", "direttrìce"}, {"database", "databèis"}, {"jolly", "giòlly"},
        {"sound", "sàund"},          {"blaster", "blàstar"}};
    for (const auto& [scritta, parlata] : pronunce)
        if (parola == scritta) return std::string(parlata);
    return {};
}

int main(int argc, char** argv) {
    AvviaProgramma("ZELDOMAR", argc, argv);
    AvvioProgramma();
}
