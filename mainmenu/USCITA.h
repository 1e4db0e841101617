// Leaving the suite, or a nested session.
#pragma once

#include <string>

// Returns only when the user chooses to stay.
void UscitaProgramma();
// Where the user goes on leaving: "al DOS" or "a Wìndows".
std::string SistemaOspite();
