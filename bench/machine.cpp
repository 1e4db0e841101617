// What the machine itself costs: a change of program, and waiting for a key.

#include <time.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

#include "bench/figures.h"
#include "tests/support/session.h"
#include "tests/support/terminal_session.h"

namespace {

// Each change also pays for reading its command from a file, byte by byte.
void changeOfProgram(const char* what, const std::string& commands) {
    constexpr int changes = 500;
    support::Session session(0);
    session.useLauncher(PROBE_LAUNCHER);
    std::string input;
    for (int i = 0; i < changes; ++i) input += commands;
    session.writeFile("C:\\IN", input);
    // The start and end of the session are timed as well; spread over 500 changes they weigh
    // little in the average.
    const double time = bench::bestOf(3, [&] {
        const auto run = session.run("type run \\DOS\\COMMAND.COM <IN\nkey Enter\ntype exit\nkey Enter");
        // 500 commands must have led to 502 programs. Otherwise the division below would count
        // changes that never took place.
        if (run.programs().size() != changes + 2) throw std::runtime_error("the programs did not run");
    });
    bench::report(what, time / changes, "ms", 10);
}

// Adds up the processor time each process has used since it began, so a caller needs the
// difference of two readings. A vanished process throws, since its share would drop out of the sum
// and make the difference too small.
double processorSeconds(const std::vector<pid_t>& processes) {
    double seconds = 0;
    for (const pid_t process : processes) {
        clockid_t clock{};
        timespec used{};
        if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &used) != 0) {
            throw std::runtime_error("a process has gone");
        }
        seconds += static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
    }
    return seconds;
}

void waitingForAKey(const char* what, const std::string& launcher) {
    constexpr int seconds = 5;
    support::Session home;
    support::TerminalSession terminal(launcher, home.home());
    if (!terminal.awaitTranscript("say ")) throw std::runtime_error("nothing was said");
    // Keeps the work of starting up out of the measurement, which begins with the first reading
    // below.
    sleep(seconds);
    const auto processes = terminal.processes();
    const double before = processorSeconds(processes);
    sleep(seconds);
    // Both readings use the same list of processes. 0.025 s of processor time in 5 s gives 0.5 %,
    // just within the target.
    bench::report(what, (processorSeconds(processes) - before) / seconds * 100, "%", 0.5);
}

// From outside, at the sound card, with the probe in the place of a program.
void keyToSound() {
    support::Session home(0);
    support::SoundCard card;
    // Optional so that the terminal can be started inside the stopwatch below. Declared after home
    // and card, it is also destroyed before them.
    std::optional<support::TerminalSession> terminal;
    const auto awaitSound = [&] {
        if (!card.awaitSound(5)) throw std::runtime_error("nothing was heard");
    };
    const double start = bench::milliseconds([&] {
        terminal.emplace(PROBE_LAUNCHER, home.home(), &card);
        awaitSound();
    });
    bench::report("start to first audible sample: the machine alone", start, "ms", 100);

    std::vector<double> times(30);
    for (double& time : times) {
        // The command is typed ahead of the stopwatch, so only Enter is timed. The silence that
        // follows keeps earlier sound from passing for the answer.
        terminal->type("say ma");
        card.awaitSilence(0.4);
        time = bench::milliseconds([&] {
            terminal->type("\r");
            awaitSound();
        });
    }
    std::ranges::sort(times);
    // With 30 sorted times, index 15 is the upper of the two middle ones.
    bench::report("key to first audible sample: the machine alone, median", times[times.size() / 2], "ms",
                  10);
    bench::report("key to first audible sample: the machine alone, worst", times.back(), "ms", 10);
}

// The whole way, through the key reader, a menu and the speaking engine.
void keyToSoundInTheMainMenu() {
    support::Session home;
    support::SoundCard card;
    support::TerminalSession terminal(NAVRO_LAUNCHER, home.home(), &card);
    if (!card.awaitSound(5)) throw std::runtime_error("nothing was heard");
    // Sound left over from the start would be taken for the answer to the first key.
    card.awaitSilence(3);

    std::vector<double> times(100);
    bool down = false;
    for (double& time : times) {
        card.awaitSilence(0.4);
        // The keys alternate, down first and then up, so the hundred presses cancel out in pairs.
        down = !down;
        time = bench::milliseconds([&] {
            terminal.type(down ? "\033[B" : "\033[A");
            if (!card.awaitSound(5)) throw std::runtime_error("a key was not answered");
        });
    }
    std::ranges::sort(times);
    // Of 100 sorted times, index 49 is the 50th and index 98 the 99th, which leaves out only the
    // slowest.
    bench::report("key to first audible sample: main menu, median", times[49], "ms", 10);
    bench::report("key to first audible sample: main menu, 99th percentile", times[98], "ms", 10);
}

}  // namespace

int main() {
    keyToSound();
    changeOfProgram("change of program: chain", "chain \\NAVRO\\PROG\\ALTRO.EXE\r");
    changeOfProgram("change of program: child, there and back", "run \\NAVRO\\PROG\\ALTRO.EXE\rexit\r");
    waitingForAKey("waiting for a key, all processes: the machine alone", PROBE_LAUNCHER);
    // Without the main menu program its two measurements are skipped, and the figures for the
    // machine alone still stand.
    if (support::Session().exists("C:\\NAVRO\\PROG\\NAVROMEN.EXE")) {
        keyToSoundInTheMainMenu();
        waitingForAKey("waiting for a key, all processes: in the main menu", NAVRO_LAUNCHER);
    }
}
