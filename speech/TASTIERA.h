// What the raw key reader offers beyond TASTI.h. For the speech modules only.
#pragma once

#include <vector>

#include "speech/TASTI.h"

// Scan codes of our own, for what has none.
namespace CodiceScansione {
constexpr std::uint8_t AltIsolato = 253, MousePremuto = 254, MouseRilasciato = 255;
}

// The code and text of a key by itself: no hot keys, and none of the changes that Shift or a menu make.
TastoPremuto TraduciTasto(const TastoGrezzo& tasto);
// Ctrl and Alt keys have codes of their own when Shift is held too.
TastoPremuto ConMaiuscolo(TastoPremuto tasto);

// As LeggiTasto, but lone modifiers count even while they are switched off.
std::optional<TastoGrezzo> LeggiTastoAncheIsolato();
// Whether the keyboard itself holds a key, which stays there.
bool TastoNellaTastiera();
// Undoes the reading of a key: it comes before every other that was put back.
void AnteponiTasto(const TastoGrezzo& tasto);
// Lets the time pass, or less when a key waits; it reads none.
void AttendiSenzaLeggere(double secondi);
// One short sleep of a wait that only a key ends.
void SonnecchiaSenzaScadenza();

// A lock that has changed since it was last asked for; 0 when there is none.
machine::ShiftState PrendiBloccoCambiato();
// Takes the shift state as it is, with no change to announce.
void RileggiModificatori();
// The modifiers that have been held, without a break, since SeguiModificatori.
void SeguiModificatori();
machine::ShiftState ModificatoriTenuti();

// Every key read during its life, whatever becomes of it, is afterwards waiting to be read once more.
class TastiConservati : Guardia {
public:
    TastiConservati();
    ~TastiConservati();

private:
    std::vector<TastoGrezzo> tasti_;
    std::vector<TastoGrezzo>* esterni_;
};
