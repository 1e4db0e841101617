// The fax and modem menus, and the modem's settings in RUBRICA.CFG.
#pragma once

void MenuFax();
void MenuModem();
void ConfiguraModem();
