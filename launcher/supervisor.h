// The process above all programs. It runs the start-up loop, and when the launcher goes, even by SIGKILL, it
// ends every program and puts the terminal back.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace launcher {

class Supervisor {
public:
    // `memory` is the descriptor of the shared state. `restoreTerminal` may be null, and must be safe in a
    // signal handler. Throws std::runtime_error when the host refuses.
    Supervisor(int memory, const std::vector<std::string>& menuArguments, void (*restoreTerminal)());
    // Returns when every program has ended.
    ~Supervisor();
    Supervisor(const Supervisor&) = delete;

    // Where the programs' calls arrive.
    int socket() const { return socket_; }

private:
    pid_t process_ = -1;
    int socket_ = -1;
};

}  // namespace launcher
