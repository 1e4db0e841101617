/*
 * Runs an operation once without a fault to learn its changing calls, then repeats it on a fresh
 * machine for each chosen pair of fault and call. After each run the files and the transcript are
 * judged; if they pass, the suite is started again on the same disks and the files are judged once
 * more. The sound run has to come first, since its list of calls gives the faults their numbers
 * and the sample its size. One Sweep lasts for all the attempts and remembers which sets of files
 * have already been through a new start.
 */
#include "tests/faults/sweep.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "launcher/text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "tests/support/host_files.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using machine::codepage::toUtf8;
using support::Run;

// These words begin the names of the attempts, so NAVRO_FAULT and the watched faults must use
// them. The run without a fault is made apart.
constexpr std::pair<Fault, const char*> kinds[] = {
    {Fault::kill, "kill"}, {Fault::full, "full"}, {Fault::passing, "passing"}};
constexpr std::size_t sampleSize = 5;
const std::string leaveSuite = "key Esc s\n";

// Fragments leave out the first letters, so that "Errore" and "errore" both match. Only spoken
// lines count: a failure that is merely printed has not reached the user.
bool namesFailure(const std::string& line) {
    // The command interpreter speaks as DOS does.
    const char* words[] = {"rrore",      "rròre",      "ossìbile",   "ossibile", "pieno",
                           "interrotta", "interròtta", "interrótto", "negato",   "non riuscit"};
    const auto inLine = [&](const char* word) { return line.find(word) != line.npos; };
    return line.starts_with("say ") && std::ranges::any_of(words, inLine);
}

bool tellsOfFailure(const Run& run) {
    return std::ranges::any_of(run.transcript, namesFailure);
}

// A work file outlasts the new start only on a disk that is not in a drive then.
std::string leftWorkFile(const Files& files) {
    for (const auto& [path, content] : files)
        if (machine::files::isWorkFileName(path.substr(path.rfind('/') + 1)) && !path.starts_with("NEW/"))
            return path + " is left";
    return {};
}

// The keys of a user who stops at the first word of a failure.
std::string keysBeforeFailure(const Run& run) {
    // Lines of the transcript that begin with "key " are valid script lines too. Waits and disk
    // changes of the script are not carried over.
    std::string script;
    for (const std::string& line : run.transcript) {
        if (namesFailure(line)) break;
        if (line.starts_with("key ")) script += line + '\n';
    }
    return script;
}

// A machine that holds the operation's files.
class Computer {
public:
    // The folders are made even when no file goes into them, because they serve as drives and as
    // the second diskette.
    explicit Computer(const Files& files) {
        for (const char* disk : {"D", "A", "NEW"}) fs::create_directory(root_ / disk);
        for (const auto& [path, content] : files) support::writeHostFile(root_ / path, content);
    }

    Run operate(const support::Session::Entry& entry, const std::string& script, Injection injection) {
        // The session has to know of the kill before the run begins.
        if (injection.fault == Fault::kill) session_.expectKill();
        Run run;
        calls = inject(injection, {root_ / "C", root_ / "D", root_ / "A", root_ / "NEW"},
                       [&] { run = session_.enter(entry, onHost(script), drives()); });
        return run;
    }

    // No fault is injected here, and calls keeps the list of the operation. Drive A is the first
    // diskette again, even if the script had put in NEW.
    Run restart(const Operation& operation) {
        std::vector<std::string> arguments = drives();
        arguments.insert(arguments.end(), operation.commandLine.begin(), operation.commandLine.end());
        return session_.run(operation.aftermath + leaveSuite, arguments);
    }

    // All but the shipped programs and texts.
    Files files() const {
        Files files;
        for (fs::recursive_directory_iterator entry(root_), end; entry != end; ++entry) {
            // The path is taken relative to the root; the 1 drops the slash after it.
            const std::string path = entry->path().native().substr(root_.native().size() + 1);
            if (path == "C/DOS" || path == "C/NAVRO/PROG" || path == "C/NAVRO/GUIDA")
                entry.disable_recursion_pending();
            else if (entry->is_regular_file() && !entry->path().filename().native().starts_with('.'))
                files[path] = launcher::readHostFile(entry->path()).value_or("");
        }
        return files;
    }

    std::vector<std::string> calls;

private:
    std::vector<std::string> drives() const {
        return {"--drive", "D=" + (root_ / "D").string(), "--drive", "A=" + (root_ / "A").string()};
    }

    std::string onHost(std::string script) const {
        // "insert A=NEW" becomes "insert A=", the root, "/NEW". The equals sign is then followed
        // by the root, so the same place is not found again and the loop ends.
        for (std::size_t place; (place = script.find("=NEW")) != script.npos;)
            script.insert(place + 1, root_.string() + '/');
        return script;
    }

    support::Session session_;
    // Taken from session_, so it must stay declared after it.
    const fs::path root_ = session_.home();
};

class Sweep {
public:
    explicit Sweep(const Operation& operation) : operation_(operation) {}

