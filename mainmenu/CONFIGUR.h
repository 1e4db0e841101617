// The configuration menu and its settings dialogs.
#pragma once

void MenuConfigurazione();
