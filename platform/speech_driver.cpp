/*
 * Turns work for the speech driver into requests over the link, while its presence is read from
 * shared memory without a round trip. A text travels beside its request, and answers come back in
 * the fields of the reply.
 */
#include "platform/speech_driver.h"

#include "platform/link.h"
#include "platform/shared_state.h"

namespace machine {

using link::Call;

// The driver has one voice, so every channel leads to it.
namespace newDriver {

bool present() {
    return shared().newDriverLoaded;
}

std::uint8_t interruptNumber() {
    return 0x66;
}

void initialise() {
    link::call({Call::newInitialise});
}

std::uint8_t openChannel() {
    // Only the low eight bits of the reply's number are kept.
    return static_cast<std::uint8_t>(link::call({Call::newOpenChannel}).number);
}

void setParameter(std::uint8_t, Parameter parameter, int value) {
    link::call({Call::newParameter, static_cast<int>(parameter), value});
}

void command(std::uint8_t, int value) {
    link::call({.call = Call::newCommand, .value = value});
}

void speak(std::uint8_t, std::string_view text) {
    link::call({Call::newSpeak}, text);
}

void stop(std::uint8_t) {
    link::call({Call::newStop});
}

Status status(std::uint8_t) {
    const link::Reply reply = link::call({Call::newStatus});
    return {reply.yes, static_cast<int>(reply.number)};
}

void awaitSilence(bool orInput) {
    link::call({Call::newAwaitSilence, orInput});
}

}  // namespace newDriver

namespace oldDriver {

bool present() {
    return shared().oldDriverLoaded;
}

void call(std::string_view packet, std::string_view farText) {
    // Packet and far text travel as one string, so the request carries the packet's length to mark
    // the border: 6 bytes and 20 give a length of 6 and a text of 26.
    link::call({Call::oldPacket, std::ssize(packet)}, std::string(packet).append(farText));
}

std::uint8_t status() {
    return static_cast<std::uint8_t>(link::call({Call::oldStatus}).number);
}

}  // namespace oldDriver
}  // namespace machine
