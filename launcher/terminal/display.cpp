#include "launcher/terminal/display.h"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/codepage.h"
#include "platform/shared_state.h"

namespace launcher {
namespace {

// modifyOtherKeys, the kitty protocol in full, mouse buttons as SGR reports, and the loss of the focus.
// A terminal ignores those that it does not know.
constexpr std::string_view reportsOn = "\33[>4;2m\33[>31u\33[?1000h\33[?1006h\33[?1004h";
constexpr std::string_view reportsOff = "\33[?1004l\33[?1006l\33[?1000l\33[<u\33[>4m";

// Made ready beforehand, for a signal handler can only write it out.
struct {
    volatile sig_atomic_t owed = false;
    termios modes;
    char sequence[512];
    std::size_t length = 0;
} restoration;

void send(std::string_view bytes) {
    [[maybe_unused]] const auto written = write(STDOUT_FILENO, bytes.data(), bytes.size());
}

std::string terminalName() {
    const char* name = std::getenv("TERM");
    return name ? name : "";
}

// Without the delays that some descriptions ask for.
std::string capability(const char* name) {
    const char* text = tigetstr(name);
    const std::string sequence = text ? text : "";
    return sequence.substr(0, sequence.find("$<"));
}

// Terminals speak UTF-8 also where nobody has set a locale.
void useUtf8() {
    if (!std::setlocale(LC_CTYPE, "") || std::string_view(nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// ncurses would install handlers of its own, and signals are the launcher's business.
SCREEN* startCurses() {
    constexpr int signals[] = {SIGINT, SIGTERM, SIGTSTP, SIGWINCH};
    struct sigaction actions[std::size(signals)];
    for (std::size_t i = 0; i < std::size(signals); ++i) sigaction(signals[i], nullptr, &actions[i]);
    SCREEN* session = newterm(nullptr, stdout, stdin);
    for (std::size_t i = 0; i < std::size(signals); ++i) sigaction(signals[i], &actions[i], nullptr);
    return session;
}

// Ctrl+C, S, Z, Y and O are keys like any other.
void passEveryKey() {
    termios modes = restoration.modes;
    modes.c_iflag &= ~(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    modes.c_oflag &= ~OPOST;
    modes.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
}

// The programs may outlive both the launcher and the process above them.
void shareRestoration() {
    auto& shared = machine::shared().terminal;
    const char* device = ttyname(STDIN_FILENO);
    static_assert(sizeof restoration.modes <= sizeof shared.modes);
    if (!device || std::strlen(device) >= shared.device.size()) return;
    std::strcpy(shared.device.data(), device);
    std::memcpy(shared.modes.data(), &restoration.modes, sizeof restoration.modes);
    shared.length = std::string_view(restoration.sequence, restoration.length)
                        .copy(shared.sequence.data(), shared.sequence.size());
    shared.owed = true;
}

void prepareRestoration() {
    // The kitty protocol is set for one of the two screens, so it is undone before leaving that.
    std::string sequence(speaksAsLinuxConsole() ? "" : reportsOff);
    for (const char* name : {"sgr0", "op", "cnorm"}) sequence += capability(name);
    const auto leave = capability("rmcup");
    sequence += leave.empty() ? capability("clear") : leave;
    restoration.length = sequence.copy(restoration.sequence, sizeof restoration.sequence);
    restoration.owed = true;
    shareRestoration();
}

// The adapter counts blue, green, red; a terminal counts red, green, blue.
short terminalColour(int colour) {
    return (colour & 0b1010) | (colour & 1) << 2 | (colour & 4) >> 2;
}

int visibility(machine::CursorShape shape) {
    if (shape == machine::CursorShape::hidden) return 0;
    return shape == machine::CursorShape::half ? 2 : 1;
}

}  // namespace

bool speaksAsLinuxConsole() {
    return terminalName().starts_with("linux");
}

Display::Display() {
    if (!isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &restoration.modes) != 0)
        throw std::runtime_error("Serve un terminale: senza, usare --script FILE.");
    useUtf8();
    session_ = startCurses();
    if (!session_ || capability("cup").empty()) {
        if (session_) endwin();
        throw std::runtime_error("Il terminale \"" + terminalName() +
                                 "\" è sconosciuto o inadatto: impostare TERM, per esempio a xterm.");
    }
    prepareRestoration();
    passEveryKey();
    typeahead(-1);
    setUpColours();
    wrefresh(stdscr);
    if (!speaksAsLinuxConsole()) send(reportsOn);
}

Display::~Display() {
    if (restoration.owed) {
        restoration.owed = false;
        machine::shared().terminal.owed = false;
        if (!speaksAsLinuxConsole()) send(reportsOff);
        endwin();
        // Reports that nobody has read would reach the shell as text.
        tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &restoration.modes);
    }
    delscreen(session_);
}

void Display::restore() {
    if (!restoration.owed) return;
    restoration.owed = false;
    machine::shared().terminal.owed = false;
    tcsetattr(STDIN_FILENO, TCSANOW, &restoration.modes);
    send({restoration.sequence, restoration.length});
    tcflush(STDIN_FILENO, TCIFLUSH);
}

void Display::setUpColours() {
    constexpr int bright = 8, blinking = 128, grey = 7;
    const bool coloured = has_colors() && start_color() == OK && COLOR_PAIRS >= 64;
    const int inks = COLORS >= 16 && COLOR_PAIRS >= 128 ? 16 : 8;
    for (int attribute = 0; attribute < 256; ++attribute) {
        const int ink = attribute % inks, paper = attribute >> 4 & 7;
        auto& look = looks_[attribute];
        if (attribute & blinking) look.attributes |= A_BLINK;
        if ((attribute & bright) && inks == 8) look.attributes |= A_BOLD;
        if (!coloured) {
            if (paper != 0) look.attributes |= A_REVERSE;
            continue;
        }
        // Pair 0 is fixed as grey on black.
        look.colourPair = paper * inks + (ink ^ grey);
        if (look.colourPair != 0) init_pair(look.colourPair, terminalColour(ink), terminalColour(paper));
    }
}

void Display::draw(const machine::Screen& screen) {
    // The screen lies in memory that any program can overwrite.
    rows_ = std::clamp(screen.rows, 1, machine::Screen::maxRows);
    columns_ = std::clamp(screen.columns, 1, machine::Screen::maxColumns);
    const int cursorRow = std::clamp(screen.cursor.row, 1, rows_);
    const int cursorColumn = std::clamp(screen.cursor.column, 1, columns_);
    rowsAbove_ = std::max(cursorRow - LINES, 0);
    columnsBefore_ = std::max(cursorColumn - COLS, 0);

    werase(stdscr);
    std::array<cchar_t, machine::Screen::maxColumns> line;
    const int width = std::min(columns_, COLS);
    for (int y = 0; y < std::min(rows_, LINES); ++y) {
        for (int x = 0; x < width; ++x) {
            const auto cell = screen.get(rowsAbove_ + y + 1, columnsBefore_ + x + 1);
            const wchar_t text[] = {static_cast<wchar_t>(machine::codepage::glyph(cell.character)), 0};
            setcchar(&line[x], text, looks_[cell.attribute].attributes, looks_[cell.attribute].colourPair,
                     nullptr);
        }
        mvwadd_wchnstr(stdscr, y, 0, line.data(), width);
    }
    // A Braille display follows the cursor even while it is hidden.
    wmove(stdscr, cursorRow - rowsAbove_ - 1, cursorColumn - columnsBefore_ - 1);
    curs_set(visibility(screen.cursor.shape));
    wrefresh(stdscr);
}

void Display::invalidate() {
    passEveryKey();
    if (!restoration.owed) send(capability("smcup"));
    restoration.owed = true;
    if (!speaksAsLinuxConsole()) send(std::string(reportsOff) += reportsOn);
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    clearok(curscr, true);
}

machine::Cursor Display::placeOf(int row, int column) const {
    return {std::min(row + rowsAbove_, rows_), std::min(column + columnsBefore_, columns_)};
}

}  // namespace launcher
