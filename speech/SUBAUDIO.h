// Speaking a text: the marks that say how to read it, and the one engine through which all speech goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/COMUNE.h"
#include "speech/TASTI.h"

// Returns when the text has been spoken or interrupted; the interrupting key is put back for the caller.
void ParlaTesto(std::string_view testo);
// The same, even at partial speech activation.
void ParlaSempre(std::string_view testo);
bool ParlatoInterrotto();
// Forgets that the last text was interrupted; a mode that restricts interruptions stays.
void AzzeraInterruzione();

std::string PreparaTesto(std::string_view testo);
std::string CompitaSimboli(std::string_view testo);

// What position a reading reports, and whether it marks the cursor.
enum class Tenuta {
    Nessuna,       // where speech stopped
    Inizio,        // the start of the range
    TonoAlCursore  // a tone at the cursor; the start of the part last spoken
};

struct Intervallo {
    std::string_view testo;
    int primo = 1;
    int ultimo = 0;
    int posizione = 0;  // the cursor, for Tenuta::TonoAlCursore
    Tenuta tenuta = Tenuta::Nessuna;
    Unita unita = Unita::FinoAllaFine;
};
// Speaks the range as it stands and returns the first position not spoken.
int ParlaIntervallo(const Intervallo& intervallo);

// Takes Interruzione::OgniTasto, Mai or SoloEsc.
void ModoInterruzione(Interruzione modo);
// Waits as long as one character takes to say. The interrupting key is returned, not put back.
std::optional<TastoGrezzo> AttendiStimaParlato();
