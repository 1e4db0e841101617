#include "tests/walk/walk.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "launcher/failure.h"
#include "launcher/text.h"
#include "tests/support/host_command.h"
#include "tests/support/host_files.h"
#include "tests/walk/episodes.h"
#include "tests/walk/samples.h"

namespace walk {
namespace {

namespace fs = std::filesystem;
using launcher::readHostFile;
using Snapshot = std::map<std::string, std::string>;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

// Whatever is done to a file or a folder moves its time of change.
std::string stateOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return std::to_string(status.st_ctim.tv_sec) + '.' + std::to_string(status.st_ctim.tv_nsec) + ' ' +
           std::to_string(status.st_size);
}

Snapshot outsideTheDrives(const std::string& root) {
    Snapshot snapshot;
    for (fs::recursive_directory_iterator entry(root), end; entry != end; ++entry) {
        const std::string name = entry->path().lexically_relative(root);
        if (std::ranges::count(driveFolders, name) > 0 || name == "records") {
            entry.disable_recursion_pending();
            snapshot[name] = "";
        } else if (name != "home/navro.lock") {
            snapshot[name] = name == "home" ? "" : stateOf(entry->path());
        }
    }
    return snapshot;
}

bool secretOnADrive(const std::string& root) {
    for (const char* drive : driveFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(root + '/' + drive)) {
            if (entry.is_symlink() || !entry.is_regular_file()) continue;
            if (contains(readHostFile(entry.path()).value_or(""), secret)) return true;
        }
    }
    return false;
}

// Nothing when the launcher had to be stopped: its transcript stood still, or would not stop growing.
std::optional<int> awaitEnd(pid_t launcher, const std::string& transcript,
                            std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    constexpr std::uintmax_t endless = 8'000'000;
    std::uintmax_t recorded = 0;
    for (auto lastSign = Clock::now(); Clock::now() - lastSign < patience && recorded < endless;) {
        siginfo_t ended{};
        waitid(P_PID, launcher, &ended, WEXITED | WNOHANG | WNOWAIT);
        if (ended.si_pid != 0) return support::exitStatusOf(launcher);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::error_code notYet;
        const std::uintmax_t size = fs::file_size(transcript, notYet);
        if (!notYet && std::exchange(recorded, size) != size) lastSign = Clock::now();
    }
    kill(launcher, SIGKILL);
    support::exitStatusOf(launcher);
    return std::nullopt;
}

// For the other programs an exit code is an answer; these give one only after an unexpected error.
bool alwaysSucceeds(std::string_view program) {
    return std::ranges::count(suitePrograms, program) > 0 || program == "SERVIZI" || program == "TALPIERO" ||
           program == "VOLPENTA";
}

// Counts the keys, and returns the first fault that the transcript shows.
std::string readTranscript(std::string_view transcript, Outcome& outcome) {
    std::string running, fault;
    for (const std::string_view line : launcher::split(transcript, '\n')) {
        const auto [kind, text] = launcher::cut(line, ' ');
        if (kind == "key") ++outcome.keys[running];
        if (kind == "run") running = text;
        if (fault.empty() && (kind == "crash" || contains(line, secret))) fault = line;
        if (kind != "back") continue;
        const auto [parent, exitCode] = launcher::cut(text, ' ');
        if (fault.empty() && exitCode != "0" && alwaysSucceeds(running))
            fault = running + " failed as a child";
        running = parent;
    }
    return fault;
}

std::string lineWith(std::string_view text, std::initializer_list<const char*> parts) {
    for (const std::string_view line : launcher::split(text, '\n')) {
        if (std::ranges::any_of(parts, [&](const char* part) { return contains(line, part); }))
            return std::string(line);
    }
    return {};
}

// The keys may delete or move the suite itself, which can then only say so and stop.
bool suiteWasDamaged(const std::string& root) {
    const fs::path shipped = fs::path(NAVRO_LAUNCHER).parent_path().parent_path() / "share/navro/C";
    return std::ranges::any_of(fs::recursive_directory_iterator(shipped), [&](const auto& entry) {
        return !support::hostFileExists(root + "/home/C/" +
                                        entry.path().lexically_relative(shipped).string());
    });
}

