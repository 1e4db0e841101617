// The short run: every road undamaged, then with the first of its files damaged.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/damage/trial.h"

namespace damage {
namespace {

class Damage : public testing::TestWithParam<int> {};

TEST_P(Damage, IsWithstood) {
    const Road& road = roads()[GetParam()];
    const Trials trials(road);
    ASSERT_EQ(trials.undamaged().fault, "") << trials.undamaged().account;
    const Outcome outcome = trials.damage(road.reads.front(), 1);
    EXPECT_EQ(outcome.fault, "") << outcome.damage << '\n' << outcome.account;
}

// A sanitized program is slow to start: that build takes a third of the roads.
#ifdef __SANITIZE_ADDRESS__
constexpr int stride = 3;
#else
constexpr int stride = 1;
#endif
INSTANTIATE_TEST_SUITE_P(Roads, Damage, testing::Range<int>(0, roads().size(), stride),
                         [](const auto& info) { return roads()[info.param].name; });

TEST(DamagedFiles, AFolderInThePlaceOfAFileOfTheStartIsSetAside) {
    support::Session session;
    const std::string names[] = {"C:\\NAVRO\\DATI\\CONFIG", "C:\\NAVRO\\DOPONAVR"};
    session.remove(names[0] + ".DAT");
    session.writeFile(names[0] + ".DAT\\MIO.TXT", "mio");
    session.writeFile(names[1] + ".BAT\\MIO.TXT", "mio");
    const auto run = session.run("");
    EXPECT_EQ(run.status, support::Run::scriptRanOut) << run;
    for (const std::string& name : names) EXPECT_EQ(session.readFile(name + ".1\\MIO.TXT"), "mio");
}

TEST(DamagedFiles, ThePauseOfASynthesizerHasAnEnd) {
    Road road = *std::ranges::find(roads(), "SerialSynthesizer", &Road::name);
    road.samples.emplace_back("C:\\NAVRO\\DATI\\PAUSAD2.DAT", "2147483647\r\n");
    const Outcome outcome = Trials(road).undamaged();
    EXPECT_EQ(outcome.fault, "") << outcome.account;
}

// A script in the place of the address book goes wrong in several ways, once the file is no longer what it
// was.
TEST(DamageTrials, NoticeFaults) {
    const std::pair<std::string, std::string> cases[] = {
        {"kill -KILL $PPID", "crash"},
        {": > NAVRO/PROG/NAVROMEN.EXE; echo >> NAVRO/A", "the suite no longer starts"},
        {"yes PAUSE | head -200 > NAVRO/DOPONAVR.BAT", "no way out"},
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
    EXPECT_NE(Trials({.reads = {"C:\\NAVRO\\A"}, .samples = {{"C:\\NAVRO\\A", "unread"}}}).undamaged().fault,
              "");
}

}  // namespace
}  // namespace damage
