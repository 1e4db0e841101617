// Speaking through the resident drivers, through a screen reader, and with no device at all.

#include "speech/DISPOSIT.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/speech_driver.h"
#include "speech/ORARIO.h"
#include "speech/SINTESI.h"
#include "speech/SUBAUDIO.h"
#include "speech/SUBSCHER.h"
#include "speech/TASTIERA.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

namespace newDriver = machine::newDriver;
namespace oldDriver = machine::oldDriver;

constexpr int TestoBreve = 15, MassimoNelPacchetto = 19, MassimoPerPuntatore = 65535;
constexpr double AvvioResidenteNuovo = 0.2;

// Characters a second of the old driver, which cannot tell how far it got.
double MisuraParlato = 18.4;

void EcoTesto(std::string_view testo, int quanti) {
    for (int i = 1, colonna = 0; i <= quanti; ++i)
        colonna = EcoCarattere(CarattereVisibile(testo, i), colonna);
}

std::string IntestazionePacchetto(char genere) {
    return Spazi(16) + Ripeti('\0', 3) + genere;
}

void InviaTestoVecchio(std::string_view testo) {
    if (Lunghezza(testo) > TestoBreve && Lunghezza(testo) <= MassimoNelPacchetto)
        return ComandoResidenteVecchio(std::string(".").append(testo));
    // The machine takes the text beside the packet, so the pointer itself is null.
    oldDriver::call(IntestazionePacchetto(3) + Byte32(0) + Byte16(testo.size()), testo);
}

template <class Condizione>
void AttendiStatoVecchio(Condizione raggiunto) {
    const double scadenza = Secondi() + 2;
    while (!raggiunto(oldDriver::status()) && Secondi() <= scadenza) Pausa(0.01);
}

int ParlaPacchetto(std::string_view testo) {
    const int n = Lunghezza(testo);
    const double inizio = Secondi();
    InviaTestoVecchio(testo);
    const double durata = Secondi() - inizio;

    const bool fermatoDaEsc =
        StatoInterruzione == Interruzione::SoloEsc && oldDriver::status() == oldDriver::stoppedByEsc;
    if (fermatoDaEsc) machine::keyboard::putBack(TastoDaSequenza("\x1B"));
    // Any other key that stopped the driver is still in the keyboard.
    if (fermatoDaEsc || (StatoInterruzione >= Interruzione::OgniTasto && TastoNellaTastiera())) {
        StatoInterruzione = Interruzione::Avvenuta;
        return std::min<int>(Arrotonda(durata * MisuraParlato) + 1, n);
    }
    if (durata > 0.1) {
        AttendiStatoVecchio([](int stato) { return stato == oldDriver::ended; });
        MisuraParlato = n / (Secondi() - inizio);
    } else if (n <= TestoBreve) {
        AttendiStatoVecchio([](int stato) { return stato != oldDriver::notStarted; });
    }
    return n;
}

int AttendiFineParlato(int caratteri) {
    for (;;) {
        const newDriver::Status stato = newDriver::status(CanaleSintesi);
        if (!stato.speaking) return caratteri;
        if (const auto tasto = AttendiInterruzione(0)) {
            newDriver::stop(CanaleSintesi);
            Interrompi(*tasto);
            return std::clamp(stato.charactersSpoken, 0, caratteri);
        }
        newDriver::awaitSilence(StatoInterruzione != Interruzione::Mai);
    }
}

// The screen reader speaks what goes through standard output, which must all stay on one row.
int ScriviPerLettore(std::string_view testo, int riga) {
    int colonna = 1;
    for (int i = 0; i < Lunghezza(testo); ++i) {
        if (testo[i] == '\n') {
            PosizionaCursore(riga - 1, 1, Cursore::Nascosto);
            colonna = ColonneSchermo;
        } else if (colonna == 1 || colonna == ColonneSchermo || testo[i] == '\r') {
            ScorriFinestra(riga, 1, riga, ColonneSchermo, 0);
            PosizionaCursore(riga, 1, Cursore::Nascosto);
            colonna = 2;
        } else {
            ++colonna;
        }
        machine::console::write(testo.substr(i, 1));
        if (const auto tasto = AttendiInterruzione(0)) {
            Interrompi(*tasto);
            return i;
        }
    }
    return Lunghezza(testo);
}

}  // namespace

void ComandoResidenteVecchio(std::string_view comando) {
    comando = comando.substr(0, 255);
    oldDriver::call((IntestazionePacchetto(2) + static_cast<char>(comando.size())).append(comando));
}

int ParlaSenzaDispositivo(std::string_view testo) {
    for (int i = 1, colonna = 0; i <= Lunghezza(testo); ++i) {
        colonna = EcoCarattere(CarattereVisibile(testo, i), colonna);
        if (testo.size() == 1 || CarattereIn(testo, i) == ' ') continue;
        if (const auto tasto = AttendiStimaParlato()) {
            Interrompi(*tasto);
            return i;
        }
    }
    return Lunghezza(testo);
}

int ParlaSuResidenteVecchio(std::string_view testo) {
    const bool interrompibile = Lunghezza(testo) > TestoBreve && StatoInterruzione >= Interruzione::OgniTasto;
    if (interrompibile) InviaAlSintetizzatore("<* T ALL *>");
    int detti = 0;
    while (detti < Lunghezza(testo) && !ParlatoInterrotto())
        detti += ParlaPacchetto(testo.substr(detti, MassimoPerPuntatore));
    EcoTesto(testo, detti);
    if (interrompibile) InviaAlSintetizzatore("<* T OFF *>");
    return detti;
}

int ParlaSuResidenteNuovo(std::string_view testo) {
    newDriver::speak(CanaleSintesi, testo);
    int detti = Lunghezza(testo);
    if (StatoInterruzione != Interruzione::SenzaAttesa) {
        // The driver needs a moment before its status is right, but a key pressed meanwhile stops it at once.
        if (StatoInterruzione == Interruzione::Mai) {
            Pausa(AvvioResidenteNuovo);
        } else {
            AttendiSenzaLeggere(AvvioResidenteNuovo);
        }
        detti = AttendiFineParlato(detti);
    }
    EcoTesto(testo, detti);
    return detti;
}

int ParlaSuLettoreSchermo(std::string_view testo) {
    machine::Screen& schermo = machine::video::screen();
    // Speech may have been switched on since the rows were last counted.
    const int riga = std::min(RigheSchermo + 1, schermo.rows);
    std::vector<machine::Cell> dopo(ColonneSchermo);
    for (int colonna = 1; Ingrandimento && colonna <= ColonneSchermo; ++colonna)
        dopo[colonna - 1] = schermo.get(riga, colonna);
    const int detti = ScriviPerLettore(testo, riga);
    for (int colonna = 1; colonna <= ColonneSchermo; ++colonna) schermo.put(riga, colonna, dopo[colonna - 1]);
    return detti;
}
