// Drive C: on a throw-away host folder, with a folder beside it that must stay out of reach.
#pragma once

#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/shared_state.h"

namespace machine {

namespace fs = std::filesystem;
using enum DosError;
using Names = std::vector<std::string>;

constexpr Attributes everything = attribute::hidden | attribute::system | attribute::folder;

class DriveFixture : public testing::Test {
protected:
    DriveFixture() {
        std::string pattern = testing::TempDir() + "navro-drives-XXXXXX";
        base = mkdtemp(pattern.data());
        shared().drives = {};
        drives::takeCriticalError();
        c = insert('C');
    }
    ~DriveFixture() override { fs::remove_all(base); }

    fs::path insert(char drive, Disk disk = {}) {
        if (disk.hostFolder.empty()) disk.hostFolder = base / ("disk" + std::to_string(++disks_));
        fs::create_directories(disk.hostFolder);
        shared().drives.insert(drive, disk);
        return disk.hostFolder;
    }

    // Another spelling of the host folder: nothing remembered applies, as in a program that has just started.
    void forgetFolders() { shared().drives.insert('C', {c /= "."}); }

    static void hostWrite(const fs::path& path, std::string_view bytes = "x") {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static Names hostNames(const fs::path& folder) {
        Names names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::ranges::sort(names);
        return names;
    }

    static DosError write(std::string_view path, std::string_view bytes = "x",
                          std::string_view namesake = {}) {
        auto file = File::open(path, OpenMode::create, namesake);
        return file ? file->write(bytes).error() : file.error();
    }

    static std::string read(std::string_view path) {
        auto file = File::open(path, OpenMode::read);
        if (!file) return "error " + std::to_string(static_cast<int>(file.error()));
        std::string bytes(file->size() + 1, '\0');
        bytes.resize(*file->read(bytes));
        return bytes;
    }

    static Names list(std::string_view pattern, Attributes wanted = everything) {
        Names names;
        for (const FileInfo& entry : *files::find(pattern, wanted)) names.push_back(entry.name);
        return names;
    }

    // Runs the work on a host where these system calls fail with `error`. A filter binds only its own thread.
    // With a file, only the calls on it fail: the sanitizers write to a pipe of their own to probe memory.
    template <class Work>
    static void without(std::initializer_list<unsigned> calls, int error, Work work,
                        const File* file = nullptr) {
        std::vector<sock_filter> filter;
        if (file) {
            const auto descriptor = static_cast<unsigned>(file->hostDescriptor());
            filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)));
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, descriptor, 1, 0));
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        }
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        for (const unsigned call : calls) {
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error));
        }
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
        std::thread([&] {
            if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
                prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
                GTEST_SKIP() << "this host cannot filter system calls";
            work();
        }).join();
    }

    fs::path base, c;

private:
    int disks_ = 0;
};

}  // namespace machine
