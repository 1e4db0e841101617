// The machine's screen on the terminal, through ncursesw, and the terminal's modes while it is there.
#pragma once

#include <array>

#include "platform/video.h"

struct screen;

namespace launcher {

class Display {
public:
    // Throws std::runtime_error, with a line for the user, when the terminal cannot show a screen.
    Display();
    Display(const Display&) = delete;
    ~Display();

    // A terminal that is too small shows the part with the cursor in it.
    void draw(const machine::Screen& screen);
    // Takes the terminal's size anew and sets its modes again, which a shell may have changed meanwhile.
    void invalidate();
    // The place on the screen that the terminal's row and column show, or the nearest.
    machine::Cursor placeOf(int row, int column) const;

    // Safe in a signal handler.
    static void restore();

private:
    void setUpColours();

    ::screen* session_ = nullptr;
    struct Look {
        unsigned attributes = 0;
        short colourPair = 0;
    };
    std::array<Look, 256> looks_;
    int rows_ = 25, columns_ = 80, rowsAbove_ = 0, columnsBefore_ = 0;
};

// Whether TERM names the Linux console, which may also be at the far end of a connection.
bool speaksAsLinuxConsole();

}  // namespace launcher
