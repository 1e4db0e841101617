/*
 * Cuts the incoming bytes into sequences and turns them into reports. feed appends to pending_ and
 * calls take repeatedly; take chooses a routine by the first bytes, and that routine returns the
 * length it used, or incomplete, which leaves the rest in pending_ for the next call. When
 * patience() has run out with no more bytes, giveUp settles what the rest was. Most key sequences
 * pass through Parameters and then reportOf, which turns their numbers into modifiers, locks and
 * the kind of event.
 */
#include "launcher/terminal/decoder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace launcher {
namespace {

using machine::ShiftState;
namespace shift = machine::shift;
using Dialect = Decoder::Dialect;
using Reports = std::vector<Report>;

constexpr char escape = 27;
constexpr std::size_t longestSequence = 256;
// Each routine that takes something off the front of the input returns its length, or this.
constexpr std::size_t incomplete = 0;

struct Code {
    int code;
    char32_t key;
};

// clang-format off
constexpr Code finalLetters[] = {
    {'A', key::up}, {'B', key::down}, {'C', key::right}, {'D', key::left}, {'H', key::home}, {'F', key::end},
    {'P', key::f1}, {'Q', key::f2}, {'R', key::f3}, {'S', key::f4}};
// Some keys have two numbers, since terminals differ: Home is 1 or 7, End is 4 or 8.
constexpr Code tildeNumbers[] = {
    {1, key::home}, {2, key::insert}, {3, key::del}, {4, key::end}, {5, key::pageUp}, {6, key::pageDown},
    {7, key::home}, {8, key::end}, {11, key::f1}, {12, key::f2}, {13, key::f3}, {14, key::f4}, {15, key::f5},
    {17, key::f6}, {18, key::f7}, {19, key::f8}, {20, key::f9}, {21, key::f10}, {23, key::f11}, {24, key::f12},
    {29, key::windows}};
// Number 29 is also in tildeNumbers with another meaning, so this table must be asked first, and
// only for the console.
constexpr Code consoleShiftedNumbers[] = {
    {25, key::f1}, {26, key::f2}, {28, key::f3}, {29, key::f4}, {31, key::f5}, {32, key::f6}, {33, key::f7},
    {34, key::f8}};
constexpr Code controlKeys[] = {
    {8, key::backspace}, {9, key::tab}, {13, key::enter}, {27, key::escape}, {127, key::backspace}};
// Control bytes that are no letter, by the key that gives them on the Italian keyboard.
constexpr Code controlSigns[] = {{0, '2'}, {28, '\\'}, {29, '+'}, {30, '6'}, {31, '\''}};
constexpr int keypadZero = 57399, keypadMinus = 57412, keypadPlus = 57413;
// The keypad's digits are missing here because decodeNumberedKey works them out. The two codes of
// Shift, Ctrl and Alt give the same key, so left and right are not told apart.
constexpr Code kittyKeys[] = {
    {57358, key::capsLock}, {57359, key::scrollLock}, {57360, key::numLock}, {57361, key::printScreen},
    {57363, key::windows}, {57409, '.'}, {57410, '/'}, {57411, '*'}, {keypadMinus, '-'}, {keypadPlus, '+'},
    {57414, key::enter}, {57415, '='}, {57416, ','}, {57417, key::left}, {57418, key::right}, {57419, key::up},
    {57420, key::down}, {57421, key::pageUp}, {57422, key::pageDown}, {57423, key::home}, {57424, key::end},
    {57425, key::insert}, {57426, key::del}, {57441, key::shift}, {57442, key::ctrl}, {57443, key::alt},
    {57447, key::shift}, {57448, key::ctrl}, {57449, key::alt}};
// clang-format on

template <std::size_t count>
char32_t lookUp(const Code (&table)[count], int code) {
    for (const auto& entry : table)
        if (entry.code == code) return entry.key;
    // 0 means not found; press and reportOf both ignore it, so a result can be passed on
    // unchecked.
    return 0;
}

void press(Reports& reports, char32_t code, ShiftState modifiers = 0) {
    if (code != 0) reports.push_back({.stroke = {code, modifiers}});
}

// The numbers of a sequence: "1;5:3" has two fields, the second of two parts. What is left out is 0.
class Parameters {
public:
    explicit Parameters(std::string_view text) {
        // Applied after each digit, so a long run of digits cannot grow without limit, and no
        // number read can equal key::enter.
        constexpr int largest = key::enter - 1;
        std::size_t field = 0, part = 0;
        for (const char byte : text) {
            if (byte == ';') {
                ++field;
                part = 0;
            } else if (byte == ':') {
                ++part;
            } else if (byte < '0' || byte > '9') {
                // One foreign byte spoils the whole sequence. Answers such as those that begin
                // with a question mark are dropped this way.
                valid_ = false;
            } else if (field < numbers_.size() && part < numbers_[field].size()) {
                numbers_[field][part] = std::min(numbers_[field][part] * 10 + (byte - '0'), largest);
            }
        }
    }

