// The terminal on a real pseudo-terminal, and the adapter's font.
#include "launcher/terminal.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>

#include <cstdio>

#include "launcher/keys.h"
#include "tests/support/pseudo_terminal.h"

namespace {

using launcher::Terminal;
using support::PseudoTerminal;
using testing::HasSubstr;
using testing::Not;

// The column advances by one for each byte, with no wrapping, so the text must fit in the row.
// Bytes are stored as they are, control codes included.
void print(machine::Screen& screen, int row, int column, std::string_view text, std::uint8_t attribute = 7) {
    for (const char character : text) screen.put(row, column++, {character, attribute});
}

// Shows the screen until "q" is pressed, and then prints the keys and clicks that came before.
int showAndListen(const machine::Screen& screen) try {
    // The terminal lives only inside the loop, so it is already closed when the final line is
    // printed, and that text lands on the restored screen. The function-level try also catches a
    // terminal that refuses to start, and turns it into exit code 1.
    std::string heard;
    for (Terminal terminal; !heard.ends_with("q ") && !terminal.inputEnded();) {
        terminal.draw(screen);
        pollfd input{terminal.descriptor(), POLLIN, 0};
        // patience() is in seconds and poll wants milliseconds; without a value the wait is 30 s.
        // Events are read even after a timeout, so that input waiting to be completed can be
        // settled.
        poll(&input, 1, static_cast<int>(1000 * terminal.patience().value_or(30)));
        for (const auto& event : terminal.readEvents()) {
            if (event.kind == machine::InputEvent::Kind::key) heard += launcher::keyName(event) + " ";
            if (event.kind == machine::InputEvent::Kind::mouseDown)
                heard += std::to_string(event.row) + "," + std::to_string(event.column) + " ";
        }
        // Tells the test that the lone Esc was recognised, so that it can go on typing.
        if (heard.ends_with("Esc ")) std::fputs("<Esc>", stderr);
    }
    std::fprintf(stderr, "heard %s", heard.c_str());
    return 0;
} catch (const std::runtime_error& error) {
    std::fputs(error.what(), stderr);
    return 1;
}

TEST(Terminal, DrawsGlyphsColoursAndCursorTakesEveryKeyAndIsRestored) {
    machine::Screen screen;
    // Control bytes must appear as glyphs and not be obeyed: if "\33[2J" went out as it stands, it
    // would clear the terminal. Instead the escape is shown as an arrow, and 0x85 as "à".
    print(screen, 1, 1, "citt\x85\xC4\33[2J\a\x9B");
    // The high digit is the background and the low one the foreground. Blue is 1 here but 4 in the
    // terminal's order, hence 44; yellow is 14 here, and its base colour there is 3, hence 33.
    print(screen, 2, 1, "colore", 0x1E);
    screen.cursor = {12, 40, machine::CursorShape::hidden};
    PseudoTerminal terminal;
    terminal.startFunction([&] { return showAndListen(screen); });
    ASSERT_TRUE(terminal.awaitOutput("città─←[2J•¢")) << terminal.output();
    ASSERT_TRUE(terminal.awaitOutput("\33[33m\33[44mcolore")) << terminal.output();
    ASSERT_TRUE(terminal.awaitOutput("\33[12;40H")) << terminal.output();
    EXPECT_FALSE(terminal.restored());

    // On an ordinary terminal several of these would interrupt, stop or suspend the program, but
    // here each must arrive as a key. The wait for the echo matters, because the mouse report also
    // begins with an escape and could merge with the lone Esc.
    terminal.type("\x03\x13\x1a\x0f\x16\r\33");
    ASSERT_TRUE(terminal.awaitOutput("<Esc>"));
    // A click at column 200, row 3. The screen has 80 columns, so it is reported as 3,80.
    terminal.type("\33[<0;200;3Mq");
    EXPECT_EQ(terminal.awaitExit(), 0);
    EXPECT_THAT(terminal.output(), HasSubstr("heard Ctrl+C Ctrl+S Ctrl+Z Ctrl+O Ctrl+V Enter Esc 3,80 q"));
    EXPECT_TRUE(terminal.restored());
}

TEST(Terminal, ASmallOneShowsThePartWithTheCursor) {
    machine::Screen screen;
    print(screen, 1, 1, "prima");
    print(screen, 25, 1, "ultima");
    print(screen, 25, 41, "destra");
    screen.cursor = {25, 1};
    // With 24 rows for 25 and the cursor on the last, the view starts at row 2, column 1. "prima"
    // on row 1 and "destra" from column 41 fall outside, and a click on the first visible row at
    // column 2 means screen position 2,2.
    PseudoTerminal terminal(24, 40);
    terminal.startFunction([&] { return showAndListen(screen); });
    ASSERT_TRUE(terminal.awaitOutput("ultima"));
    terminal.type("\33[<0;2;1Mq");
    EXPECT_EQ(terminal.awaitExit(), 0);
    EXPECT_THAT(terminal.output(),
                AllOf(Not(HasSubstr("prima")), Not(HasSubstr("destra")), HasSubstr("heard 2,2 q")));
}

TEST(Terminal, OneThatCannotShowAScreenIsRefusedAndLeftAlone) {
    for (const std::string name : {"inventato", "dumb", ""}) {
        PseudoTerminal terminal;
        terminal.startFunction([] { return showAndListen({}); }, {"TERM=" + name});
        EXPECT_EQ(terminal.awaitExit(), 1) << name;
        EXPECT_THAT(terminal.output(), HasSubstr("Il terminale \"" + name + "\""));
        EXPECT_TRUE(terminal.restored());
    }
}

TEST(Terminal, NoticesTheEndOfInput) {
    machine::Screen screen;
    print(screen, 1, 1, "pronto");
    PseudoTerminal terminal;
    terminal.startFunction([&] {
        // The hang-up also sends SIGHUP, which by default would kill the process before it could
        // notice the end of input and leave normally.
        signal(SIGHUP, SIG_IGN);
        return showAndListen(screen);
    });
    ASSERT_TRUE(terminal.awaitOutput("pronto"));
    terminal.hangUp();
    EXPECT_EQ(terminal.awaitExit(), 0);
}

TEST(Font, HasEveryCharacterTheRightWayRound) {
    using machine::video::glyph;
    // Exactly three characters are blank: 0, the space and 255. A glyph missing from the font
    // would be all zeros and fail here under its code.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(glyph(code) == decltype(glyph(0)){}, code == 0 || code == ' ' || code == 255) << code;
    // The highest bit is the leftmost dot, so 0xF0 fills the left four of eight. A mirrored font
    // would give 0x0F.
    EXPECT_THAT(glyph('\xDD'), testing::Each(0xF0)) << "the left half block";
    // Magnification shows rows 3 to 15: the foot of the L is there, and the à is an a under its accent.
    EXPECT_EQ(glyph('L')[11], 0xFE);
    EXPECT_EQ(glyph('\x85')[8], glyph('a')[8]);
    EXPECT_NE(glyph('\x85')[2], 0);
}

}  // namespace
