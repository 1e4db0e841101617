/*
 * Makes a named pipe and an ALSA configuration whose default device writes raw samples into it,
 * with a null slave behind. A process started with the entries of environment() thus plays into
 * the pipe, and both await functions read it through listen(), which removes what it reads, so
 * that a sample is judged once.
 */
#include "tests/support/sound_card.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace support {

SoundCard::SoundCard() {
    if (mkfifo((folder_.path() + "/pipe").c_str(), 0600) != 0)
        throw std::runtime_error("no pipe for the sound card");
    // Open for writing too, so that the pipe never ends while the player reopens its device.
    pipe_ = open((folder_.path() + "/pipe").c_str(), O_RDWR | O_CLOEXEC);
    // Room for a sentence that nobody listens to.
    fcntl(pipe_, F_SETPIPE_SZ, 1 << 20);
    std::ofstream(folder_.path() + "/alsa.conf")
        << "pcm.default { type file format raw slave.pcm { type null } file \"" << folder_.path()
        << "/pipe\" }\n";
}

SoundCard::~SoundCard() {
    close(pipe_);
}

std::vector<std::string> SoundCard::environment() const {
    return {"PULSE_SERVER=" + folder_.path() + "/none", "ALSA_CONFIG_PATH=" + folder_.path() + "/alsa.conf"};
}

bool SoundCard::awaitSound(double seconds) {
    bool audible = false;
    while (!audible && listen(seconds, audible)) continue;
    return audible;
}

void SoundCard::awaitSilence(double seconds) {
    // Quiet samples count as played too: only a pipe that stays empty for the whole period ends
    // the loop.
    for (bool audible = false; listen(seconds, audible);) continue;
}

bool SoundCard::listen(double seconds, bool& audible) {
    pollfd watched{pipe_, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(1000 * seconds)) <= 0) return false;
    std::int16_t samples[4096];
    // A failed read counts as no samples.
    const ssize_t count = std::max<ssize_t>(read(pipe_, samples, sizeof samples), 0) / 2;
    audible = std::any_of(samples, samples + count, [](int sample) { return std::abs(sample) >= 64; });
    return true;
}

}  // namespace support
