// A launcher on a pseudo-terminal, in real time: for what a script cannot show.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/host_files.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sound_card.h"

namespace support {

class TerminalSession : public PseudoTerminal {
public:
    // Starts the launcher on that home; without a sound card, with no audio.
    TerminalSession(const std::string& launcher, const std::string& home, const SoundCard* card = nullptr,
                    const std::vector<std::string>& arguments = {});

    // False when the UTF-8 text has not come within half a minute.
    bool awaitTranscript(std::string_view text);
    // The same for a text that comes after whatever the previous call of this one found.
    bool awaitNextInTranscript(std::string_view text);
    std::string transcript() const;

    // The launcher and every process below it.
    std::vector<pid_t> processes() const;

private:
    TemporaryFolder folder_;
    std::size_t transcriptFound_ = 0;
};

// A zombie is not.
bool isAlive(pid_t process);

}  // namespace support
