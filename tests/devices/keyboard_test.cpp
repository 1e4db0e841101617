// From a key's name, or from the bytes that a terminal sends, to the events of the machine's keyboard.
#include <gtest/gtest.h>

#include <random>

#include "launcher/keys.h"
#include "launcher/terminal/composer.h"
#include "launcher/terminal/linux_console.h"

namespace {

using namespace launcher;
using namespace std::string_view_literals;
using machine::InputEvent;
using Events = std::vector<InputEvent>;
namespace shift = machine::shift;

// Keys by name, changes of the shift state as its letters in brackets, the mouse by its place.
std::string describe(const Events& events) {
    std::string text;
    for (const auto& event : events) {
        if (!text.empty()) text += ' ';
        if (event.kind == InputEvent::Kind::key) {
            text += keyName(event);
        } else if (event.kind == InputEvent::Kind::shiftChange) {
            text += '[';
            // Bits 0 and 1 both give s, so the text does not tell the two Shift keys apart. A
            // state of 0x14 has bits 2 and 4 and reads [cL]; [] means that nothing is held or
            // locked.
            for (int bit = 0; bit < 7; ++bit)
                if (event.shift >> bit & 1) text += "sscaLNM"[bit];
            text += ']';
        } else {
            text += event.kind == InputEvent::Kind::mouseDown ? "down" : "up";
            text += std::to_string(event.row) + "," + std::to_string(event.column);
        }
    }
    return text;
}

// Each call has a fresh decoder and composer, so that no lock or prefix survives a case.
std::string decode(std::string_view bytes, std::size_t bytesPerRead, Decoder::Dialect dialect) {
    Decoder decoder(dialect);
    Composer composer;
    Events events;
    for (std::size_t at = 0; at < bytes.size(); at += bytesPerRead)
        for (const auto& report : decoder.feed(bytes.substr(at, bytesPerRead))) composer.add(report, events);
    // What the decoder still holds comes out here: \33 may be the start of a sequence, so it is
    // reported as Esc only once no more bytes are expected.
    for (const auto& report : decoder.giveUp()) composer.add(report, events);
    return describe(events);
}

struct Case {
    std::string_view bytes, events;
};

void expectDecoded(std::initializer_list<Case> cases, Decoder::Dialect dialect = Decoder::Dialect::xterm) {
    for (const auto& [bytes, events] : cases) {
        // A terminal's bytes may be cut anywhere between reads, so one read and single bytes must
        // give the same events.
        EXPECT_EQ(decode(bytes, bytes.size(), dialect), events) << testing::PrintToString(bytes);
        EXPECT_EQ(decode(bytes, 1, dialect), events) << "byte by byte: " << testing::PrintToString(bytes);
    }
}

TEST(KeyNames, GiveTheCodesOfTheItalianKeyboardAndComeBack) {
    // Both numbers are needed: Backspace and Ctrl+H share character 8 and differ in scan code, 14
    // and 35, while Enter and Ctrl+Enter share scan code 28. The character is the machine's code
    // and not Unicode, so è is 138 and not 232.
    const struct {
        const char* name;
        int character, scanCode;
    } cases[] = {{"Enter", 13, 28},       {"Shift+Enter", 13, 28}, {"Ctrl+Enter", 10, 28},
                 {"Alt+Enter", 0, 28},    {"Ctrl+Esc", 27, 1},     {"Ctrl+è", 27, 26},
                 {"Shift+Tab", 0, 15},    {"Ctrl+Tab", 0, 148},    {"Alt+Tab", 0, 165},
                 {"Backspace", 8, 14},    {"Ctrl+H", 8, 35},       {"Ctrl+Backspace", 127, 14},
                 {"F10", 0, 68},          {"F11", 0, 133},         {"Shift+F1", 0, 84},
                 {"Ctrl+F12", 0, 138},    {"Alt+F8", 0, 111},      {"Ctrl+Shift+F4", 0, 97},
                 {"Ctrl+PageUp", 0, 132}, {"Alt+Left", 0, 155},    {"Shift+Delete", 0, 83},
                 {"Alt+Q", 0, 16},        {"Alt+ò", 0, 39},        {"Alt+\\", 0, 41},
                 {"Alt+ù", 0, 43},        {"Alt+-", 0, 53},        {"Alt+1", 0, 120},
                 {"Alt+ì", 0, 131},       {"Alt+*", 0, 55},        {"Alt+/", 0, 164},
                 {"Ctrl+2", 0, 3},        {"Ctrl++", 29, 27},      {"Ctrl+'", 31, 12},
                 {"Ctrl+*", 0, 150},      {"Windows", 0, 182},     {"Ctrl+PrintScreen", 0, 114},
                 {"è", 138, 26},          {"@", '@', 39},          {"§", 21, 43},
                 {"Z", 'Z', 44},          {"Space", ' ', 57},      {"ñ", 164, 0}};
    for (const auto& [name, character, scanCode] : cases) {
        const auto events = KeyPresser().press(name);
        ASSERT_TRUE(events) << name;
        EXPECT_EQ(events->front().character, character) << name;
        EXPECT_EQ(events->front().scanCode, scanCode) << name;
        EXPECT_EQ(keyName(events->front()), name);
    }
    for (const char* name : {"", "Ctrl+", "F13", "ab", "Meta+A", "€", "\t"})
        EXPECT_FALSE(KeyPresser().press(name)) << name;
}

TEST(KeyNames, ModifiersAreReleasedAndLocksRemembered) {
    KeyPresser keys;
    // One KeyPresser serves all rows, so their order counts: the first ScrollLock adds L to the
    // states after it until the last row removes it. Ctrl+1 is a known name that gives an empty
    // list, whereas an unknown name would make value() throw.
    const Case presses[] = {{"+", "+"},
                            {"Shift++", "Shift++ []"},
                            {"Alt", "[a] []"},
                            {"ScrollLock", "[L]"},
                            {"Shift+Ctrl", "[sL] [scL] [sL] [L]"},
                            {"Ctrl+a", "Ctrl+A [L]"},
                            {"Ctrl+1", ""},
                            {"ScrollLock", "[]"}};
    for (const auto& [name, events] : presses) EXPECT_EQ(describe(keys.press(name).value()), events);
}

TEST(TerminalKeys, PlainBytes) {
    // Control bytes count letters: \x13 is 19, hence Ctrl+S. The sv keeps the \0 in the third row,
    // where a plain literal would end. A character that the keyboard lacks is replaced, as È by è,
    // or dropped, as €. \33O and \33P begin longer sequences and are Alt keys only if nothing
    // follows.
    expectDecoded({{"aZ è€+@#[]", "a Z Space è + @ # [ ]"},
                   {"\r\t\x7f\b", "Enter Tab Backspace Backspace"},
                   {"\x13\x1a\0\x1d"sv, "Ctrl+S [] Ctrl+Z [] Ctrl+2 [] Ctrl++ []"},
                   {"È l’a\nb", "è Space l ' a Enter b"},
                   {"\33", "Esc"},
                   {"\33\33\33", "Esc Esc Esc"},
                   {"\33s\33S\33è\33\r\33\x7f", "Alt+S [] Alt+S [] Alt+è [] Alt+Enter [] Alt+Backspace []"},
                   {"\33O", "Alt+O []"},
                   {"\33P", "Alt+P []"}});
    EXPECT_EQ(Decoder().feed("a\r\nb").size(), 3u);
}

TEST(TerminalKeys, XtermSequences) {
    // The modifier is 1 plus a sum of 1 for Shift, 2 for Alt and 4 for Ctrl: 6 is 1 + 1 + 4,
    // Ctrl+Shift. Mouse reports give the column first, but describe() puts the row first. The old
    // mouse form adds 32 to each number: % is 37 and # is 35, so column 5 and row 3.
    expectDecoded({{"\33[A\33OB\33[H\33[4~\33[6~\33[Z", "Up Down Home End PageDown Shift+Tab []"},
                   {"\33OP\33[14~\33[15~\33[17~\33[24~", "F1 F4 F5 F6 F12"},
                   {"\33[1;6S\33[19;3~\33O2Q\33[1;5R", "Ctrl+Shift+F4 [] Alt+F8 [] Shift+F2 [] Ctrl+F3 []"},
                   {"\33[3;2~\33\33[D\33OM\33Ok\33Ou", "Shift+Delete [] Alt+Left [] Enter + 5"},
                   {"\33[27;2;27~\33[27;2;13~\33[27;5;127~", "Shift+Esc [] Shift+Enter [] Ctrl+Backspace []"},
                   {"\33[27;2;43~\33[27;2;65~\33[27;6;65~\33[27;4;42~", "+ A Ctrl+Shift+A [] Alt+* []"},
                   {"\33[<0;70;12M\33[<0;71;12m\33[<64;1;1M\33[M %#", "down12,70 up12,71 down3,5"}});
}

TEST(TerminalKeys, KittyProtocol) {
    // After a colon, 2 is a repeat, which types the letter again, and 3 a release. The modifier
    // sum goes on with 8 for Super, 64 for CapsLock and 128 for NumLock: 67 is 1 + 2 + 64, Alt
    // with CapsLock. The text in the third field can outweigh the modifiers: 242;7;64 is @ and not
    // a key with Ctrl+Alt.
    expectDecoded({{"\33[97;;97u\33[97;1:2;97u\33[97;1:3u", "a a"},
                   {"\33[57441;2u\33[61:43;2;43u\33[57441;1:3u", "+"},
                   {"\33[57413;2;43u\33[57412;2u\33[57400;129;49u", "Shift++ [] Shift+- [] 1"},
                   {"\33[57453u\33[242;;64u\33[242;7;64u\33[0;;233u", "@ @ é"},
                   {"\33[27;2u\33[13;2u\33[57414u\33[13;5~", "Shift+Esc [] Shift+Enter [] Enter Ctrl+F3 []"},
                   {"\33[97;65u\33[115;67u\33[97;9u", "A Alt+S [M]"},
                   {"\33[57359u\33[57359;1:2u\33[57359;1:3u\33[57358u\33[57358;65u", "[L] [LM] [L]"}});
}

TEST(TerminalKeys, AModifierIsLoneOnlyWithNothingBetween) {
    // Ctrl is told as lone only when it is released, since Ctrl+F5 must not be preceded by [c]. A
    // key in between, or the loss of focus that \33[O reports, takes that away.
    expectDecoded({{"\33[57442;5u\33[57442;1:3u", "[c] []"},
                   {"\33[57442;5u\33[57441;6u\33[57441;5:3u\33[57442;1:3u", "[s] [sc] [s] []"},
                   {"\33[57442;5u\33[15;5~\33[57442;5:2u\33[57442;1:3u", "Ctrl+F5 []"},
                   {"\33[57443;3u\33[O\33[57443;1:3u", ""},
                   {"\33[57442;5u\33[57443;7u\33[97;7u\33[98;7u\33[57443;5:3u\33[57442;1:3u",
                    "Ctrl+Alt+A Ctrl+Alt+B []"}});
}

TEST(TerminalKeys, ThePrefixComposesWhatIsSwallowed) {
    // After \v the letters s, c and a add Shift, Ctrl and Alt to the next key alone, 4 and 0 stand
    // for F4 and F10, and l, n and m turn the locks over. A dot makes the modifiers a press of
    // their own, \v\v gives Ctrl+K itself, and Esc right after \v cancels it.
    expectDecoded({{"\vs\33", "Shift+Esc []"},
                   {"\vs\r\vc\x7f\va\t", "Shift+Enter [] Ctrl+Backspace [] Alt+Tab []"},
                   {"\vcs4\v0\vCU\vd1", "Ctrl+Shift+F4 [] F10 Ctrl+F11 [] F12 1"},
                   {"\vc.\va.\vsc.", "[c] [] [a] [] [s] [sc] [s] []"},
                   {"\vs+\vs-+", "Shift++ [] Shift+- [] +"},
                   {"\vl\vn\vl\vma\vma", "[L] [LN] [N] [NM] A [N] a"},
                   {"\va s\vc b\vc\33[D\v\v", "Alt+S [] Ctrl+B [] Ctrl+Left [] Ctrl+K []"},
                   {"\v\33", ""},
                   {"\33[57442;5u\33[107;5u\33[57442;1:3u\33[115;;115u\33[115;1:3u\33[27u", "Shift+Esc []"}});
}

TEST(TerminalKeys, GarbageAndCutSequencesAreDroppedButNotTheNextKey) {
    // A new Esc or a control byte ends an unfinished sequence and still counts: \33[2\r gives
    // Enter. The very long number must not overflow into some key. In the last row \xc3 lacks its
    // second byte, and the x after it survives.
    expectDecoded({{"\33[1;5", ""},
                   {"\33[1;\33[B\33[2\r", "Down Enter"},
                   {"\33[999~\33[?62;c\33[12;40R\33[99999999999999999999ux", "x"},
                   {"\33]11;rgb:0/0/0\a\33P>|name\33\\x", "x"},
                   {"\xff\xc3x\x80\xe2\x82", "x"}});
}

TEST(TerminalKeys, AnyBytesLeaveTheDecoderReadyAfterItsPatience) {
    // Esc and [ are repeated to make sequences likely, and the fixed seed makes a failure come
    // back. One decoder goes through all rounds; after giveUp() the x must be a report of its own
    // and not the end of something left over.
    const auto alphabet = "\33\33\33[[O;:<~uM0123456789\v\xc3\xa8\xf4\0 s]"sv;
    std::mt19937 random(1);
    Decoder decoder;
    Composer composer;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(random() % 40, ' ');
        for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
        Events events;
        for (const auto& report : decoder.feed(bytes)) composer.add(report, events);
        decoder.giveUp();
        ASSERT_FALSE(decoder.patience());
        ASSERT_EQ(decoder.feed("x").size(), 1u);
    }
}

