/*
 * Hands the current archive over to dBASE by writing two files and then leaving. A command file
 * opens the archive on the current record, and the after-exit batch runs dBASE with it, deletes it
 * and sets up the return. Records, archive state and variables are saved first, and a failure at
 * any step stops before the exit.
 */
#include "archives/DBASE.h"

#include <algorithm>

#include "archives/FILEDBF.h"
#include "archives/PUNTATOR.h"
#include "archives/STATO.h"
#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "dialogs/SUBSYS.h"
#include "speech/TESTO.h"

namespace {

// From a folder with its drive and its final "\", which only the root keeps.
std::string ComandoCd(const std::string& cartella) {
    // The drive is skipped and the final "\" dropped: "C:\DBASE\" gives "CD \DBASE". For "C:\" the
    // count would be 0, so it is raised to 1 to keep the root's "\".
    return "CD " + Porzione(cartella, 3, std::max(Lunghezza(cartella) - 3, 1));
}

std::vector<std::string> RigheComandi() {
    const Slot& slot = Corrente();
    // The position is brought within the archive before it is turned into a record number; an
    // empty archive uses 1.
    const int record =
        slot.numeroRecord > 0 ? NumeroDelRecord(std::clamp(slot.posizioneCorrente, 1, slot.numeroRecord)) : 1;
    return {"USE " + slot.percorso, "GO" + TestoNumero(record), "EDIT"};
}

std::vector<std::string> RigheBatch(const std::string& dbase) {
    const std::string parla = PercorsoProgramma("PARLA.BAT");
    std::vector<std::string> righe = {"@ ECHO OFF"};
    if (!parla.empty()) righe.insert(righe.end(), {Sinistra(parla, 2), ComandoCd(parla), "CALL PARLA"});
    // The command file is deleted after dBASE has returned, since dBASE reads it at the start. The
    // PARLA lines come before and after as a pair, or not at all.
    righe.insert(righe.end(), {ComandoCd(dbase), "DBASE @NAVRO", "DEL " + dbase + "@NAVRO.PRG"});
    if (!parla.empty()) righe.push_back(parla + "XPARLA 0");
    righe.insert(righe.end(), {"CD \\" + CartellaCorrente(), "SET NAVROPROG=" + ProgrammaCorrente});
    return righe;
}

// The after-exit batch is the suite's own: a protection that the user gave it does not stop it.
bool ScriviRighe(const std::string& file, const std::vector<std::string>& righe, bool proprio = false) {
    const std::string testo = TestoDelleRighe(righe);
    if (proprio ? ScriviFileProprio(file, testo) : ScriviInteroFile(file, testo)) return true;
    AnnunciaFileNonScritto(file);
    return false;
}

}  // namespace

void PassaAlDbase() {
    const std::string dbase = PercorsoProgramma("DBASE.COM");
    if (dbase.empty())
        return Annuncia("Il programma: DBASE, non è presente nella tabella dei percórsi dei programmi.",
                        Annuncio::Errore);
    if (!RegistraRecord() || !ScriviStatoArchivi()) return;
    if (!SalvaVariabili()) return AnnunciaFileNonScritto(PercorsoVariabili());
    if (ScriviRighe(dbase + "@NAVRO.PRG", RigheComandi()) &&
        ScriviRighe(CartellaProgrammi + "DOPONAVR.BAT", RigheBatch(dbase), true))
        AvviaDopoNavro();
}
