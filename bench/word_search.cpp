// The search for a word through 30,000 files, beside grep, and how soon Esc stops it.

#include <cstdlib>
#include <string>

#include "bench/figures.h"
#include "dialogs/SUBNAVRO.h"
#include "doscommands/CERCA.h"
#include "tests/support/host_files.h"
#include "tests/support/test_machine.h"

int main() {
    constexpr int folders = 30, filesInFolder = 1000, oneHitIn = 100;
    support::TestMachine pc;
    AvviaProgramma("QUIRDA");
    std::string text;
    while (text.size() < 4000)
        text += "Nel mezzo del cammin di nostra vita mi ritrovai per una selva oscura.\r\n";
    for (int i = 0; i < folders * filesInFolder; ++i)
        support::writeHostFile(
            pc.hostFolder() + "/TESTI/D" + std::to_string(i % folders) + "/f" + std::to_string(i) + ".txt",
            i % oneHitIn == 0 ? text + "Beatrice" : text);

    int hits = 0;
    const auto search = [&] {
        SorgenteVoci found;
        CercaFileNellaDirettrice("C:\\TESTI", {"*.*", "beatrice"}, found);
        hits = found.Conta();
    };
    const double ours = bench::bestOf(5, search);
    // Not to /dev/null, where grep would stop at the first hit.
    const std::string grep = "cd '" + pc.hostFolder() + "' && LC_ALL=C grep -rliF beatrice TESTI > GREP.OUT";
    int status = 0;
    const double theirs = bench::bestOf(5, [&] { status |= std::system(grep.c_str()); });
    bench::reportRatio("word search through 30,000 files", ours, "grep -rliF", theirs, 2);
    if (status != 0 || hits != folders * filesInFolder / oneHitIn) return 1;

    // A key waits longest when it comes as a folder begins to be read.
    bench::report("longest wait for Esc: reading a folder of 1,000 files",
                  bench::bestOf(5,
                                [] {
                                    SorgenteVoci found;
                                    CercaFileNellaDirettrice("C:\\TESTI\\D0", {"NESSUNO"}, found);
                                }),
                  "ms", 50);
}
