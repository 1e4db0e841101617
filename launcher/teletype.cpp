/*
 * Draws each character and, in the same loop, gathers it into line_, so the screen and the
 * reported lines stay in step. A line reaches the callback at its line feed, at a flush, at the
 * length limit, or when the next write finds the cursor moved.
 */
#include "launcher/teletype.h"

#include <algorithm>
#include <utility>

namespace launcher {
namespace {

constexpr std::size_t longestLine = 4096;

void show(machine::Screen& screen, char character) {
    int& row = screen.cursor.row;
    int& column = screen.cursor.column;
    if (character == '\r') {
        column = 1;
    } else if (character == '\n') {
        ++row;
    } else if (character == '\b') {
        column = std::max(column - 1, 1);
    } else if (character == '\t') {
        // Stops lie at columns 1, 9, 17 and so on: from column 3 the step is 8 - 2 = 6, to column
        // 9.
        column += 8 - (column - 1) % 8;
    } else {
        screen.put(row, column, {character, screen.get(row, column).attribute});
        ++column;
    }
    if (column > screen.columns) {
        column = 1;
        ++row;
    }
    if (row > screen.rows) {
        row = screen.rows;
        screen.scroll(1, 1, screen.rows, screen.columns, 1, machine::Cell{}.attribute);
    }
}

}  // namespace

void Teletype::write(machine::Screen& screen, std::string_view text) {
    machine::Cursor& cursor = screen.cursor;
    // Text written somewhere else is another line.
    if (cursor.row != row_ || cursor.column != column_) flush();
    cursor.row = std::clamp(cursor.row, 1, screen.rows);
    cursor.column = std::clamp(cursor.column, 1, screen.columns);
    for (const char character : text) {
        show(screen, character);
        collect(character);
    }
    row_ = cursor.row;
    column_ = cursor.column;
}

void Teletype::flush() {
    if (line_.empty()) return;
    flushed_ = true;
    onLine_(std::exchange(line_, {}));
}

void Teletype::collect(char character) {
    if (character == '\n') {
        // A line feed right after a flush only ends text already handed over, so it reports no
        // empty line; without a flush, an empty line is reported.
        const bool nothingNew = std::exchange(flushed_, false) && line_.empty();
        if (!nothingNew) onLine_(std::exchange(line_, {}));
    } else if (character == '\b') {
        if (!line_.empty()) line_.pop_back();
    } else if (character != '\r') {
        line_ += character;
        if (line_.size() >= longestLine) flush();
    }
}

}  // namespace launcher
