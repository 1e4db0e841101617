// The keyboard's queue, with a memory of what was read so that it can be rewound.
#pragma once

#include <deque>
#include <optional>

#include "platform/keyboard.h"

namespace launcher {

// Ctrl+C.
bool isBreak(const machine::InputEvent& event);

class EventQueue {
public:
    enum class Arrival {
        timed,       // by the clock, from the key or click before
        afterPause,  // the user waited for the program
    };
    void arrive(machine::InputEvent event, Arrival arrival = Arrival::timed);

    bool empty() const { return waiting_.empty(); }
    // A key or a click, not a mere change of the modifiers.
    bool holdsPress() const;
    bool holdsEsc() const;
    void removeEsc();
    // True when Ctrl+C waits. It is dropped, and so are the keys pressed in vain before it.
    bool takeBreak();

    std::optional<machine::InputEvent> peek() const;
    std::optional<machine::InputEvent> read();
    void putBack(const machine::InputEvent& event);
    void flush();
    // Also drops what arrives afterwards, as long as each key follows the one before without a pause.
    void flushBurst();

    machine::keyboard::Mark mark() const { return reads_; }
    void rewind(machine::keyboard::Mark mark);

private:
    struct Read {
        machine::keyboard::Mark number;
        machine::InputEvent event;
    };
    void remember(const machine::InputEvent& event);

    std::deque<machine::InputEvent> waiting_;
    std::deque<Read> history_;
    machine::keyboard::Mark reads_ = 0;
    std::optional<double> lastPress_;                    // when, by the clock
    float secondsAfter_ = machine::keyboard::longAfter;  // of the last press
    bool droppingBurst_ = false;
};

}  // namespace launcher
