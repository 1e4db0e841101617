// The suite as its user meets it, from outside: how soon it speaks, and how much memory each program holds.

#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "bench/figures.h"
#include "launcher/text.h"
#include "tests/support/session.h"
#include "tests/support/terminal_session.h"

namespace {

using support::TerminalSession;

void await(bool happened, const std::string& what) {
    if (!happened) throw std::runtime_error("waited in vain for " + what);
}

// A home that has been used before. The tones of the sound effects would be heard before the first word.
void prepare(support::Session& home) {
    home.run("key Ctrl+F10");
}

void reportSpread(const std::string& what, std::vector<double> times, int percentile, double target) {
    std::ranges::sort(times);
    bench::report((what + ", median").c_str(), times[times.size() / 2], "ms", target);
    bench::report((what + ", percentile " + std::to_string(percentile)).c_str(),
                  times[(times.size() * percentile + 99) / 100 - 1], "ms", target);
}

void startToFirstWord(int level) {
    support::Session home(level);
    prepare(home);
    std::vector<double> times(10);
    for (double& time : times) {
        support::SoundCard card;
        std::optional<TerminalSession> terminal;
        time = bench::milliseconds([&] {
            terminal.emplace(NAVRO_LAUNCHER, home.home(), &card);
            await(card.awaitSound(5), "the first word");
        });
        terminal->hangUp();
        terminal->awaitExit();
    }
    reportSpread("start to first audible word, level " + std::to_string(level), times, 90, 100);
}

void keyToAnswer() {
    support::Session home;
    prepare(home);
    support::SoundCard card;
    TerminalSession terminal(NAVRO_LAUNCHER, home.home(), &card);
    await(card.awaitSound(5), "the first word");
    std::vector<double> times(200);
    for (double& time : times) {
        // Beyond the fixed 0.2 seconds for which a text is not interrupted, but mostly before its end.
        card.awaitSilence(0.22);
        // A terminal that is not read would hold the launcher up.
        std::size_t taken = std::string::npos;
        terminal.await([&] {
            const std::size_t now = terminal.output().size();
            return std::exchange(taken, now) == now;
        });
        time = bench::milliseconds([&] {
            terminal.type("\033OB");
            await(card.awaitSound(5), "an item");
        });
    }
    reportSpread("Down to first audible sample of the item", times, 99, 10);
}

double peakMegabytes(pid_t process) {
    const std::string status =
        launcher::readHostFile("/proc/" + std::to_string(process) + "/status").value_or("");
    return std::stod(status.substr(status.find("VmHWM:") + 6)) / 1024;
}

// The main menu's command line leads to each program; it is measured at its first dialog.
void residentSize(const std::string& program, const std::string& argument) {
    support::Session home;
    if (!home.exists("C:\\NAVRO\\PROG\\" + program + ".EXE")) return;
    home.writeFile("C:\\TESTO.TXT", "Un testo.\r\n");
    home.writeFile("C:\\NAVRO\\DATI\\PERCORSI.DAT", std::string("\0\0\r\n", 4));
    TerminalSession terminal(NAVRO_LAUNCHER, home.home(), nullptr, {argument});
    await(terminal.awaitTranscript("run " + program), program);
    sleep(1);
    bench::report(("resident: " + program).c_str(), peakMegabytes(terminal.processes().back()), "MB", 10);
}

}  // namespace

int main() {
    startToFirstWord(1);
    startToFirstWord(3);
    keyToAnswer();
    const std::pair<std::string, std::string> programs[] = {
        {"NAVROMEN", "/"},    {"ZELDOMAR", "/GEST"},  {"QUIRDA", "/MENU"},       {"ARCHIVI", "NUOVO.DBF"},
        {"CALCOLO", "/CALC"}, {"VOLPENTA", "/TESTO"}, {"TALPIERO", "TESTO.TXT"}, {"SERVIZI", "/TAB"}};
    for (const auto& [program, argument] : programs) residentSize(program, argument);
}
