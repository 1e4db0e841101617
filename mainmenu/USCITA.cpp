/*
 * Asks for confirmation, says goodbye, tidies the screen and the temporary files and ends the
 * program, while inside a nested session it only closes that session.
 */
#include "mainmenu/USCITA.h"

#include "dialogs/DOMANDA.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBSYS.h"
#include "mainmenu/SESSIONI.h"
#include "platform/speech_driver.h"
#include "speech/SUBAUDIO.h"
#include "speech/VIDEO.h"
#include "speech/VOCI.h"

namespace {

constexpr int UltimaRiga = 25;

bool ControllaWindows() {
    return machine::process::windows() != machine::process::Windows::absent;
}

void RipristinaSchermo() {
    if (RigaEco >= UltimaRiga) {
        ScorriFinestra(1, 1, UltimaRiga, ColonneSchermo, 1);
        RigaEco = UltimaRiga - 1;
    }
    NascondiMouse();
    PosizionaCursore(RigaEco + 1, 1, Cursore::Nascosto);
}

void AttendiFineLettura() {
    if (LivelloParlato != Parlato::Spento) machine::newDriver::awaitSilence(false);
}

}  // namespace

void UscitaProgramma() {
    // ChiudiSessione does not return, so the question below is reached only outside a nested
    // session.
    if (InProgrammaFiglio()) ChiudiSessione();
    ImpostaContesto("USCITA");
    const VoceTemporanea voce{Voce::Normale};
    AbbandonaMenu = false;
    if (!Conferma("Conférmi di voler uscire dal programma?")) return;

    ParlaTesto("Fine programma. Ritorno " + SistemaOspite() + ".");
    RipristinaSchermo();
    // The farewell has to be heard out before the program ends.
    if (TipoSintetizzatore == Sintetizzatore::ResidenteNuovo) AttendiFineLettura();
    // Under Windows the temporary files may be those of another program.
    if (ControllaWindows()) {
        PulisciSchermo();
    } else {
        CancellaFileCorrispondenti(CartellaTemp + "*.TMP");
    }
    TerminaProgramma();
}

std::string SistemaOspite() {
    return ControllaWindows() ? "a Wìndows" : "al DOS";
}
