// A menu file that is given its header on a disk that has just filled up.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/faults/injector.h"
#include "tests/support/session.h"

namespace {

TEST(FullDisk, AMenuThatCannotRememberItsChoiceSaysWhy) {
    if (!faults::canInject()) GTEST_SKIP() << "This host does not let a test hold system calls.";
    support::Session session;
    const std::string menu = "C:\\NAVRO\\MENU\\MENUPRIN.MNU", leave = "key Esc s\n";
    session.run(leave);
    // The first run has put a header of 4 bytes before the items. Without it, the next start has
    // to write one again.
    const std::string items = session.readFile(menu).substr(4);
    const std::vector<std::string> drives = {session.home() + "/C"};
    // The bare items are put back before each run, so that both runs make the same calls and a
    // position found in the first is valid in the second.
    const auto start = [&](faults::Injection injection) {
        session.writeFile(menu, items);
        support::Run run;
        const auto calls = faults::inject(injection, drives, [&] { run = session.run(leave); });
        return std::pair{run, calls};
    };

    const auto [sound, calls] = start({});
    const auto header = std::ranges::find_if(calls, [](const std::string& call) {
        return call.find("write C/NAVRO/MENU/MENUPRIN.MNU") != call.npos;
    });
    ASSERT_NE(header, calls.end()) << sound;
    EXPECT_FALSE(sound.said("Non è stato possìbile")) << sound;

    // Faults count calls from 1, while the position found counts from 0.
    const auto [full, ignored] = start({faults::Fault::full, std::size_t(header - calls.begin()) + 1});
    EXPECT_TRUE(full.saidInOrder({"Non è stato possìbile scrìvere sul disco: C", "MENUPRIN"})) << full;
    // The write that found no room must leave the items as they were.
    EXPECT_EQ(session.readFile(menu), items);
}

}  // namespace
