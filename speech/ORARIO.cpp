/*
 * Gives the time as text or speech and looks after two timed events, the alarm and the periodic
 * time signal. Nothing fires by itself: ControllaOrologio compares the clock with OraAvviso and
 * ProssimoSegnaleOrario when it is called. Times are "hh:mm:ss" texts of fixed width, so comparing
 * them as text follows the clock within one day.
 */
#include "speech/ORARIO.h"

#include "dialogs/AVVISI.h"
#include "dialogs/SUBNAVRO.h"
#include "platform/clock.h"
#include "speech/CONFIG.h"
#include "speech/NUMLETT.h"
#include "speech/TASTIERA.h"
#include "speech/TESTO.h"

namespace {

constexpr int GiriAvviso = 5;

// True when a key stopped it. That key only silences the bell, so that it never acts on the dialog.
bool SuonaGiriAvviso() {
    for (int giro = 0; giro < GiriAvviso; ++giro) {
        SuonaSveglia();
        ParlaOra(true);
        // ParlaOra(true) has kept a key pressed during the speech, so it is found here.
        if (LeggiTasto()) return true;
    }
    return false;
}

void ControllaAvviso() {
    if (OraAvviso.empty() || OraCorrente() < OraAvviso) return;
    {
        const ValoreTemporaneo sonoro(EffettiSonori, true);
        // After five rounds without a key the ringing ends, and the wait goes on silently until
        // one comes.
        if (!SuonaGiriAvviso())
            while (!LeggiTasto()) SonnecchiaSenzaScadenza();
    }
    // The block above has ended, so the user's own EffettiSonori is back before the settings are
    // saved.
    OraAvviso.clear();
    SalvaImpostazioni();
}

void ControllaSegnaleOrario() {
    if (IntervalloSegnaleOrario == 0) return;
    const std::string ora = OraCorrente();
    // At 23:50 a signal due at "00:00:00" compares as already past, so it is held back until the
    // hour itself turns to "00".
    const bool diDomani = Sinistra(ora, 2) > "20" && ProssimoSegnaleOrario.starts_with("00");
    if (ora < ProssimoSegnaleOrario || diDomani) return;
    CalcolaSegnaleOrario();
    // The signal asks nothing: the keys typed ahead are the user's, and the time is spoken keeping them.
    SegnalePasso();
    ParlaOra(true);
}

}  // namespace

std::string OraCorrente() {
    const machine::DateTime ora = machine::clock::now();
    return DueCifre(ora.hour) + ":" + DueCifre(ora.minute) + ":" + DueCifre(ora.second);
}

std::string DataCorrente() {
    const machine::DateTime oggi = machine::clock::now();
    return Cifre(oggi.year) + DueCifre(oggi.month) + DueCifre(oggi.day);
}

double Secondi() {
    return machine::clock::elapsed();
}

void Pausa(double secondi) {
    if (secondi > 0) machine::clock::sleep(secondi);
}

void ParlaOra(bool conservaTasti) {
    std::optional<TastiConservati> conservati;
    if (conservaTasti) conservati.emplace();
    const machine::DateTime ora = machine::clock::now();
    MostraMessaggio("Ore: " + (ora.hour == 1 ? "una" : Cifre(ora.hour)) + ", e " + Cifre(ora.minute) + ".",
                    Voce::Messaggi);
}

void SuonaSveglia() {
    const ValoreTemporaneo sonoro(EffettiSonori, true);
    for (int squillo = 0; squillo < 3; ++squillo) {
        machine::speaker::beep();
        SegnaleConferma();
    }
    machine::speaker::beep();
}

void CalcolaSegnaleOrario() {
    if (IntervalloSegnaleOrario == 0) return;
    const machine::DateTime ora = machine::clock::now();
    // At 23:50 with an interval of 15, 50 / 15 + 1 = 4 gives 60 minutes, which carries over to
    // "00:00:00". At 10:15 the result is 10:30, so a time just signalled is not chosen again.
    const int minuti = (ora.minute / IntervalloSegnaleOrario + 1) * IntervalloSegnaleOrario;
    ProssimoSegnaleOrario = DueCifre((ora.hour + minuti / 60) % 24) + ":" + DueCifre(minuti % 60) + ":00";
    SalvaVariabili();
}

void ControllaOrologio() {
    ControllaAvviso();
    ControllaSegnaleOrario();
}
