// Keys by name, and the events that the BIOS keyboard gives for them. Script and terminal both press keys
// here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace launcher {

// Remembers the locks, which toggle at each press of their key.
class KeyPresser {
public:
    // The events of one press and release of "Enter", "Ctrl+Shift+F4", "Alt", "ScrollLock" or one UTF-8
    // character, as a script names them. Nothing when that is no key name, and no events for a combination
    // that the BIOS ignores.
    std::optional<std::vector<machine::InputEvent>> press(std::string_view name);

private:
    machine::ShiftState locks_ = 0;
};

// The name of a key event for the transcript.
std::string keyName(const machine::InputEvent& event);

}  // namespace launcher
