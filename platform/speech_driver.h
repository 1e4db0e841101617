// The resident speech driver, of the new kind and of the old. Texts are in code page 437.
#pragma once

#include <cstdint>
#include <string_view>

namespace machine {

namespace newDriver {

bool present();
std::uint8_t interruptNumber();
void initialise();
std::uint8_t openChannel();

enum class Parameter { intonation = 10, rate = 11, pitch = 12, volume = 13, startUp = 15 };
void setParameter(std::uint8_t channel, Parameter parameter, int value);
// The value, 0 to 4, selects the speaker.
void command(std::uint8_t channel, int value);

// Returns at once; the text is spoken after those handed over before it.
void speak(std::uint8_t channel, std::string_view text);
void stop(std::uint8_t channel);

struct Status {
    bool speaking = false;
    int charactersSpoken = 0;  // of the last text
};
Status status(std::uint8_t channel);
// Sleeps until speech has ended or, with `orInput`, until a keyboard event waits.
void awaitSilence(bool orInput);

}  // namespace newDriver

namespace oldDriver {

bool present();

// Hands over a packet; `farText` is what the pointer of a packet of kind 3 points at. A text is spoken before
// the call returns, unless a key stops it, which stays in the keyboard's queue. In the driver's Esc-only mode
// the Esc is used up and the status tells of it.
void call(std::string_view packet, std::string_view farText = {});

constexpr std::uint8_t notStarted = 0, stoppedByEsc = 19, ended = 255;
// The status byte of the last packet.
std::uint8_t status();

}  // namespace oldDriver
}  // namespace machine
