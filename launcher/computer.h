// The computer that outlives the programs: it answers their calls to keyboard, clock, console, speaker and
// the resident speech drivers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "launcher/driver_voices.h"
#include "launcher/event_queue.h"
#include "launcher/sound.h"
#include "launcher/teletype.h"
#include "launcher/transcript.h"
#include "launcher/user.h"
#include "platform/link.h"

namespace launcher {

class Computer {
public:
    Computer(User& user, Sound& sound, const Transcript& transcript);

    // Environment, screen, current folders and drivers as they are when the computer is switched on.
    void coldStart();
    // Returns when the call is over, which may be after a wait.
    machine::link::Reply answer(const machine::link::Request& request, std::string_view text);

    EventQueue& events() { return events_; }
    // Tells programs whether a look at the keyboard is worth a call. Due when the user has changed.
    void publishKeyboard();
    // The last line of console output, in UTF-8, unless a program started or was waiting for a key since.
    const std::string& lastWords() const { return lastWords_; }

private:
    using Condition = std::function<bool()>;

    machine::link::Reply dispatch(const machine::link::Request& request, std::string_view text);
    machine::link::Reply lookAtKeyboard(bool remove);
    bool takeBreak();
    bool waitForEvent(double seconds, Attention attention);
    bool waitUntil(const Condition& met, double seconds, Attention attention);
    bool awaitSilence(const Condition& interrupted);

    void say(std::string_view text, const VoiceSettings& voice);
    void playTone(int hertz, double seconds);
    void takeOldPacket(std::string_view packet, std::string_view farText);
    void takeConsoleLine(const std::string& line);
    void reloadDrivers();

    User& user_;
    Sound& sound_;
    const Transcript& transcript_;
    EventQueue events_;
    Teletype teletype_;
    NewDriverVoice newVoice_;
    OldDriverVoice oldVoice_;
    VoiceSettings consoleVoice_;
    std::uint8_t oldStatus_ = machine::oldDriver::notStarted;
    std::string lastWords_;
    bool breakKeyTold_ = false;
};

}  // namespace launcher
