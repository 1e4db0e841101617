// The file manager copying a tree of 10,000 small files, and a single folder of as many long names, against
// the host's own tool. The time runs from the key that confirms the destination: that of a whole run of the
// launcher, less that of one without this key. The two figures together tell whether the cost grows with the
// number of files alone, or also with the size of a folder.
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/figures.h"
#include "tests/support/host_command.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

namespace {

constexpr int files = 10000, runs = 5;

// Copies the folder into a new drive D, the manager and the host's tool in turns, so that a busy moment of
// the computer weighs on both.
void measure(support::Session& session, const char* what, const std::string& folder, long entries) {
    const std::string toDestination =
        "key Down Enter\ntype " + folder + "\nkey Enter Ctrl+End\ntype tt\nkey Enter Enter\ntype d\\\n";
    std::string copy;
    const auto manager = [&](const std::string& script) {
        session.enter({"ZELDOMAR"}, script, {"--drive", "D=" + (copy = session.newFolder())});
    };
    const auto preamble = [&] { manager(toDestination); };
    const auto ours = [&] { manager(toDestination + "key Enter"); };
    const auto theirs = [&] {
        support::exitStatusOf(support::startHostCommand(
            {"/bin/cp", "-r", session.hostPath(folder), session.newFolder()}, "/dev/null", "/dev/null"));
    };
    double preambleBest = 1e9, ourBest = 1e9, theirBest = 1e9;
    for (int run = 0; run < runs; ++run) {
        preambleBest = std::min(preambleBest, bench::milliseconds(preamble));
        ourBest = std::min(ourBest, bench::milliseconds(ours));
        theirBest = std::min(theirBest, bench::milliseconds(theirs));
    }
    // The machine's own files begin with a dot.
    const auto copied = std::ranges::count_if(
        std::filesystem::recursive_directory_iterator(copy),
        [](const auto& entry) { return !entry.path().filename().native().starts_with('.'); });
    if (copied != entries) throw std::runtime_error(std::string(what) + ": the folder was not copied");
    bench::reportRatio(what, ourBest - preambleBest, "cp -r", theirBest, 1.5);
}

}  // namespace

int main() {
    constexpr int folders = 100, filesEach = files / folders;
    support::Session session;
    const std::string tree = session.hostPath("C:\\TREE"), flat = session.hostPath("C:\\FLAT");
    // A third each in capitals, in lower case and with long names.
    const char* const shapes[][2] = {{"/F", ".TXT"}, {"/n", ".txt"}, {"/Documento numero ", ".testo"}};
    for (int i = 0; i < files; ++i) {
        support::writeHostFile(tree + "/Cartella " + std::to_string(i / filesEach) + shapes[i % 3][0] +
                                   std::to_string(i) + shapes[i % 3][1],
                               std::string(500, 'x'));
        support::writeHostFile(flat + "/Documento numero " + std::to_string(i) + ".testo",
                               std::string(500, 'x'));
    }

    measure(session, "the file manager copying a tree of 10,000 small files", "C:\\TREE",
            folders * (filesEach + 1) + 1);
    measure(session, "the same, 10,000 long names in one folder", "C:\\FLAT", files + 1);
}
