// A sound card that a test can listen to: ALSA is configured to play into a pipe, at once and without pace.
// The sound takes the product's whole way, through pcaudiolib, in this process or in a launcher.
#pragma once

#include <string>
#include <vector>

#include "tests/support/host_files.h"

namespace support {

class SoundCard {
public:
    SoundCard();
    SoundCard(const SoundCard&) = delete;
    ~SoundCard();

    // NAME=VALUE entries that make this the only sound device of a process.
    std::vector<std::string> environment() const;

    // Returns as soon as an audible sample has been played; false when none is for so long.
    bool awaitSound(double seconds);
    // Drops what is played until nothing has been for so long.
    void awaitSilence(double seconds);

private:
    // False when nothing comes in time.
    bool listen(double seconds, bool& audible);

    TemporaryFolder folder_;
    int pipe_ = -1;
};

}  // namespace support
