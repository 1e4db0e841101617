#include <algorithm>
#include <vector>

#include "launcher/sound.h"

namespace launcher {
namespace {

constexpr double charactersPerWord = 6;
// Less than this is the rounding of a clock that was moved on by remaining().
constexpr double instant = 1e-6;

class SilentSound : public Sound {
public:
    explicit SilentSound(TimeSource time) : time_(std::move(time)) {}

    void say(std::string_view text, const VoiceSettings& voice) override {
        findWords(text);
        secondsPerCharacter_ = 60 / (charactersPerWord * std::max(voice.wordsPerMinute, 1));
        textStart_ = enqueue(wordStarts_.back() * secondsPerCharacter_);
    }

    void tone(int, double seconds) override { enqueue(std::max(seconds, 0.0)); }

    void stop() override {
        wordStarts_ = {charactersSpoken()};
        end_ = time_();
    }

    double remaining() override {
        const double seconds = end_ - time_();
        return seconds < instant ? 0 : seconds;
    }

    int charactersSpoken() override {
        const double reached = (time_() + instant - textStart_) / secondsPerCharacter_;
        return *(std::upper_bound(wordStarts_.begin() + 1, wordStarts_.end(), reached) - 1);
    }

private:
    // Returns the time at which the sound begins.
    double enqueue(double seconds) {
        const double start = std::max(end_, time_());
        end_ = start + seconds;
        return start;
    }

    void findWords(std::string_view text) {
        wordStarts_ = {0};
        int characters = 0;
        char previous = 0;
        for (const char byte : text) {
            if (previous == ' ' && byte != ' ') wordStarts_.push_back(characters);
            if ((byte & 0xC0) != 0x80) ++characters;
            previous = byte;
        }
        wordStarts_.push_back(characters);
    }

    TimeSource time_;
    double end_ = time_();
    double textStart_ = 0;
    double secondsPerCharacter_ = 1;
    std::vector<int> wordStarts_{0};  // of the last text, and then its length
};

}  // namespace

std::unique_ptr<Sound> silentSound(TimeSource time) {
    return std::make_unique<SilentSound>(std::move(time));
}

}  // namespace launcher
