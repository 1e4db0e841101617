// The note that each disk keeps of the work files made on it, through the real programs: it names only what
// could still be left under a work name, and no disk keeps one once nothing could be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/CODICI.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

namespace {

namespace fs = std::filesystem;

struct WorkNote : testing::Test {
    support::Session session;
    const std::string d = session.newFolder();
    const std::vector<std::string> driveD = {"--drive", "D=" + d};

    bool noted(const std::string& root) const { return fs::exists(root + "/.navro-work"); }
};

// The calculator and the main menu write their files whole beside them, and each takes its place at once.
TEST_F(WorkNote, NamesNoFileThatHasTakenItsPlace) {
    // The script runs out while the calculator waits: no clean exit tidies up after it.
    const auto run = session.enter({"CALCOLO", CodiceCalcolo::Menu}, "key Enter\ntype 2+3=", driveD);
    ASSERT_EQ(run.status, 3) << run;
    ASSERT_TRUE(run.said("to: 5")) << run;
    EXPECT_FALSE(noted(session.home() + "/C"));
}

// What a program that died was writing stays noted until the next start, which takes it away with its note.
TEST_F(WorkNote, ALineOfADeadMakerGoesWithItsFileAtTheNextStart) {
    for (const std::string& root : {session.home() + "/C", d}) {
        support::writeHostFile(root + "/~LAV0042.$$$", "half");
        std::ofstream note(root + "/.navro-work", std::ios::app);
        // No process has a number this large.
        note << 99999999 << " 0 0 ~LAV0042.$$$\n";
    }
    const auto run = session.run("key Esc s", driveD);
    EXPECT_EQ(run.status, 0) << run;
    for (const std::string& root : {session.home() + "/C", d}) {
        EXPECT_FALSE(fs::exists(root + "/~LAV0042.$$$")) << root;
        EXPECT_FALSE(noted(root)) << root;
    }
}

}  // namespace
