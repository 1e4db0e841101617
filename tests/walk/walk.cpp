#include "tests/walk/walk.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <optional>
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

}  // namespace

Outcome take(std::uint64_t seed, const std::string& root, const Options& options) {
    // The first level starts a program to announce each menu, and so takes far longer for the same keys.
    constexpr int levels[] = {1, 3, 2, 3, 2};
    support::Dice dice(seed);
    Outcome outcome;
    layOutSamples(root);

    int road = dice.between(0, 999);
    for (int episode = 1; episode <= options.episodes && outcome.fault.empty(); ++episode) {
        const std::string records = root + "/records/" + std::to_string(episode);
        writeSettings(root, levels[(seed + episode) % std::size(levels)], dice);
        support::writeHostFile(records + ".script", episodeScript(dice, road, root));
        outcome.fault = runEpisode(root, records, options, outcome);
        if (!outcome.fault.empty()) outcome.fault += " (" + records + ".transcript)";
    }
    return outcome;
}

}  // namespace walk
