// CopiaFile on 1 GiB, beside dd.

#include <cstdlib>
#include <string>

#include "bench/figures.h"
#include "dialogs/SUBFILE.h"
#include "tests/support/test_machine.h"

int main() {
    constexpr std::int64_t size = 1 << 30;
    const support::TestMachine pc;
    {
        auto source = *machine::File::open("C:\\SOURCE", machine::OpenMode::create);
        const std::string block(1 << 20, 'x');
        // Each write adds 1 MiB, so 1024 of them land exactly on the size. A block that does not
        // divide 1 GiB would overshoot and fail the check in timed.
        while (source.size() < size) {
            if (*source.write(block) != block.size()) return 1;
        }
    }
    const std::string dd = "cd '" + pc.hostFolder() + "' && dd if=SOURCE of=TARGET bs=65485 status=none";
    bool failed = false;
    // Neither pays for discarding the copy that the other made.
    const auto timed = [&](auto copy) {
        const double time = bench::milliseconds(copy);
        // This must come before the removal, and like it stays outside the stopwatch. A copy cut
        // short would otherwise count as a quick one.
        failed |= machine::files::info("C:\\TARGET")->size != size;
        machine::files::remove("C:\\TARGET");
        return time;
    };
    double ours = 1e9, theirs = 1e9;
    for (int run = 0; run < 3; ++run) {
        ours =
            std::min(ours, timed([] { CopiaFile({.origine = "C:\\SOURCE", .destinazione = "C:\\TARGET"}); }));
        theirs = std::min(theirs, timed([&] { failed |= std::system(dd.c_str()) != 0; }));
    }
    bench::reportRatio("CopiaFile of 1 GiB", ours, "dd bs=65485", theirs, 1.2);
    // A missed target only prints MISSED; the exit code is 1 for a wrong size or a failed dd.
    return failed;
}
