// What happens once at each start of the suite: the checks, the command line and the reminders.
#pragma once

#include "mainmenu/MENUPRIN.h"

// Returns when the main menu is to open; it may instead start another program, or end.
RichiestaIniziale ControlliIniziali();
