// Console output on the screen, and its division into the lines that are recorded and spoken.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/video.h"

namespace launcher {

class Teletype {
public:
    explicit Teletype(std::function<void(const std::string& line)> onLine) : onLine_(std::move(onLine)) {}

    void write(machine::Screen& screen, std::string_view text);
    // Hands over a line that has no end yet, such as a prompt.
    void flush();

private:
    void collect(char character);

    std::function<void(const std::string&)> onLine_;
    std::string line_;
    bool flushed_ = false;      // the start of the current line has been handed over already
    int row_ = 0, column_ = 0;  // where the last write left the cursor
};

}  // namespace launcher
