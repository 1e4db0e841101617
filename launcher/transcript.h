// The record of what happened on the machine, a line an event.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/video.h"

namespace launcher {

class Transcript {
public:
    // Takes each line, in UTF-8 and without its end. With no sink nothing is recorded.
    using Sink = std::function<void(const std::string& line)>;
    explicit Transcript(Sink sink = {}) : sink_(std::move(sink)) {}
    // "-" is standard output. Throws std::runtime_error when the file cannot be made.
    static Transcript toFile(const std::string& path);

    // The text is UTF-8.
    void add(std::string_view kind, std::string_view text) const;
    void addClick(int row, int column) const;
    void addScreen(const machine::Screen& screen) const;

private:
    Sink sink_;
};

// A row in code page 437, without its trailing blanks.
std::string rowText(const machine::Screen& screen, int row);

}  // namespace launcher
