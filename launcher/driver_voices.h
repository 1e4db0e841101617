// What the parameters and commands of the two resident drivers mean for the voice.
#pragma once

#include <string_view>

#include "launcher/sound.h"
#include "platform/speech_driver.h"

namespace launcher {

class NewDriverVoice {
public:
    void set(machine::newDriver::Parameter parameter, int value);
    void selectSpeaker(int speaker);
    VoiceSettings settings() const;

private:
    // As the suite sets them for its ordinary voice at rate 10 and volume 10.
    int speaker_ = 0, intonation_ = 5, rate_ = 107, pitch_ = -3, volume_ = -6;
};

class OldDriverVoice {
public:
    enum class StoppedBy { anyKey, esc, nothing };

    // "<* E AM-3 VM23 *>", "<* T ALL *>", or the empty command of the fifth voice. False for anything else.
    bool obey(std::string_view command);
    const VoiceSettings& settings() const { return settings_; }
    StoppedBy stoppedBy() const { return stoppedBy_; }

private:
    void set(std::string_view name, int value);

    VoiceSettings settings_ = NewDriverVoice().settings();
    StoppedBy stoppedBy_ = StoppedBy::anyKey;
};

}  // namespace launcher
