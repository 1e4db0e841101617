// From a program file on a drive to a process of the host. No text passes through a host shell.
#pragma once

#include <string>
#include <string_view>

#include "platform/socket_link.h"

namespace machine::host {

// Tells one of our programs its descriptors: socket, memory, input and output; then the output's drive.
constexpr const char* connectionVariable = "NAVRO_CONNECTION";

struct Executable {
    std::string path;
    bool ours = false;  // chosen by a marker; otherwise the file itself, which knows nothing of the machine
};
Result<Executable> findExecutable(std::string_view programFile);

// Turns this process into one of our programs. Returns only when it cannot.
DosError become(const Executable& executable, const link::Program& program, link::Connection connection);
// The child never outlives this process.
process::Outcome spawnAndWait(const Executable& executable, const link::Program& program,
                              link::Connection connection);

}  // namespace machine::host
