// Leaving the suite, which clears the temporary folder, with a fault at each change in turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/faults/sweep.h"

namespace {

using faults::Files;
using faults::Outcome;

const Files kept = {
    {"C/TMP/B.TMPX", "user's b"}, {"C/TMP/note.tmpl", "user's note"}, {"C/TMP/A.TXT", "text"}};
const Files temporary = {{"C/TMP/A.TMP", "work"}, {"C/TMP/lungo nome.tmp", "work"}};

// Only what ends in .TMP on the host may go, and only whole.
std::string judge(const Outcome& outcome) {
    for (const auto& [path, content] : kept) {
        if (!outcome.files.contains(path) || outcome.files.at(path) != content) return path + " is lost";
    }
    for (const auto& [path, content] : temporary) {
        if (outcome.files.contains(path) && outcome.files.at(path) != content) return path + " is half made";
    }
    return {};
}

}  // namespace

TEST(LeavingUnderFaults, TakesOnlyTheTemporaryFilesAndTakesThemWhole) {
    Files files = kept;
    files.insert(temporary.begin(), temporary.end());
    faults::sweep({.files = files,
                   .entry = {"NAVROMEN", 0},
                   .script = "key Esc s",
                   .judge = judge,
                   // One that cannot be deleted is passed over without a word: the next exit takes it.
                   .done = [](const Files&) { return true; }});
}
