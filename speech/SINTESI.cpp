/*
 * Starts the speech device named by TipoSintetizzatore and sends it commands in the form it
 * expects. InizializzaSintesi tries the configured device and, for a resident driver that is
 * absent, looks for a replacement; it then sets volume, voice and screen rows. When no device
 * starts, RinunciaAllaSintesi ends the program or goes on with speech off. LivelloParlato and
 * TipoSintetizzatore are shared with the code that speaks, so a change here alters how later texts
 * are handled.
 */
#include "speech/SINTESI.h"

#include "dialogs/SHELL.h"
#include "platform/console.h"
#include "platform/speech_driver.h"
#include "speech/CONFIG.h"
#include "speech/DISPOSIT.h"
#include "speech/FILEDOS.h"
#include "speech/SUBSCHER.h"
#include "speech/TASTIERA.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"
#include "speech/VOCI.h"

namespace {

using enum Sintetizzatore;
namespace newDriver = machine::newDriver;

// False when the device is a resident driver and that is not loaded.
bool AvviaResidente() {
    if (TipoSintetizzatore == ResidenteVecchio) {
        if (!machine::oldDriver::present()) return false;
        InviaAlSintetizzatore("<* T ALL *>");
        InviaAlSintetizzatore("<* B OFF *>");
    } else if (TipoSintetizzatore == ResidenteNuovo) {
        if (!newDriver::present()) return false;
        // Interrupt and channel are kept because StatoSintesi passes them on to helper programs,
        // and ComandoSintesiResidente needs the channel.
        InterruptSintesi = newDriver::interruptNumber();
        newDriver::initialise();
        CanaleSintesi = newDriver::openChannel();
        newDriver::setParameter(CanaleSintesi, newDriver::Parameter::startUp, 100);
    }
    // Types that are not resident drivers have nothing to start here and count as started.
    return true;
}

// Without its driver the user may still have a Difon on a serial port or, failing that, a screen reader.
bool CercaAltroDispositivo() {
    // Text in ERRMSG.TMP is taken as a sign of a faulty driver, and then no other device is tried.
    const bool driverGuasto = DimensioneFile(CartellaProgrammi + "ERRMSG.TMP") > 0;
    if (driverGuasto) return false;
    TipoSintetizzatore = Difon;
    // The modem check is on here because the Difon is only a guess, unlike in AvviaDispositivo,
    // where the user has configured a serial device.
    const AvvioSeriale esito = AvviaSeriale(true);
    if (esito == AvvioSeriale::SenzaPorta) {
        // Saved, so that later starts go straight to the screen reader instead of searching again.
        TipoSintetizzatore = LettoreSchermo;
        SalvaConfigurazione();
    }
    return esito != AvvioSeriale::SenzaRisposta;
}

bool AvviaDispositivo() {
    if (SintetizzatoreSeriale()) return AvviaSeriale(false) == AvvioSeriale::Riuscito;
    // A port may still be open from a serial device used before.
    ChiudiPortaSintetizzatore();
    return AvviaResidente() || CercaAltroDispositivo();
}

// The last row is kept for the text where there is no synthesizer to speak it.
void AssegnaRighe() {
    const bool soloScritto = TipoSintetizzatore == Nessuno || TipoSintetizzatore == LettoreSchermo;
    RigheSchermo = soloScritto && LivelloParlato != Parlato::Spento ? 24 : 25;
    ApplicaIngrandimento();
}

// Arguments for TACIRO.EXE. The leading blank separates them from the program name they are
// appended to.
const char* ParolaDispositivo() {
    switch (TipoSintetizzatore) {
        case Difon: return " Difon 2";
        case Audiobraille: return " Audiobraille";
        case Apollo: return " Apollo";
        case Seriale: return " seriale";
        default: return "";
    }
}

}  // namespace

void InizializzaSintesi() {
    NascondiMouse();
    // This follows every other program, which has announced the locks changed meanwhile.
    RileggiModificatori();
    if (LivelloParlato != Parlato::Spento) {
        // AssegnaRighe is not missed by this return, since RinunciaAllaSintesi calls it when the
        // program goes on.
        if (!AvviaDispositivo()) return RinunciaAllaSintesi();
        InviaVolume();
        ImpostaVoce(Voce::Normale);
    }
    AssegnaRighe();
}

// Exit code 1 from the helper program ends this one, with the cursor put back where it was. Any
// other outcome, including a helper that did not start, turns speech off and saves that.
void RinunciaAllaSintesi() {
    ChiudiPortaSintetizzatore();
    const machine::Cursor cursore = LeggiCursore();
    const auto esito = EseguiComandoScambio(CartellaEseguibili() + "TACIRO.EXE" + ParolaDispositivo());
    if (esito.started() && esito.exitCode == 1) {
        RipristinaCursore(cursore);
        machine::console::writeLine();
        machine::process::exit(0);
    }
    LivelloParlato = Parlato::Spento;
    SalvaConfigurazione();
    AssegnaRighe();
}

void InviaAlSintetizzatore(std::string_view comando) {
    if (LivelloParlato == Parlato::Spento) return;
    const std::string testo(comando);
    // The Difon takes a command between two \xB0 bytes. The new resident driver and the Seriale
    // type fall to the default and get nothing.
    switch (TipoSintetizzatore) {
        case ResidenteVecchio: return ComandoResidenteVecchio(testo);
        case Difon: return ScriviSuPortaSintesi('\xB0' + testo + '\xB0' + FineRiga);
        case Audiobraille:
        case Apollo: return ScriviSuPortaSintesi(testo + FineRiga);
        default: return;
    }
}

void ComandoSintesiResidente(int valore) {
    newDriver::command(CanaleSintesi, valore);
}

std::string StatoSintesi() {
    // With speech off the helper is told that there is no device, while the configured type stays
    // untouched.
    const Sintetizzatore tipo = LivelloParlato == Parlato::Spento ? Nessuno : TipoSintetizzatore;
    return {static_cast<char>(tipo), static_cast<char>(InterruptSintesi), static_cast<char>(CanaleSintesi)};
}
