// A real pseudo-terminal with a process on it, seen from the user's side.
//
//     PseudoTerminal terminal;
//     terminal.start({"/bin/cat"});
//     terminal.type("ciao\r");
//     EXPECT_TRUE(terminal.awaitOutput("ciao")) << terminal.output();
//
// Bytes pass as they are, so text is UTF-8. Every wait gives up after half a minute.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class PseudoTerminal {
public:
    explicit PseudoTerminal(int rows = 25, int columns = 80);
    PseudoTerminal(const PseudoTerminal&) = delete;
    // Kills the process if it is still there.
    ~PseudoTerminal();

    // The process leads a session on this terminal, with TERM=xterm, the C locale, and then `environment`,
    // whose entries are NAME=VALUE.
    void start(const std::vector<std::string>& command, const std::vector<std::string>& environment = {});
    // The same for a function, which returns the exit status.
    void startFunction(const std::function<int()>& body, const std::vector<std::string>& environment = {});
    pid_t process() const { return process_; }
    // As a shell gives it: 128 and the number for a signal. -1 when the process does not end.
    int awaitExit();

    void type(std::string_view bytes);
    void resize(int rows, int columns);
    // Closes the user's side, as closing the window does.
    void hangUp();

    // Waits for the text to come after whatever the previous call found.
    bool awaitOutput(std::string_view text);
    // Waits for anything else, and meanwhile takes the output so that the process is not held up.
    bool await(const std::function<bool()>& condition);
    const std::string& output() const { return output_; }

    // The device of the process's side, which can also serve as a serial port.
    const std::string& path() const { return path_; }
    termios modes() const;
    // The line's modes are as they were, and each mode that the output switched on it also switched off.
    bool restored() const;

private:
    bool takeOutput(int milliseconds);

    int userSide_ = -1, processSide_ = -1;
    std::string path_;
    termios firstModes_{};
    pid_t process_ = 0;
    std::string output_;
    std::size_t found_ = 0;
};

}  // namespace support