TEST(LinuxConsole, HasItsOwnSequences) {
    expectDecoded({{"\33[[A\33[[E\33[17~\33[29~\33\t", "F1 F5 F6 Shift+F4 [] Shift+Tab []"}},
                  Decoder::Dialect::linuxConsole);
}

TEST(LinuxConsole, ModifiersAndLocksComeFromItsState) {
    // Each look is judged against the ones before it, so the order counts. A rise of the
    // scrollLock bit turns the machine's lock over and its fall does nothing: counted from 0, look
    // 11 gives [L], look 12 drops the bit but keeps L in [LM], and look 13 raises it again and
    // leaves [M].
    const struct {
        std::string_view bytes;
        ConsoleState state;
        std::string_view events;
    } looks[] = {{"", {shift::ctrl}, ""},
                 {"", {}, "[c] []"},
                 {"\33[D\b", {shift::ctrl}, "Ctrl+Left [] Ctrl+Backspace []"},
                 {"", {}, ""},
                 {"+\r", {shift::left}, "+ Shift+Enter []"},
                 {"", {shift::alt}, ""},  // Alt+F2 leads to another console, and Alt+F1 back
                 {"", {.inFront = false}, ""},
                 {"", {shift::alt}, ""},
                 {"", {}, ""},
                 {"", {shift::ctrl}, ""},  // held for a function key, of which nothing arrives
                 {"", {.seconds = 0.4}, ""},
                 {"", {.locks = shift::scrollLock}, "[L]"},
                 {"A", {.locks = shift::capsLock}, "[LM] A"},
                 {"", {.locks = shift::scrollLock | shift::capsLock}, "[M]"}};
    Decoder decoder(Decoder::Dialect::linuxConsole);
    ConsoleKeys console({});
    Composer composer;
    for (const auto& look : looks) {
        Events events;
        // Looks without bytes have to pass through here too, as a change of state alone can bring
        // events.
        for (const auto& report : console.complete(decoder.feed(look.bytes), look.state))
            composer.add(report, events);
        EXPECT_EQ(describe(events), look.events) << "look " << &look - looks;
    }
}

}  // namespace
