// A program for trying the ways from one program to another. Its entry code says what to do.

#include "tests/services/chain_probe.h"

#include "dialogs/FILESEQ.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

// Speaks the outcome as well as the text, so that whoever listens can tell a child that failed
// from one that answered.
void RunChild(std::string_view name, int code, std::string_view text) {
    ScriviSchermo("schermo del padre", 3, 1, Colore::Normale);
    const bool answered = EseguiProgrammaFiglio(name, code, text);
    ParlaTesto((answered ? "risposta " : "nessuna risposta ") + RisultatoTesto);
}

// The state is saved with the answer code before leaving, so the PROVA named by the batch will
// answer when it starts again. The name is written in lower case between blanks on purpose.
[[noreturn]] void LeaveThroughBatch() {
    ParametroNumerico = probe::answer;
    SalvaVariabili();
    ScriviInteroFile(CartellaProgrammi + "DOPONAVR.BAT",
                     TestoDelleRighe({"@ECHO OFF", "ECHO fatto>C:\\FATTO.TXT", "set navroprog= prova "}));
    AvviaDopoNavro();
}

}  // namespace

int main(int argc, char** argv) {
    AvviaProgramma("PROVA", argc, argv);
    // A copy, since ParametroTesto is rewritten below.
    const std::string text = ParametroTesto;
    switch (ParametroNumerico) {
        case probe::answer: ParametroTesto = "ecco " + text; break;
        // The code is changed first, or a probe called from here would chain again.
        // ChiamaProgramma does not come back, so no break follows.
        case probe::chainTo: ParametroNumerico = probe::answer; ChiamaProgramma(text);
        case probe::runChild: RunChild("PROVA", ParametroSecondario, text); break;
        case probe::die: machine::process::exit(0);
        case probe::leaveThroughBatch: LeaveThroughBatch();
        case probe::runCommand:
            ParlaTesto("uscita" + TestoNumero(EseguiComandoScambio(text).exitCode));
            break;
        case probe::announceMenu:
            BufferRisposte = "3\1";
            RunChild("SERVIZI", CodiceServizi::AnnuncioMenu, text);
            ParlaTesto("tasto" + TestoNumero(InterpretaTasto().codice));
            break;
    }
    // Jobs that end in a break hand their results back here.
    TornaAlProgramma();
}
