// Comparing the folder of the current side with another one, to find what either lacks or has in an older
// state.
#pragma once

#include <optional>

#include "dialogs/VOCEMENU.h"

// The whole dialogue. It makes the starting folder side 1, and leaves the differing files selected.
void ConfrontaDirectory();

// In the order of the menu.
enum class Criterio { Standard = 1, Comuni, NonComuni };

struct Differenze {
    int soli = 0;  // entries that the other list lacks
    int recenti = 0;
    StatoVoci segni;
};
struct EsitoConfronto {
    Differenze primo, secondo;
};
// Sorts both lists by name. Nothing when the user interrupts that.
std::optional<EsitoConfronto> ConfrontaElenchi(int primo, int secondo, Criterio criterio);
