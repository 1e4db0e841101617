/*
 * Parses lines of text into a queue of steps and plays them to a waiting program in virtual time.
 * Only the front step acts: pass moves the clock or carries out a step that needs the program's
 * attention, hear ends an until, and settle runs the steps that need nothing of the program. Every
 * step ends through finishStep, which restarts the timer and calls settle again, so one call may
 * end several steps in a row.
 */
#include "launcher/script.h"

#include <algorithm>
#include <cmath>

#include "launcher/failure.h"
#include "launcher/text.h"
#include "platform/shared_state.h"

namespace launcher {
namespace {

using machine::InputEvent;

// In seconds for wait, in milliseconds for pace. 1e9 seconds are 1e15 microseconds, which still
// fit an int64.
constexpr double longestWait = 1e9;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::int64_t& virtualTime() {
    return machine::shared().clock.virtualMicroseconds;
}

// Rounded up, so that a program that waits for what is left of a deadline always gets there.
std::int64_t toMicroseconds(double seconds) {
    // Written as a negation so that a NaN gives 0 as well.
    if (!(seconds > 0)) return 0;
    // The 1e-3 taken off before rounding up absorbs floating-point noise: a product of
    // 2500.0000000005 stays 2500 instead of becoming 2501. The lower bound of 1 keeps a tiny
    // positive wait from becoming 0, which would not move the clock.
    return std::max<std::int64_t>(1, std::llround(std::ceil(std::min(seconds, longestWait) * 1e6 - 1e-3)));
}

std::vector<std::string> keysOfText(std::string_view text) {
    std::vector<std::string> keys;
    for (const char byte : text) {
        // A UTF-8 continuation byte joins the key before it, so "è", the bytes C3 A8, is one key
        // and not two.
        if ((byte & 0xC0) == 0x80 && !keys.empty()) {
            keys.back() += byte;
        } else {
            keys.push_back(byte == ' ' ? "Space" : byte == '\t' ? "Tab" : std::string(1, byte));
        }
    }
    return keys;
}

// A paced text names a key in braces, "{Enter}"; "{{}" is the brace itself.
std::optional<std::vector<std::string>> keysOfPacedText(std::string_view text) {
    std::vector<std::string> keys;
    while (!text.empty()) {
        const std::size_t brace = text.find('{');
        for (std::string& key : keysOfText(text.substr(0, brace))) keys.push_back(std::move(key));
        if (brace == std::string_view::npos) break;
        // The search starts two past the brace, so a name has at least one character, which may
        // itself be a brace. "a{Enter}" gives the keys a and Enter; a brace that is never closed
        // refuses the whole text.
        const std::size_t end = text.find('}', brace + 2);
        if (end == std::string_view::npos) return std::nullopt;
        keys.emplace_back(text.substr(brace + 1, end - brace - 1));
        text.remove_prefix(end + 1);
    }
    return keys;
}

std::vector<std::string> words(std::string_view text) {
    const std::string spaced = collapseBlanks(controlsAsBlanks(trimmed(text)));
    const auto pieces = split(spaced, ' ');
    return {pieces.begin(), pieces.end()};
}

// Asks a fresh presser, so that looking leaves presser_ as it was. The key has passed parse, so
// the result can be dereferenced.
bool notices(Attention attention, const std::string& key) {
    if (attention == Attention::breakKeyOnly) return std::ranges::any_of(*KeyPresser().press(key), isBreak);
    return attention != Attention::none;
}

}  // namespace

void Script::add(std::string_view lines) {
    // The lines go to a copy, so that a wrong one throws and leaves the queue as it was.
    std::deque<Step> steps = steps_;
    int number = 0;
    if (lines.starts_with(byteOrderMark)) lines.remove_prefix(byteOrderMark.size());
    for (std::string_view line : split(lines, '\n')) {
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (trimmed(line).empty() || trimmed(line).starts_with('#')) continue;
        const std::string origin = "riga " + std::to_string(number) + " dello script";
        const std::size_t before = steps.size();
        // Only the leading blanks go: those at the end are keys to a type line.
        if (!parse(line.substr(line.find_first_not_of(" \t")), steps)) {
            throw WrongUsage("Errore alla " + origin + ": " + std::string(line));
        }
        for (std::size_t i = before; i < steps.size(); ++i) steps[i].origin = origin;
    }
    // After an empty queue the new first step is timed from now; otherwise the step in progress
    // keeps its start and its count of waits.
    if (steps_.empty()) {
        stepBegan_ = virtualTime();
        waitsInStep_ = 0;
    }
    steps_ = std::move(steps);
    settle();
}

// Appends the steps of one line. On false some may already have been added, which does not matter
// because add then throws and drops its copy.
bool Script::parse(std::string_view line, std::deque<Step>& steps) const {
    using enum Step::Kind;
    // The verb ends at whichever blank comes first. One that is absent is npos, the largest value,
    // and so loses the comparison.
    const auto [verb, rest] = cut(line, line.find('\t') < line.find(' ') ? '\t' : ' ');
    const std::string_view argument = trimmed(rest);

    if (verb == "key" || verb == "now" || verb == "type") {
        const auto names = verb == "type" ? keysOfText(rest) : words(rest);
        for (const std::string& name : names) {
            // A trial press refuses unknown names while the script is loaded, which is what lets
            // press dereference its result later.
            if (!KeyPresser().press(name)) return false;
            steps.push_back({verb == "now" ? now : key, name});
        }
        return !names.empty();
    }
    if (verb == "pace") {
        const auto [interval, text] = cut(rest, ' ');
        const double milliseconds = parseNumber<double>(interval).value_or(-1);
        const auto names = keysOfPacedText(text);
        if (!(milliseconds >= 0 && milliseconds <= longestWait) || !names || names->empty()) return false;
        for (const std::string& name : *names) {
            if (!KeyPresser().press(name)) return false;
            // "pace 50 ab" makes two steps of 50000 microseconds, each counted from the end of the
            // step before it.
            steps.push_back(
                {.kind = paced, .text = name, .microseconds = toMicroseconds(milliseconds / 1e3)});
        }
        return true;
    }
    if (verb == "until") {
        // Blanks are collapsed here as in hear, so that different spacing does not prevent a
        // match.
        steps.push_back({until, collapseBlanks(argument)});
        return !argument.empty();
    }
    if (verb == "wait") {
        const double seconds = parseNumber<double>(argument).value_or(-1);
        steps.push_back({.kind = wait, .microseconds = toMicroseconds(seconds)});
        return seconds >= 0 && seconds <= longestWait;
    }
    if (verb == "click") {
        const auto [rowText, columnText] = cut(argument, ' ');
        // Positions count from 1, so the 0 of an unreadable number is refused below.
        const int row = parseNumber<int>(rowText).value_or(0);
        const int column = parseNumber<int>(trimmed(columnText)).value_or(0);
        steps.push_back({.kind = click, .row = row, .column = column});
        return row >= 1 && row <= machine::Screen::maxRows && column >= 1 &&
               column <= machine::Screen::maxColumns;
    }
    if (verb == "insert" || verb == "eject") {
        std::optional<DiskOption> disk;
        if (verb == "insert") disk = parseDisk(argument);
        if (verb == "eject" && argument.size() == 1) disk = DiskOption{capitals(argument)[0]};
        if (!disk || !disk->removable()) return false;
        // After a key the program first gets to act on it, with the disk that was in the drive.
        const bool afterPress = !steps.empty() && (steps.back().kind == key || steps.back().kind == now ||
                                                   steps.back().kind == paced || steps.back().kind == click);
        // After a key and then two inserts, only the first insert awaits an idle program. The
        // second follows a disk step, so settle carries it out right after the first.
        steps.push_back({.kind = verb == "insert" ? insert : eject, .disk = *disk, .awaitsIdle = afterPress});
        return true;
    }
    // Whatever is left is queued as screen; for an unknown verb the result is false.
    steps.push_back({screen});
    return verb == "screen" && argument.empty();
}

void Script::pass(double seconds, Attention attention, EventQueue& events) {
    using enum Step::Kind;
    const bool idle = attention == Attention::idle;
    std::int64_t length = toMicroseconds(seconds);
    if (steps_.empty()) {
        if (idle) throw ScriptRanOut("Lo script è finito mentre il programma attende un tasto.");
    } else if (const Step& step = steps_.front(); step.kind == wait) {
        // Goes no further than the end of the step: under "wait 2" a program's wait of 5 seconds
        // moves the clock by 2. This path skips giveUpIfStuck, so a long wait step is not taken
        // for a loop.
        return advance(std::min(length, stepBegan_ + step.microseconds - virtualTime()));
    } else if (step.kind == paced) {
        // Pressed when its moment comes, whether or not the program is waiting for it.
        const std::int64_t due = stepBegan_ + step.microseconds;
        if (virtualTime() < due) advance(std::min(length, due - virtualTime()));
        return catchUp(events);
    } else if (idle || (step.kind == now && notices(attention, step.text))) {
        if (step.kind == until) {
            throw std::runtime_error("Il programma attende un tasto senza aver detto \"" + step.text +
                                     "\" (" + step.origin + ").");
        }
        if (step.kind == screen) transcript_.addScreen(machine::shared().screen);
        if (step.kind == insert || step.kind == eject) changeDisk(step);
        if (step.kind == key || step.kind == now || step.kind == click) press(step, events);
        return finishStep();
    }
    giveUpIfStuck(length);
    advance(length);
}

// Keys whose moments have all come wait together, as for a program that was busy.
void Script::catchUp(EventQueue& events) {
    while (!steps_.empty() && steps_.front().kind == Step::Kind::paced &&
           virtualTime() >= stepBegan_ + steps_.front().microseconds) {
        // The press comes first because finishStep pops the step that the reference points to.
        press(steps_.front(), events);
        finishStep();
    }
}

bool Script::pressesAtNextLook() const {
    if (steps_.empty()) return false;
    const Step& step = steps_.front();
    // A plain key does not count, since it goes out only at an idle wait.
    return step.kind == Step::Kind::now ||
           (step.kind == Step::Kind::paced && virtualTime() >= stepBegan_ + step.microseconds);
}

void Script::hear(std::string_view text) {
    // Noted for any text, wanted or not, because giveUpIfStuck takes speech as a sign of progress.
    lastHeard_ = virtualTime();
    if (steps_.empty() || steps_.front().kind != Step::Kind::until) return;
    // Each text is searched on its own, so a phrase split between two calls is not found.
    if (collapseBlanks(text).find(steps_.front().text) != std::string::npos) finishStep();
}

void Script::press(const Step& step, EventQueue& events) {
    if (step.kind == Step::Kind::click) {
        transcript_.addClick(step.row, step.column);
        for (const auto kind : {InputEvent::Kind::mouseDown, InputEvent::Kind::mouseUp}) {
            events.arrive({.kind = kind,
                           .shift = locks_,
                           .row = static_cast<std::uint8_t>(step.row),
                           .column = static_cast<std::uint8_t>(step.column)},
                          EventQueue::Arrival::afterPause);
        }
        return;
    }
    transcript_.add("key", step.text);
    const auto pressed = presser_.press(step.text);
    // Only a paced key is pressed without waiting for the program.
    const auto arrival =
        step.kind == Step::Kind::paced ? EventQueue::Arrival::timed : EventQueue::Arrival::afterPause;
    for (const InputEvent& event : *pressed) {
        events.arrive(event, arrival);
        // Shift, ctrl and alt are dropped; what remains of the last event's state goes with a
        // later click.
        locks_ = event.shift & ~(machine::shift::either | machine::shift::ctrl | machine::shift::alt);
    }
}

void Script::changeDisk(const Step& step) {
    if (step.kind == Step::Kind::insert) {
        machine::shared().drives.insert(step.disk.drive, step.disk.disk);
    } else {
        machine::shared().drives.eject(step.disk.drive);
    }
}

void Script::finishStep() {
    steps_.pop_front();
    // Reset before settle, which measures a wait from here. With "wait 0" and a key next, settle
    // ends the wait at once and stops at the key.
    stepBegan_ = virtualTime();
    waitsInStep_ = 0;
    settle();
}

// Carries out the steps that need nothing of the program.
void Script::settle() {
    using enum Step::Kind;
    if (steps_.empty()) return;
    const Step& step = steps_.front();
    if (step.kind == wait && virtualTime() >= stepBegan_ + step.microseconds) {
        finishStep();
    } else if ((step.kind == insert || step.kind == eject) && !step.awaitsIdle) {
        changeDisk(step);
        finishStep();
    }
}

void Script::advance(std::int64_t microseconds) {
    if (observer_ && microseconds > 0) observer_(static_cast<double>(microseconds) / 1e6);
    virtualTime() += microseconds;
    // The clock has moved, so a wait at the front may now be over.
    settle();
}

// A program that only ever waits with a deadline would keep the host busy for ever. A few long waits are no
// loop, and a program that goes on speaking may be reading a long text.
void Script::giveUpIfStuck(std::int64_t microseconds) {
    constexpr std::int64_t hour = 3'600'000'000, fewWaits = 1000;
    // Waits of 0.1 seconds pass the count after 100 seconds, but the run goes on until an hour of
    // silence, about 36000 waits. Speech postpones that limit, though not the one of 24 hours in a
    // single step.
    if (microseconds == 0 || ++waitsInStep_ <= fewWaits) return;
    // Silence from before the step began is not held against it.
    const std::int64_t silentFor = virtualTime() - std::max(stepBegan_, lastHeard_);
    if (silentFor < hour && virtualTime() - stepBegan_ < 24 * hour) return;
    if (steps_.empty()) throw ScriptRanOut("Lo script è finito e il programma continua ad attendere.");
    throw std::runtime_error("Il programma attende da ore senza arrivare alla " + steps_.front().origin +
                             ".");
}

}  // namespace launcher
