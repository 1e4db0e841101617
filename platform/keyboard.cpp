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

std::optional<InputEvent> look(Call call) {
    if (quiet()) return std::nullopt;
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

ShiftState shiftState() {
    return std::atomic_ref(shared().keyboard.shift).load();
}

bool waitFor(double seconds) {
    return link::call({.call = Call::waitFor, .seconds = seconds}).yes;
}

bool waitIdle(double seconds) {
    // With no machine there is no keyboard, and the caller would wait for ever.
    if (!link::current()) process::exit(1);
    return link::call({.call = Call::waitIdle, .seconds = seconds}).yes;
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
