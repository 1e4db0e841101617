// The start-up command: it runs the main menu, the after-exit batch, and the program to come back to.
#pragma once

#include <string>
#include <vector>

#include "platform/socket_link.h"

namespace launcher {

// Runs as a program of the machine until the user leaves. Returns the failure that ended it, if any, in
// UTF-8.
std::string runStartUpLoop(machine::link::SocketLink& link, const std::vector<std::string>& menuArguments);

}  // namespace launcher