    bool valid() const { return valid_; }
    // Does not check its arguments: field must be 0 to 2 and part 0 or 1. Surplus fields and parts
    // were ignored while reading.
    int at(int field, int part = 0) const { return numbers_[field][part]; }

private:
    std::array<std::array<int, 2>, 3> numbers_{};
    bool valid_ = true;
};

// The second field of a key's sequence: its modifiers plus 1 and, from kitty, the kind of event.
std::optional<Report> reportOf(char32_t code, const Parameters& parameters, bool tellsLocks = false) {
    constexpr int shiftBit = 1, altBit = 2, ctrlBit = 4, desktopBits = 8 | 16 | 32, capsBit = 64,
                  numBit = 128;
    constexpr int repeated = 2, released = 3;
    // A missing field reads as 0, and max makes it no modifiers. In "1;5C" the 5 gives bits 4,
    // which is Ctrl+Right; in "1;5:3C" the 3 makes it the release.
    const int bits = std::max(parameters.at(1) - 1, 0), event = parameters.at(1, 1);
    if (code == 0 || (bits & desktopBits)) return std::nullopt;
    // A held lock key would otherwise toggle its lock again at every repeat.
    if (event == repeated && (modifierBit(code) || lockBit(code))) return std::nullopt;

    const auto when = [&](int bit, ShiftState state) { return bits & bit ? state : 0; };
    Report report{event == released ? Report::Kind::release : Report::Kind::press, {code}};
    report.stroke.modifiers =
        when(shiftBit, shift::left) | when(altBit, shift::alt) | when(ctrlBit, shift::ctrl);
    // Left empty when no lock bit is set and the caller cannot vouch for them, because zero bits
    // may only mean that the terminal does not tell.
    if (tellsLocks || (bits & (capsBit | numBit)))
        report.locks = when(capsBit, shift::capsLock) | when(numBit, shift::numLock);
    return report;
}

// What a character key types: the terminal's word for it if there is one, else worked out.
Keystroke typed(Keystroke stroke, char32_t shiftedKey, char32_t text, ShiftState locks) {
    const bool shifted = stroke.modifiers & shift::either;
    const ShiftState commands = stroke.modifiers & (shift::ctrl | shift::alt);
    // With Ctrl or Alt down, the text counts only if it is neither the key nor its shifted sign:
    // then the modifiers were needed to type it, as with AltGr, and they are dropped.
    if (text != 0 && (!commands || (text != stroke.key && text != shiftedKey))) return {text};
    if (isLetter(stroke.key)) {
        // A letter keeps Shift beside Ctrl or Alt, so Ctrl+Shift+A stays distinct from Ctrl+A.
        // Other signs lose it below: Shift+7 with Ctrl, where the shifted key is /, becomes
        // Ctrl+/.
        if (commands) return stroke;
        // Shift and Caps Lock cancel each other.
        const bool capital = shifted != static_cast<bool>(locks & shift::capsLock);
        return {capital ? stroke.key & ~0x20 : stroke.key};
    }
    return {shifted && shiftedKey != 0 ? shiftedKey : stroke.key, commands};
}

// A key given by its Unicode number, as modifyOtherKeys and kitty do.
void decodeNumberedKey(int number, char32_t shiftedKey, char32_t text, const Parameters& parameters,
                       Reports& reports) {
    // Number 0 is text that comes without a key, so the text stands in for it.
    char32_t code = number == 0 ? text : number;
    // The two tables share no number, so at most one result is not 0 and the OR simply picks it.
    if (const auto known = lookUp(controlKeys, number) | lookUp(kittyKeys, number)) code = known;
    // For example, 57404 is 57399 + 5 and gives the character 5.
    if (number >= keypadZero && number <= keypadZero + 9) code = '0' + number - keypadZero;

    // A report with both a key and its text is taken to tell the locks as well, so missing lock
    // bits mean off rather than unknown.
    auto report = reportOf(code, parameters, number != 0 && text != 0);
    if (!report) return;
    // Only on the keypad is it certain that Shift was not needed for the sign itself.
    if (isCharacter(code) && number != keypadMinus && number != keypadPlus)
        report->stroke = typed(report->stroke, shiftedKey, text, report->locks.value_or(0));
    reports.push_back(*report);
}

void decodeMouse(int button, int column, int row, bool down, Reports& reports) {
    constexpr int movedOrWheel = 32;
    // Motion adds 32 to the button and the wheel starts at 64, so both are dropped; the bits for
    // Shift, Alt and Ctrl lie below 32, and such clicks pass.
    if (button < 0 || button >= movedOrWheel || column < 1 || row < 1) return;
    reports.push_back(
        {.kind = down ? Report::Kind::mouseDown : Report::Kind::mouseUp, .row = row, .column = column});
}

void decodeControlSequence(std::string_view body, char final, Dialect dialect, Reports& reports) {
    const bool mouse = body.starts_with('<');
    const Parameters numbers(body.substr(mouse));
    if (!numbers.valid()) return;
    const int first = numbers.at(0);
    constexpr int otherKey = 27;
    std::optional<Report> report;
    if (mouse) {
        if (final == 'M' || final == 'm')
            decodeMouse(first, numbers.at(1), numbers.at(2), final == 'M', reports);
    } else if (final == 'u') {
        decodeNumberedKey(first, numbers.at(0, 1), numbers.at(2), numbers, reports);
    } else if (final == '~' && first == otherKey) {
        // Here the modifiers come before the key: "27;5;105~" is Ctrl with character 105, i.
        decodeNumberedKey(numbers.at(2), 0, 0, numbers, reports);
    } else if (final == '~' && dialect == Dialect::linuxConsole && lookUp(consoleShiftedNumbers, first)) {
        press(reports, lookUp(consoleShiftedNumbers, first), shift::left);
    } else if (final == '~') {
        report = reportOf(lookUp(tildeNumbers, first), numbers);
    } else if (final == 'Z') {
        report = reportOf(key::tab, numbers);
        // The letter Z itself means Shift+Tab, and the modifiers field, which would show Shift, is
        // often absent.
        if (report) report->stroke.modifiers |= shift::left;
    } else if (final == 'O') {
        report = Report{Report::Kind::focusLost};
    } else if (first <= 1) {
        // An unknown letter gives code 0, for which reportOf returns nothing.
        report = reportOf(lookUp(finalLetters, final), numbers);
    }
    if (report) reports.push_back(*report);
}

// After Esc O: a key as after Esc [, or the keypad in its application mode.
void decodeSingleShift(std::string_view body, char final, Reports& reports) {
    constexpr int keypadOffset = 'p' - '0';
    char32_t code = lookUp(finalLetters, final);
    if (final == 'M') code = key::enter;
    // The offset is 64, so p stands for 0, y for 9 and j for the asterisk.
    if (final >= '*' + keypadOffset && final <= '9' + keypadOffset) code = final - keypadOffset;
    // A single number after Esc O is the modifiers, not a first field: "5" is read as "1;5", which
    // is Ctrl.
    const Parameters numbers(body.find(';') == body.npos ? "1;" + std::string(body) : std::string(body));
    if (const auto report = reportOf(code, numbers); report && numbers.valid()) reports.push_back(*report);
}

std::size_t takeSequence(std::string_view input, Dialect dialect, Reports& reports) {
    // Must come before the general scan, which would take the second bracket as the final letter
    // and leave the A of F1 to be typed.
    if (input.starts_with("\33[[")) {  // the Linux console's F1 to F5
        if (input.size() < 4) return incomplete;
        // Only the three bytes of the introducer are dropped; the fourth is read afresh.
        if (input[3] < 'A' || input[3] > 'E') return 3;
        press(reports, key::f1 + input[3] - 'A');
        return 4;
    }
    // Three raw bytes follow the M, where the general scan would already stop. Each is offset by
    // 32: a space and two exclamation marks are button 0 at column 1, row 1.
    if (input.starts_with("\33[M")) {  // the mouse of a terminal that lacks SGR reports
        constexpr int offset = 32, released = 3;
        if (input.size() < 6) return incomplete;
        decodeMouse(input[3] - offset, input[4] - offset, input[5] - offset, (input[3] & 3) != released,
                    reports);
        return 6;
    }
    std::size_t end = 2;
    while (end < input.size() && input[end] >= ' ' && input[end] < '@') ++end;
    if (end == input.size()) return incomplete;
    // The byte that interrupts, such as a new Esc, is not consumed, so the key it begins is kept.
    if (input[end] < '@' || input[end] > '~') return end;  // cut short by the next key
    if (input[1] == '[')
        decodeControlSequence(input.substr(2, end - 2), input[end], dialect, reports);
    else
        decodeSingleShift(input.substr(2, end - 2), input[end], reports);
    return end + 1;
}

// A terminal's answer to somebody's question, closed by a bell or by Esc and a backslash.
std::size_t takeString(std::string_view input) {
    const auto end = input.find_first_of("\a\33", 2);
    if (end == input.npos) return incomplete;
    if (input[end] != escape) return end + 1;
    if (end + 1 == input.size()) return incomplete;
    // An Esc without the backslash begins something new, so the string ends before it.
    return input[end + 1] == '\\' ? end + 2 : end;
}

std::size_t takeCharacter(std::string_view input, Reports& reports) {
    const char lead = input[0];
    if (lead < 128) {
        // Asked before the letters are worked out, so that byte 9 is Tab and not Ctrl+I, and 13 is
        // Enter and not Ctrl+M.
        if (const auto code = lookUp(controlKeys, lead))
            press(reports, code);
        else if (const auto sign = lookUp(controlSigns, lead))
            press(reports, sign, shift::ctrl);
        else if (lead < ' ')
            press(reports, 'a' + lead - 1, shift::ctrl);
        else
            press(reports, lead);
        return 1;
    }
    if (lead < 0xC2 || lead > 0xF4) return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t character = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == input.size()) return incomplete;
        if ((input[i] & 0xC0) != 0x80) return i;
        character = character << 6 | (input[i] & 0x3F);
    }
    if (character >= 128 && isCharacter(character)) press(reports, character);
    return length;
}

