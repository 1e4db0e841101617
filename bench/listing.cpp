// The drives against the host's own tools: a folder of 30,000 files listed and searched, and 10,000 small
// files copied.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "platform/files.h"
#include "platform/shared_state.h"

namespace {

namespace fs = std::filesystem;
using namespace machine;

constexpr int listedFiles = 30'000, copiedFiles = 10'000, runs = 3;

// Ends the whole process with code 1 on failure, so the lines after a call can rely on the
// condition.
void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::exit(1);
}

// The list is taken by value because posix_spawnp wants pointers to writable characters. They
// point into the strings of words, which must stay unchanged until the spawn.
void runTool(std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    // The null pointer marks the end of the argument list for posix_spawnp.
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child;
    require(posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ) == 0,
            arguments[0]);
    // Waiting here puts the whole run of the tool inside the caller's stopwatch, not just its
    // start.
    waitpid(child, nullptr, 0);
    posix_spawn_file_actions_destroy(&actions);
}

// A third each in capitals, in lower case and with long names.
void fill(const fs::path& folder, int count) {
    fs::create_directories(folder);
    // Files 0, 1 and 2 become F0.TXT, n1.txt and "Documento numero 2.testo". Each holds 500 bytes,
    // the length that copyFolder and readAll check.
    const char* const shapes[][2] = {{"F", ".TXT"}, {"n", ".txt"}, {"Documento numero ", ".testo"}};
    for (int i = 0; i < count; ++i)
        std::ofstream(folder / (shapes[i % 3][0] + std::to_string(i) + shapes[i % 3][1]))
            << std::string(500, 'x');
}

// Each spelling of the host folder is new to the drives, as in a program that has just started.
void mapAfresh(fs::path& root) {
    // The caller's path grows by one dot with each call, from /tmp/x to /tmp/x/. and then
    // /tmp/x/./. and so on, while still naming the same folder.
    shared().drives.insert('C', {root /= "."});
}

// The view points into one static buffer, so it holds only until the next call. A single read is
// made, which is enough for the 500-byte files but would cut anything above 32768 bytes.
std::string_view contentOf(File& file) {
    static char buffer[32768];
    return {buffer, *file.read(buffer)};
}

void copyFolder(const std::string& from, const std::string& to) {
    require(files::makeFolder(to, from) == DosError::none, "make a folder");
    for (const FileInfo& entry : *files::find(from + "\\*.*", attribute::folder)) {
        // Following "." or ".." would send the recursion back into the same folder or its parent.
        // Real names that begin with a dot are skipped too; fill makes none.
        if (entry.name.starts_with('.')) continue;
        const std::string sourcePath = from + '\\' + entry.name, targetPath = to + '\\' + entry.name;
        if (entry.isFolder()) {
            copyFolder(sourcePath, targetPath);
            continue;
        }
        File source = *File::open(sourcePath, OpenMode::read);
        File target = *File::open(targetPath, OpenMode::create, sourcePath);
        require(*target.write(contentOf(source)) == 500, "copy a file");
        target.setStamp(source.stamp());
    }
}

// Listing comes first, because it maps the drive and fills entries, which the reading part then
// goes through.
void measureLargeFolder(fs::path& root) {
    fill(root / "large", listedFiles);
    std::vector<FileInfo> entries;
    const auto list = [&] {
        mapAfresh(root);
        entries = *files::find("LARGE\\*.*", attribute::none);
        require(entries.size() == listedFiles, "list");
    };
    bench::reportRatio("listing 30,000 files", bench::bestOf(runs, list), "ls -l",
                       bench::bestOf(runs,
                                     [&] {
                                         runTool({"ls", "-l", root / "large"});
                                     }),
                       2);

    // Uses the mapping and the entries left by the last run of list, so the cost of listing is not
    // in this figure.
    const auto readAll = [&] {
        for (const FileInfo& entry : entries) {
            File file = *File::open("LARGE\\" + entry.name, OpenMode::read);
            require(contentOf(file).size() == 500, "read a file");
        }
    };
    bench::reportRatio("opening and reading each of them by name", bench::bestOf(runs, readAll), "grep -rliF",
                       bench::bestOf(runs,
                                     [&] {
                                         // The files hold nothing but the letter x, so grep finds
                                         // no match and has to read each one to its end.
                                         runTool({"grep", "-rliF", "parola", root / "large"});
                                     }),
                       2);
}

void measureCopy(const fs::path& root, const char* what, const std::string& folder) {
    int copies = 0;
    // Both sides draw on one counter, so the six copies get six different names, such as FLAT1 to
    // FLAT6. Given a target that already exists, cp -r would put the copy inside it.
    const auto next = [&] { return folder + std::to_string(++copies); };
    bench::reportRatio(what, bench::bestOf(runs, [&] { copyFolder(folder, next()); }), "cp -r",
                       bench::bestOf(runs,
                                     [&] {
                                         runTool({"cp", "-r", root / folder, root / next()});
                                     }),
                       2);
}

}  // namespace

int main() {
    std::string base = fs::temp_directory_path() / "navro-listing-XXXXXX";
    // mkdtemp writes the final name over the X's in base, so root can be set only afterwards.
    require(mkdtemp(base.data()), "make the work folder");
    fs::path root = base;
    // This must stay ahead of the copies: it alone maps drive C, and measureCopy depends on that
    // mapping.
    measureLargeFolder(root);

    fill(root / "FLAT", copiedFiles);
    // 100 folders of 100 files make the same 10,000 as FLAT, so the two copy figures differ by the
    // folders alone.
    for (int i = 0; i < 100; ++i) fill(root / "TREE" / ("Cartella " + std::to_string(i)), copiedFiles / 100);
    measureCopy(root, "copying 10,000 small files of one folder", "FLAT");
    measureCopy(root, "copying a tree of 10,000 small files", "TREE");
    fs::remove_all(base);
}
