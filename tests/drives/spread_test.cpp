// Work spread over the helper threads of the drives.
#include "platform/spread.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace machine::storage {
namespace {

bool eachOnce(std::size_t count) {
    std::vector<std::atomic<int>> calls(count);
    spread(count, [&](std::size_t n) { calls[n].fetch_add(1); });
    return std::ranges::all_of(calls, [](const std::atomic<int>& times) { return times.load() == 1; });
}

TEST(Spread, EachItemOnceWhateverTheCountAndHoweverOftenCalled) {
    for (const std::size_t count : {0, 1, 47, 48, 49, 57, 1000, 10007}) EXPECT_TRUE(eachOnce(count)) << count;
    // Calls that follow each other at once find the helpers awake; calls after a pause find them asleep.
    bool always = true;
    for (int round = 0; round < 2000; ++round) always &= eachOnce(50 + round % 40);
    EXPECT_TRUE(always);
    usleep(5000);
    EXPECT_TRUE(eachOnce(500));
}

TEST(Spread, AForkedCopyDoesTheWorkItself) {
    ASSERT_TRUE(eachOnce(500));  // the helpers exist in this process
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(eachOnce(500) && eachOnce(3) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace machine::storage
