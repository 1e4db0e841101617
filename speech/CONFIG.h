// The user's settings on disk, DATI\CONFIG.DAT.
#pragma once

// False when the file is missing or cannot be read as a configuration.
bool LeggiConfigurazione();
// The settings of a first start, in memory.
void ConfigurazionePredefinita();
// Replaces the file whole. False when it could not, and the old one then stays.
bool SalvaConfigurazione();
