/*
 * Sorts reports by kind in add, resolves the prefix key in compose, and makes the events in
 * deliver, which also records changed locks. The press of a modifier gives no event: it is
 * remembered in tap_ and told at its release, unless a key, a mouse button or the loss of the
 * focus came between. The locks in force are hostLocks_ XOR ownLocks_; pressKey changes the first,
 * deliver the second.
 */
#include "launcher/terminal/composer.h"

#include <utility>

namespace launcher {
namespace {

using machine::InputEvent;
using machine::ShiftState;
namespace shift = machine::shift;

constexpr ShiftState ctrlAndAlt = shift::ctrl | shift::alt;

char32_t lowerCase(char32_t code) {
    return isLetter(code) ? code | 0x20 : code;
}

// The modifiers must be Ctrl exactly, so Ctrl+Shift+K and Ctrl+Alt+K pass as ordinary keys.
bool isPrefixKey(Keystroke stroke) {
    return lowerCase(stroke.key) == 'k' && stroke.modifiers == shift::ctrl;
}

char32_t meaningAfterPrefix(char32_t code) {
    if (code >= '1' && code <= '9') return key::f1 + code - '1';
    switch (lowerCase(code)) {
        case 's': return key::shift;
        case 'c': return key::ctrl;
        case 'a': return key::alt;
        case '0': return key::f10;
        case 'u': return key::f11;
        case 'd': return key::f12;
        case 'l': return key::scrollLock;
        case 'n': return key::numLock;
        case 'm': return key::capsLock;
        case 'w': return key::windows;
        case 'p': return key::printScreen;
        default: return code;
    }
}

}  // namespace

void Composer::add(const Report& report, Events& events) {
    const bool modifier = modifierBit(report.stroke.key) != 0;
    switch (report.kind) {
        case Report::Kind::press: return modifier ? pressModifier(report.stroke) : pressKey(report, events);
        case Report::Kind::release:
            if (modifier) releaseModifier(report.stroke.key, events);
            return;
        case Report::Kind::focusLost:
            // Releases that happen elsewhere may not be reported, so nothing counts as held any
            // longer and an owed release is told now.
            tap_.reset();
            held_ = 0;
            return settleRelease(events);
        case Report::Kind::mouseDown:
        case Report::Kind::mouseUp:
            tap_.reset();
            events.push_back({.kind = report.kind == Report::Kind::mouseDown ? InputEvent::Kind::mouseDown
                                                                             : InputEvent::Kind::mouseUp,
                              .shift = locks(),
                              .row = static_cast<std::uint8_t>(report.row),
                              .column = static_cast<std::uint8_t>(report.column)});
    }
}

void Composer::pressModifier(Keystroke stroke) {
    // The key's own bit is added in case the report's modifiers do not show it yet.
    held_ = stroke.modifiers | modifierBit(stroke.key);
    if ((held_ & ctrlAndAlt) == ctrlAndAlt)
        tap_.reset();
    else if (stroke.key != key::shift)
        tap_ = {stroke.key, held_};
    else if (tap_)
        tap_->modifiers = held_;
}

void Composer::releaseModifier(char32_t code, Events& events) {
    held_ &= ~modifierBit(code);
    settleRelease(events);
    if (tap_ && tap_->key == code) deliver(*std::exchange(tap_, std::nullopt), events);
}

void Composer::pressKey(const Report& report, Events& events) {
    tap_.reset();
    // Terminals disagree on whether the report of a lock key shows the state before it or after it.
    if (const auto lock = lockBit(report.stroke.key); lock & (shift::numLock | shift::capsLock)) {
        // Scroll Lock is not handled here but goes on to deliver. A lock key returns before
        // compose, so a prefix that is waiting stays open.
        hostLocks_ ^= lock;
        events.push_back({.kind = InputEvent::Kind::shiftChange, .shift = locks()});
        return;
    }
    if (report.locks) hostLocks_ = *report.locks;
    if (const auto stroke = compose(report.stroke)) deliver(*stroke, events);
}

std::optional<Keystroke> Composer::compose(Keystroke stroke) {
    if (!prefix_) {
        if (!isPrefixKey(stroke)) return stroke;
        prefix_.emplace();
        steps_.push_back(PrefixStep::started);
        return std::nullopt;
    }
    // A key with modifiers of its own skips the table and completes the prefix. In Ctrl+K c s 4, c
    // and s each add a bit and return, then 4 becomes F4 and leaves with Ctrl and Shift.
    if (!prefix_->literal && stroke.modifiers == 0) {
        stroke.key = meaningAfterPrefix(stroke.key);
        prefix_->modifiers |= modifierBit(stroke.key);
        prefix_->literal = stroke.key == ' ';
        if (modifierBit(stroke.key) || prefix_->literal) {
            steps_.push_back(prefix_->literal ? PrefixStep::literal : PrefixStep::modifier);
            return std::nullopt;
        }
    }
    // The prefix is closed before the key is judged, and isPrefixKey is not asked again, so a
    // second Ctrl+K comes out as itself.
    const Prefix prefix = *std::exchange(prefix_, std::nullopt);
    stroke.modifiers |= prefix.modifiers;
    // Equal only while no modifier has been collected: after s, the same key is Shift+Esc.
    if (stroke == Keystroke{key::escape}) {
        steps_.push_back(PrefixStep::cancelled);
        return std::nullopt;
    }
    // With both collected, Ctrl is the key and Alt stays among its modifiers. With Shift alone or
    // nothing, the full stop is an ordinary character.
    if (stroke.key == '.' && !prefix.literal)
        for (const char32_t modifier : {key::ctrl, key::alt})
            if (stroke.modifiers & modifierBit(modifier)) return Keystroke{modifier, stroke.modifiers};
    return stroke;
}

void Composer::deliver(Keystroke stroke, Events& events) {
    // The terminal has applied only the real keyboard's Caps Lock, so one toggled here inverts the
    // case: a becomes A, and A becomes a.
    if ((ownLocks_ & shift::capsLock) && isLetter(stroke.key)) stroke.key ^= 0x20;
    ShiftState newLocks = locks();
    auto produced = pressAndRelease(stroke, newLocks);
    // Stored as a difference, so that locks() gives newLocks again.
    ownLocks_ = newLocks ^ hostLocks_;
    if (produced.empty()) return;
    // Characters typed while Ctrl and Alt stay down belong together, so their release is the real one.
    releaseOwed_ = isCharacter(stroke.key) && (held_ & stroke.modifiers & ctrlAndAlt) == ctrlAndAlt;
    // The event taken off here is made up for by settleRelease, when a modifier is released or the
    // focus is lost.
    if (releaseOwed_) produced.pop_back();
    events.insert(events.end(), produced.begin(), produced.end());
}

void Composer::settleRelease(Events& events) {
    if (std::exchange(releaseOwed_, false))
        events.push_back({.kind = InputEvent::Kind::shiftChange, .shift = locks()});
}

}  // namespace launcher
