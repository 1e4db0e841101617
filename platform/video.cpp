/*
 * Draws by changing cells in shared memory, with no request over the link. Positions are checked
 * against the current mode, then mapped to a grid whose size is the same in every mode.
 */
#include "platform/video.h"

#include <algorithm>

#include "platform/shared_state.h"

namespace machine {
namespace {

bool contains(const Screen& screen, int row, int column) {
    return row >= 1 && row <= screen.rows && column >= 1 && column <= screen.columns;
}

// Rows keep their place in both widths.
int cellIndex(int row, int column) {
    // Row 2, column 1 is cell 80 even with 40 columns.
    return (row - 1) * Screen::maxColumns + column - 1;
}

}  // namespace

Cell Screen::get(int row, int column) const {
    return contains(*this, row, column) ? cells[cellIndex(row, column)] : Cell{};
}

void Screen::put(int row, int column, Cell cell) {
    if (contains(*this, row, column)) cells[cellIndex(row, column)] = cell;
}

void Screen::scroll(int top, int left, int bottom, int right, int lines, std::uint8_t fillAttribute) {
    top = std::max(top, 1);
    left = std::max(left, 1);
    bottom = std::min(bottom, rows);
    right = std::min(right, columns);
    if (left > right) return;
    // As 50 lines, a 0 puts every source row outside the window, so all of it is blanked.
    lines = lines == 0 ? maxRows : std::clamp(lines, -maxRows, maxRows);
    const int width = right - left + 1;
    for (int done = 0; done <= bottom - top; ++done) {
        // Rows are filled in the direction that reads each source before it is overwritten. With
        // rows 5 to 10 and 2 lines, row 5 takes row 7, row 8 takes row 10, and 9 and 10 are
        // blanked.
        const int row = lines > 0 ? top + done : bottom - done;
        const int source = row + lines;
        Cell* target = &cells[cellIndex(row, left)];
        if (source >= top && source <= bottom) {
            std::copy_n(&cells[cellIndex(source, left)], width, target);
        } else {
            std::fill_n(target, width, Cell{' ', fillAttribute});
        }
    }
}

void Screen::clear() {
    cells.fill(Cell{});
    // The cursor keeps its shape.
    cursor.row = cursor.column = 1;
}

namespace video {

Screen& screen() {
    return shared().screen;
}

void setMode(int columns, int rows) {
    // Any other width counts as 80, and any other height below as 25.
    columns = columns == 40 ? 40 : 80;
    rows = rows == 50 ? 50 : 25;
    if (screen().columns == columns && screen().rows == rows) return;
    screen().columns = columns;
    screen().rows = rows;
    screen().clear();
}

// The pointer is the terminal's own, and never covers a cell.
void showMouse(bool) {}

void limitMouse(int lastRow) {
    shared().lastMouseRow = lastRow;
}

}  // namespace video
}  // namespace machine
