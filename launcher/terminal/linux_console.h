// The Linux console sends no modifiers and no locks with its keys, but tells them when asked.
#pragma once

#include <optional>
#include <vector>

#include "launcher/terminal/decoder.h"

namespace launcher {

struct ConsoleState {
    machine::ShiftState modifiers = 0;
    // Scroll Lock is set once for each press, the others for as long as they are on.
    machine::ShiftState locks = 0;
    bool inFront = true;  // otherwise the modifiers are those of somebody else's console
    double seconds = 0;   // when the console was asked
};

// Nothing when the terminal is not a Linux console. Scroll Lock halts the console's output: it is resumed.
std::optional<ConsoleState> askConsole(int descriptor);

// Supplies what a terminal with the kitty protocol would have reported.
class ConsoleKeys {
public:
    explicit ConsoleKeys(const ConsoleState& state) : last_(state) {}

    // The reports of the keys read since the last call, completed and joined by those of the modifiers.
    std::vector<Report> complete(std::vector<Report> keys, const ConsoleState& state);

private:
    ConsoleState last_;
    double ctrlDownAt_ = 0;
};

}  // namespace launcher
