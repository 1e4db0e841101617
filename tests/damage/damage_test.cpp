// The short run: every road undamaged, then with each of its files damaged once.

#include <gtest/gtest.h>

#include "tests/damage/trial.h"

namespace damage {
namespace {

class Damage : public testing::TestWithParam<int> {};

TEST_P(Damage, IsWithstood) {
    const Road& road = roads()[GetParam()];
    const Trials trials(road);
    ASSERT_EQ(trials.undamaged().fault, "") << trials.undamaged().account;
    for (const std::string& file : road.reads) {
        const Outcome outcome = trials.damage(file, 1);
        EXPECT_EQ(outcome.fault, "") << file << ": " << outcome.damage << '\n' << outcome.account;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, Damage, testing::Range<int>(0, roads().size()),
                         [](const auto& info) { return roads()[info.param].name; });

// A script in the place of the address book goes wrong in each way, once the file is no longer what it was.
TEST(DamageTrials, NoticeEachKindOfFault) {
    const std::pair<std::string, std::string> cases[] = {
        {"echo SET NAVROPROG=RUBRICA > NAVRO/DOPONAVR.BAT", "endless restarts"},
        {"yes $(printf %070d 0)", "endless announcements"},
        {": > NAVRO/PROG/NAVROMEN.EXE", "the suite no longer starts"},
        {"printf ':A\\r\\nPAUSE\\r\\nGOTO A\\r\\n' > NAVRO/DOPONAVR.BAT", "no way out"},
    };
    for (const auto& [command, fault] : cases) {
        const Road road{.reads = {"C:\\NAVRO\\A"},
                        .samples = {{"C:\\NAVRO\\A", "sound"},
                                    {"C:\\NAVRO\\PROG\\RUBRICA.EXE",
                                     "#!/bin/sh\n[ \"$(cat NAVRO/A)\" = sound ] && exit\n" + command}},
                        .script = "key Down Enter",
                        .neverOpened = true};
        const Outcome outcome = Trials(road).damage("C:\\NAVRO\\A", 1);
        EXPECT_EQ(outcome.fault, fault) << outcome.account;
    }
    EXPECT_NE(Trials({.reads = {"C:\\NAVRO\\A"}, .samples = {{"C:\\NAVRO\\A", "unread"}}}).undamaged().fault, "");
}

}  // namespace
}  // namespace damage
