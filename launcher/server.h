// The launcher's end of the socket: it hands the programs' calls to the computer, one at a time.
#pragma once

#include <functional>
#include <string>

#include "launcher/computer.h"
#include "launcher/signals.h"

namespace launcher {

// Thrown out of a wait when another call arrives, which means that the program that was waiting has died.
struct CallerGone {};

// Serves until the user leaves; throws when anything else ends the run. `awaitCall` sleeps until the socket
// is readable.
void serve(int socket, Computer& computer, const std::function<void()>& awaitCall);

// That sleep, for a launcher with no terminal to attend to.
void awaitCall(int socket, Signals& signals);

}  // namespace launcher
