// The configuration menu and its settings dialogs.
#pragma once

void MenuConfigurazione();
// Saves the configuration, and tells the user when that fails.
void SalvaImpostazioni();
