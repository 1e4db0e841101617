// The text screen: cells, cursor, mouse pointer and the adapter's font. Rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

struct Cell {
    char character = ' ';
    std::uint8_t attribute = 7;
    bool operator==(const Cell&) const = default;
};

enum class CursorShape : std::uint8_t { hidden, line, half, thin };

struct Cursor {
    int row = 1;
    int column = 1;
    CursorShape shape = CursorShape::line;
    bool operator==(const Cursor&) const = default;
};

// Plain data: a copy is a saved screen. The terminal shows it whenever the program waits.
struct Screen {
    static constexpr int maxRows = 50, maxColumns = 80;
    int rows = 25;
    int columns = 80;
    Cursor cursor;
    std::array<Cell, maxRows * maxColumns> cells;

    // Everything outside the screen is clipped.
    Cell get(int row, int column) const;
    void put(int row, int column, Cell cell);
    // Moves the window's content up (lines > 0) or down, filling with blanks; 0 lines clear the window.
    void scroll(int top, int left, int bottom, int right, int lines, std::uint8_t fillAttribute);
    // Blanks every cell and sends the cursor home.
    void clear();

    bool operator==(const Screen&) const = default;
};

namespace video {

Screen& screen();
// 40 or 80 columns, 25 or 50 rows. A change of mode clears the screen.
void setMode(int columns, int rows);

void showMouse(bool visible);
// Clicks below this row count as clicks on it.
void limitMouse(int lastRow);

// Sixteen rows of eight dots, the leftmost in bit 7.
std::array<std::uint8_t, 16> glyph(char character);

}  // namespace video
}  // namespace machine
