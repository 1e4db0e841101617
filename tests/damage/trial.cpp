/*
 * Takes a road through the suite, once undisturbed and then with one file damaged on the way, and
 * words a verdict on each run. The constructor of Trials fills the table of moments from which
 * damage() picks one. Both lay out the same files in a session of their own, so that a moment
 * means the same point on the road in each run. A road that holds after the damage may still have
 * to pass another start in the same session.
 */
#include "tests/damage/trial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "launcher/text.h"
#include "tests/damage/mutators.h"
#include "tests/damage/watched_run.h"
#include "tests/support/sample_files.h"

namespace damage {
namespace {

using support::Run;
using support::Session;

constexpr int firstProgramStarts = 1;  // the moment after that of the launcher

// Wherever the damage has led, these keys must get the user out of the suite.
std::string wayOut() {
    std::string keys = "\nkey";
    // Rounds 9, 19 and 29 press Enter, n and Shift+Esc; the other 27 press Esc and s.
    for (int round = 0; round < 30; ++round) keys += round % 10 == 9 ? " Enter n Shift+Esc" : " Esc s";
    return keys;
}

WatchedRun travel(const Road& road, Session& session, const Watcher& watcher) {
    const std::string script = road.script + wayOut();
    return watch(
        [&] {
            return road.entry.program.empty() ? session.run(script, road.arguments)
                                              : session.enter(road.entry, script, road.arguments);
        },
        watcher);
}

// A status of Run::failed is no fault here: the callers decide whether the suite may stop.
std::string faultOf(const WatchedRun& watched) {
    if (!watched.fault.empty()) return watched.fault;
    if (watched.run.errors.find(" attende da ore") != std::string::npos) return "endless wait";
    if (watched.run.status == Run::scriptRanOut) return "no way out";
    return watched.run.status == Run::wrongUsage ? "wrong script" : "";
}

std::string accountOf(Run run) {
    constexpr std::size_t mostLines = 600, longestLine = 300;
    run.transcript.resize(std::min(run.transcript.size(), mostLines));
    for (std::string& line : run.transcript) line.resize(std::min(line.size(), longestLine));
    std::ostringstream text;
    text << run;
    return text.str();
}

// A failure may be the way in which the suite finds what it has to put right, so there is a second attempt.
void startAgain(Session& session, Outcome& outcome) {
    // A run that merely failed leads to the second attempt; a fault, or a user who got out, ends
    // the loop at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const WatchedRun next = watch([&] { return session.run(wayOut()); });
        outcome.account += "\nThe next start:" + accountOf(next.run);
        if (const std::string fault = faultOf(next); !fault.empty())
            outcome.fault = fault + " at the next start";
        if (!outcome.fault.empty() || next.run.status == Run::userLeft) return;
    }
    outcome.fault = "the suite no longer starts";
}

// A shipped file that stands in the way of the start has stopped the road already.
bool mayAffectTheStart(const std::string& file) {
    const std::string folder = file.substr(0, file.rfind('\\'));
    return folder == "C:\\NAVRO" || folder == "C:\\NAVRO\\DATI";
}

bool refusedArchive(const Run& run) {
    return run.said("non è un archìvio");
}

}  // namespace

void Trials::layOut(Session& session) const {
    session.useLauncher(launcher_);
    for (const auto& [path, content] : road_.samples)
        content.starts_with("#!") ? session.writeProgram(path, content) : session.writeFile(path, content);
}

// The road is kept by reference and has to outlive this object.
Trials::Trials(const Road& road, std::string launcher) : road_(road), launcher_(std::move(launcher)) {
    Session session(road.assistanceLevel);
    layOut(session);
    // The moment, for each file that was there when the running program got the machine.
    std::map<std::string, int> waiting;
    // Each change of program makes the list anew, so a file that the running program creates
    // itself is not in it, and opening that one counts for nothing.
    const auto atChange = [&](int moment) {
        waiting.clear();
        for (const std::string& file : road.reads)
            if (session.exists(file)) waiting[file] = moment;
    };
    // Only the last name is compared, whatever the folder. Three openings after moment 2 leave a
    // single 2 in the table, so that the dice do not favour a file's busiest moment.
    const auto atOpen = [&](const std::string& name) {
        for (const auto& [file, moment] : waiting) {
            auto& moments = moments_[file];
            if (file.ends_with('\\' + name) && !std::ranges::count(moments, moment))
                moments.push_back(moment);
        }
    };
    const WatchedRun watched = travel(road, session, {atChange, atOpen});
    undamaged_ = {.damage = "nothing", .fault = faultOf(watched), .account = accountOf(watched.run)};
    if (watched.run.status == Run::failed) undamaged_.fault += " the suite failed;";
    if (!watched.run.saidInOrder(road.heard)) undamaged_.fault += " the road has gone astray;";
    for (const std::string& file : road.reads) {
        if (road.neverOpened) moments_[file] = {0};
        if (moments_[file].empty()) undamaged_.fault += " " + file + " is not read;";
    }
}

Outcome Trials::damage(const std::string& file, std::uint64_t seed) const {
    // Two files with one seed are not to be damaged alike.
    support::Dice dice(seed ^ std::uint64_t{support::samples::checksum(road_.name + file)} << 16);
    // at() throws for a file that the road does not list. The dice are drawn for the moment first
    // and for the damage later, so another order would change what a seed does.
    const int when = dice.oneOf(moments_.at(file));
    Session session(road_.assistanceLevel);
    layOut(session);
    Outcome outcome;
    const auto content = [&] {
        return std::filesystem::is_regular_file(session.hostPath(file)) ? session.readFile(file)
                                                                        : "(no file)";
    };
    std::string damaged;
    const auto atChange = [&](int moment) {
        // When the file is missing at its moment, outcome.damage stays empty, which is reported
        // below as a road that differs.
        if (moment != when || !session.exists(file)) return;
        outcome.damage = damageFile(session.hostPath(file), dice) + " at moment " + std::to_string(moment);
        damaged = content();
    };
    const WatchedRun watched = travel(road_, session, {atChange});
    outcome.account = testing::PrintToString(damaged.substr(0, 1000)) + accountOf(watched.run);
    outcome.fault = outcome.damage.empty() ? "the road is not the same each time" : faultOf(watched);
    outcome.stopped = watched.run.status == Run::failed;
    if (outcome.fault.empty() && file.ends_with(".DBF") && refusedArchive(watched.run) &&
        content() != damaged)
        outcome.fault = "a refused archive was changed";
    // Damage done at moment 0 or 1 and still in place has been through a start already. From
    // moment 2 on, or with the file rewritten since, only another start can show its effect.
    const bool startedWithIt =
        when <= firstProgramStarts && road_.entry.program.empty() && content() == damaged;
    if (outcome.fault.empty() && (outcome.stopped || (mayAffectTheStart(file) && !startedWithIt)))
        startAgain(session, outcome);
    return outcome;
}

}  // namespace damage
