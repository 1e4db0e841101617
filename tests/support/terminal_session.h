// A launcher on a pseudo-terminal, in real time: for what a script cannot show.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/host_files.h"

namespace support {

class TerminalSession {
public:
    // Starts the launcher on that home, with no audio.
    TerminalSession(const std::string& launcher, const std::string& home);
    ~TerminalSession();

    void type(std::string_view bytes);
    void hangUp();
    // Each is false when it has not come about within half a minute. Texts are UTF-8.
    bool await(const std::function<bool()>& condition);
    bool awaitTranscript(std::string_view text);
    bool awaitOutput(std::string_view text);
    // As exitStatusOf gives it; -1 when the launcher does not end.
    int awaitEnd();

    pid_t launcher() const { return launcher_; }
    // The launcher and every process below it.
    std::vector<pid_t> processes() const;
    bool modesAreOriginal() const;
    const std::string& output() const { return output_; }

private:
    std::string modes() const;

    TemporaryFolder folder_;
    int master_ = -1, slave_ = -1;
    pid_t launcher_ = -1;
    bool ended_ = false;
    std::string originalModes_;
    std::string output_;
};

// A zombie is not.
bool isAlive(pid_t process);

}  // namespace support
