// The real file manager under the launcher, with a hard disk D:, and the keys for its usual roads.
#pragma once

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <map>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "launcher/text.h"
#include "speech/TESTO.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

using Keys = std::string;
using Texts = std::vector<std::string>;
// Files by their host path below a folder, with their content. An empty folder ends with "/".
using Tree = std::map<std::string, std::string>;

// The n-th item of a menu that begins with the letter.
inline Keys item(char letter, int n = 1) {
    return "key Ctrl+End\ntype " + Ripeti(letter, n) + "\nkey Enter\n";
}
inline Keys typing(const std::string& text) {
    return "key Ctrl+Y\ntype " + text + "\nkey Enter\n";
}
inline const Keys enter = "key Enter\n", escape = "key Esc\n", yes = "key s\n", no = "key n\n";

// From the top menu.
inline Keys open(const std::string& path) {
    return item('s', 2) + typing(path);
}
inline Keys selectAll(const std::string& pattern) {
    return open(pattern) + "key *\n" + enter;
}
// In the disk menu, then in the menu of the destination folder.
inline Keys rootOf(char drive) {
    return "key Ctrl+End\ntype " + std::string{drive} + "\\\n";
}
inline Keys toRoot(char drive) {
    return rootOf(drive) + enter;
}
inline const Keys toNewDiskette = item('n');
// The screen line waits until the program asks for a key.
inline Keys insert(const std::string& disk) {
    return "screen\ninsert A=" + disk + "\n";
}

namespace files {
inline const Keys copy = item('c'), move = item('s'), rename = item('r'), erase = item('c', 2),
                  compress = item('c', 3);
}
namespace folders {
inline const Keys copy = item('c'), move = item('s'), erase = item('c', 2), moveFlat = item('s', 2),
                  compress = item('c', 4);
}

inline void plant(const std::string& folder, const Tree& tree) {
    for (const auto& [name, content] : tree)
        if (name.ends_with('/'))
            std::filesystem::create_directories(folder + "/" + name);
        else
            support::writeHostFile(folder + "/" + name, content);
}

inline Tree treeOf(const std::string& folder) {
    Tree tree;
    if (!std::filesystem::exists(folder)) return {{"(none)", ""}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder);
        // The machine's own files: the disk's label, the note of its work files.
        if (entry.path().filename().native().starts_with('.')) continue;
        if (entry.is_regular_file())
            tree[name] = launcher::readHostFile(entry.path()).value_or("");
        else if (entry.is_directory() && std::filesystem::is_empty(entry))
            tree[name + "/"];
    }
    return tree;
}
inline const Tree gone = {{"(none)", ""}};

constexpr time_t longAgo = 900'000'000, lately = 1'600'000'000;
inline void setTime(const std::string& hostPath, time_t time) {
    const utimbuf times{time, time};
    utime(hostPath.c_str(), &times);
}
inline time_t timeOf(const std::string& hostPath) {
    struct stat status {};
    stat(hostPath.c_str(), &status);
    return status.st_mtime;
}

class Manager : public testing::Test {
protected:
    Manager() { listPrograms({"PKZIP.EXE", "PKUNZIP.EXE"}); }

    support::Run run(const Keys& keys,
                     support::Session::Entry entry = {.code = CodiceGestioneFile::Normale}) {
        entry.program = "ZELDOMAR";
        Texts arguments{"--drive", "D=" + d + optionsOfD};
        if (!driveA.empty()) arguments.insert(arguments.end(), {"--drive", "A=" + driveA});
        return session.enter(entry, keys, arguments);
    }
    std::string c(const std::string& folder) const { return session.hostPath("C:\\" + folder); }
    void protect(const std::string& hostPath) { chmod(hostPath.c_str(), 0444); }

    // In the paths table, as being in C:\DOS.
    void listPrograms(const Texts& programs) {
        Texts lines;
        for (const auto& program : programs) lines.push_back(AllineaSinistra(program, 11) + "\2C:\\DOS\\");
        session.writeFile("C:\\NAVRO\\DATI\\PERCORSI.DAT", IntestazioneFileRighe() + TestoDelleRighe(lines));
    }
    // An outside program that adds its arguments to calls(), and then runs the script from the root of C:.
    void record(const std::string& path, const std::string& script = "") {
        session.writeProgram(path, "printf '%s\\r\\n' \"$*\" >> '" + c("CALLS") + "'\ncd '" + session.home() +
                                       "/C'\n" + script);
    }
    Texts calls() const { return RigheDelTesto(session.readFile("C:\\CALLS")); }
    // "code second-code text", as left for the next program.
    std::string handedOver() const {
        const Texts lines = RigheDelTesto(session.readFile("C:\\NAVRO\\DATI\\VARIAB.DAT"));
        return NormalizzaSpazi(lines.at(0) + lines.at(1) + lines.at(3));
    }

    support::Session session;
    const std::string d = session.newFolder();
    std::string optionsOfD;
    std::string driveA;
};

#define EXPECT_SAID(run, ...) EXPECT_TRUE((run).saidInOrder({__VA_ARGS__})) << (run)
#define EXPECT_NOT_SAID(run, text) EXPECT_FALSE((run).said(text)) << (run)
