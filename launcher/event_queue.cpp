/*
 * Holds input events between their arrival and the program's reading of them, stamped with the
 * seconds since the last press. `arrive` appends to `waiting_`, and `read` moves the front event
 * into a numbered `history_`, from which `rewind` refills the queue. The shared keyboard state
 * follows along: the key count and the quiet flag on arrival, the shift state once an event is
 * read or dropped.
 */
#include "launcher/event_queue.h"

#include <algorithm>
#include <atomic>

#include "platform/clock.h"
#include "platform/shared_state.h"

namespace launcher {
namespace {

using machine::InputEvent;
using Kind = InputEvent::Kind;

// How far back a rewind can reach: beyond this many events the oldest is forgotten.
constexpr std::size_t historyLength = 1024;

bool isEsc(const InputEvent& event) {
    return event.kind == Kind::key && event.character == 27;
}

bool sameKey(const InputEvent& one, const InputEvent& other) {
    return one.kind == other.kind && one.character == other.character && one.scanCode == other.scanCode;
}

}  // namespace

bool isBreak(const InputEvent& event) {
    return event.kind == Kind::key && event.character == 3;
}

void EventQueue::arrive(InputEvent event, Arrival arrival) {
    namespace keyboard = machine::keyboard;
    machine::SharedState& state = machine::shared();
    if (state.lastMouseRow > 0 && event.row > state.lastMouseRow) event.row = state.lastMouseRow;
    if (event.kind == Kind::key) ++std::atomic_ref(state.keyboard.keysPressed);

    const double now = machine::clock::elapsed();
    // With no press before it there is nothing to measure from, so the first event counts as
    // coming long after.
    const float quietFor = arrival == Arrival::afterPause || !lastPress_
                               ? keyboard::longAfter
                               : static_cast<float>(now - *lastPress_);
    // Only presses move the clock. With keys at 10.0 and 10.2 the second gets 0.2; a modifier at
    // 10.5 gets 0.3, and a key at 10.6 still gets 0.4.
    if (event.kind == Kind::key || event.kind == Kind::mouseDown) {
        secondsAfter_ = quietFor;
        lastPress_ = now;
    }
    // The release of a button belongs to its press; a modifier counts from the last key.
    event.secondsAfter = event.kind == Kind::shiftChange ? quietFor : secondsAfter_;
    // Dropped presses have renewed `lastPress_` too, so a key that keeps repeating prolongs the
    // burst until a real pause.
    if (quietFor >= keyboard::pause) droppingBurst_ = false;
    if (droppingBurst_) return remember(event);
    waiting_.push_back(event);
    std::atomic_ref(state.keyboard.quiet) = false;
}

bool EventQueue::holdsPress() const {
    return std::ranges::any_of(waiting_, [](const InputEvent& event) {
        return event.kind == Kind::key || event.kind == Kind::mouseDown;
    });
}

bool EventQueue::holdsEsc() const {
    return std::ranges::any_of(waiting_, isEsc);
}

void EventQueue::removeEsc() {
    const auto esc = std::ranges::find_if(waiting_, isEsc);
    if (esc != waiting_.end()) waiting_.erase(esc);
}

bool EventQueue::takeBreak() {
    const auto found = std::ranges::find_if(waiting_, isBreak);
    if (found == waiting_.end()) return false;
    // Erased without `remember`, so no rewind brings these back. What came after the break stays.
    waiting_.erase(waiting_.begin(), std::next(found));
    return true;
}

std::optional<InputEvent> EventQueue::peek() const {
    return waiting_.empty() ? std::nullopt : std::optional(waiting_.front());
}

std::optional<InputEvent> EventQueue::read() {
    const auto event = peek();
    if (!event) return event;
    waiting_.pop_front();
    remember(*event);
    return event;
}

// As read, whether the program reads it or it is dropped.
void EventQueue::remember(const InputEvent& event) {
    // Numbers are not reused. After mark 5, two reads get 5 and 6; `rewind(5)` returns both, and
    // they are read again as 7 and 8.
    history_.push_back({reads_++, event});
    if (history_.size() > historyLength) history_.pop_front();
    std::atomic_ref(machine::shared().keyboard.shift) = event.shift;
}

void EventQueue::putBack(const InputEvent& event) {
    // It counts as not read, or a rewind would deliver it twice.
    const auto read = std::find_if(history_.rbegin(), history_.rend(),
                                   [&](const Read& entry) { return sameKey(entry.event, event); });
    // The latest match goes, as the same key may have been read before. `base()` points one past a
    // reverse iterator's element, hence the `next`.
    if (read != history_.rend()) history_.erase(std::next(read).base());
    waiting_.push_front(event);
}

void EventQueue::flush() {
    // Goes through `read`, so a rewind to an earlier mark can still recover what was flushed.
    while (read()) {
    }
}

void EventQueue::flushBurst() {
    flush();
    droppingBurst_ = true;
}

void EventQueue::rewind(machine::keyboard::Mark mark) {
    // Newest first, each to the front, which restores the order of arrival.
    for (; !history_.empty() && history_.back().number >= mark; history_.pop_back()) {
        waiting_.push_front(history_.back().event);
    }
}

}  // namespace launcher
