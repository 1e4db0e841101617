// The Italian PC keyboard: its keys, and the character and scan code that the BIOS gives for each.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace launcher {

// A key is the Unicode character that it types, or one of these.
namespace key {
// clang-format off
enum : char32_t {
    enter = 0x110000, escape, tab, backspace, insert, del, home, end, pageUp, pageDown, up, down, left, right,
    printScreen, windows,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    scrollLock, numLock, capsLock,
    shift, ctrl, alt,
};
// clang-format on
}  // namespace key

constexpr machine::ShiftState modifierBits =
    machine::shift::either | machine::shift::ctrl | machine::shift::alt;

struct Keystroke {
    char32_t key = 0;
    machine::ShiftState modifiers = 0;
    bool operator==(const Keystroke&) const = default;
};

constexpr bool isCharacter(char32_t code) {
    return code < key::enter;
}
constexpr bool isLetter(char32_t code) {
    return (code | 0x20) >= 'a' && (code | 0x20) <= 'z';
}
// The bit of the shift state that belongs to a lock or to a modifier; 0 for any other key.
machine::ShiftState lockBit(char32_t code);
machine::ShiftState modifierBit(char32_t code);

// Nothing for a combination that the BIOS ignores and for a character outside the code page.
std::optional<machine::InputEvent> biosKey(Keystroke stroke);
// The events of one press and release. The key of a lock toggles it in `locks`.
std::vector<machine::InputEvent> pressAndRelease(Keystroke stroke, machine::ShiftState& locks);

// "Ctrl+Shift+F4" and back.
std::optional<Keystroke> parseKeystroke(std::string_view name);
std::string keystrokeName(Keystroke stroke);
// The keystroke behind a key event.
Keystroke keystrokeOf(const machine::InputEvent& event);

}  // namespace launcher