std::string runEpisode(const std::string& root, const std::string& records, const Options& options,
                       Outcome& outcome) {
    const Snapshot before = outsideTheDrives(root);
    const pid_t launcher = support::startHostCommand(
        {options.launcher, "--home", root + "/home", "--script", records + ".script", "--transcript", "-",
         "--clock", "2025-03-01T14:30:00", "--drive", "D=" + root + "/fixed", "--drive",
         "A=" + root + "/disk1", "--drive", "B=" + root + "/disk2", "--port", "LPT1=" + records + ".printer"},
        records + ".transcript", records + ".errors");
    const std::optional<int> status = awaitEnd(launcher, records + ".transcript", options.patience);
    const std::string errors = readHostFile(records + ".errors").value_or("");
    const std::string shown = readTranscript(readHostFile(records + ".transcript").value_or(""), outcome);

    const std::string report = lineWith(errors, {"Sanitizer", "runtime error:", "Assertion", "what():"});
    if (!report.empty()) return report;
    if (!status || contains(errors, "continua ad attendere")) return "hang";
    if (outsideTheDrives(root) != before) return "something outside the drives was touched";
    if (secretOnADrive(root)) return "a file outside the drives was read";
    if (shown.starts_with("crash") || contains(shown, secret)) return shown;
    const bool failed = *status != launcher::status::userLeft && *status != launcher::status::scriptRanOut;
    if ((!failed && shown.empty()) || (*status <= launcher::status::scriptRanOut && suiteWasDamaged(root)))
        return {};
    return failed ? "status " + std::to_string(*status) + ": " + lineWith(errors, {""}) : shown;
}

// The launcher names the line that it gave up waiting to reach, if that was the fault.
std::optional<int> lineNotReached(std::string_view fault) {
    constexpr std::string_view before = "attende da ore senza arrivare alla riga ";
    const std::size_t at = fault.find(before);
    if (at == fault.npos) return std::nullopt;
    const std::string_view rest = fault.substr(at + before.size());
    return launcher::parseNumber<int>(rest.substr(0, rest.find(' ')));
}

// The same keys, each pressed at the next look at the keyboard. What only a program that waits with no
// deadline gets (a click, a disk changed after a key, the screen) is left out.
std::string pressedAtOnce(std::string_view line) {
    const auto [kind, keys] = launcher::cut(line, ' ');
    if (kind == "key") return "now " + std::string(keys);
    if (kind == "click" || kind == "insert" || kind == "eject" || kind == "screen")
        return "# " + std::string(line);
    if (kind != "type") return std::string(line);
    std::string names = "now";
    for (const char byte : keys) {
        if ((byte & 0xC0) == 0x80) {
            names += byte;
        } else {
            names += byte == ' ' ? " Space" : std::string{' ', byte};
        }
    }
    return names;
}

// From that line on, if any.
std::string withKeysPressedAtOnce(std::string_view written, std::optional<int> from) {
    if (!from) return std::string(written);
    if (written.ends_with('\n')) written.remove_suffix(1);
    std::string script;
    int number = 0;
    for (const std::string_view line : launcher::split(written, '\n'))
        script += (++number >= *from ? pressedAtOnce(line) : std::string(line)) + '\n';
    return script;
}

struct Walk {
    Outcome outcome;
    int episode = 0;          // the last one taken
    std::optional<int> line;  // of its script, that the launcher gave up waiting to reach
};

// `atOnce` gives, by episode, the line from which the keys are pressed at the next look.
Walk walkOnce(std::uint64_t seed, const std::string& root, const Options& options,
              const std::map<int, int>& atOnce) {
    // The first level starts a program to announce each menu, and so takes far longer for the same keys.
    constexpr int levels[] = {1, 3, 2, 3, 2};
    support::Dice dice(seed);
    Walk walk;
    layOutSamples(root);

    int road = dice.between(0, 999);
    while (walk.episode < options.episodes && walk.outcome.fault.empty()) {
        const int episode = ++walk.episode;
        const std::string records = root + "/records/" + std::to_string(episode);
        writeSettings(root, levels[(seed + episode) % std::size(levels)], dice);
        const auto from = atOnce.find(episode);
        support::writeHostFile(
            records + ".script",
            withKeysPressedAtOnce(episodeScript(dice, road, root),
                                  from == atOnce.end() ? std::nullopt : std::optional(from->second)));
        walk.outcome.fault = runEpisode(root, records, options, walk.outcome);
        if (walk.outcome.fault.empty()) continue;
        walk.line = lineNotReached(walk.outcome.fault);
        walk.outcome.fault += " (" + records + ".transcript)";
    }
    return walk;
}

void empty(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

Outcome take(std::uint64_t seed, const std::string& root, const Options& options) {
    // A `key` line is pressed once the program waits with no deadline. A program may rightly go on waiting
    // with one for longer than the launcher is willing to (a countdown of years, which only a few keys end),
    // and that is a hang only if keys pressed all the same change nothing. So the walk is taken again with
    // the rest of that episode pressed at each next look, which is what a person would do; a hang there is
    // real.
    std::map<int, int> atOnce;
    for (;;) {
        const Walk walk = walkOnce(seed, root, options, atOnce);
        if (!walk.line || atOnce.contains(walk.episode)) return walk.outcome;
        atOnce[walk.episode] = *walk.line;
        empty(root);
    }
}

}  // namespace walk
