// What the host's sound libraries need in order to share a process with the terminal.
#pragma once

#include <signal.h>

namespace launcher {

// Keeps their complaints off the screen and asks for a small buffer. To be called before any thread starts.
void configureSoundLibraries();

// A thread started while this lives takes no signals, which all belong to the launcher's own thread.
class SignalsBlocked {
public:
    SignalsBlocked();
    ~SignalsBlocked();

private:
    sigset_t before_;
};

}  // namespace launcher
