/*
 * Leaves the file search to another program: it writes the request to a temporary file, runs
 * QUIRDA and reads the answer from that same file. The first line of the answer becomes
 * Interrotto, the rest is the result.
 */
#include "filemanager/RICFILE.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/TESTO.h"

std::string RicercaNeiComandiDos(RichiestaRicerca& richiesta) {
    const std::string file = CartellaTemp + "FINDFILE.TMP";
    const std::string numeri = NumeroPerFile(static_cast<int>(richiesta.tipo)) +
                               NumeroPerFile(richiesta.multipla) +
                               NumeroPerFile(static_cast<int>(richiesta.ordinamento));
    std::string risposta;
    if (!ScriviInteroFile(file, TestoDelleRighe({richiesta.luogo.unita, richiesta.luogo.cartella, numeri})))
        AnnunciaFileNonScritto(file);
    else if (EseguiProgrammaFiglio("QUIRDA", CodiceComandi::Ricerca))
        risposta = LeggiInteroFile(file).value_or("");
    // Done on failure too, so that no request is left behind.
    machine::files::remove(file);

    // A request that was left unanswered begins with a drive, not with a number.
    const int fine = Posizione(risposta, FineRiga);
    const std::string esito = Sinistra(risposta, fine - 1);
    Interrotto = fine == 0 || !RigaNumerica(esito) || ValoreIntero(esito) != 0;
    // If the line end has two characters, "0" puts it at position 2 and the result starts at 4.
    return Interrotto ? "" : Porzione(risposta, fine + Lunghezza(FineRiga));
}
