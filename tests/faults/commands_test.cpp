// Commands typed at the talking command line whose output is redirected to a file, with a fault at each write
// in turn: the file holds what it held or the whole output, never a part of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/CODICI.h"
#include "launcher/text.h"
#include "platform/files.h"
#include "tests/faults/sweep.h"
#include "tests/support/host_files.h"

namespace {

using faults::Files;
using faults::Outcome;

const std::string large(300'000, 'L'), old(800, 'o');  // written in more than one piece

struct Case {
    const char* name;
    std::string command;
    Files before;
    Files after;
    std::vector<std::string> watched = {};
};

const Files oldTarget = {{"C/SRC/X", large}, {"D/X", old}};

const Case cases[] = {
    {"TypeOverAFile", "type c:\\src\\x > d:\\x", oldTarget, {{"C/SRC/X", large}, {"D/X", large}}},
    {"TypeAtTheEndOfAFile",
     "type c:\\src\\x >> d:\\x",
     oldTarget,
     {{"C/SRC/X", large}, {"D/X", old + large}}},
    {"PipeOverAFile",
     "type c:\\src\\x | find \"L\" > d:\\x",
     oldTarget,
     {{"C/SRC/X", large}, {"D/X", large + "\r\n"}},
     // FIND's one line of output failing, on a disk that has room again at once.
     {"passing COMMAND write D/~LAV"}},
    // The command line writes the command in capitals.
    {"EchoToANewFile", "echo uno> d:\\n", {}, {{"D/N", "UNO\r\n"}}},
};

bool holds(const Files& files, const std::string& path, const std::string& content) {
    return files.contains(path) && files.at(path) == content;
}

std::string findLoss(const Case& test, const Outcome& outcome) {
    for (const auto& [path, content] : test.before)
        if (!holds(outcome.files, path, content) && !holds(outcome.files, path, test.after.at(path)))
            return path + " is lost";
    for (const auto& [path, content] : outcome.files) {
        const bool ours = path.starts_with("C/NAVRO/") || path.starts_with("C/TMP/") || path == "navro.lock";
        const bool working = machine::files::isWorkFileName(path.substr(path.rfind('/') + 1));
        if (!ours && !working && !holds(test.before, path, content) && !holds(test.after, path, content))
            return path + " is left half made";
    }
    return {};
}

using RedirectionUnderFaults = testing::TestWithParam<Case>;

TEST_P(RedirectionUnderFaults, LeavesTheFileAsItWasOrWhole) {
    const Case& test = GetParam();
    faults::sweep({.files = test.before,
                   .entry = {"QUIRDA", CodiceGestioneFile::Normale},
                   .script = "type " + test.command + "\nkey Enter\nkey Esc\n",
                   .judge = [&](const Outcome& outcome) { return findLoss(test, outcome); },
                   .done =
                       [&](const Files& files) {
                           return std::ranges::all_of(test.after, [&](const auto& file) {
                               return holds(files, file.first, file.second);
                           });
                       },
                   .from = "COMMAND",
                   .watched = test.watched,
                   .untoldDeath = "COMMAND"});
}

// The help of a command is caught from its program in a file and read from there: whole, or not at all.
TEST(HelpUnderFaults, IsReadWholeOrNotAtAll) {
    const std::string first = "Cerca un testo nei file", last = "il suo numero";
    faults::sweep({.entry = {"QUIRDA", CodiceGestioneFile::Normale},
                   .script = "type find\nkey Shift+F8\nkey Space\nkey Esc\n",
                   .judge = [&](const Outcome& outcome) -> std::string {
                       if (outcome.spoken.find(first) != std::string::npos &&
                           outcome.spoken.find(last) == std::string::npos)
                           return "a part of the help is read as the whole";
                       const auto help = outcome.files.find("C/TMP/HELP.TMP");
                       if (help != outcome.files.end() && !help->second.ends_with(last + ".\r\n"))
                           return "C/TMP/HELP.TMP is left half made";
                       return {};
                   },
                   .done = [](const Files&) { return true; },
                   .success = last,
                   .from = "QUIRDA create C/TMP/~LAV",
                   .watched = {"kill QUIRDA write C/TMP/", "passing QUIRDA write C/TMP/"}});
}

// A work file that a full disk has no room for is refused like a name that is taken; the user hears why.
TEST(FullDisk, ARedirectionWithNoRoomForItsWorkFileSaysThatTheDiskIsFull) {
    if (!faults::canInject()) GTEST_SKIP() << "This host does not let a test hold system calls.";
    support::Session session;
    const std::string d = session.newFolder(), old = "vecchio";
    const auto type = [&](faults::Injection injection) {
        support::writeHostFile(d + "/X", old);
        support::Run run;
        const auto calls = faults::inject(injection, {d}, [&] {
            run = session.enter({"QUIRDA", CodiceGestioneFile::Normale},
                                "type echo uno> d:\\x\nkey Enter Esc", {"--drive", "D=" + d});
        });
        return std::pair{run, calls};
    };
    const auto [sound, calls] = type({});
    const auto workFile = std::ranges::find_if(calls, [](const std::string& call) {
        return call.starts_with("COMMAND create ") &&
               machine::files::isWorkFileName(call.substr(call.rfind('/') + 1));
    });
    ASSERT_NE(workFile, calls.end()) << sound;
    const auto [full, ignored] = type({faults::Fault::full, std::size_t(workFile - calls.begin()) + 1});
    EXPECT_TRUE(full.said("Il disco è pieno.")) << full;
    EXPECT_EQ(launcher::readHostFile(d + "/X"), old) << full;
}

INSTANTIATE_TEST_SUITE_P(, RedirectionUnderFaults, testing::ValuesIn(cases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
