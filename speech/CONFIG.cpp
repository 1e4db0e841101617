#include "speech/CONFIG.h"

#include <algorithm>

#include "dialogs/COMUNE.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBFILE.h"
#include "speech/FILEDOS.h"
#include "speech/TASTIERA.h"
#include "speech/TESTO.h"
#include "speech/VOCI.h"

namespace {

constexpr int RigheObbligatorie = 10, RigaAvviso = 9;
// A longer interval could put the next time signal for ever in the past.
constexpr int IntervalloMassimo = 60;

bool Numerica(std::string_view riga) {
    return riga.find_first_of("0123456789") != riga.npos &&
           riga.find_first_not_of(" +-.0123456789") == riga.npos;
}

template <class T>
std::string Riga(T valore) {
    return NumeroPerFile(static_cast<std::int64_t>(valore));
}

}  // namespace

std::string FileConfigurazione() {
    return CartellaProgrammi + "DATI\\CONFIG.DAT";
}

bool LeggiConfigurazione() {
    const std::vector<std::string> righe = RigheDelFile(FileConfigurazione());
    const auto presente = [&](int n) { return n <= std::ssize(righe) && Numerica(righe[n - 1]); };
    const auto numero = [&](int n) { return ValoreIntero(righe[n - 1]); };
    // Rubbish must not be read as zeros, which would switch speech off.
    for (int n = 1; n <= RigheObbligatorie; ++n)
        if (n != RigaAvviso && !presente(n)) return false;

    const bool tipoNoto = numero(1) >= 0 && numero(1) <= static_cast<int>(Sintetizzatore::Seriale);
    TipoSintetizzatore = tipoNoto ? static_cast<Sintetizzatore>(numero(1)) : Sintetizzatore::Nessuno;
    LivelloParlato = numero(2) == 0 ? Parlato::Spento : numero(2) == 2 ? Parlato::Parziale : Parlato::Totale;
    VelocitaVoce = std::clamp(numero(3), RegolazioneMinima, RegolazioneMassima);
    VolumeVoce = std::clamp(numero(4), RegolazioneMinima, RegolazioneMassima);
    LivelloAssistenza = std::clamp(numero(5), Assistenza::Massima, Assistenza::Minima);
    OpzioniEcoLettere = numero(6);
    ModoLetturaNumeri = numero(7);
    EffettiSonori = numero(8) != 0;
    OraAvviso = righe[RigaAvviso - 1];
    IntervalloSegnaleOrario = std::clamp(numero(10), 0, IntervalloMassimo);
    ColonneSchermo = presente(11) && numero(11) == 40 ? 40 : 80;
    if (presente(12)) Ingrandimento = numero(12) != 0;
    if (presente(13)) RiservatoConfigurazione = static_cast<std::int32_t>(Arrotonda(Valore(righe[12])));
    if (presente(14)) ModoFrecceMenu = numero(14) != 0 ? Frecce::Confermano : Frecce::NellaVoce;
    return true;
}

Sintetizzatore SintetizzatorePredefinito() {
    const bool driverNuovo = DimensioneFile(CartellaProgrammi + "DRIVERS.TTS\\TTS2.EXE") > 0;
    return driverNuovo ? Sintetizzatore::ResidenteNuovo : Sintetizzatore::ResidenteVecchio;
}

void ConfigurazionePredefinita() {
    TipoSintetizzatore = SintetizzatorePredefinito();
    LivelloParlato = Parlato::Totale;
    VelocitaVoce = 10;
    VolumeVoce = 10;
    LivelloAssistenza = Assistenza::Massima;
    OpzioniEcoLettere = EcoLettere::Attivo | EcoLettere::Caratteri | EcoLettere::Parole;
    ModoLetturaNumeri = 1;
    EffettiSonori = true;
    OraAvviso.clear();
    IntervalloSegnaleOrario = 0;
    ColonneSchermo = 80;
    Ingrandimento = false;
    RiservatoConfigurazione = 0;
    ModoFrecceMenu = Frecce::NellaVoce;
}

bool SalvaConfigurazione() {
    const std::string testo =
        TestoDelleRighe({Riga(TipoSintetizzatore), Riga(LivelloParlato), Riga(VelocitaVoce), Riga(VolumeVoce),
                         Riga(LivelloAssistenza), Riga(OpzioniEcoLettere), Riga(ModoLetturaNumeri),
                         Riga(EffettiSonori), OraAvviso, Riga(IntervalloSegnaleOrario), Riga(ColonneSchermo),
                         Riga(Ingrandimento), Riga(RiservatoConfigurazione), Riga(ModoFrecceMenu)});
    return ScriviInteroFile(FileConfigurazione(), testo, FileDiLavoro::Cura::SuDisco);
}

void SalvaImpostazioni() {
    if (SalvaConfigurazione()) return;
    const TastiConservati tasti;
    AnnunciaFileNonScritto(FileConfigurazione());
}
