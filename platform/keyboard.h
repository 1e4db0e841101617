// The keyboard and the mouse buttons: one queue of events that outlives every program.
#pragma once

#include <cstdint>
#include <optional>

namespace machine {

using ShiftState = std::uint8_t;
namespace shift {
constexpr ShiftState right = 1, left = 2, ctrl = 4, alt = 8;
constexpr ShiftState scrollLock = 16, numLock = 32, capsLock = 64, insert = 128;
constexpr ShiftState either = right | left;
}  // namespace shift

struct InputEvent {
    enum class Kind : std::uint8_t {
        key,
        // A modifier went down or up, or a lock changed. A key pressed with modifiers is always followed by
        // their release, also on a terminal that cannot report it.
        shiftChange,
        mouseDown,
        mouseUp,
    };
    Kind kind = Kind::key;
    // As the BIOS reports a key of the Italian keyboard; character is 0 for a function or editing key.
    char character = 0;
    std::uint8_t scanCode = 0;
    ShiftState shift = 0;  // at the time of the event
    std::uint8_t row = 0;  // of the mouse, from 1
    std::uint8_t column = 0;
    // Since the key or click before it reached the machine; a change of the modifiers is no key for this, and
    // takes the figure of the key before.
    float secondsAfter = 0;
};

namespace keyboard {

// A key that follows the one before by less than this belongs to the same burst of typing: the user did not
// stop to hear what the machine said in between. Ordinary typing leaves 150 to 400 ms from key to key, and
// whoever hears a question and answers it takes longer.
constexpr double pause = 0.5;
// As long as the user waits before pressing a key.
constexpr float longAfter = 1e6F;
inline bool afterPause(const InputEvent& event) {
    return event.secondsAfter >= pause;
}

// Neither waits.
std::optional<InputEvent> read();
std::optional<InputEvent> peek();
// The event becomes the first to be read, by this program or by the next.
void putBack(const InputEvent& event);
// Drops every waiting event.
void flush();
// The same, and the keys that arrive afterwards are dropped too while each follows the one before without a
// pause: a key that is refused takes the rest of its burst with it, in this program and in the next.
void flushBurst();
// As of the last event read, so that keys typed ahead do not change it.
ShiftState shiftState();

// Sleeps until an event waits (true) or the time is over: a wait with a deadline.
bool waitFor(double seconds);
// The same for a program that will wait as long as it takes and wakes only for its housekeeping.
// This is the wait at which a script presses its keys.
bool waitIdle(double seconds);

// The keys read or flushed since a mark can be put back all together, whichever program read them.
using Mark = std::uint32_t;
Mark mark();
void rewind(Mark mark);
// Grows by one with every key pressed.
std::uint32_t keysPressed();

}  // namespace keyboard
}  // namespace machine