bool beginsSequence(std::string_view input) {
    return input.starts_with("\33[") || input.starts_with("\33O");
}

std::size_t take(std::string_view input, Dialect dialect, Reports& reports) {
    // A line feed is a pasted line's end, or the keypad's Enter under tmux, far more often than Ctrl+J.
    if (dialect == Dialect::xterm && (input[0] == '\n' || input.starts_with("\r\n"))) {
        press(reports, key::enter);
        // Gives 1 for a line feed alone and 2 for carriage return with line feed, so that the pair
        // is a single Enter.
        return input.find('\n') + 1;
    }
    if (input[0] != escape) return takeCharacter(input, reports);
    if (beginsSequence(input)) return takeSequence(input, dialect, reports);
    if (input.starts_with("\33]") || input.starts_with("\33P")) return takeString(input);
    // One or two escapes may be keys or the start of a sequence; only the next byte or giveUp can
    // decide.
    if (input == "\33" || input == "\33\33") return incomplete;
    if (input.starts_with("\33\t") && dialect == Dialect::linuxConsole) {
        press(reports, key::tab, shift::left);
        return 2;
    }
    const auto rest = input.substr(1);
    // Only the first Esc is consumed; the second may still begin something. If a sequence follows
    // it, the code below applies, and Esc Esc [ A becomes Alt+Up.
    if (rest[0] == escape && !beginsSequence(rest)) {  // Esc pressed twice in haste
        press(reports, key::escape);
        return 1;
    }
    // Alt must reach only the reports of this key, and an incomplete one must leave no report
    // behind, or it would be repeated when the bytes are read again.
    Reports following;
    const auto length = take(rest, dialect, following);
    if (length == incomplete) return incomplete;
    for (auto& report : following) {
        report.stroke.modifiers |= shift::alt;
        reports.push_back(report);
    }
    return length + 1;
}

}  // namespace

