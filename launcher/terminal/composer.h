// Makes the machine's events out of a terminal's reports: follows the locks, recognises a lone Ctrl or Alt,
// and composes the keys that a terminal or a desktop swallows.
//
// The prefix key is Ctrl+K. It is followed by any of the modifiers, and then by one key:
//
//     s  c  a       Shift, Ctrl, Alt
//     1 ... 9  0    F1 ... F9, F10
//     u  d          F11, F12 (undici, dodici)
//     l  n  m       Scroll Lock (lettura complessa), Num Lock, Caps Lock (maiuscole)
//     w  p          the Windows key, Print Screen
//     .             no key: the modifiers pressed and released alone
//     Space         the next character stands for itself, not for a row of this table
//     other keys    themselves: Esc, Enter, Tab, Backspace, arrows, +, -, Ctrl+K
//
//     Ctrl+K s Esc    Shift+Esc          Ctrl+K c s 4          Ctrl+Shift+F4
//     Ctrl+K c .      a lone Ctrl        Ctrl+K c Backspace    Ctrl+Backspace
//     Ctrl+K s +      Shift with +       Ctrl+K a Space s      Alt+S
//
// Esc directly after the prefix takes it back. Each of these steps, which complete no key, is told apart,
// so that its user hears that it arrived.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "launcher/terminal/decoder.h"

namespace launcher {

enum class PrefixStep { started, modifier, literal, cancelled };

class Composer {
public:
    // Appends the events, if any, that the report completes.
    void add(const Report& report, std::vector<machine::InputEvent>& events);
    // The steps of the prefix taken since the last call.
    std::vector<PrefixStep> takeSteps() { return std::exchange(steps_, {}); }

private:
    using Events = std::vector<machine::InputEvent>;

    machine::ShiftState locks() const { return hostLocks_ ^ ownLocks_; }
    void pressModifier(Keystroke stroke);
    void releaseModifier(char32_t code, Events& events);
    void pressKey(const Report& report, Events& events);
    // The keystroke that is meant; nothing while the prefix waits for more.
    std::optional<Keystroke> compose(Keystroke stroke);
    void deliver(Keystroke stroke, Events& events);
    void settleRelease(Events& events);

    // The locks of the real keyboard, and those that were toggled here, which invert them.
    machine::ShiftState hostLocks_ = 0, ownLocks_ = 0;
    machine::ShiftState held_ = 0;  // known only where the terminal reports the modifier keys
    // A modifier that is down with no key so far. It is told only at its release, so that a key that is
    // flushed or that the desktop takes never leaves the impression of a lone press.
    std::optional<Keystroke> tap_;
    bool releaseOwed_ = false;

    struct Prefix {
        machine::ShiftState modifiers = 0;
        bool literal = false;
    };
    std::optional<Prefix> prefix_;
    std::vector<PrefixStep> steps_;
};

}  // namespace launcher
