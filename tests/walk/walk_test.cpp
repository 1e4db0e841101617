#include "tests/walk/walk.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "tests/support/host_files.h"

namespace {

// This seed begins with the first road and at the first level of assistance, so three episodes are enough.
TEST(RandomWalk, ReachesEveryProgramAndBreaksNothing) {
    const support::TemporaryFolder folder;
    auto outcome = walk::take(129, folder.path(), {.episodes = 3});
    EXPECT_EQ(outcome.fault, "");
    for (const char* program : walk::suitePrograms) EXPECT_GT(outcome.keys[program], 0) << program;
}

// The launcher's place is taken by a script, whose second argument is the home.
TEST(RandomWalk, NoticesEachKindOfFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"echo 'crash CALCOLO'", "crash CALCOLO"},
        {"echo 'MENU.cpp:1:1: runtime error: overflow' >&2", "runtime error"},
        {"exec sleep 100", "hang"},
        {"exec yes say ancora", "hang"},
        {"echo 'Il programma attende da ore senza arrivare alla riga 2 dello script.' >&2; exit 1",
         "status 1: Il programma attende"},
        {"printf 'run SERVIZI\\nback CALCOLO 1\\n'", "SERVIZI failed"},
        {"echo x >> $2/C/DOC/LINK.TXT", "touched"},
        {"echo x > $2/C/../NUOVO", "touched"},
        {"cat $2/C/DOC/LINK.TXT > $2/C/COPIA", "was read"},
    };
    for (const auto& [commands, fault] : cases) {
        support::TemporaryFolder folder;
        const std::string launcher = folder.path() + "/launcher";
        support::writeHostFile(launcher, std::string("#!/bin/sh\n") + commands + '\n');
        std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
        const auto patience = std::chrono::milliseconds(commands == cases[2].first ? 100 : 60'000);
        const auto outcome = walk::take(1, folder.newSubfolder(), {1, patience, launcher});
        EXPECT_THAT(outcome.fault, testing::HasSubstr(fault)) << commands;
    }
}

// A program that waits with deadlines for years while the script's next key waits for a wait with none. If it
// answers that key once it is pressed, it was no hang; if it takes the keys and goes on waiting, it was.
TEST(RandomWalk, ALongWaitIsAHangOnlyIfKeysPressedAtOnceDoNotEndIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"exit 0", ""},
        {"echo 'Lo script è finito e il programma continua ad attendere.' >&2; exit 3", "hang"},
    };
    for (const auto& [pressed, fault] : cases) {
        support::TemporaryFolder folder;
        const std::string launcher = folder.path() + "/launcher";
        support::writeHostFile(
            launcher, std::string("#!/bin/sh\n") + "if sed -n 3p \"$4\" | grep -q '^now'; then " + pressed +
                          "; fi\n"
                          "echo 'Il programma attende da ore senza arrivare alla riga 3 dello script.' >&2\n"
                          "exit 1\n");
        std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
        EXPECT_EQ(walk::take(1, folder.newSubfolder(), {.launcher = launcher}).fault.substr(0, 4), fault)
            << pressed;
    }
}

}  // namespace
