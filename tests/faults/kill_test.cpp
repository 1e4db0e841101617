// A program or the launcher killed in the middle of a large copy, by the signal that nothing can catch: every
// file is whole under its own name or not there, and the next start leaves no work file behind.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "platform/files.h"
#include "tests/manager/fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t bigSize = 192 << 20;

std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> found;
    // Processes come and go meanwhile.
    std::error_code gone;
    for (fs::directory_iterator task("/proc/" + std::to_string(parent) + "/task", gone), end;
         !gone && task != end; task.increment(gone)) {
        std::ifstream list(task->path() / "children");
        for (pid_t child; list >> child;) {
            found.push_back(child);
            for (pid_t grandchild : childrenOf(child)) found.push_back(grandchild);
        }
    }
    return found;
}

std::string commandOf(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/comm");
    std::string name;
    std::getline(file, name);
    return name;
}

// The size of a file that the process has open for writing in that folder, named or not yet.
std::int64_t writtenIn(pid_t process, const std::string& folder) {
    const std::string fds = "/proc/" + std::to_string(process) + "/fd";
    std::error_code error;
    for (fs::directory_iterator fd(fds, error), end; !error && fd != end; fd.increment(error)) {
        std::error_code unreadable;
        const auto target = fs::read_symlink(fd->path(), unreadable);
        if (unreadable || !target.native().starts_with(folder + "/")) continue;
        struct stat status;
        if (stat(fd->path().c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size < bigSize)
            return status.st_size;
    }
    return -1;
}

struct Kill {
    const char* what;
    Keys keys;  // for the file manager
    bool overwrites;
    bool moves;
    bool ofLauncher;
    std::string command = {};  // for the command interpreter, when there are no keys
    bool appends = false;      // the whole result is then the old file followed by the copy
};

class KilledCopy : public testing::TestWithParam<Kill> {
protected:
    support::Session session;
    const std::string d = session.newFolder();
    const std::string big = std::string(bigSize / 2, 'b') + std::string(bigSize / 2, 'B');
    const std::string old = std::string(1 << 20, 'o');
    const std::string mainMenu = session.hostPath("C:\\NAVRO\\PROG\\NAVROMEN.EXE");
    const std::string shippedMainMenu = launcher::readHostFile(mainMenu).value_or("");

    // Kills once the copy has made that much of its way, in tenths. False when it never was caught there.
    bool killMidway(pid_t launcher, bool ofLauncher, std::pair<int, int> tenths) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            for (const pid_t process : childrenOf(launcher)) {
                const std::int64_t written = writtenIn(process, d);
                if (written > bigSize * tenths.first / 10 && written < bigSize * tenths.second / 10) {
                    kill(ofLauncher ? launcher : process, SIGKILL);
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    // The main menu's place is taken by a program that leaves the command for the interpreter, once.
    void runCommand(const std::string& command) {
        session.writeProgram("C:\\NAVRO\\PROG\\NAVROMEN.EXE",
                             "[ -e BIG/DONE ] && exit 0\n: > BIG/DONE\nprintf '%s\\r\\n' '@ECHO OFF' '" +
                                 command + "' > NAVRO/DOPONAVR.BAT\n");
        session.run("", {"--drive", "D=" + d});
    }

    // Whole under its own name, or not there; a work file only until the next start.
    std::string wrongIn(const std::string& folder, bool restarted) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename();
            if (name.starts_with('.')) continue;
            const std::string content = launcher::readHostFile(entry.path()).value_or("");
            ++judged;
            if (machine::files::isWorkFileName(name)) {
                if (restarted) return name + " is left after the new start";
                continue;
            }
            if (name != "BIG.BIN") return name + " should not be there";
            const std::string whole = GetParam().appends ? old + big : big;
            if (content != whole && !(GetParam().overwrites && content == old))
                return name + " is partial: " + std::to_string(content.size()) + " bytes";
        }
        return {};
    }

    int judged = 0;
};

TEST_P(KilledCopy, LeavesEveryFileWholeOrAbsent) {
    const Kill& test = GetParam();
    int kills = 0;
    const std::pair<int, int> stages[] = {{1, 4}, {4, 7}, {7, 9}};
    for (int attempt = 0; attempt < 9 && kills < std::ssize(stages); ++attempt) {
        fs::remove_all(session.hostPath("C:\\BIG"));
        for (const auto& entry : fs::directory_iterator(d)) fs::remove_all(entry.path());
        session.writeFile("C:\\BIG\\BIG.BIN", big);
        if (test.overwrites) support::writeHostFile(d + "/BIG.BIN", old);

        session.expectKill();
        pid_t launcher = 0;
        std::thread run([&] {
            if (test.keys.empty())
                runCommand(test.command);
            else
                session.enter({"ZELDOMAR", CodiceGestioneFile::Normale}, test.keys, {"--drive", "D=" + d});
        });
        // The launcher is the child of this process that has the home on its command line.
        for (int wait = 0; wait < 20000 && launcher == 0; ++wait) {
            for (const pid_t child : childrenOf(getpid()))
                if (commandOf(child) == "navro") launcher = child;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const bool killed = launcher != 0 && killMidway(launcher, test.ofLauncher, stages[kills]);
        run.join();
        support::writeHostFile(mainMenu, shippedMainMenu);
        if (!killed) continue;
        ++kills;

        const std::string source = session.hostPath("C:\\BIG\\BIG.BIN");
        const bool sourceWhole = launcher::readHostFile(source).value_or("") == big;
        ++judged;
        EXPECT_TRUE(sourceWhole || (test.moves && launcher::readHostFile(d + "/BIG.BIN") == big))
            << "the source is lost";
        EXPECT_EQ(wrongIn(d, false), "") << "after the kill";
        session.run("key Esc s\n", {"--drive", "D=" + d});
        EXPECT_EQ(wrongIn(d, true), "") << "after the new start";
    }
    EXPECT_EQ(kills, std::ssize(stages)) << "the copy was not caught at each stage";
    std::cout << test.what << ": " << kills << " kills, " << judged << " files judged\n";
}

// A tree copy keeps its folders open and trusts what it knows of the destination: killed at any point of it,
// every copied file is whole under its own long name, and the next start leaves no work file and no note.
TEST(KilledTreeCopy, LeavesEveryFileWholeOrAbsent) {
    constexpr int folders = 10, filesEach = 300;
    support::Session session;
    const std::string content(500, 'x');
    for (int i = 0; i < folders * filesEach; ++i)
        support::writeHostFile(session.hostPath("C:\\TREE") + "/Cartella " + std::to_string(i / filesEach) +
                                   "/Documento numero " + std::to_string(i) + ".testo",
                               content);
    const std::string script =
        "key Down Enter\ntype C:\\TREE\nkey Enter Ctrl+End\ntype tt\nkey Enter Enter\ntype d\\\nkey Enter";
    int kills = 0;
    for (const int atLeast : {1, 1000, 2000}) {
        const std::string d = session.newFolder();
        session.expectKill();
        std::thread run([&] { session.enter({"ZELDOMAR"}, script, {"--drive", "D=" + d}); });
        const auto copied = [&] {
            std::error_code busy;
            long count = 0;
            for (fs::recursive_directory_iterator entry(d, busy), end; !busy && entry != end;
                 entry.increment(busy))
                count += entry->is_regular_file(busy);
            return count;
        };
        for (int wait = 0; wait < 100000 && copied() < atLeast; ++wait)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        bool killed = false;
        for (const pid_t process : childrenOf(getpid()))
            if (commandOf(process) == "ZELDOMAR") killed |= kill(process, SIGKILL) == 0;
        const long before = copied();
        run.join();
        if (!killed) continue;
        ++kills;
        std::cout << "killed with " << before << " of " << folders * filesEach << " files copied\n";
        const auto judge = [&](bool restarted) {
            for (const auto& entry : fs::recursive_directory_iterator(d)) {
                const std::string name = entry.path().filename();
                if (entry.is_directory() || name.starts_with('.')) continue;
                if (machine::files::isWorkFileName(name)) {
                    EXPECT_FALSE(restarted) << name << " is left after the new start";
                    continue;
                }
                EXPECT_TRUE(name.starts_with("Documento numero ")) << name;
                EXPECT_EQ(launcher::readHostFile(entry.path()).value_or(""), content) << entry.path();
            }
        };
        judge(false);
        session.run("key Esc s\n", {"--drive", "D=" + d});
        judge(true);
        EXPECT_FALSE(fs::exists(d + "/.navro-work"));
        EXPECT_FALSE(fs::exists(session.home() + "/C/.navro-work"));
    }
    EXPECT_GE(kills, 2) << "the copy was not caught";
}

const Keys copyBig = open("C:\\BIG\\BIG.BIN") + files::copy + toRoot('d'), overwrite = item('s');
const Kill kills[] = {
    {"CopyKillingTheProgram", copyBig, false, false, false},
    {"CopyKillingTheLauncher", copyBig, false, false, true},
    {"OverwriteKillingTheProgram", copyBig + overwrite, true, false, false},
    {"OverwriteKillingTheLauncher", copyBig + overwrite, true, false, true},
    {"MoveKillingTheProgram", open("C:\\BIG\\BIG.BIN") + files::move + toRoot('d'), false, true, false},
    {"MoveKillingTheLauncher", open("C:\\BIG\\BIG.BIN") + files::move + toRoot('d'), false, true, true},
    {"DosCopyKillingTheInterpreter", "", false, false, false, "COPY C:\\BIG\\BIG.BIN D:\\"},
    {"DosCopyOverKillingTheLauncher", "", true, false, true, "COPY /Y C:\\BIG\\BIG.BIN D:\\"},
    {"DosTypeOverKillingTheInterpreter", "", true, false, false, "TYPE C:\\BIG\\BIG.BIN > D:\\BIG.BIN"},
    {"DosTypeOverKillingTheLauncher", "", true, false, true, "TYPE C:\\BIG\\BIG.BIN > D:\\BIG.BIN"},
    {"DosAppendKillingTheInterpreter", "", true, false, false, "TYPE C:\\BIG\\BIG.BIN >> D:\\BIG.BIN", true},
};

INSTANTIATE_TEST_SUITE_P(, KilledCopy, testing::ValuesIn(kills),
                         [](const auto& test) { return test.param.what; });

}  // namespace
