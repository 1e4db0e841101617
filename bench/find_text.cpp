// FIND asked once for each of 30,000 files, as the word search does, beside grep.

#include <cstdlib>
#include <string>

#include "bench/figures.h"
#include "platform/process.h"
#include "tests/support/host_files.h"
#include "tests/support/test_machine.h"

int main() {
    using namespace machine;
    // 30 folders of 1000 files with one hit in 100 give 300 hits. They fall only in D0, D10 and
    // D20, because i % 30 of a multiple of 100 is 0, 10 or 20.
    constexpr int folders = 30, filesInFolder = 1000, oneHitIn = 100;
    const support::TestMachine pc;
    std::string text;
    while (text.size() < 4000)
        text += "Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura.\r\n";
    // The word stands at the very end, after some 4000 bytes, so a hit costs as much reading as a
    // miss.
    for (int i = 0; i < folders * filesInFolder; ++i)
        support::writeHostFile(
            pc.hostFolder() + "/TESTI/D" + std::to_string(i % folders) + "/f" + std::to_string(i) + ".txt",
            i % oneHitIn == 0 ? text + "Beatrice" : text);

    auto nul = *File::open("NUL", OpenMode::create);
    int hits = 0;
    const double ours = bench::bestOf(5, [&] {
        // Without this reset the five runs would add up to 1500, and the check at the end expects
        // 300.
        hits = 0;
        for (int i = 0; i < folders; ++i) {
            const std::string folder = "C:\\TESTI\\D" + std::to_string(i) + '\\';
            for (const auto& entry : *files::find(folder + "*.*", attribute::none)) {
                const auto outcome = process::runWords("FIND", {"/I", "beatrice", folder + entry.name}, &nul);
                hits += outcome.started() && outcome.exitCode == 0;
            }
        }
    });
    // Not to /dev/null, where grep would stop at the first hit.
    const std::string grep = "cd '" + pc.hostFolder() + "' && LC_ALL=C grep -rliF beatrice TESTI > GREP.OUT";
    int status = 0;
    // GREP.OUT lies beside TESTI and not in it, so grep does not search its own output.
    const double theirs = bench::bestOf(5, [&] { status |= std::system(grep.c_str()); });
    bench::reportRatio("FIND in each of 30,000 files", ours, "grep -rliF", theirs, 2);
    return status != 0 || hits != folders * filesInFolder / oneHitIn;
}
