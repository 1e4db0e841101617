// A large TYPE redirected over a file, and a line added to a large file, beside dd and cp, which like the
// interpreter force what they write to the disk.

#include <cstdlib>
#include <string>

#include "bench/figures.h"
#include "platform/process.h"
#include "standins/command/interpreter.h"
#include "tests/support/test_machine.h"

int main() {
    constexpr std::int64_t size = 200 << 20;
    support::TestMachine pc;
    pc.provide("COMMAND", [](const auto&) { return interpreter::start(machine::process::commandTail()); });
    {
        auto source = *machine::File::open("C:\\SOURCE", machine::OpenMode::create);
        const std::string block(1 << 20, 'x');
        while (source.size() < size) {
            if (*source.write(block) != block.size()) return 1;
        }
    }
    const std::string folder = "cd '" + pc.hostFolder() + "' && ";
    const std::string dd = folder + "dd if=SOURCE of=TARGET bs=32768 conv=fsync status=none";
    // On the disk, as the file that cp's line rewrites is: a file just written would still be being flushed.
    const std::string fresh = folder + "cp SOURCE TARGET && sync TARGET";
    const std::string cp = folder + "cp SOURCE COPY && echo uno >> COPY && sync COPY";
    bool failed = std::system(dd.c_str()) != 0;
    const auto run = [&](const char* line, std::int64_t size) {
        return [&failed, line, size] {
            failed |= machine::process::runLine(line).exitCode != 0;
            failed |= machine::files::info("C:\\TARGET")->size != size;
        };
    };
    double ours = 1e9, theirs = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ours = std::min(ours, bench::milliseconds(run("TYPE C:\\SOURCE > C:\\TARGET", size)));
        theirs = std::min(theirs, bench::milliseconds([&] { failed |= std::system(dd.c_str()) != 0; }));
    }
    bench::reportRatio("TYPE of 200 MiB over a file of 200 MiB", ours, "dd bs=32768", theirs, 1.5);

    // A new file is not forced to the disk, since it takes the place of none.
    const std::string ddToNew = folder + "rm -f NEW && dd if=SOURCE of=NEW bs=32768 status=none";
    ours = theirs = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        machine::files::remove("C:\\NEW");
        ours = std::min(ours, bench::milliseconds([&] {
                            failed |= machine::process::runLine("TYPE C:\\SOURCE > C:\\NEW").exitCode != 0;
                        }));
        theirs = std::min(theirs, bench::milliseconds([&] { failed |= std::system(ddToNew.c_str()) != 0; }));
    }
    failed |= machine::files::info("C:\\NEW")->size != size;
    bench::reportRatio("TYPE of 200 MiB to a new file", ours, "dd bs=32768", theirs, 1.5);

    ours = theirs = 1e9;
    for (int attempt = 0; attempt < 3; ++attempt) {
        failed |= std::system(fresh.c_str()) != 0;
        ours = std::min(ours, bench::milliseconds(run("ECHO uno>> C:\\TARGET", size + 5)));
        theirs = std::min(theirs, bench::milliseconds([&] { failed |= std::system(cp.c_str()) != 0; }));
    }
    bench::reportRatio("ECHO >> a file of 200 MiB", ours, "cp and >>", theirs, 1.5);
    return failed;
}
