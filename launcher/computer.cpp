/*
 * Carries out the calls that programs make to the machine, one at a time through answer, which
 * dispatches the request and then publishes the keyboard state. Input comes from the User, which
 * is given time to act whenever a wait or a look at the keyboard calls pass, and collects in the
 * event queue. Speech from both drivers and from the console ends in say, which sounds it, records
 * it and lets the user hear it. Printed text goes through the teletype, which hands lines back to
 * takeConsoleLine. Screen, drives, environment and flags live in the shared state, the rest in the
 * Computer.
 */
#include "launcher/computer.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "launcher/text.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/shared_state.h"

namespace launcher {
namespace {

using machine::shared;
using machine::codepage::toUtf8;
using machine::link::Call;
using machine::link::Reply;
using machine::link::Request;

constexpr std::pair<const char*, const char*> startEnvironment[] = {
    {"COMSPEC", "C:\\DOS\\COMMAND.COM"}, {"PATH", "C:\\DOS"},  {"TEMP", "C:\\TMP"},
    {"NAVROPATH", "\\NAVRO\\PROG"},      {"NAVRODRIVE", "C:"},
};

bool never() {
    return false;
}

}  // namespace

// The teletype's callback holds this object's address, so a Computer must stay where it was built.
// The user, the sound and the transcript are held by reference and must outlive it.
Computer::Computer(User& user, Sound& sound, const Transcript& transcript)
    : user_(user),
      sound_(sound),
      transcript_(transcript),
      teletype_([this](const std::string& line) { takeConsoleLine(line); }) {}

void Computer::coldStart() {
    machine::SharedState& state = shared();
    state.screen = machine::Screen{};
    state.drives.resetFolders();
    state.lastMouseRow = 0;
    state.consoleSpoken = false;
    state.restarting = false;
    // Emptied before the variables are set, so nothing a program added survives the restart.
    state.environment = {};
    for (const auto& [name, value] : startEnvironment) machine::process::setVariable(name, value);
    reloadDrivers();
}

void Computer::reloadDrivers() {
    shared().newDriverLoaded = shared().oldDriverLoaded = true;
    newVoice_ = {};
    oldVoice_ = {};
}

Reply Computer::answer(const Request& request, std::string_view text) {
    const Reply reply = dispatch(request, text);
    // Any call may have taken events from the queue or let the user add some, so the flag is
    // renewed after each one.
    publishKeyboard();
    return reply;
}

void Computer::publishKeyboard() {
    // Programs read this flag on their own, hence the atomic write. It may be true only if nothing
    // is queued and the user has no press due at the next look, or a program would skip the call
    // that delivers the key.
    std::atomic_ref(shared().keyboard.quiet) = events_.empty() && !user_.pressesAtNextLook();
}

Reply Computer::dispatch(const Request& request, std::string_view text) {
    const int number = static_cast<int>(request.number), value = static_cast<int>(request.value);
    switch (request.call) {
        case Call::readEvent: return lookAtKeyboard(true);
        case Call::peekEvent: return lookAtKeyboard(false);
        case Call::putBack: events_.putBack(request.event); break;
        case Call::flushKeyboard:
            // Lets the user's input up to now enter the queue first, so that the flush drops it
            // too.
            user_.catchUp(events_);
            events_.flush();
            break;
        case Call::flushBurst:
            user_.catchUp(events_);
            events_.flushBurst();
            break;
        case Call::waitFor: return {waitForEvent(request.seconds, Attention::withDeadline)};
        case Call::waitIdle: return {waitForEvent(request.seconds, Attention::idle)};
        case Call::mark: return {.number = events_.mark()};
        case Call::rewind: events_.rewind(static_cast<machine::keyboard::Mark>(request.number)); break;
        case Call::takeBreak: return {takeBreak()};

        case Call::sleep:
            teletype_.flush();
            waitUntil(never, request.seconds, Attention::none);
            break;
        case Call::tone: playTone(number, request.seconds); break;
        case Call::print: teletype_.write(shared().screen, text); break;
        case Call::setSpoken:
            // Before the switch, because takeConsoleLine reads consoleSpoken: text already printed
            // is treated under the old setting.
            teletype_.flush();
            shared().consoleSpoken = number != 0;
            break;

        // Every program initialises the driver, while the last words of the one before may be sounding.
        case Call::newInitialise: break;
        case Call::newOpenChannel: return {.number = 1};
        case Call::newParameter:
            newVoice_.set(static_cast<machine::newDriver::Parameter>(number), value);
            break;
        case Call::newCommand: newVoice_.selectSpeaker(value); break;
        case Call::newSpeak: say(text, newVoice_.settings()); break;
        case Call::newStop: sound_.stop(); break;
        case Call::newStatus: return {sound_.remaining() > 0, sound_.charactersSpoken()};
        case Call::newAwaitSilence:
            // A non-zero number lets any queued event end the wait. With zero the condition is
            // empty and awaitSilence leaves the keyboard alone.
            awaitSilence(number ? Condition([this] { return !events_.empty(); }) : nullptr);
            break;
        // The number is the length of the packet; what follows it in the text is the far text.
        case Call::oldPacket: takeOldPacket(text.substr(0, number), text.substr(number)); break;
        case Call::oldStatus: return {.number = oldStatus_};

        case Call::programStarted:
            // Ahead of the clearing, since a flushed line would set lastWords_ again.
            teletype_.flush();
            lastWords_.clear();
            // Allows takeBreak to explain Control C once more, as it does so at most once per
            // program.
            breakKeyTold_ = false;
            transcript_.add("run", toUtf8(text));
            break;
        case Call::programEnded:
            teletype_.flush();
            // What was typed for a program that died is for no other. A host program is killed when the user
            // asks, and what follows is meant for what comes back.
            if (number == static_cast<int>(machine::link::Ending::crashed)) {
                transcript_.add("crash", toUtf8(text));
                user_.catchUp(events_);
                events_.flushBurst();
            }
            break;
        case Call::programResumed:
            transcript_.add("back", toUtf8(text) + ' ' + std::to_string(number));
            break;

        case Call::coldStart: coldStart(); break;
        case Call::reloadDrivers: reloadDrivers(); break;
        case Call::halt: break;
    }
    return {};
}

Reply Computer::lookAtKeyboard(bool remove) {
    // The user gets a turn only when the queue is empty, so events already queued are delivered
    // without it.
    if (events_.empty()) user_.pass(0, Attention::withDeadline, events_);
    const auto event = remove ? events_.read() : events_.peek();
    return {.yes = event.has_value(), .event = event.value_or(machine::InputEvent{})};
}

// A host program reads no keys, so whoever presses one would get no answer at all.
bool Computer::takeBreak() {
    user_.pass(0, Attention::breakKeyOnly, events_);
    if (events_.takeBreak()) {
        sound_.stop();
        say("Programma interrotto.", consoleVoice_);
        return true;
    }
    // Not under a script, where the outcome would depend on the speed of the host.
    if (!shared().clock.isVirtual && events_.holdsPress() && !std::exchange(breakKeyTold_, true))
        say("Programma in corso. Per interromperlo premere Control C.", consoleVoice_);
    return false;
}

bool Computer::waitForEvent(double seconds, Attention attention) {
    // Flushed before lastWords_ is cleared, or the pending line would count as printed after the
    // wait began.
    teletype_.flush();
    if (attention == Attention::idle) lastWords_.clear();
    return waitUntil([this] { return !events_.empty(); }, seconds, attention);
}

// Returns whether the condition was met in time. It is tested before any time passes and again at
// the deadline, since the last pass may have queued the awaited key. With 0 seconds the user still
// gets one pass; a negative time counts as 0.
bool Computer::waitUntil(const Condition& met, double seconds, Attention attention) {
    constexpr double negligible = 1e-7;
    double left = seconds > 0 ? seconds : 0;
    const double deadline = machine::clock::elapsed() + left;
    while (!met()) {
        user_.pass(left, attention, events_);
        left = deadline - machine::clock::elapsed();
        if (left < negligible) return met();
    }
    return true;
}

// True when interrupted. Without a condition the keyboard is not looked at.
bool Computer::awaitSilence(const Condition& interrupted) {
    constexpr double shortestSleep = 0.001;
    for (double left; (left = sound_.remaining()) > 0;) {
        // A remainder of 0.0002 seconds is waited for as 0.001, so the end of a phrase does not
        // turn into a run of tiny waits.
        left = std::max(left, shortestSleep);
        if (!interrupted) {
            waitUntil(never, left, Attention::none);
        } else if (waitUntil(interrupted, left, Attention::withDeadline)) {
            return true;
        }
    }
    return false;
}

void Computer::say(std::string_view text, const VoiceSettings& voice) {
    if (text.empty()) return;
    const std::string words = toUtf8(controlsAsBlanks(text));
    sound_.say(words, voice);
    transcript_.add("say", words);
    user_.hear(words);
    // Console lines and the notices of takeBreak use the settings last spoken with speaker 0,
    // whichever driver they came from.
    if (voice.speaker == 0) consoleVoice_ = voice;
}

void Computer::playTone(int hertz, double seconds) {
    // Written as a negation so that a duration that is not a number is refused as well.
    if (hertz <= 0 || !(seconds > 0)) return;
    sound_.tone(hertz, seconds);
    transcript_.add("tone", std::to_string(hertz));
}

// Byte 19 tells where the text is and byte 20 gives its length when it is inside: with length 5 it
// is bytes 21 to 25. Only text inside the packet can be a command, which changes the voice and is
// not spoken. The call returns when the speech is over or cut short.
void Computer::takeOldPacket(std::string_view packet, std::string_view farText) {
    constexpr std::size_t kindAt = 19, lengthAt = 20;
    constexpr char textInside = 2, textElsewhere = 3;
    // Holds for every way out, a packet too short included, except a stop by Esc.
    oldStatus_ = machine::oldDriver::ended;
    if (packet.size() <= lengthAt) return;
    std::string_view text = farText;
    if (packet[kindAt] == textInside) {
        text = packet.substr(lengthAt + 1, packet[lengthAt]);
        if (oldVoice_.obey(text)) return;
        // The full stop only keeps the text from being taken for a command.
        if (text.starts_with('.')) text.remove_prefix(1);
    } else if (packet[kindAt] != textElsewhere) {
        return;
    }

    say(text, oldVoice_.settings());
    using enum OldDriverVoice::StoppedBy;
    Condition interrupted;
    if (oldVoice_.stoppedBy() == anyKey) interrupted = [this] { return events_.holdsPress(); };
    if (oldVoice_.stoppedBy() == esc) interrupted = [this] { return events_.holdsEsc(); };
    if (!awaitSilence(interrupted)) return;
    sound_.stop();
    // Esc is used up by the stop and reported in the status. In the anyKey case the key stays
    // queued for the program to read.
    if (oldVoice_.stoppedBy() == esc) {
        events_.removeEsc();
        oldStatus_ = machine::oldDriver::stoppedByEsc;
    }
}

// The key that cuts a line short stays in the queue, so the lines that follow pass in silence until it is
// read.
void Computer::takeConsoleLine(const std::string& line) {
    const std::string text = toUtf8(controlsAsBlanks(line));
    transcript_.add("print", text);
    if (trimmed(text).empty()) return;
    lastWords_ = text;
    if (!shared().consoleSpoken || events_.holdsPress()) return;
    // The raw line is passed, not text, because say does the conversion to UTF-8 itself and a
    // second one would spoil accented letters.
    say(line, consoleVoice_);
    if (awaitSilence([this] { return events_.holdsPress(); })) sound_.stop();
}

}  // namespace launcher
