/*
 * Turns speech on and off, restarts it after a change of synthesizer, and resets the device.
 * Speech is active only when there is both a type and a level other than Spento, so it can be
 * silenced without forgetting the device. The last real synthesizer is kept in a file of its own,
 * apart from the settings, and is read back when speech is turned on again.
 */
#include "mainmenu/PARLATO.h"

#include "dialogs/AVVISI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/GANCI.h"
#include "dialogs/SHELL.h"
#include "dialogs/SUBFILE.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/CONFIG.h"
#include "speech/ORARIO.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/TESTO.h"

namespace {

using enum Sintetizzatore;

constexpr double PausaDifonPredefinita = 3;
constexpr double PausaDifonMassima = 60;  // no key ends this silence

constexpr std::pair<std::string_view, std::string_view> Pronunce[] = {
    {"and", "en"},
    {"backup", "beck ap"},
    {"batch", "bèch"},
    {"blaster", "blàstar"},
    {"cache", "chèsch"},
    {"directories", "direttrici"},
    {"directory", "direttrice"},
    {"display", "displèy"},
    {"database", "databèis"},
    {"jolly", "giòlly"},
    {"mouse", "màus"},
    {"play", "pley"},
    {"plug", "plag"},
    {"power", "pàuer"},
    {"ramdrive", "ramdràiv"},
    {"smartdrive", "smartdràiv"},
    {"sound", "sàund"},
    {"write", "vràit"},
};

bool SintesiAttiva() {
    return TipoSintetizzatore != Nessuno && LivelloParlato != Parlato::Spento;
}

std::string FileSintetizzatore() {
    return CartellaProgrammi + "SINTVOCE.DAT";
}

// The remembered type comes first, if its number lies above Nessuno and not beyond Seriale.
// Failing that, the type in use is taken, and then the default.
Sintetizzatore SintetizzatoreDaRiattivare() {
    const auto righe = RigheDelFile(FileSintetizzatore());
    const auto ricordato = static_cast<Sintetizzatore>(righe.empty() ? 0 : ValoreIntero(righe.front()));
    if (ricordato > Nessuno && ricordato <= Seriale) return ricordato;
    return TipoSintetizzatore != Nessuno ? TipoSintetizzatore : SintetizzatorePredefinito();
}

// Only the first line counts. Without a digit the pause is 3 seconds, 90 is cut to 60, and a
// negative number passes through as a sign for AzzeraDifon.
double PausaDifon() {
    const auto righe = RigheDelFile(CartellaProgrammi + "DATI\\PAUSAD2.DAT");
    const bool conNumero = !righe.empty() && righe.front().find_first_of("0123456789") != std::string::npos;
    return conNumero ? std::min(Valore(righe.front()), PausaDifonMassima) : PausaDifonPredefinita;
}

void AzzeraDifon() {
    ScriviSuPortaSintesi("\x1A");
    Pausa(1);
    const double pausa = PausaDifon();
    // A negative pause ends the reset after the first command, with no second sequence and no new
    // initialisation.
    if (pausa < 0) return;
    ScriviSuPortaSintesi("\x1F\xB0\x1F\x5E" + FineRiga);
    Pausa(pausa);
    InizializzaSintesi();
}

}  // namespace

TastiLocali TastiSintesi() {
    return {{Cifre(TastoSintesi) + ": " + (SintesiAttiva() ? "Disa" : "A") + "ttivazione sintesi vocale"}};
}

void CommutaSintesiVocale() {
    if (SintesiAttiva()) {
        // Only the level changes. The type stays, and is the fallback when speech is turned on
        // again.
        LivelloParlato = Parlato::Spento;
        MostraMessaggio("Sìntesi vocàle disattivàta");
        return SalvaImpostazioni();
    }
    ParlaTesto("Attèndere,");
    TipoSintetizzatore = SintetizzatoreDaRiattivare();
    RiavviaSintesi();
}

void RicordaSintetizzatore(Sintetizzatore tipo) {
    if (!ScriviInteroFile(FileSintetizzatore(), NumeroPerFile(static_cast<int>(tipo)) + FineRiga))
        AnnunciaFileNonScritto(FileSintetizzatore());
}

void RiavviaSintesi() {
    // Set before the settings are saved, so that the saved configuration has speech on.
    LivelloParlato = Parlato::Totale;
    const bool salvata = SalvaConfigurazione();
    // A nested session would end into the program that waits, and not into the start-up command. And without
    // the files that bring it back, to end would be to drop the user out of the suite.
    const bool conDriver = TipoSintetizzatore != Difon && TipoSintetizzatore != Audiobraille;
    // The order matters: the marker file is written only after the configuration and the variables
    // are saved, and the program ends only if all of that succeeded. In the other cases speech is
    // initialised in place.
    if (conDriver && !InProgrammaFiglio() && salvata && SalvaVariabili() &&
        ScriviInteroFile(CartellaProgrammi + "RIAUDIO.TMP", ""))
        TerminaProgramma();
    InizializzaSintesi();
    // Announced after the initialisation, when the new synthesizer can already speak.
    if (!salvata) AnnunciaFileNonScritto(FileConfigurazione());
}

void AzzeraSintetizzatore() {
    if (SintesiAttiva() && TipoSintetizzatore == Difon) AzzeraDifon();
    if (SintesiAttiva() && TipoSintetizzatore == Apollo) InviaAlSintetizzatore("\x18");
    // Done for all types, even with speech off, while the reset commands go only to the two
    // devices above.
    ImpostaVoce(Voce::Normale);
}

std::string CorreggiPronuncia(std::string_view parola) {
    // The whole word must match, in small letters as in the table. An empty result means that
    // there is no correction.
    for (const auto& [scritta, detta] : Pronunce) {
        if (scritta == parola) return std::string(detta);
    }
    return "";
}
