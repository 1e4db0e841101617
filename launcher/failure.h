// The ways in which a run ends other than by the user's leaving. Each carries a line for the user.
#pragma once

#include <stdexcept>

namespace launcher {

namespace status {
constexpr int userLeft = 0, failure = 1, wrongUsage = 2, scriptRanOut = 3;
}

// Any other std::exception is a failure, which is printed and spoken.
struct WrongUsage : std::runtime_error {
    using runtime_error::runtime_error;
};

struct ScriptRanOut : std::runtime_error {
    using runtime_error::runtime_error;
};

// A signal: whoever sent it does not want to wait for speech.
struct Terminated : std::runtime_error {
    using runtime_error::runtime_error;
};

}  // namespace launcher
