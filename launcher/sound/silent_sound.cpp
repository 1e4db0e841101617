/*
 * Plays nothing but keeps time as if it did: a text lasts as long as its characters take at the
 * chosen rate, a tone its own length. New sound is queued after end_, and the given clock tells
 * how much has been heard.
 */
#include <algorithm>

#include "launcher/sound.h"
#include "launcher/sound/word_times.h"

namespace launcher {
namespace {

constexpr double charactersPerWord = 6;

class SilentSound : public Sound {
public:
    explicit SilentSound(TimeSource time) : time_(std::move(time)) {}

    void say(std::string_view text, const VoiceSettings& voice) override {
        const double start = std::max(end_, time_());
        const double secondsPerCharacter = 60 / (charactersPerWord * std::max(voice.wordsPerMinute, 1));
        words_.clear();
        int characters = 0;
        char previous = 0;
        for (const char byte : text) {
            // At 100 words a minute a character takes 0.1 s, so in "ciao mondo" the second word
            // starts at 0.5 s with 5 characters before it, and the end comes at 1 s with 10.
            if (previous == ' ' && byte != ' ')
                words_.add({start + characters * secondsPerCharacter, characters});
            // Bytes that continue a UTF-8 character do not count, so "è" is one.
            if ((byte & 0xC0) != 0x80) ++characters;
            previous = byte;
        }
        end_ = start + characters * secondsPerCharacter;
        words_.add({end_, characters});
    }

    void tone(int, double seconds) override { end_ = std::max(end_, time_()) + std::max(seconds, 0.0); }

    void stop() override {
        end_ = time_();
        words_.dropAfter(end_);
    }

    double remaining() override { return secondsUntil(end_, time_()); }
    int charactersSpoken() override { return words_.charactersAt(time_()); }

private:
    TimeSource time_;
    double end_ = time_();
    WordTimes words_;
};

}  // namespace

std::unique_ptr<Sound> silentSound(TimeSource time) {
    return std::make_unique<SilentSound>(std::move(time));
}

}  // namespace launcher
