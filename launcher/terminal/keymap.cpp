/*
 * Turns keystrokes into the key and shift events that the BIOS would give, and leads names and
 * events back to keystrokes. parseKeystroke reads a name, pressAndRelease sorts locks and
 * modifiers from the other keys, and biosKey splits the word that biosWord finds in the tables.
 * keystrokeOf has no table of its own but tries keys through biosWord until one gives the event's
 * word, so a change to a table works in both directions. The state of the locks belongs to the
 * caller.
 */
#include "launcher/terminal/keymap.h"

#include <array>

#include "platform/codepage.h"

namespace launcher {
namespace {

using machine::InputEvent;
using machine::ShiftState;
namespace shift = machine::shift;
namespace codepage = machine::codepage;

// As the BIOS returns it: the scan code above the character. 0 is no key.
using BiosWord = std::uint16_t;

// Rows that end after the name have 0 for all four words. pressAndRelease deals with locks and
// modifiers before it asks for a word, and biosKey gives nothing for them.
struct NamedKey {
    char32_t key;
    std::string_view name;
    BiosWord plain, shifted, withCtrl, withAlt;
};

// clang-format off
constexpr NamedKey namedKeys[] = {
    {key::enter,       "Enter",       0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {key::escape,      "Esc",         0x011B, 0x011B, 0x011B, 0x0100},
    {key::tab,         "Tab",         0x0F09, 0x0F00, 0x9400, 0xA500},
    {key::backspace,   "Backspace",   0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {U' ',             "Space",       0x3920, 0x3920, 0x3920, 0x3920},
    {key::insert,      "Insert",      0x5200, 0x5200, 0x9200, 0xA200},
    {key::del,         "Delete",      0x5300, 0x5300, 0x9300, 0xA300},
    {key::home,        "Home",        0x4700, 0x4700, 0x7700, 0x9700},
    {key::end,         "End",         0x4F00, 0x4F00, 0x7500, 0x9F00},
    {key::pageUp,      "PageUp",      0x4900, 0x4900, 0x8400, 0x9900},
    {key::pageDown,    "PageDown",    0x5100, 0x5100, 0x7600, 0xA100},
    {key::up,          "Up",          0x4800, 0x4800, 0x8D00, 0x9800},
    {key::down,        "Down",        0x5000, 0x5000, 0x9100, 0xA000},
    {key::left,        "Left",        0x4B00, 0x4B00, 0x7300, 0x9B00},
    {key::right,       "Right",       0x4D00, 0x4D00, 0x7400, 0x9D00},
    {key::printScreen, "PrintScreen", 0,      0,      0x7200, 0},
    {key::windows,     "Windows",     0xB600, 0xC200, 0xCE00, 0xDA00},
    {key::f1,          "F1",          0x3B00, 0x5400, 0x5E00, 0x6800},
    {key::f2,          "F2",          0x3C00, 0x5500, 0x5F00, 0x6900},
    {key::f3,          "F3",          0x3D00, 0x5600, 0x6000, 0x6A00},
    {key::f4,          "F4",          0x3E00, 0x5700, 0x6100, 0x6B00},
    {key::f5,          "F5",          0x3F00, 0x5800, 0x6200, 0x6C00},
    {key::f6,          "F6",          0x4000, 0x5900, 0x6300, 0x6D00},
    {key::f7,          "F7",          0x4100, 0x5A00, 0x6400, 0x6E00},
    {key::f8,          "F8",          0x4200, 0x5B00, 0x6500, 0x6F00},
    {key::f9,          "F9",          0x4300, 0x5C00, 0x6600, 0x7000},
    {key::f10,         "F10",         0x4400, 0x5D00, 0x6700, 0x7100},
    {key::f11,         "F11",         0x8500, 0x8700, 0x8900, 0x8B00},
    {key::f12,         "F12",         0x8600, 0x8800, 0x8A00, 0x8C00},
    {key::scrollLock,  "ScrollLock"},
    {key::numLock,     "NumLock"},
    {key::capsLock,    "CapsLock"},
    {key::shift,       "Shift"},
    {key::ctrl,        "Ctrl"},
    {key::alt,         "Alt"},
};
// clang-format on

struct KeyRow {
    // The code of the first place in each string. Every further place counts one up, so the
    // strings of a row must stay aligned, with spaces for the gaps: '@' at place 9 of the row from
    // 30 has code 39, the key of 'ò'.
    int firstScanCode;
    std::u32string_view plain, shifted, withAltGr;
};
constexpr KeyRow keyRows[] = {
    {2, U"1234567890'ì", U"!\"£$%&/()=?^", U""},
    {16, U"qwertyuiopè+", U"QWERTYUIOPé*", U"          []"},
    {30, U"asdfghjklòà\\", U"ASDFGHJKLç°|", U"         @#"},
    {43, U"ùzxcvbnm,.-", U"§ZXCVBNM;:_", U""},
    {86, U"<", U">", U""},
};

struct Combination {
    char32_t key;
    BiosWord word;
};
// The last four, and both of the Alt table, are keys of the numeric keypad.
constexpr Combination ctrlSigns[] = {{U'2', 0x0300}, {U'6', 0x071E},  {U'\'', 0x0C1F}, {U'è', 0x1A1B},
                                     {U'+', 0x1B1D}, {U'\\', 0x291C}, {U'-', 0x8E00},  {U'5', 0x8F00},
                                     {U'/', 0x9500}, {U'*', 0x9600}};
// Looked up before the scan code is used. Otherwise '/' would count as the shifted 7, code 8, and
// become 0x7E00.
constexpr Combination altSigns[] = {{U'*', 0x3700}, {U'/', 0xA400}};

// The code page keeps this sign among the control bytes; the Italian keyboard types it.
constexpr char sectionSign = 21;

// Caps Lock and pasted text bring characters that the code page lacks. Each types the nearest that it has.
constexpr struct {
    char32_t character;
    std::string_view name;
    char32_t nearest;
} lookalikes[] = {{U'À', "À", U'à'}, {U'È', "È", U'è'},  {U'Ì', "Ì", U'ì'},  {U'Ò', "Ò", U'ò'},
                  {U'Ù', "Ù", U'ù'}, {U'‘', "‘", U'\''}, {U'’', "’", U'\''}, {U'“', "“", U'"'},
                  {U'”', "”", U'"'}, {U'–', "–", U'-'},  {U'—', "—", U'-'}};

struct ModifierName {
    std::string_view prefix;
    ShiftState bit;
};
constexpr ModifierName modifierNames[] = {
    {"Ctrl+", shift::ctrl}, {"Alt+", shift::alt}, {"Shift+", shift::left}};

int scanCodeOf(char32_t character) {
    for (const auto& row : keyRows)
        for (const auto level : {row.plain, row.shifted, row.withAltGr})
            if (const auto place = level.find(character); place != level.npos)
                return row.firstScanCode + static_cast<int>(place);
    return 0;
}

std::optional<char> byteOf(char32_t character) {
    if (character == U'§') return sectionSign;
    if (character < ' ' || character == 127) return std::nullopt;
    return codepage::fromUnicode(character);
}

BiosWord characterWord(Keystroke stroke) {
    for (const auto& lookalike : lookalikes)
        if (lookalike.character == stroke.key) stroke.key = lookalike.nearest;
    const int scanCode = scanCodeOf(stroke.key);
    if (stroke.modifiers & shift::alt) {
        for (const auto& sign : altSigns)
            if (sign.key == stroke.key) return sign.word;
        constexpr int lastOfTopRow = 13, topRowWithAlt = 118;
        // The character byte stays 0 with Alt. The top row moves to codes of its own: '1' has 2,
        // and 2 + 118 = 120 makes 0x7800, while 'a' keeps 30 and makes 0x1E00.
        return (scanCode > 0 && scanCode <= lastOfTopRow ? scanCode + topRowWithAlt : scanCode) << 8;
    }
    if (stroke.modifiers & shift::ctrl) {
        for (const auto& sign : ctrlSigns)
            if (sign.key == stroke.key) return sign.word;
        // The low five bits of a letter are its control character in either case: 'c' has scan
        // code 46, and 0x63 & 0x1F is 3, so the word is 0x2E03. Signs outside ctrlSigns give
        // nothing.
        return isLetter(stroke.key) ? scanCode << 8 | (stroke.key & 0x1F) : 0;
    }
    // Shift changes letters alone: 0x61 becomes 0x41. A sign must come as the character that it
    // types, so '1' with Shift remains '1'.
    if ((stroke.modifiers & shift::either) && isLetter(stroke.key)) stroke.key &= ~0x20;
    const auto byte = byteOf(stroke.key);
    return byte ? scanCode << 8 | *byte : 0;
}

// Alt is tested before Ctrl and Ctrl before Shift, here as in characterWord, so Ctrl+Shift+F4
// takes the Ctrl word, 0x6100. The named keys must come first, or Space would be found among the
// padding of keyRows.
BiosWord biosWord(Keystroke stroke) {
    for (const auto& named : namedKeys) {
        if (named.key != stroke.key) continue;
        if (stroke.modifiers & shift::alt) return named.withAlt;
        if (stroke.modifiers & shift::ctrl) return named.withCtrl;
        return stroke.modifiers & shift::either ? named.shifted : named.plain;
    }
    return characterWord(stroke);
}

InputEvent shiftChange(int state) {
    return {.kind = InputEvent::Kind::shiftChange, .shift = static_cast<ShiftState>(state)};
}

// Shift goes down first and comes up last, so that the other modifier is tapped while it is held.
std::vector<InputEvent> tapModifiers(ShiftState modifiers, ShiftState locks) {
    const ShiftState shifts = modifiers & shift::either;
    if (shifts == 0 || shifts == modifiers) return {shiftChange(locks | modifiers), shiftChange(locks)};
    // Ctrl with Shift passes through four states, each on top of the locks: Shift, Shift and Ctrl,
    // Shift, none.
    return {shiftChange(locks | shifts), shiftChange(locks | modifiers), shiftChange(locks | shifts),
            shiftChange(locks)};
}

}  // namespace

ShiftState lockBit(char32_t code) {
    switch (code) {
        case key::scrollLock: return shift::scrollLock;
        case key::numLock: return shift::numLock;
        case key::capsLock: return shift::capsLock;
        default: return 0;
    }
}

ShiftState modifierBit(char32_t code) {
    switch (code) {
        case key::shift: return shift::left;
        case key::ctrl: return shift::ctrl;
        case key::alt: return shift::alt;
        default: return 0;
    }
}

std::optional<InputEvent> biosKey(Keystroke stroke) {
    const BiosWord word = biosWord(stroke);
    if (word == 0) return std::nullopt;
    return InputEvent{.character = static_cast<char>(word),
                      .scanCode = static_cast<std::uint8_t>(word >> 8),
                      .shift = stroke.modifiers};
}

std::vector<InputEvent> pressAndRelease(Keystroke stroke, ShiftState& locks) {
    if (const auto lock = lockBit(stroke.key)) {
        // The new state must reach the caller, since the next press starts from it.
        locks ^= lock;
        return {shiftChange(locks)};
    }
    // The key's own bit is added, because a stroke parsed from plain "Ctrl" has no modifiers.
    if (const auto modifier = modifierBit(stroke.key))
        return tapModifiers(stroke.modifiers | modifier, locks);
    auto event = biosKey(stroke);
    if (!event) return {};
    // Added after the word is chosen, so the locks do not alter the character: 'a' stays 'a' under
    // Caps Lock.
    event->shift |= locks;
    if (stroke.modifiers == 0) return {*event};
    // The second event takes the modifiers back. Without it they would seem held until the next
    // change of state.
    return {*event, shiftChange(locks)};
}

std::optional<Keystroke> parseKeystroke(std::string_view name) {
    // Each call strips one prefix and leaves the rest to the next, so the prefixes may come in any
    // order. "Ctrl++" leaves "+", which is a key and no prefix.
    for (const auto& [prefix, bit] : modifierNames) {
        if (!name.starts_with(prefix)) continue;
        auto stroke = parseKeystroke(name.substr(prefix.size()));
        if (stroke) stroke->modifiers |= bit;
        return stroke;
    }
    for (const auto& named : namedKeys)
        if (named.name == name) return Keystroke{named.key};
    for (const auto& lookalike : lookalikes)
        if (lookalike.name == name) return Keystroke{lookalike.nearest};
    // Needs a test of its own: its byte is 21, which the check on control bytes below refuses.
    if (name == "§") return Keystroke{U'§'};
    const auto bytes = codepage::fromUtf8(name, '\0');
    if (bytes.size() != 1 || bytes[0] < ' ' || bytes[0] == 127) return std::nullopt;
    return Keystroke{codepage::glyph(bytes[0])};
}

std::string keystrokeName(Keystroke stroke) {
    std::string name;
    if (stroke.modifiers & shift::right) stroke.modifiers |= shift::left;
    for (const auto& [prefix, bit] : modifierNames)
        if (stroke.modifiers & bit) name += prefix;
    for (const auto& named : namedKeys)
        if (named.key == stroke.key) return name += named.name;
    if (stroke.key == U'§') return name + "§";
    return name + codepage::toUtf8(std::string(1, byteOf(stroke.key).value_or('?')));
}

// The scan code tells apart keys that give the same character: Backspace is 0x0E08 and Ctrl+H is
// 0x2308.
Keystroke keystrokeOf(const InputEvent& event) {
    const ShiftState modifiers = event.shift & modifierBits;
    const auto gives = [&](char32_t candidate) {
        return biosWord({candidate, modifiers}) == (event.scanCode << 8 | event.character);
    };
    for (const auto& named : namedKeys)
        if (gives(named.key)) return {named.key, modifiers};
    if (!(modifiers & (shift::ctrl | shift::alt))) return {codepage::glyph(event.character), modifiers};
    // Letters come back as capitals, so 0x2E03 reads as Ctrl+C, and parsing that name gives the
    // same word again.
    for (const auto& row : keyRows)
        for (const char32_t candidate : row.plain)
            if (gives(candidate)) return {isLetter(candidate) ? candidate & ~0x20 : candidate, modifiers};
    // No plain row has '*' or '/'. The test uses the event's own modifiers, so this also finds
    // them with Ctrl, as 0x9600 and 0x9500.
    for (const auto& sign : altSigns)
        if (gives(sign.key)) return {sign.key, modifiers};
    return {U'?', modifiers};
}

}  // namespace launcher