std::vector<Report> Decoder::feed(std::string_view bytes) {
    pending_ += bytes;
    Reports reports;
    std::string_view input = pending_;
    while (!input.empty()) {
        const auto length = take(input, dialect_, reports);
        if (length == incomplete) break;
        input.remove_prefix(length);
    }
    // input is a view of pending_, so the rest is copied into a new string before pending_ is
    // replaced. The limit keeps a string that is never closed from growing on and on.
    pending_ = std::string(input.substr(0, longestSequence));
    return reports;
}

std::optional<double> Decoder::patience() const {
    // Esc must answer quickly; what is surely a sequence may be delayed by a network.
    constexpr double forKey = 0.025, forSequence = 0.25;
    if (pending_.empty()) return std::nullopt;
    return pending_ == "\33" || pending_ == "\33\33" ? forKey : forSequence;
}

std::vector<Report> Decoder::giveUp() {
    const auto rest = std::exchange(pending_, {});
    Reports reports;
    // take waits after these two because they also begin longer sequences. With nothing following,
    // they were Alt with a capital O or P.
    if (rest == "\33O" || rest == "\33P") press(reports, rest[1], shift::alt);
    // One Esc key for each escape byte that waited; an empty rest gives no report.
    if (rest.find_first_not_of(escape) == rest.npos) reports.resize(rest.size(), {.stroke = {key::escape}});
    return reports;
}

}  // namespace launcher
