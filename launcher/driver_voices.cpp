#include "launcher/driver_voices.h"

#include <algorithm>
#include <cmath>

#include "launcher/text.h"

namespace launcher {
namespace {

int within(double value, int lowest, int highest) {
    return static_cast<int>(std::lround(std::clamp<double>(value, lowest, highest)));
}

// The ear judges speed and loudness by ratios, so equal steps of a driver's value multiply them.
int wordsPerMinute(double doublings) {
    constexpr int comfortable = 175;
    return within(comfortable * std::exp2(doublings), 80, 450);
}

// The voice has far more room below its usual loudness than above it.
int volume(double stepsAboveUsual) {
    return within(100 * std::exp2(stepsAboveUsual / (stepsAboveUsual > 0 ? 24 : 9)), 5, 200);
}

int pitch(double value) {
    return within(53 + value, 0, 100);
}

int intonation(double value) {
    return within(25 + 5 * value, 0, 100);
}

}  // namespace

void NewDriverVoice::set(machine::newDriver::Parameter parameter, int value) {
    using enum machine::newDriver::Parameter;
    if (parameter == intonation) intonation_ = value;
    if (parameter == rate) rate_ = value;
    if (parameter == pitch) pitch_ = value;
    if (parameter == volume) volume_ = value;
}

void NewDriverVoice::selectSpeaker(int speaker) {
    if (speaker >= 0 && speaker <= 4) speaker_ = speaker;
}

VoiceSettings NewDriverVoice::settings() const {
    // Each speaker has a pace of its own: the rate at which it speaks comfortably.
    constexpr double comfortableRate[] = {107, 107, 87, 142, 99};
    return {speaker_, wordsPerMinute((rate_ - comfortableRate[speaker_]) / 60), pitch(pitch_),
            intonation(intonation_), volume(volume_ + 6.0)};
}

bool OldDriverVoice::obey(std::string_view command) {
    if (command.empty()) {
        settings_.speaker = 2;
        settings_.pitch = pitch(-7);
        return true;
    }
    if (!command.starts_with("<*") || !command.ends_with("*>")) return false;
    if (command == "<* T ALL *>") stoppedBy_ = StoppedBy::anyKey;
    if (command == "<* T ON *>") stoppedBy_ = StoppedBy::esc;
    if (command == "<* T OFF *>") stoppedBy_ = StoppedBy::nothing;
    if (!command.starts_with("<* E ")) return true;
    for (const std::string_view word : split(command, ' ')) {
        if (word.size() < 3) continue;
        if (const auto value = parseNumber<int>(word.substr(word[2] == '+' ? 3 : 2)))
            set(word.substr(0, 2), *value);
    }
    return true;
}

void OldDriverVoice::set(std::string_view name, int value) {
    if (name == "AM") {
        // This driver tells its voices apart by pitch alone; each gets the speaker it has on the new one.
        settings_.speaker = value < -1 ? 0 : value < 4 ? 1 : value < 11 ? 3 : 4;
        settings_.pitch = pitch(value);
    }
    if (name == "VM") settings_.wordsPerMinute = wordsPerMinute((value - 23.0) / 75);
    if (name == "AP") settings_.intonation = intonation(value + 1.0);
    if (name == "GM") settings_.volume = volume(value + 4.0);
}

}  // namespace launcher
