// Turns the bytes that a terminal sends into reports of keys and mouse buttons. It knows xterm's sequences
// with modifiers, modifyOtherKeys, the kitty keyboard protocol, the Linux console and SGR mouse reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/terminal/keymap.h"

namespace launcher {

struct Report {
    enum class Kind { press, release, mouseDown, mouseUp, focusLost };
    Kind kind = Kind::press;
    // A typed character carries no Shift, AltGr or other modifier that was needed to type it.
    Keystroke stroke;
    std::optional<machine::ShiftState> locks;  // Num Lock and Caps Lock, where the terminal tells them
    int row = 0, column = 0;
};

class Decoder {
public:
    // The two give different meanings to a few sequences.
    enum class Dialect { xterm, linuxConsole };
    explicit Decoder(Dialect dialect = Dialect::xterm) : dialect_(dialect) {}

    // What means nothing is dropped; the beginning of a sequence is kept for the next call.
    std::vector<Report> feed(std::string_view bytes);
    // Seconds to wait for the rest of a sequence; nothing when none is begun.
    std::optional<double> patience() const;
    // The rest has not come: a lone escape byte is the Esc key, a cut sequence is dropped.
    std::vector<Report> giveUp();

private:
    Dialect dialect_;
    std::string pending_;
};

}  // namespace launcher
