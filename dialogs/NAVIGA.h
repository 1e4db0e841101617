// The reading navigator, which moves a point through a text and speaks it by units.
#pragma once

#include <string>
#include <string_view>

#include "dialogs/COMUNE.h"
#include "speech/CODTASTI.h"
#include "speech/FRASI.h"

bool SeparaParole(char carattere);
bool SeparaRighe(char carattere);
// The position itself, or that of the CR when it is on the LF of a CR LF.
int InizioDelCapo(std::string_view testo, int posizione);

enum class SpaziParola { Prima = -1, Nessuno = 0, Dopo = 1, Entrambi = 2 };
// The unit around a position. Direction -1 looks no further than the position.
Limiti DelimitaUnita(std::string_view testo, int posizione, Unita unita, int direzione = 0,
                     SpaziParola spazi = SpaziParola::Nessuno);
std::string EstraiUnita(std::string_view testo, Limiti limiti);
// Whether the line last delimited holds more than blanks.
bool LeggiArresto();

enum class Chiamata {
    Completa,     // reads, then serves keys until one is for the caller
    SoloLettura,  // reads at the position and returns
    SoloTasto,    // acts on the key given and returns without reading
};

enum class StatoNavigazione {
    Nulla = 0,
    TastoPerChiamante = 1,
    Esc = 2,
    FuoriTesto = 3,
    FuoriPerCaratteri = 4,  // on entry: go on with a reading
    PrimaIlTasto = 5,       // on entry only
    SoloSeNelTesto = 6,     // on entry only
};

// The navigator changes the second half of the record.
struct Navigazione {
    Chiamata chiamata = Chiamata::Completa;
    std::string_view testo;
    int primo = 1;
    int ultimo = 0;
    bool inCampo = false;  // a field or a menu item
    int opzioni = 0;
    int attributoIniziale = 0;

    StatoNavigazione stato = StatoNavigazione::Nulla;
    Unita unita = Unita::FinoAllaFine;
    int direzione = 0;
    int posizione = 0;
    TastoPremuto tasto;
    int attributo = 0;
    bool finito = false;  // the position was outside the range before reading
};
void NavigaTesto(Navigazione& navigazione);
