// Where played sound leaves the machine: the sound card, or whatever a test or a benchmark listens with.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "launcher/sound.h"

namespace launcher {

// One channel of 16 bits, at the rate of the voice.
constexpr int sampleRate = 22050;
using Samples = std::span<const std::int16_t>;

constexpr double duration(Samples samples) {
    return static_cast<double>(samples.size()) / sampleRate;
}

// Every call comes from the player's own thread, and may block.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // False when there is no device.
    virtual bool open() = 0;
    virtual void write(Samples samples) = 0;
    // Drops what was written and has not been heard yet.
    virtual void discard() = 0;
};

// PulseAudio, PipeWire or ALSA. A device that fails loses its samples and is opened again when it is back.
std::unique_ptr<AudioOutput> soundCard();

// Null when the output does not open.
std::unique_ptr<Sound> playedSound(std::unique_ptr<AudioOutput> output);

}  // namespace launcher
