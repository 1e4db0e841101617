/*
 * Composes the batch that runs after the program and hands over to it. The lines start the speech
 * aid if one is wanted, run the command, stop the aid, return to the user's folder and name the
 * program to start again. Paths are written with "%" doubled, since the batch interpreter would
 * otherwise read it as a variable.
 */
#include "filemanager/DOPONAVR.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "filemanager/SUBSELF.h"
#include "speech/NUMLETT.h"
#include "speech/TESTO.h"

namespace {

using Righe = std::vector<std::string>;

// CD alone does not change drive, so the drive gets its own line. The folder begins with a colon,
// which Porzione skips: unit C with ":\100%" gives "C:" and "CD \100%%".
void VaiIn(Righe& righe, const Luogo& luogo) {
    righe.push_back(luogo.unita + ":");
    righe.push_back("CD " + AllaLettera(Porzione(luogo.cartella, 2)));
}

// The user's own batch takes the place of the built-in lines.
bool ChiamaBatchUtente(Righe& righe, const std::string& nome) {
    // An empty batch counts as absent, so the built-in lines are used.
    const bool presente = DimensioneFile(CartellaProgrammi + nome) > 0;
    if (presente) righe.push_back("CALL " + CartellaProgrammi + nome);
    return presente;
}

std::string CartellaAusilio(Ausilio ausilio) {
    return PercorsoProgramma(ausilio == Ausilio::Parla ? "PARLA.BAT" : "RUN.COM");
}

void AvviaAusilio(Righe& righe, Ausilio ausilio) {
    const std::string cartella = CartellaAusilio(ausilio);
    if (!ChiamaBatchUtente(righe, "AUSILI.BAT")) {
        // Nothing has changed folder yet, so there is nowhere to return from.
        if (cartella.empty()) return;
        VaiIn(righe, DividiPercorso(cartella).luogo);
        righe.push_back(ausilio == Ausilio::Parla ? "CALL PARLA" : "CALL AUTO");
    }
    // The command must work on the user's folder, not on the one that the aid, or the user's batch, left.
    VaiIn(righe, LuogoCorrente());
}

// The aid goes on running during PAUSE, until a key is pressed. The folder is not restored here,
// because RigheBatchUscita does it right after.
void FermaAusilio(Righe& righe, Ausilio ausilio) {
    righe.push_back("PAUSE");
    const std::string cartella = CartellaAusilio(ausilio);
    if (ChiamaBatchUtente(righe, "NOAUSILI.BAT") || cartella.empty()) return;
    VaiIn(righe, DividiPercorso(cartella).luogo);
    righe.push_back(ausilio == Ausilio::Parla ? AllaLettera(cartella) + "XPARLA 0" : "CALL END");
}

bool ProgrammaEsistente(const std::string& percorso) {
    // The empty extension comes first, for a name that already has its own.
    for (const char* estensione : {"", ".COM", ".EXE", ".BAT"})
        if (DimensioneFile(percorso + estensione) > 0) return true;
    return false;
}

// A program named with a path runs in its own folder, from where a relative path would no longer find it.
void ChiamaComando(Righe& righe, std::string comando) {
    const std::string programma = comando.substr(0, comando.find(' '));
    if (Contiene(programma, '\\')) {
        // The command arrives with "%" doubled; the real name is needed to split the path and look
        // on the disk, and it is doubled again when written.
        const auto [luogo, nome] = DividiPercorso(SenzaRaddoppi(programma));
        righe.push_back(luogo.unita + ":");
        righe.push_back("CD " + AllaLettera(luogo.Intero()));
        // "C:\X\P" has ":\" as its second and third characters and so is absolute; "X\P" and
        // "C:X\P" are relative. The command is rewritten only if the program is found at the full
        // path, otherwise it stays as typed.
        const bool relativo = !programma.starts_with('\\') && Porzione(programma, 2, 2) != Radice;
        const std::string assoluto = UnisciPercorso(luogo.Intero(), nome);
        if (relativo && ProgrammaEsistente(assoluto))
            comando.replace(0, programma.size(), AllaLettera(assoluto));
    }
    righe.push_back("CALL " + comando);
}

}  // namespace

std::string AllaLettera(std::string_view percorso) {
    return Sostituisci(percorso, "%", "%%");
}

std::string SenzaRaddoppi(std::string_view percorso) {
    return Sostituisci(percorso, "%%", "%");
}

std::vector<std::string> RigheBatchUscita(std::string_view comando, Ausilio ausilio) {
    Righe righe{"@ ECHO OFF"};
    if (ausilio != Ausilio::Nessuno) AvviaAusilio(righe, ausilio);
    ChiamaComando(righe, Rifila(comando));
    if (ausilio != Ausilio::Nessuno) FermaAusilio(righe, ausilio);
    // The command or the aid may have left another folder current, so the batch goes back to the
    // one in use when these lines are composed.
    VaiIn(righe, LuogoCorrente());
    righe.push_back("SET NAVROPROG=" + ProgrammaCorrente);
    return righe;
}

void ScriviBatchUscita(std::string_view comando, Ausilio ausilio) {
    ChiudiTuttiFile();
    SalvaVariabili();
    const std::string batch = CartellaProgrammi + "DOPONAVR.BAT";
    // A failed write returns before the hand-over, so the program goes on.
    if (!ScriviFileProprio(batch, TestoDelleRighe(RigheBatchUscita(comando, ausilio))))
        return AnnunciaFileNonScritto(batch);
    if (ausilio != Ausilio::Nessuno) ScriviFileProprio(CartellaProgrammi + "RIAUDIO.TMP", "");
    AvviaDopoNavro();
}
