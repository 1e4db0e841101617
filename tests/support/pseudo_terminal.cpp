/*
 * Puts a child process on a pseudo-terminal and gathers what it writes. The test's process keeps
 * both sides open: one to type and read on, the other to look at the line's modes. Output is read
 * only while something waits, so the waiting calls are also what keeps the child from blocking on
 * a full terminal.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace support {

PseudoTerminal::PseudoTerminal(int rows, int columns)
    : userSide_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (userSide_ < 0 || unlockpt(userSide_) != 0) throw std::runtime_error("no pseudo-terminal");
    path_ = ptsname(userSide_);
    // Held open here too, so that its modes outlive the process.
    processSide_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Taken before a process can change the modes, as restored() compares with them.
    firstModes_ = modes();
    resize(rows, columns);
}

PseudoTerminal::~PseudoTerminal() {
    if (process_ > 0) {
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
    }
    hangUp();
    close(processSide_);
}

void PseudoTerminal::start(const std::vector<std::string>& command,
                           const std::vector<std::string>& environment) {
    std::vector<char*> words;
    for (const auto& word : command) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    // execv searches no PATH, so the first word must be a path. It returns only on failure, and
    // its -1 then becomes exit status 255.
    startFunction([&] { return execv(words[0], words.data()); }, environment);
}

void PseudoTerminal::startFunction(const std::function<int()>& body,
                                   const std::vector<std::string>& environment) {
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    process_ = fork();
    if (process_ < 0) throw std::runtime_error("no process");
    if (process_ > 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(userSide_);
    setsid();
    // Only a session leader without a terminal can take one, so setsid() has to come first.
    ioctl(processSide_, TIOCSCTTY, 0);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(processSide_, stream);
    setenv("TERM", "xterm", true);
    setenv("LC_ALL", "C", true);
    for (const char* size : {"LINES", "COLUMNS"}) unsetenv(size);
    // These come last so that they can override the settings above. putenv keeps the pointer, and
    // the strings stay valid in the child's copy of memory.
    for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    // An exception must not unwind into the test's own copy of the process.
    _exit([&]() noexcept { return body(); }());
}

int PseudoTerminal::awaitExit() {
    int status = 0;
    // WNOHANG gives 0 while the child runs, so await() goes on taking output. After a timeout
    // process_ stays set, and the destructor kills the child.
    if (process_ <= 0 || !await([&] { return waitpid(process_, &status, WNOHANG) == process_; })) return -1;
    // The child is reaped and its number may be used again, so the destructor must not kill it.
    process_ = 0;
    while (takeOutput(0)) continue;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void PseudoTerminal::type(std::string_view bytes) {
    if (write(userSide_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("the pseudo-terminal takes no keys");
}

void PseudoTerminal::resize(int rows, int columns) {
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns)};
    ioctl(userSide_, TIOCSWINSZ, &size);
}

void PseudoTerminal::hangUp() {
    if (userSide_ >= 0) close(userSide_);
    // Makes a second call harmless, such as the destructor's. poll() ignores a negative
    // descriptor, so later waits just run out their time.
    userSide_ = -1;
}

bool PseudoTerminal::awaitOutput(std::string_view text) {
    if (!await([&] { return output_.find(text, found_) != output_.npos; })) return false;
    // The next search starts behind this match: one "ciao" in the output satisfies one call, not
    // two.
    found_ = output_.find(text, found_) + text.size();
    return true;
}

bool PseudoTerminal::await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        takeOutput(5);
    }
    return true;
}

bool PseudoTerminal::takeOutput(int milliseconds) {
    pollfd watched{userSide_, POLLIN, 0};
    char buffer[4096];
    const ssize_t count = poll(&watched, 1, milliseconds) > 0 ? read(userSide_, buffer, sizeof buffer) : 0;
    if (count > 0) output_.append(buffer, count);
    return count > 0;
}

termios PseudoTerminal::modes() const {
    termios modes{};
    tcgetattr(processSide_, &modes);
    return modes;
}

bool PseudoTerminal::restored() const {
    constexpr std::string_view switches[][2] = {{"\33[?1049h", "\33[?1049l"}, {"\33[?1000h", "\33[?1000l"},
                                                {"\33[?1004h", "\33[?1004l"}, {"\33[>4;2m", "\33[>4m"},
                                                {"\33[>31u", "\33[<u"},       {"\33[?25l", "\33[?25h"}};
    // Only the last switching-on counts, and its counterpart must come after it: on, off, on is
    // not restored. A mode that was never switched on passes.
    for (const auto& [on, off] : switches)
        if (const auto last = output_.rfind(on);
            last != output_.npos && output_.find(off, last) == output_.npos)
            return false;
    const termios now = modes();
    return now.c_iflag == firstModes_.c_iflag && now.c_oflag == firstModes_.c_oflag &&
           now.c_lflag == firstModes_.c_lflag;
}

}  // namespace support
