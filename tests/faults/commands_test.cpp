// Commands typed at the talking command line whose output is redirected to a file, with a fault at each write
// in turn: the file holds what it held or the whole output, never a part of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/CODICI.h"
#include "platform/files.h"
#include "tests/faults/sweep.h"

namespace {

using faults::Files;
using faults::Outcome;

const std::string large(300'000, 'L'), old(800, 'o');  // written in more than one piece

struct Case {
    const char* name;
    std::string command;
    Files before;
    Files after;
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
     {{"C/SRC/X", large}, {"D/X", large + "\r\n"}}},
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
                   .untoldDeath = "COMMAND"});
}

INSTANTIATE_TEST_SUITE_P(, RedirectionUnderFaults, testing::ValuesIn(cases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
