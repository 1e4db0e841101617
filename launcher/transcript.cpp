/*
 * Turns events into single lines for the sink, which may write them to a file or to standard
 * output. Clicks and screen rows go through add like the rest, and it blanks control characters so
 * that a line break inside a text cannot split an event in two.
 */
#include "launcher/transcript.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "launcher/output_file.h"
#include "launcher/text.h"
#include "platform/codepage.h"

namespace launcher {

Transcript Transcript::toFile(const std::string& path) {
    std::FILE* opened = path == "-" ? stdout : fdopen(openOutputFile(path), "w");
    if (!opened) throw std::runtime_error("Impossibile scrivere la trascrizione " + path + ".");
    // The sink shares the ownership, since std::function may copy it. The last copy closes the
    // file, but only flushes standard output.
    const std::shared_ptr<std::FILE> file(opened, path == "-" ? std::fflush : std::fclose);
    // Line by line: the transcript is wanted most when the launcher does not get to its end.
    return Transcript([file](const std::string& line) {
        std::fprintf(file.get(), "%s\n", line.c_str());
        std::fflush(file.get());
    });
}

void Transcript::add(std::string_view kind, std::string_view text) const {
    if (sink_) sink_(std::string(kind) + ' ' + controlsAsBlanks(text));
}

void Transcript::addClick(int row, int column) const {
    add("click", std::to_string(row) + ' ' + std::to_string(column));
}

void Transcript::addScreen(const machine::Screen& screen) const {
    for (int row = 1; row <= screen.rows; ++row) {
        // rowText has already trimmed the row, but control characters at its end become blanks
        // only here, hence the second trimming.
        add("screen", machine::codepage::toUtf8(trimmedRight(controlsAsBlanks(rowText(screen, row)))));
    }
}

std::string rowText(const machine::Screen& screen, int row) {
    std::string text;
    for (int column = 1; column <= screen.columns; ++column) text += screen.get(row, column).character;
    return std::string(trimmedRight(text));
}

}  // namespace launcher
