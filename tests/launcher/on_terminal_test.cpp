// The launcher on a terminal: keys and screen in real time, and what it leaves behind.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "launcher/text.h"
#include "platform/keyboard.h"
#include "tests/support/host_command.h"
#include "tests/support/session.h"
#include "tests/support/terminal_session.h"

namespace {

using support::TerminalSession;

TEST(OnTerminal, KeysTypedAheadCrossEveryChangeOfProgram) {
    support::Session home(0);
    TerminalSession terminal(PROBE_LAUNCHER, home.home());
    ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
    // Everything is typed at once, before the first chain: the main menu takes the first line,
    // ALTRO the second, COMMAND "exit 5", and ALTRO again the last. A key lost or read too early
    // at any change would spoil the line that follows.
    terminal.type("chain \\NAVRO\\PROG\\ALTRO.EXE\rrun \\DOS\\COMMAND.COM\rexit 5\rprint schermo\r");
    EXPECT_TRUE(terminal.awaitTranscript("say code 5"));
    EXPECT_TRUE(terminal.awaitOutput("schermo"));
}

TEST(OnTerminal, AKeyIsAnsweredOnTheSoundCardAndAResizeRepaints) {
    support::Session home(0);
    support::SoundCard card;
    TerminalSession terminal(PROBE_LAUNCHER, home.home(), &card);
    ASSERT_TRUE(card.awaitSound(30));
    // The greeting has to end first, or the wait for a sound below could be met by its tail and
    // not by the answer to the keys.
    card.awaitSilence(0.3);
    terminal.type("print schermo\rsay ciao\r");
    EXPECT_TRUE(card.awaitSound(30));
    ASSERT_TRUE(terminal.awaitOutput("schermo"));
    // Nothing types or prints the word again, so to be seen once more it must be painted anew for
    // the new size.
    terminal.resize(30, 100);
    EXPECT_TRUE(terminal.awaitOutput("schermo"));
}

TEST(OnTerminal, EachStepOfTheComposingPrefixIsHeard) {
    support::Session home(0);
    TerminalSession terminal(PROBE_LAUNCHER, home.home());
    ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
    // \v is Ctrl+K, the prefix, and \33 is Escape. The first four steps compose one key: c and s
    // add Ctrl and Shift, and 5 completes it as F5. After the prefix and a space, or the prefix
    // and Escape, the next letter is heard as a plain key.
    const struct {
        std::string_view typed, heard;
    } steps[] = {{"\v", "tone 1047"}, {"c", "tone 1319"}, {"s", "tone 1319"}, {"5", "key Ctrl+Shift+F5"},
                 {"\v", "tone 1047"}, {" ", "tone 1568"}, {"s", "key s"},     {"\v", "tone 1047"},
                 {"\33", "tone 392"}, {"x", "key x"}};
    for (const auto& [typed, heard] : steps) {
        terminal.type(std::string(typed));
        EXPECT_TRUE(terminal.awaitNextInTranscript(heard)) << heard << "\n" << terminal.transcript();
    }
    // A key that the prefix completes is heard as itself, with no tone of its own.
    const std::string transcript = terminal.transcript();
    int tones = 0;
    for (std::size_t at = 0; (at = transcript.find("tone ", at)) != std::string::npos; ++at) ++tones;
    // Three tones come from the prefix, c and s, two from the prefix and space, and two from the
    // prefix and Escape. The keys 5, s and x add none.
    EXPECT_EQ(tones, 7) << transcript;
}

TEST(OnTerminal, WorkThatNeverWaitsIsShownAndCanBeStopped) {
    support::Session home(0);
    TerminalSession terminal(PROBE_LAUNCHER, home.home());
    ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
    // While it works the probe only peeks at the keyboard, so the launcher must bring the printed
    // text to the screen without waiting for a key to be asked for.
    terminal.type("print avanzamento\rwork\r");
    EXPECT_TRUE(terminal.awaitOutput("avanzamento"));
    // The first letter both stops the work and belongs to the command. Were it lost with the peek,
    // the probe would read "ay fermato" and say nothing.
    terminal.type("say fermato\r");
    EXPECT_TRUE(terminal.awaitTranscript("say fermato"));
}

TEST(OnTerminal, AParentGoesOnWhenItsChildIsKilledWhileWaitingForAKey) {
    support::Session home(0);
    TerminalSession terminal(PROBE_LAUNCHER, home.home());
    ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
    terminal.type("run \\DOS\\COMMAND.COM\rprint pronto\r");
    // The printed word proves that COMMAND is running and has obeyed a line, so the last process
    // in the list is the child and not the main menu.
    ASSERT_TRUE(terminal.awaitOutput("pronto"));
    kill(terminal.processes().back(), SIGKILL);
    EXPECT_TRUE(terminal.awaitTranscript("say crashed"));
    // What is typed at once goes with the program that died; the user first hears that it did.
    std::this_thread::sleep_for(std::chrono::duration<double>(machine::keyboard::pause));
    terminal.type("say ancora\r");
    EXPECT_TRUE(terminal.awaitTranscript("say ancora"));
}

// Nothing is waiting to be read on the line.
bool nothingTypedIsLeft(const support::PseudoTerminal& terminal) {
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process.
    const int line = open(terminal.path().c_str(), O_RDONLY | O_NOCTTY);
    // If the open or the ioctl fails this stays -1, and the function answers false, so a failed
    // check does not pass as an empty line.
    int waiting = -1;
    ioctl(line, FIONREAD, &waiting);
    close(line);
    return waiting == 0;
}

TEST(OnTerminal, AProgramThatDiesWhileItsChildSpeaksIsNamedAtOnceAndTakesTheKeysWithIt) {
    support::Session home(0);
    TerminalSession terminal(PROBE_LAUNCHER, home.home());
    ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
    // Taken before the child starts, while the main menu is still the last process in the list.
    const pid_t mainMenu = terminal.processes().back();
    terminal.type("run \\DOS\\COMMAND.COM\rlong\r");
    ASSERT_TRUE(terminal.awaitTranscript("say aaaa"));
    const auto start = std::chrono::steady_clock::now();
    kill(mainMenu, SIGKILL);
    ASSERT_TRUE(terminal.awaitOutput("Il programma NAVROMEN si")) << terminal.output();
    // No program is left to read this line. It must be thrown away with the run and not remain for
    // whoever reads the terminal next, which is checked after the exit.
    terminal.type("touch typed\r");
    // The home stays taken while the message is heard.
    const std::string errors = home.newFolder() + "/errors";
    EXPECT_EQ(support::exitStatusOf(
                  support::startHostCommand({PROBE_LAUNCHER, "--home", home.home()}, "/dev/null", errors)),
              1);
    EXPECT_THAT(launcher::readHostFile(errors).value_or(""), testing::HasSubstr("in esecuzione"));
    EXPECT_EQ(terminal.awaitExit(), 1);
    // The child was in the middle of 100,001 letters. Ending within 15 seconds means that its
    // speech was cut short and not heard out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_TRUE(terminal.restored());
    EXPECT_TRUE(nothingTypedIsLeft(terminal));
    EXPECT_THAT(terminal.transcript(), testing::HasSubstr("crash NAVROMEN"));
}

TEST(OnTerminal, AHostProgramThatHangsTellsHowToStopIt) {
    support::Session home(0);
    // With its outputs closed, the program cannot be taken for finished just because they ended.
    // The final true keeps the shell from turning itself into sleep, so the shell and its child
    // are two processes.
    home.writeProgram("C:\\HUNG.EXE", "exec >&- 2>&-; sleep 100; true");
    TerminalSession terminal(PROBE_LAUNCHER, home.home());
    ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
    // The x is typed while the program hangs, and the advice on Control C must follow.
    terminal.type("run HUNG.EXE\rx");
    ASSERT_TRUE(terminal.awaitTranscript("premere Control C"));
    ASSERT_TRUE(terminal.await([&] { return terminal.processes().size() == 5; }));
    const pid_t sleeper = terminal.processes().back();
    // \3 is Control C. The x typed before must go with the stopped program: if it were left over,
    // the main menu would read "xsay ancora" and say nothing.
    terminal.type("\3say ancora\r");
    EXPECT_TRUE(terminal.awaitTranscript("say ancora"));
    // Stopping the shell is not enough; the sleep that it started must end too.
    EXPECT_TRUE(terminal.await([&] { return !support::isAlive(sleeper); }));
}

TEST(OnTerminal, ARefusedLauncherLeavesTheRecordsOfTheFirstAlone) {
    support::Session home(0);
    const std::string records = home.newFolder();
    const std::vector<std::string> command = {PROBE_LAUNCHER,        "--home",          home.home(),
                                              "--transcript",        records + "/text", "--audio",
                                              records + "/voice.wav"};
    const auto record = [&](const char* name) { return launcher::readHostFile(records + name).value_or(""); };
    support::PseudoTerminal first;
    first.start(command);
    // The whole greeting has to be in the transcript before the copies are taken, so that a later
    // difference can be blamed on the second launcher.
    ASSERT_TRUE(first.await([&] { return record("/text").ends_with("say NAVROMEN()\n"); }));
    const std::string text = record("/text"), voice = record("/voice.wav");
    // The same command with the same home and record paths: it must be refused before it opens the
    // records, since opening them for writing could empty them.
    EXPECT_EQ(support::exitStatusOf(support::startHostCommand(command, "/dev/null", records + "/errors")), 1);
    EXPECT_THAT(record("/errors"), testing::HasSubstr("in esecuzione"));
    EXPECT_EQ(record("/text"), text);
    EXPECT_TRUE(record("/voice.wav") == voice);
}

TEST(OnTerminal, TheLackOfASoundDeviceIsShownOnTheScreen) {
    support::Session home(0);
    support::PseudoTerminal terminal;
    // The two variables point PulseAudio and ALSA at nothing usable, so no device is found even on
    // a machine that has one.
    terminal.start({PROBE_LAUNCHER, "--home", home.home()},
                   {"PULSE_SERVER=unix:/nowhere", "ALSA_CONFIG_PATH=/dev/null"});
    // This sequence switches to the alternate screen. Waiting for it first means that the message
    // is looked for on the launcher's own screen, where the user can see it.
    ASSERT_TRUE(terminal.awaitOutput("\33[?1049h"));
    EXPECT_TRUE(terminal.awaitOutput("Nessun dispositivo audio"));
}

TEST(OnTerminal, TheLastWordsAreHeardToTheirEnd) {
    support::Session home(0);
    TerminalSession terminal(PROBE_LAUNCHER, home.home());
    ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
    const auto start = std::chrono::steady_clock::now();
    // The words are joined by hyphens because the probe says just the first word after the verb.
    // The exit follows at once, so taking over a second shows that the launcher lets the voice
    // finish.
    terminal.type("say arrivederci,-e-a-presto\rexit\r");
    EXPECT_EQ(terminal.awaitExit(), 0);
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(OnTerminal, HoweverItEndsTheTerminalIsRestoredAndNoProcessIsLeft) {
    // Each case ends a run with NAVROMEN, COMMAND and a detached sleep alive. After a SIGKILL the
    // launcher can clean up nothing itself, so its other processes must restore the terminal and
    // end the rest; awaitExit then gives 128 + 9 = 137.
    const struct {
        const char* name;
        std::function<void(TerminalSession&)> end;
        int status;
        bool terminalRemains = true;
        // A host program that left the suite's processes is reached only through the process above them.
        bool daemonOutlives = false;
    } cases[] = {
        {"exit", [](auto& terminal) { terminal.type("exit\rexit\r"); }, 0},
        {"crash", [](auto& terminal) { terminal.type("exit\rcrash\r"); }, 1},
        {"SIGTERM", [](auto& terminal) { kill(terminal.process(), SIGTERM); }, 1},
        {"SIGHUP", [](auto& terminal) { kill(terminal.process(), SIGHUP); }, 1},
        {"SIGKILL", [](auto& terminal) { kill(terminal.process(), SIGKILL); }, 128 + SIGKILL},
        {"SIGKILL while the failure is told",
         [](auto& terminal) {
             terminal.type("exit\rcrash\r");
             EXPECT_TRUE(terminal.awaitOutput("Il programma NAVROMEN si"));
             kill(terminal.process(), SIGKILL);
         },
         128 + SIGKILL},
        {"SIGKILL with the start-up",
         [](auto& terminal) {
             // The second process in the list is the start-up. With it and the launcher both
             // killed, nothing can reach the detached sleep any more, hence daemonOutlives.
             const pid_t startUp = terminal.processes().at(1);
             kill(terminal.process(), SIGKILL);
             kill(startUp, SIGKILL);
         },
         128 + SIGKILL, true, true},
        {"hang-up", [](auto& terminal) { terminal.hangUp(); }, 1, false},
    };
    for (const auto& [name, end, status, terminalRemains, daemonOutlives] : cases) {
        SCOPED_TRACE(name);
        support::Session home(0);
        // setsid moves the sleep into a session of its own and the shell exits at once, so neither
        // the terminal nor the parent ties it to the run.
        home.writeProgram("C:\\DAEMON.EXE", "setsid sleep 100 &");
        TerminalSession terminal(PROBE_LAUNCHER, home.home());
        ASSERT_TRUE(terminal.awaitTranscript("say NAVROMEN"));
        terminal.type("run DAEMON.EXE\rrun \\DOS\\COMMAND.COM\r");
        ASSERT_TRUE(terminal.awaitTranscript("say COMMAND"));
        const auto isSleeper = [](pid_t process) {
            return launcher::readHostFile("/proc/" + std::to_string(process) + "/comm") == "sleep\n";
        };
        ASSERT_TRUE(terminal.await([&] { return std::ranges::any_of(terminal.processes(), isSleeper); }));
        // Listed before the end, as this is the set that must be gone afterwards: the launcher,
        // the start-up, NAVROMEN, COMMAND and the sleep.
        auto processes = terminal.processes();
        EXPECT_EQ(processes.size(), 5u);
        // Makes the later check count: the terminal is changed now, so finding it restored means
        // that something put it back.
        EXPECT_FALSE(terminal.restored());
        const pid_t sleeper = *std::ranges::find_if(processes, isSleeper);
        if (daemonOutlives) std::erase(processes, sleeper);

        end(terminal);
        EXPECT_EQ(terminal.awaitExit(), status);
        EXPECT_TRUE(terminal.await([&] { return std::ranges::none_of(processes, support::isAlive); }));
        // After a hang-up there is no terminal to look at, so its state is skipped.
        EXPECT_TRUE(!terminalRemains || terminal.await([&] { return terminal.restored(); }));
        // Ends the sleep that is allowed to outlive its case, so that it does not stay behind
        // after the test.
        kill(sleeper, SIGKILL);
    }
}

TEST(OnTerminal, WithNeitherTerminalNorScriptItSaysSoAndFails) {
    support::Session home(0);
    const std::string errors = home.newFolder() + "/errors";
    const pid_t launcher = support::startHostCommand(
        {PROBE_LAUNCHER, "--home", home.home(), "--audio", "none"}, "/dev/null", errors);
    // The exit status comes first: the launcher has then ended and its message is complete.
    EXPECT_EQ(support::exitStatusOf(launcher), 1);
    EXPECT_THAT(*launcher::readHostFile(errors), testing::HasSubstr("terminale"));
}

}  // namespace
