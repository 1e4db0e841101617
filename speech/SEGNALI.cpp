// The sound effects.

#include "dialogs/AVVISI.h"
#include "dialogs/COMUNE.h"
#include "platform/clock.h"
#include "speech/CONFIG.h"
#include "speech/TASTI.h"

void SegnaleErrore() {
    SvuotaRaffica();
    SegnalePasso();
}

void SegnalePasso() {
    if (EffettiSonori) machine::speaker::beep();
}

void AttendiFineSegnali() {
    machine::speaker::awaitSilence();
}

// Three rising tones, at one, two and three times 555 hertz. They go through EffettoSonoro, which
// drops them when the effects are off.
void SegnaleConferma() {
    for (const int hertz : {555, 1110, 1665}) EffettoSonoro(hertz);
}

void SegnaleFineElenco() {
    for (const int hertz : {450, 300, 150}) EffettoSonoro(hertz);
}

void EffettoSonoro(int hertz, double battiti) {
    if (EffettiSonori) machine::speaker::tone(hertz, battiti);
}

void CommutaEffettiSonori() {
    // The setting changes before the announcement, so that any sound made with it follows the new
    // state.
    EffettiSonori = !EffettiSonori;
    if (EffettiSonori) {
        Annuncia("Effètti sonòri attivàti.", Annuncio::Errore);
    } else {
        Annuncia("Effètti sonòri disattivàti.");
    }
    SalvaImpostazioni();
}
