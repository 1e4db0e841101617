#include "platform/keyboard.h"

#include <atomic>

#include "platform/link.h"
#include "platform/shared_state.h"

namespace machine::keyboard {
namespace {

using link::Call;

bool quiet() {
    return std::atomic_ref(shared().keyboard.quiet).load();
}

// The virtual clock stands still while a program only looks, so a script would never get to its next key. Far
// more looks in a row than any long operation takes are a wait in all but name.
constexpr int looksThatMakeAWait = 5'000'000;
int looksInVain = 0;

bool waitInPlaceOfLooking() {
    if (looksInVain < looksThatMakeAWait) {
        ++looksInVain;
        return false;
    }
    return shared().clock.isVirtual && link::call({.call = Call::waitIdle, .seconds = 1}).yes;
}

bool wait(Call call, double seconds) {
    looksInVain = 0;
    return link::call({.call = call, .seconds = seconds}).yes;
}

std::optional<InputEvent> look(Call call) {
    if (quiet() && !waitInPlaceOfLooking()) return std::nullopt;
    looksInVain = 0;
    const link::Reply reply = link::call({call});
    return reply.yes ? std::optional(reply.event) : std::nullopt;
}

}  // namespace

std::optional<InputEvent> read() {
    return look(Call::readEvent);
}

std::optional<InputEvent> peek() {
    return look(Call::peekEvent);
}

void putBack(const InputEvent& event) {
    link::call({.call = Call::putBack, .event = event});
}

void flush() {
    if (!quiet()) link::call({Call::flushKeyboard});
}

void flushBurst() {
    // Even with nothing waiting: the rest of the burst may still be on its way.
    link::call({Call::flushBurst});
}

ShiftState shiftState() {
    return std::atomic_ref(shared().keyboard.shift).load();
}

bool waitFor(double seconds) {
    return wait(Call::waitFor, seconds);
}

bool waitIdle(double seconds) {
    // With no machine there is no keyboard, and the caller would wait for ever.
    if (!link::current()) process::exit(1);
    return wait(Call::waitIdle, seconds);
}

Mark mark() {
    return static_cast<Mark>(link::call({Call::mark}).number);
}

void rewind(Mark mark) {
    link::call({Call::rewind, mark});
}

std::uint32_t keysPressed() {
    return std::atomic_ref(shared().keyboard.keysPressed).load();
}

}  // namespace machine::keyboard
