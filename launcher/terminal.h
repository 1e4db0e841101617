// The user's terminal as the machine's screen, keyboard and mouse.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/keyboard.h"
#include "platform/video.h"

namespace launcher {

enum class PrefixStep;

class Terminal {
public:
    // Takes over standard input and output. Throws std::runtime_error, with a line for the user, when they
    // are no terminal.
    Terminal();
    // Puts the terminal back as it was.
    ~Terminal();

    void draw(const machine::Screen& screen);
    // After SIGWINCH or SIGCONT: the next draw paints everything.
    void invalidate();

    // Call readEvents when this descriptor is readable or when patience() has run out.
    int descriptor() const;
    // Seconds until a half-received sequence is given up or a modifier must be looked at; nothing: no limit.
    std::optional<double> patience() const;
    // Never blocks. Every event carries the full shift state, locks included.
    std::vector<machine::InputEvent> readEvents();
    // The steps of the prefix key that those events left unfinished, in order.
    std::vector<PrefixStep> takePrefixSteps();
    bool inputEnded() const;

    // Safe in a signal handler and in a forked watchdog: restores the modes without touching memory.
    static void emergencyRestore();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace launcher
