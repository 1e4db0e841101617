/*
 * Carries a text from preparation to the current device and keeps track of how far speech got.
 * ParlaTesto prepares the text, ParlaIntervallo picks the range, ParlaParte handles skipping and
 * device failures, and ParlaSuDispositivo chooses the device. StatoInterruzione is shared by all
 * of this: it holds both which keys may interrupt and whether one has done so, so it must be
 * cleared before a new reading. Positions count from 1.
 */
#include "speech/SUBAUDIO.h"

#include <algorithm>

#include "speech/DISPOSIT.h"
#include "speech/NUMLETT.h"
#include "speech/ORARIO.h"
#include "speech/SINTESI.h"
#include "speech/TASTIERA.h"
#include "speech/TESTO.h"
#include "speech/VIDEO.h"

namespace {

// With no synthesizer and no echo window a text is not skipped, whatever the speech level.
// Otherwise partial speech leaves out just the automatic texts.
bool TestoDaSaltare() {
    if (TipoSintetizzatore == Sintetizzatore::Nessuno && !FinestraEcoAttiva) return false;
    return LivelloParlato == Parlato::Spento || (LivelloParlato == Parlato::Parziale && TestoAutomatico);
}

// Gives the number of characters spoken, or nullopt when the device failed. An empty text, such as
// one made of marks alone, does not reach the device.
std::optional<int> ParlaSuDispositivo(std::string_view testo) {
    if (testo.empty()) return 0;
    switch (TipoSintetizzatore) {
        case Sintetizzatore::Nessuno: return ParlaSenzaDispositivo(testo);
        case Sintetizzatore::ResidenteVecchio: return ParlaSuResidenteVecchio(testo);
        case Sintetizzatore::ResidenteNuovo: return ParlaSuResidenteNuovo(testo);
        case Sintetizzatore::LettoreSchermo: return ParlaSuLettoreSchermo(testo);
        default: return ParlaSuSeriale(testo);
    }
}

// Marks that are still in the text never reach a device, but they count in the length returned.
std::optional<int> ParlaSenzaMarche(std::string_view testo) {
    const auto detti = ParlaSuDispositivo(Sostituisci(testo, "≡", ""));
    if (!detti) return std::nullopt;
    int percorsi = 0;
    // Translates the count back to the text with its marks. For "ab≡cd" with 2 characters spoken
    // it stops at 'c' and returns 3, so a mark after the last spoken character counts as passed.
    for (int restanti = *detti; percorsi < Lunghezza(testo); ++percorsi)
        if (testo[percorsi] != Marca && restanti-- == 0) break;
    return percorsi;
}

void ParlaUnCarattere(std::string_view testo, int posizione) {
    const char carattere = CarattereIn(testo, posizione);
    const bool comeScritto = AnnunciaMaiuscole || carattere == Marca || posizione >= FineLettura;
    ParlaCarattere(comeScritto ? carattere : CarattereVisibile(testo, posizione), false);
}

// Returns the first position not spoken.
int ParlaParte(const Intervallo& intervallo, int primo, int ultimo) {
    // A first failure starts the device again and repeats the part; a second gives speech up.
    // Speech is then off, so the next round leaves through TestoDaSaltare.
    for (bool riavviata = false;; riavviata = true) {
        if (TestoDaSaltare()) {
            // Even a skipped text can be interrupted: a waiting key is put back and the part
            // counts as not finished.
            const auto tasto = LeggiTasto();
            if (tasto) Interrompi(*tasto);
            return tasto ? ultimo : ultimo + 1;
        }
        AzzeraInterruzione();
        // A lone character is spoken by its name, and only when the reading goes by characters.
        if (primo == ultimo && intervallo.unita == Unita::Carattere) {
            ParlaUnCarattere(intervallo.testo, primo);
            return ultimo + 1;
        }
        if (const auto detti = ParlaSenzaMarche(Porzione(intervallo.testo, primo, ultimo - primo + 1)))
            return ParlatoInterrotto() ? primo + *detti : ultimo + 1;
        // A serial synthesizer that fails gets one fresh start.
        if (riavviata) {
            RinunciaAllaSintesi();
        } else {
            InizializzaSintesi();
        }
    }
}

}  // namespace

