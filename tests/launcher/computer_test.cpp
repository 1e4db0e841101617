// Keyboard, script, clock, screen, console and speech drivers, as a program sees them.

#include <gmock/gmock.h>

#include <set>

#include "launcher/driver_voices.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/speech_driver.h"
#include "platform/video.h"
#include "tests/support/test_machine.h"

namespace {

namespace clock = machine::clock;
namespace console = machine::console;
namespace keyboard = machine::keyboard;
namespace newDriver = machine::newDriver;
namespace oldDriver = machine::oldDriver;
namespace process = machine::process;
using support::TestMachine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Long enough to be still in progress whenever a test asks whether speech goes on or was cut
// short.
const std::string longText(200, 'a');

// Reads until the queue is empty, so mouse events that are waiting are lost too.
std::string waitingKeys() {
    std::string keys;
    while (const auto event = keyboard::read()) {
        if (event->kind == machine::InputEvent::Kind::key) keys += event->character;
    }
    return keys;
}

std::string packetWith(const std::string& bytes) {
    // The explicit length 4 is needed because the literal begins with zeros, at which it would
    // otherwise end. The single byte of length limits the text to 255 bytes.
    return std::string(16, ' ') + std::string("\0\0\0\2", 4) + static_cast<char>(bytes.size()) + bytes;
}

// The 3 in the place of the 2 marks the other kind of request, in which the text travels outside
// the packet.
void speakOnOldDriver(const std::string& text) {
    oldDriver::call(std::string(16, ' ') + std::string("\0\0\0\3\0\0\0\0\0\0", 10), text);
}

TEST(Script, KeysArePressedOneByOneAndOnlyAtAnIdleWait) {
    TestMachine machine;
    machine.script("# a comment\ntype è b\nkey Enter");
    keyboard::flush();
    // Looking, and waiting for a limited time, must not bring out a key: the script gives one only
    // to a program that waits idly.
    EXPECT_FALSE(keyboard::peek());
    EXPECT_FALSE(keyboard::waitFor(5));
    for (const char* key : {"è", " ", "b", "\r"}) {
        ASSERT_TRUE(keyboard::waitIdle(1));
        // The second wait finds the key still unread and returns at once without pressing the
        // next, as the single key read below shows.
        ASSERT_TRUE(keyboard::waitIdle(1));
        EXPECT_EQ(waitingKeys(), key);
    }
    EXPECT_THAT(machine.transcript(), ElementsAre("key è", "key Space", "key b", "key Enter"));
    EXPECT_EQ(keyboard::keysPressed(), 4u);
    // With the script used up, an idle wait could last for ever, so it throws instead.
    EXPECT_THROW(keyboard::waitIdle(1), support::ScriptEnded);
}

TEST(Script, NowIsPressedAtTheLookThatFollowsTheAwaitedText) {
    TestMachine machine;
    machine.script("until più tardi\nnow Esc");
    newDriver::speak(1, "prima");
    newDriver::awaitSilence(true);
    // The awaited words have not been spoken yet, so a look finds nothing.
    EXPECT_FALSE(keyboard::peek());

    // The words are awaited with one space between them and found although they are spoken with
    // three.
    newDriver::speak(1, "poi,  più   tardi " + longText);
    // Neither emptying the keyboard nor letting time pass counts as a look, so the key is still to
    // come when the program waits for silence.
    keyboard::flush();
    clock::sleep(2);
    const double before = clock::elapsed();
    newDriver::awaitSilence(true);
    // The key is pressed at this very look, so the wait ends without the clock moving. Speech
    // itself goes on until the program stops it.
    EXPECT_EQ(clock::elapsed(), before);
    EXPECT_TRUE(newDriver::status(1).speaking);
    EXPECT_EQ(waitingKeys(), "\33");
    newDriver::stop(1);
    EXPECT_FALSE(newDriver::status(1).speaking);
}

TEST(Script, PacedKeysArriveOnTheClockWhateverTheProgramDoes) {
    TestMachine machine;
    machine.script("pace 80 1{Enter}{{}è\nkey z");
    const double start = clock::elapsed();
    newDriver::speak(1, longText);
    newDriver::awaitSilence(false);
    // Four keys at intervals of 80 ms need 0.32 seconds. This wait is not cut short by them, so
    // all four have arrived when it ends; {{} stands for one brace.
    EXPECT_GT(clock::elapsed() - start, 0.32);
    EXPECT_EQ(waitingKeys(), "1\r{è");
    clock::sleep(1);
    // The z is an ordinary key: a second on the clock does not bring it, the idle wait below does.
    EXPECT_FALSE(keyboard::peek());
    EXPECT_TRUE(keyboard::waitIdle(1));
    EXPECT_EQ(waitingKeys(), "z");
    EXPECT_THAT(machine.transcript(),
                testing::IsSupersetOf({"key 1", "key Enter", "key {", "key è", "key z"}));
}

TEST(Script, PacedKeysKeepTheirIntervalsAndInterruptAWait) {
    TestMachine machine;
    machine.script("pace 50 ab\npace 0 cd");
    const double start = clock::elapsed();
    EXPECT_TRUE(keyboard::waitFor(1));
    // The wait could last a second but ends with the a, at 0.05. The next one runs in vain to
    // 0.07, and the sleep ends at 1.07, long after b was due at 0.10 with c and d right behind it.
    EXPECT_DOUBLE_EQ(clock::elapsed() - start, 0.05);
    EXPECT_EQ(waitingKeys(), "a");
    EXPECT_FALSE(keyboard::waitFor(0.02));
    clock::sleep(1);
    EXPECT_DOUBLE_EQ(clock::elapsed() - start, 1.07);
    EXPECT_EQ(waitingKeys(), "bcd");
}

// They were pressed, even if the program has not looked at the keyboard since.
TEST(Script, PacedKeysWhoseMomentHasComeAreEmptiedWithTheKeyboard) {
    TestMachine machine;
    machine.script("pace 0 ab\npace 50 c");
    const double start = clock::elapsed();
    // The a and the b are due at once and are thrown away here, though nothing has looked at them.
    // The c, due at 0.05, is still to come.
    keyboard::flush();
    EXPECT_TRUE(keyboard::waitFor(1));
    EXPECT_DOUBLE_EQ(clock::elapsed() - start, 0.05);
    EXPECT_EQ(waitingKeys(), "c");
}

TEST(Script, WaitLetsTheClockRunAcrossMidnightBeforeTheNextKey) {
    TestMachine machine;
    clock::set({2024, 2, 28, 23, 59, 50});
    machine.script("wait 10\nwait 5.5\nkey a");
    const double start = clock::elapsed();
    int rounds = 0;
    while (!keyboard::waitIdle(1)) ++rounds;
    // The waits add up to 15.5 seconds: 15 idle waits of a second pass without a key, and the
    // sixteenth gets it after half a second.
    EXPECT_EQ(rounds, 15);
    EXPECT_DOUBLE_EQ(clock::elapsed() - start, 15.5);
    const auto [year, month, day, hour, minute, second] = clock::now();
    // From 23:59:50, 15.5 seconds lead to 00:00:05 of the next day, which in the leap year 2024 is
    // 29 February.
    EXPECT_THAT((std::vector{year, month, day, hour, minute, second}), ElementsAre(2024, 2, 29, 0, 0, 5));
}

TEST(Script, ADiskChangesOnlyAfterTheProgramHasActedOnTheKeyBefore) {
    TestMachine machine;
    machine.insert('B');
    machine.script("insert A=" + machine.hostFolder('B') + "\nkey a\neject A\nkey b");
    EXPECT_TRUE(machine::drives::space('A'));
    EXPECT_EQ(console::readCharacter(), 'a');
    // The a has been read, but the program may still be working on it. The diskette goes only when
    // the program asks for another key.
    EXPECT_TRUE(machine::drives::space('A'));
    EXPECT_EQ(console::readCharacter(), 'b');
    EXPECT_FALSE(machine::drives::space('A'));
}

TEST(Script, ScreenAndClick) {
    TestMachine machine;
    machine::video::limitMouse(20);
    machine.script("screen\nclick 23 7");
    console::writeLine("città\1!");
    machine.clearTranscript();
    ASSERT_TRUE(keyboard::waitIdle(1));
    ASSERT_EQ(machine.transcript().size(), 26u);
    // The character with code 1 appears as a blank in the transcript.
    EXPECT_EQ(machine.transcript()[0], "screen città !");
    const auto down = keyboard::read();
    EXPECT_EQ(down->kind, machine::InputEvent::Kind::mouseDown);
    // The script clicks on row 23, but the mouse may not go below row 20. The column is left as it
    // was.
    EXPECT_EQ(down->row, 20);
    EXPECT_EQ(down->column, 7);
    EXPECT_EQ(keyboard::read()->kind, machine::InputEvent::Kind::mouseUp);
}

TEST(Script, AWrongLineIsNamed) {
    TestMachine machine;
    for (const std::string line :
         {"press a", "key", "key Invio", "wait -1", "wait nan", "wait 1s", "click 0 1", "click 3", "eject C",
          "insert A", "insert A=x,size=big", "until", "screen 1", "pace 80", "pace -1 a", "pace x a",
          "pace 80 a{Invio}", "pace 80 a{Enter", "pace 80 {}"}) {
        // The line is refused as the script is handed over, before a key is pressed. The good line
        // before it makes the number in the message 2, which shows that lines are really counted.
        EXPECT_THAT([&] { machine.script("key a\n" + line); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("riga 2 dello script: " + line)));
    }
}

TEST(Script, GivesUpOnAProgramThatNeverGetsThere) {
    const auto waitForEver = [] {
        while (!keyboard::waitFor(1)) {
        }
    };
    TestMachine machine;
    // A long sleep by itself is no reason to give up; waiting for a key without end is.
    clock::sleep(100'000);
    EXPECT_THROW(waitForEver(), support::ScriptEnded);
    machine.script("until mai");
    // The message names the awaited words here and the line of the script below, so that whoever
    // reads it can find the step that was not reached.
    EXPECT_THAT([] { keyboard::waitIdle(1); }, ThrowsMessage<std::runtime_error>(HasSubstr("\"mai\"")));
    EXPECT_THAT(waitForEver, ThrowsMessage<std::runtime_error>(HasSubstr("riga 1")));
}

TEST(Keyboard, RewindDeliversEachKeyOnceWhetherReadPutBackOrFlushed) {
    TestMachine machine;
    machine.script("type xabc");
    EXPECT_EQ(console::readCharacter(), 'x');
    const auto mark = keyboard::mark();
    keyboard::waitIdle(1);
    keyboard::putBack(*keyboard::read());
    EXPECT_EQ(waitingKeys(), "a");
    keyboard::waitIdle(1);
    keyboard::flush();
    keyboard::waitIdle(1);
    // Since the mark, the a was read, put back and read again, the b was flushed and the c is
    // still waiting. Going back must give "abc", neither "aabc" nor a c twice.
    keyboard::rewind(mark);
    EXPECT_EQ(waitingKeys(), "abc");
}

// Paced keys arrive by the clock; a gap of half a second or more is a pause.
TEST(Keyboard, AKeyTellsWhetherItCameAfterAPause) {
    TestMachine machine;
    machine.script("pace 200 ab\npace 499 c\npace 500 d");
    // The keys are read long after they came, so what counts is the moment of arrival and not that
    // of reading.
    clock::sleep(2);
    std::string pauses;
    while (const auto event = keyboard::read())
        if (event->kind == machine::InputEvent::Kind::key) pauses += keyboard::afterPause(*event) ? 'P' : '-';
    // The first key counts as coming after a pause. Gaps of 0.2 and 0.499 seconds are none, and
    // 0.5 is just enough.
    EXPECT_EQ(pauses, "P--P");
}

TEST(Keyboard, AFlushedBurstTakesTheKeysThatFollowWithoutAPause) {
    const std::pair<const char*, const char*> cases[] = {
        {"pace 200 abc\npace 700 de", "de"},
        {"pace 100 a\npace 400 b\npace 400 c", ""},
        {"pace 100 a\npace 600 b", "b"},
    };
    for (const auto& [script, left] : cases) {
        TestMachine machine;
        machine.script(script);
        ASSERT_TRUE(keyboard::waitFor(1)) << script;
        EXPECT_EQ(keyboard::read()->character, 'a') << script;
        // Only the a has arrived by now, so the burst includes keys still to come. In the first
        // case b and c follow at 0.2 seconds and are taken, while d comes 0.7 after c and stays
        // with e. In the second each gap is 0.4, so nothing is left although c comes 0.8 after a.
        keyboard::flushBurst();
        clock::sleep(3);
        EXPECT_EQ(waitingKeys(), left) << script;
    }
}

TEST(Screen, ScrollsAWindowAndClipsWhatLiesOutside) {
    const std::pair<int, const char*> cases[] = {
        {1, "aeb\ndhe\ng h\n"}, {-1, "a b\ndXe\ngeh\n"}, {0, "a b\nd e\ng h\n"}, {9, "a b\nd e\ng h\n"}};
    TestMachine machine;
    for (const auto& [lines, expected] : cases) {
        machine::video::screen().clear();
        console::write("aXb\r\ndee\r\nghh");
        // A cell outside the screen is ignored and must not spill into another row.
        machine::video::screen().put(0, 81, {'!'});
        // The window is the middle column of the first three rows, its top cut off at the edge.
        // One line moves X, e, h up to e, h and a blank, and minus one moves them down. Both 0 and
        // 9, more than its height, empty it.
        machine::video::screen().scroll(-5, 2, 3, 2, lines, 7);
        EXPECT_THAT(machine.screenText(), testing::StartsWith(expected)) << lines;
    }
}

TEST(Console, WrapsScrollsAndRecordsAPromptOnce) {
    TestMachine machine;
    machine::video::setMode(40, 25);
    machine::video::screen().cursor.row = 25;
    console::writeLine(std::string(41, 'x'));
    // The tab leads to the ninth column, where b is written; the backspace then lets d take the
    // place of c.
    console::write("a\tbc\bd?");
    machine.script("key s");
    console::readCharacter();
    console::writeLine();
    // The forty-first x wraps. The last writeLine scrolls once more, so the prompt ends up on row
    // 24, with the two rows of x above it.
    EXPECT_EQ(machine.screenRow(22), std::string(40, 'x'));
    EXPECT_EQ(machine.screenRow(23), "x");
    EXPECT_EQ(machine.screenRow(24), "a       bd?");
    // The prompt is recorded when the program asks for a key, and the end of the line after it
    // does not record it again.
    EXPECT_THAT(machine.transcript(), ElementsAre("print " + std::string(41, 'x'), "print a bd?", "key s"));
}

TEST(Console, SpokenOutputStopsAtAKeyWhichIsKept) {
    TestMachine machine;
    machine.script("until due\nnow q");
    console::writeLine("muta");
    console::setSpoken(true);
    console::write("uno\r\n\r\ndue\r\ntre\r\n");
    // The first line was written before speech was turned on, the empty one has nothing to say,
    // and the key pressed at "due" keeps "tre" from being spoken.
    EXPECT_EQ(machine.spoken(), "uno\ndue\n");
    EXPECT_FALSE(newDriver::status(1).speaking);
    EXPECT_EQ(waitingKeys(), "q");
}

TEST(OldDriver, KeysStopItAccordingToItsMode) {
    // With ALL the a is enough to stop the speech, and both keys stay for the program. With ON the
    // a is passed over, and the Esc stops it and is used up. With OFF the text runs to its end and
    // both keys stay.
    const struct {
        const char* command;
        bool stopped;
        std::uint8_t status;
        const char* keysLeft;
    } cases[] = {{"<* T ALL *>", true, oldDriver::ended, "a\33"},
                 {"<* T ON *>", true, oldDriver::stoppedByEsc, "a"},
                 {"<* T OFF *>", false, oldDriver::ended, "a\33"}};
    for (const auto& [command, stopped, status, keysLeft] : cases) {
        TestMachine machine;
        machine.script("now a Esc");
        oldDriver::call(packetWith(command));
        speakOnOldDriver(longText);
        // Left alone, the text takes more than a second, so a shorter time shows that it was
        // stopped.
        EXPECT_EQ(clock::elapsed() < 1, stopped) << command;
        EXPECT_EQ(oldDriver::status(), status) << command;
        EXPECT_EQ(waitingKeys(), keysLeft) << command;
    }
}

TEST(OldDriver, ATextIsNeverTakenForACommand) {
    TestMachine machine;
    oldDriver::call(packetWith("<* B OFF *>"));
    // A period before the brackets makes the packet a text, which is spoken without that period.
    // The packet above, which begins with the brackets, is obeyed in silence.
    oldDriver::call(packetWith(".<* E GM-26 VM0 *>"));
    speakOnOldDriver("<* T OFF *>");
    EXPECT_EQ(machine.spoken(), "<* E GM-26 VM0 *>\n<* T OFF *>\n");
}

TEST(Voices, BothDriversGiveFiveSpeakersAndAWideRangeAroundAComfortableRate) {
    const auto newVoice = [](int rate, int volume) {
        launcher::NewDriverVoice voice;
        voice.set(newDriver::Parameter::rate, rate);
        voice.set(newDriver::Parameter::volume, volume);
        return voice.settings();
    };
    // One voice obeys all the commands in turn, unlike newVoice, which starts afresh at each call.
    // The ranges below set both VM and GM each time, so nothing is carried from one to the next.
    launcher::OldDriverVoice old;
    const auto oldVoice = [&](const std::string& command) {
        EXPECT_TRUE(old.obey(command));
        return old.settings();
    };
    const launcher::VoiceSettings ranges[][3] = {
        {newVoice(50, -28), newVoice(107, -6), newVoice(170, 18)},
        {oldVoice("<* E VM-46 GM-26 *>"), oldVoice("<* E VM23 GM-4 *>"), oldVoice("<* E VM100 GM20 *>")}};
    for (const auto& [lowest, usual, highest] : ranges) {
        // The middle setting must lie between 160 and 190 words a minute.
        EXPECT_NEAR(usual.wordsPerMinute, 175, 15);
        EXPECT_LT(lowest.wordsPerMinute, 110);
        EXPECT_GT(highest.wordsPerMinute, 320);
        EXPECT_LT(lowest.volume * 3, usual.volume);
        EXPECT_GT(highest.volume, usual.volume * 1.5);
    }
    std::set<int> speakers;
    for (const char* command : {"<* E AM-3 *>", "<* E AM0 *>", "<* E AM+8 *>", "<* E AM13 *>", ""}) {
        speakers.insert(oldVoice(command).speaker);
    }
    // Five different speakers from five commands: the empty command must not simply keep the
    // speaker of the one before it.
    EXPECT_EQ(speakers.size(), 5u);
}

TEST(Environment, IsCaseBlindAndSurvivesAValueThatDoesNotFit) {
    TestMachine machine;
    process::setVariable("navroWin", "ENHANCED");
    EXPECT_EQ(process::windows(), process::Windows::enhancedMode);
    process::setVariable("NAVROWIN", "");
    EXPECT_EQ(process::windows(), process::Windows::absent);
    // A value of 40,000 characters is refused whole, and the variable keeps the one that it had.
    process::setVariable("temp", std::string(40'000, 'x'));
    EXPECT_EQ(process::variable("Temp"), "C:\\TMP");
    EXPECT_EQ(process::variable("NAVRO"), "");
}

TEST(TestMachine, AProvidedProgramWritesWhereItsOutputIsRedirected) {
    TestMachine machine;
    // The program ends inside exit() and returns nothing, hence the return type that is written
    // out.
    machine.provide("ECO", [](const auto&) -> int {
        console::writeLine(process::commandTail());
        process::exit(7);
    });
    auto file = *machine::File::open("C:\\OUT.TXT", machine::OpenMode::create);
    ASSERT_TRUE(file.write("<"));
    // The path is in small letters and has an extension, yet it finds the program provided as ECO.
    // The brackets written before and after show that the program's output goes in at the current
    // place of the file and moves it on.
    EXPECT_EQ(process::run({"c:\\dos\\eco.com", {"a", "b"}, nullptr, &file}).exitCode, 7);
    ASSERT_TRUE(file.write(">"));
    EXPECT_EQ(machine.readFile("out.txt"), "<a b\r\n>");
    // A program that nobody has provided does not start, which is distinct from one that ends with
    // an error.
    EXPECT_FALSE(process::run({"C:\\DOS\\ALTRO.COM"}).started());
}

}  // namespace
