// Going to a place in the current archive: by its number or name, or by searching for a text.
#pragma once

#include "archives/PUNTATOR.h"

// Changes the slot's current field or position, or makes another archive current.
void PosizionaNellArchivio();
// In the current field, from the position after the current one round to that one. The text is asked for
// unless the last one is to be repeated.
void CercaNelCampo(bool ripeti, FiltroRecord filtro);
