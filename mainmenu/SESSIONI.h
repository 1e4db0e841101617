// Nested sessions: main menus opened with Ctrl+F11 over a program that waits, remembered in STACKSWP.TMP.
#pragma once

#include <vector>

// Records the session when it is new, and leaves in ParametroNumerico the item on which its menu opens.
// Returns the main-menu items of the waiting programs, the latest first; 0 for one that has no item.
std::vector<int> EntraNellaSessione();
// Goes back to the program that waits.
[[noreturn]] void ChiudiSessione();
