/*
 * Ties key names to machine events in both directions through the keymap, keeping the locks in
 * locks_ between presses.
 */
#include "launcher/keys.h"

#include "launcher/terminal/keymap.h"

namespace launcher {

std::optional<std::vector<machine::InputEvent>> KeyPresser::press(std::string_view name) {
    const auto stroke = parseKeystroke(name);
    if (!stroke) return std::nullopt;
    return pressAndRelease(*stroke, locks_);
}

std::string keyName(const machine::InputEvent& event) {
    return keystrokeName(keystrokeOf(event));
}

}  // namespace launcher
