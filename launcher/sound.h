// The machine's one sound stream: the Italian voice and the speaker's tones, one after the other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace launcher {

struct VoiceSettings {
    int speaker = 0;  // 0 to 4
    int wordsPerMinute = 175;
    int pitch = 50;       // 0 to 100
    int intonation = 50;  // 0 to 100
    int volume = 100;     // 0 to 200
};

class Sound {
public:
    virtual ~Sound() = default;

    // Both queue behind what is sounding and return at once. The text is UTF-8.
    virtual void say(std::string_view text, const VoiceSettings& voice) = 0;
    virtual void tone(int hertz, double seconds) = 0;
    // Discards whatever has not been heard yet.
    virtual void stop() = 0;

    // Seconds until everything queued has been heard; 0 when silent. While a long text is still being
    // synthesized this may be too little, but never 0: ask again when it has passed.
    virtual double remaining() = 0;
    // How many characters of the last text precede the word being heard.
    virtual int charactersSpoken() = 0;
};

// The machine's clock in seconds; under a script it is virtual, and sound follows it.
using TimeSource = std::function<double()>;

// Makes no sound and loads no voice: a text takes a time worked out from its length and rate.
std::unique_ptr<Sound> silentSound(TimeSource time);
// Writes all that would have been heard to a WAV file. Throws std::runtime_error when it cannot.
std::unique_ptr<Sound> recordedSound(const std::string& wavFile, TimeSource time);
// Plays on the sound card. Null when there is no sound device.
std::unique_ptr<Sound> playedSound();

}  // namespace launcher