    // The calls that were made.
    std::vector<std::string> attempt(Injection injection, const std::string& name, bool shown = false,
                                     const std::string& fewerKeys = {}) {
        // A new machine each time, so that no attempt sees what an earlier fault has left.
        Computer computer(operation_.files);
        const std::string& script = fewerKeys.empty() ? operation_.script : fewerKeys;
        std::vector<Run> runs = {computer.operate(operation_.entry, script, injection)};
        Outcome outcome{computer.files(), runs[0].spoken(), injection.fault == Fault::kill};
        std::string wrong = judgeOperation(injection, runs[0], outcome);
        // The same fault is tried again with the keys up to the first word of failure. The test of
        // fewerKeys keeps such a second run from being repeated in its turn.
        if (!wrong.empty() && operation_.keysMayStray && fewerKeys.empty() && tellsOfFailure(runs[0]))
            return attempt(injection, name, shown, keysBeforeFailure(runs[0]));
        // The files are noted only if the first judgement was good, and a set that has been
        // restarted before is not started again.
        if (wrong.empty() && restarted_.insert(outcome.files).second) {
            runs.push_back(computer.restart(operation_));
            // The words of both runs are joined, so a rescue announced in either of them counts as
            // told.
            outcome = {computer.files(), outcome.spoken + runs[1].spoken(), outcome.killed, true};
            wrong = runs[1].status == Run::userLeft ? operation_.judge(outcome) : "the suite is not usable";
            if (wrong.empty()) wrong = leftWorkFile(outcome.files);
            if (!wrong.empty()) wrong += ", after the new start";
        }
        if (wrong.empty() && !shown) return computer.calls;

        // Calls count from 1, and 0 stands for the run without a fault. A fault beyond the last
        // call was not reached and has no call to name.
        const bool reached = injection.call > 0 && injection.call <= computer.calls.size();
        std::ostringstream report;
        report << name << " (" << (reached ? computer.calls[injection.call - 1] : "")
               << "): " << toUtf8(wrong);
        // One story in full is enough to read.
        if (!testing::Test::HasFailure()) tell(report, computer.calls, runs, outcome.files);
        if (wrong.empty())
            std::cout << report.str();
        else
            ADD_FAILURE() << report.str();
        return computer.calls;
    }

private:
    std::string judgeOperation(Injection injection, const Run& run, const Outcome& outcome) const {
        // A lost file outweighs the rest and is reported first.
        if (std::string wrong = operation_.judge(outcome); !wrong.empty()) return wrong;
        const bool announced = !operation_.success.empty() && run.said(operation_.success);
        const bool done = operation_.done(outcome.files);
        if (injection.fault == Fault::none && !(done && run.said(operation_.success) && !tellsOfFailure(run)))
            return "the operation does not work even on a sound disk";
        if (announced && !done) return "a failure is announced as a success";
        const bool untold = injection.fault == Fault::kill && !operation_.untoldDeath.empty() &&
                            std::ranges::count(run.transcript, "crash " + operation_.untoldDeath) > 0;
        // If the work is done nothing more need be said. If it is not, the user must have heard of
        // a failure, unless a death that is allowed to go untold is in the transcript.
        return done || untold || tellsOfFailure(run) ? "" : "a failure is passed over in silence";
    }

    static void tell(std::ostream& out, const std::vector<std::string>& calls, const std::vector<Run>& runs,
                     const Files& files) {
        // Numbered from 1, as NAVRO_FAULT expects them.
        for (std::size_t i = 0; i < calls.size(); ++i) out << "\n  " << i + 1 << ' ' << calls[i];
        for (const Run& run : runs) out << run;
        for (const auto& [path, content] : files)
            if (!path.ends_with(".MNU")) out << "  " << path << ", " << content.size() << " bytes\n";
    }

    const Operation& operation_;
    std::set<Files> restarted_;  // many faults leave the same files behind
};

}  // namespace

void sweep(const Operation& operation) {
    if (!canInject()) GTEST_SKIP() << "This host does not let a test hold system calls.";
    Sweep sweep(operation);
    const std::vector<std::string> calls = sweep.attempt({}, "no fault");
    // If the operation fails by itself, faults would prove nothing.
    if (testing::Test::HasFailure()) return;

    const char* setting = std::getenv("NAVRO_FAULT");
    const std::string choice = setting ? setting : "";
    // If no call begins with from, this equals the number of calls and the assertion below stops
    // the test.
    const std::size_t skipped =
        operation.from.empty() ? 0 : std::ranges::find_if(calls, [&](const std::string& call) {
                                         return call.starts_with(operation.from);
                                     }) - calls.begin();
    ASSERT_LT(skipped, calls.size());
    // With 40 calls there are 120 points, and 3 * 40 / 5 + 1 gives a stride of 25: four points are
    // tried. The 1 added keeps the stride above zero when the calls are few.
    const std::size_t stride = std::size(kinds) * (calls.size() - skipped) / sampleSize + 1;
    std::set<std::string> unseen(operation.watched.begin(), operation.watched.end());
    std::size_t point = 0, tried = 0;
    for (const auto& [fault, kind] : kinds)
        for (std::size_t call = skipped + 1; call <= calls.size(); ++call) {
            const std::string name = kind + (' ' + std::to_string(call));
            // The count runs on from one kind to the next, so the sample meets different calls. In
            // the same example points 25, 50, 75 and 100 are kill 25, full 10, full 35 and passing
            // 20.
            bool sampled = ++point % stride == 0;
            for (const std::string& watched : operation.watched)
                if ((kind + (' ' + calls[call - 1])).starts_with(watched)) {
                    sampled = true;
                    unseen.erase(watched);
                }
            // A watched fault has been struck off by now even if it is not tried, so the check at
            // the end also holds for a run with NAVRO_FAULT.
            if (choice.empty() ? !sampled : choice != "all" && choice != name) continue;
            ++tried;
            // A run that made fewer calls than the number of the fault ended before the fault
            // could strike, and its good result would mean nothing.
            EXPECT_GE(sweep.attempt({fault, call}, name, choice == name).size(), call)
                << name << " was not reached";
        }
    EXPECT_THAT(unseen, testing::IsEmpty()) << "No such call is made any more.";
    std::cout << calls.size() - skipped << " changing calls, " << tried << " faults tried\n";
}

}  // namespace faults
