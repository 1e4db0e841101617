// Starts a host program, such as the launcher, and waits for it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace support {

// Standard input is empty; output and errors go to the two files.
pid_t startHostCommand(const std::vector<std::string>& words, const std::string& output,
                       const std::string& errors);
// The exit status, or 128 plus the signal that ended it.
int exitStatusOf(pid_t process);

}  // namespace support