void ParlaTesto(std::string_view testo) {
    // Cleared first, so that ParlatoInterrotto afterwards tells about this text and not an earlier
    // one.
    AzzeraInterruzione();
    const std::string preparato = PreparaTesto(SenzaSpaziFinali(testo));
    // The default unit is not Carattere, so a text of one character goes to the device and not
    // back through ParlaCarattere to this method without end.
    if (!preparato.empty()) ParlaIntervallo({.testo = preparato, .ultimo = Lunghezza(preparato)});
}

void ParlaSempre(std::string_view testo) {
    // TestoDaSaltare skips at partial speech only while TestoAutomatico is true.
    const ValoreTemporaneo voluto(TestoAutomatico, false);
    ParlaTesto(testo);
}

bool ParlatoInterrotto() {
    // Relies on the order of Interruzione: the modes that can be set go up to OgniTasto, and
    // Avvenuta lies above them.
    return StatoInterruzione > Interruzione::OgniTasto;
}

void AzzeraInterruzione() {
    if (ParlatoInterrotto()) StatoInterruzione = Interruzione::OgniTasto;
}

int ParlaIntervallo(const Intervallo& intervallo) {
    const int cursore = intervallo.posizione, ultimo = intervallo.ultimo;
    int primo = std::max(intervallo.primo, 1);
    // An empty line has primo one past ultimo. It is let through without speech, and posizione,
    // set to primo + 1, still moves the reading on.
    const bool rigaVuota = intervallo.unita == Unita::Riga && primo == ultimo + 1;
    if (AbbandonaMenu || (primo > ultimo && !rigaVuota)) return cursore;

    int posizione = primo + 1;
    // With primo 1, the cursor at 4 and ultimo 9, positions 1 to 3 are spoken, then the tone, then
    // 4 to 9, and 4 is returned. If the first part is interrupted, the result is 1.
    if (intervallo.tenuta == Tenuta::TonoAlCursore && cursore > primo && cursore <= ultimo) {
        AzzeraInterruzione();
        ParlaParte(intervallo, primo, cursore - 1);
        if (!ParlatoInterrotto() && !TestoDaSaltare()) {
            EffettoSonoro(2000);
            primo = cursore;
            ParlaParte(intervallo, primo, ultimo);
        }
    } else if (!rigaVuota) {
        posizione = ParlaParte(intervallo, primo, ultimo);
    }
    // Keys pressed while nothing could interrupt are discarded, so they do not act later.
    if (StatoInterruzione == Interruzione::Mai) SvuotaTastiera();
    return intervallo.tenuta == Tenuta::Nessuna ? posizione : primo;
}

void ModoInterruzione(Interruzione modo) {
    // Avvenuta is refused here, since it is a result and not a mode.
    if (modo < Interruzione::SoloEsc || modo > Interruzione::OgniTasto) return;
    StatoInterruzione = modo;
    // The old resident driver must be told the mode as well; for the others the state set above is
    // enough.
    if (TipoSintetizzatore != Sintetizzatore::ResidenteVecchio) return;
    InviaAlSintetizzatore(modo == Interruzione::OgniTasto ? "<* T ALL *>"
                          : modo == Interruzione::Mai     ? "<* T OFF *>"
                                                          : "<* T ON *>");
}

std::optional<TastoGrezzo> AttendiStimaParlato() {
    // The higher VelocitaVoce, the shorter the wait: at 13 it is 7 / 210, a thirtieth of a second.
    return AttendiInterruzione((20 - VelocitaVoce) / 210.0);
}

std::optional<TastoGrezzo> AttendiInterruzione(double secondi) {
    // The keyboard is not read in this mode, so the whole time passes.
    if (StatoInterruzione == Interruzione::Mai) {
        Pausa(secondi);
        return std::nullopt;
    }
    const double scadenza = Secondi() + secondi;
    auto tasto = AttendiTasto(secondi);
    // Other keys are taken and dropped while only Esc may interrupt. Waiting again up to the same
    // deadline keeps them from lengthening the wait.
    while (tasto && StatoInterruzione == Interruzione::SoloEsc && !TastoEsc(*tasto))
        tasto = AttendiTasto(scadenza - Secondi());
    return tasto;
}

void Interrompi(const TastoGrezzo& tasto) {
    AnteponiTasto(tasto);
    StatoInterruzione = Interruzione::Avvenuta;
}
