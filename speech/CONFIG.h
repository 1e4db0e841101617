// The user's settings on disk, DATI\CONFIG.DAT.
#pragma once

#include <string>

#include "dialogs/COMUNE.h"

std::string FileConfigurazione();
// False when the file is missing or cannot be read as a configuration.
bool LeggiConfigurazione();
// The resident driver of the new kind when its program is installed, else the old one.
Sintetizzatore SintetizzatorePredefinito();
// The settings of a first start, in memory.
void ConfigurazionePredefinita();
// Replaces the file whole. False when it could not, and the old one then stays.
bool SalvaConfigurazione();
// The same for a setting that the user has just changed: a failure is announced, and costs no key.
void SalvaImpostazioni();
