// A person at the terminal, in real time.
#pragma once

#include "launcher/signals.h"
#include "launcher/sound.h"
#include "launcher/terminal.h"
#include "launcher/transcript.h"
#include "launcher/user.h"

namespace launcher {

class TerminalUser : public User {
public:
    // `socket` is where the programs' calls arrive.
    TerminalUser(Terminal& terminal, Signals& signals, Sound& sound, const Transcript& transcript, int socket)
        : terminal_(terminal), signals_(signals), sound_(sound), transcript_(transcript), socket_(socket) {}

    void pass(double seconds, Attention attention, EventQueue& events) override;
    // While a program works, takes the keys and now and then shows the screen. Returns when a call waits.
    void awaitCall(EventQueue& events);
    // The line covers a row of the screen, and has the cursor so that a Braille display shows it.
    void showUntilKey(std::string notice) { notice_ = std::move(notice); }

private:
    bool watch(double seconds, EventQueue& events);
    void takeEvents(EventQueue& events);
    void show();

    Terminal& terminal_;
    Signals& signals_;
    Sound& sound_;
    const Transcript& transcript_;
    int socket_;
    std::string notice_;
    std::optional<machine::Screen> shown_;
    double lastShown_ = 0;
};

}  // namespace launcher
