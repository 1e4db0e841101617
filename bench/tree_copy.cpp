// The file manager copying a tree of 10,000 small files, against the host's own tool. The time runs from the
// key that confirms the destination: that of a whole run of the launcher, less that of one without this key.
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/figures.h"
#include "tests/support/host_command.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

int main() {
    constexpr int folders = 100, filesEach = 100, runs = 5;
    support::Session session;
    const std::string tree = session.hostPath("C:\\TREE");
    // A third each in capitals, in lower case and with long names.
    const char* const shapes[][2] = {{"/F", ".TXT"}, {"/n", ".txt"}, {"/Documento numero ", ".testo"}};
    for (int i = 0; i < folders * filesEach; ++i)
        support::writeHostFile(tree + "/Cartella " + std::to_string(i / filesEach) + shapes[i % 3][0] +
                                   std::to_string(i) + shapes[i % 3][1],
                               std::string(500, 'x'));

    const std::string toDestination =
        "key Down Enter\ntype C:\\TREE\nkey Enter Ctrl+End\ntype tt\nkey Enter Enter\ntype d\\\n";
    std::string copy;
    const auto manager = [&](const std::string& script) {
        session.enter({"ZELDOMAR"}, script, {"--drive", "D=" + (copy = session.newFolder())});
    };
    const double preamble = bench::bestOf(runs, [&] { manager(toDestination); });
    const auto ours = [&] { manager(toDestination + "key Enter"); };
    const auto theirs = [&] {
        support::exitStatusOf(support::startHostCommand({"/bin/cp", "-r", tree, session.newFolder()},
                                                        "/dev/null", "/dev/null"));
    };
    // In turns, so that a busy moment of the computer weighs on both.
    double ourBest = 1e9, theirBest = 1e9;
    for (int run = 0; run < runs; ++run) {
        ourBest = std::min(ourBest, bench::milliseconds(ours));
        theirBest = std::min(theirBest, bench::milliseconds(theirs));
    }
    // The machine's own files begin with a dot.
    const auto copied = std::ranges::count_if(
        std::filesystem::recursive_directory_iterator(copy),
        [](const auto& entry) { return !entry.path().filename().native().starts_with('.'); });
    if (copied != folders * (filesEach + 1) + 1) throw std::runtime_error("the tree was not copied");
    bench::reportRatio("the file manager copying a tree of 10,000 small files", ourBest - preamble, "cp -r",
                       theirBest, 2);
}
