/*
 * Runs the work on a worker thread that binds itself to a seccomp filter, while the thread that
 * called inject answers the calls the kernel holds. Each notice is wrapped in a HeldCall, which
 * reads the waiting process through /proc, and goes to the one Judge of the run. The Judge
 * remembers the counted calls, the full drive and a write cut short, so its verdict on a call
 * depends on those before it.
 */
#include "tests/faults/injector.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "platform/host_disk.h"
#include "tests/support/host_command.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using machine::storage::Handle;

// The order must match kindNames, which is indexed by the value. freeSpace has no name and stays
// last: the judge answers it before looking a name up.
enum class Kind { write, resize, sync, create, folder, rename, remove, freeSpace };
constexpr const char* kindNames[] = {"write", "resize", "sync", "create", "mkdir", "rename", "remove"};

// Which arguments name the file: a descriptor, a path, or a path below a descriptor.
constexpr int absent = -1;
// descriptor and path are positions among the call's arguments. The renames use 2 and 3, so a
// rename is judged and listed by its new name.
struct SystemCall {
    unsigned number;
    Kind kind;
    int descriptor = 0;
    int path = absent;
};
constexpr SystemCall systemCalls[] = {
    {SYS_write, Kind::write},
    // Writes too, into its third argument.
    {SYS_copy_file_range, Kind::write, 2},
    {SYS_ftruncate, Kind::resize},
    {SYS_fsync, Kind::sync},
    {SYS_fstatfs, Kind::freeSpace},
    {SYS_openat, Kind::create, 0, 1},
    {SYS_openat2, Kind::create, 0, 1},
    {SYS_mkdirat, Kind::folder, 0, 1},
    {SYS_renameat, Kind::rename, 2, 3},
    {SYS_renameat2, Kind::rename, 2, 3},
    {SYS_unlinkat, Kind::remove, 0, 1},
};

// Binds the calling thread, and whatever it starts. Returns the listener, or -1.
int holdCalls() {
    std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const SystemCall& call : systemCalls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call.number, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    return syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
}

// A call that waits for its answer, seen through /proc.
class HeldCall {
public:
    // Keeps a reference to the notice, which must outlive this object. The search finds its entry
    // because the filter holds only numbers from the same table.
    explicit HeldCall(const seccomp_notif& notice)
        : notice_(notice),
          call_(*std::ranges::find(systemCalls, static_cast<unsigned>(notice.data.nr), &SystemCall::number)) {
    }

    Kind kind() const { return call_.kind; }
    pid_t process() const { return notice_.pid; }
    fs::path program() const { return linkAt("exe"); }

    // An absolute path replaces the base: below /h/C, A.TXT gives /h/C/A.TXT, but /tmp/x stays
    // /tmp/x. c_str cuts the bytes read at the terminator.
    std::string file() const {
        const fs::path base = linkAt(descriptor() == AT_FDCWD ? "cwd" : descriptorEntry("fd"));
        return call_.path == absent ? base : base / memory(argument(call_.path), PATH_MAX).c_str();
    }

    bool changesNothing() const {
        std::error_code gone;
        if (kind() == Kind::resize) return fs::file_size(entry(descriptorEntry("fd")), gone) == argument(1);
        if (kind() != Kind::create) return false;
        std::uint64_t flags = argument(2);
        if (call_.number == SYS_openat2)
            memory(argument(2), sizeof flags).copy(reinterpret_cast<char*>(&flags), sizeof flags);
        return !(flags & O_CREAT);
    }

    // Writes what lies within the file and half of what would lengthen it. A write in place is not torn, and
    // neither is a copy made by the kernel, whose bytes are not in the program's memory.
    std::int64_t writeInPart() const {
        if (kind() != Kind::write || call_.number == SYS_copy_file_range) return 0;
        std::string label, flags;
        std::int64_t position = 0;
        std::ifstream(entry(descriptorEntry("fdinfo"))) >> label >> position >> label >> flags;
        // Opening through /proc gives a new open file description, so the seeks here do not move
        // the program's own offset.
        const Handle file(open(entry(descriptorEntry("fd")).c_str(), O_WRONLY | O_CLOEXEC));
        // A file opened for appending is written at its end, wherever its offset stands.
        if (std::stoi(flags, nullptr, 8) & O_APPEND) position = lseek(file.get(), 0, SEEK_END);
        const std::int64_t count = argument(2);
        // With 100 bytes in the file, position 80 and count 50, 30 bytes lie beyond the end and 50
        // - 15 = 35 are written, so the file ends at 115. The minimum covers a position already
        // past the end. A single appended byte comes to 0 written, and the call then fails
        // outright.
        const std::int64_t beyond = std::min(count, position + count - lseek(file.get(), 0, SEEK_END));
        if (beyond <= 0) return 0;
        const std::string bytes = memory(argument(1), count - (beyond + 1) / 2);
        return std::max<ssize_t>(pwrite(file.get(), bytes.data(), bytes.size(), position), 0);
    }

    bool reportNoRoom() const {
        struct statfs figures {};
        if (statfs(entry(descriptorEntry("fd")).c_str(), &figures) != 0) return false;
        // The host's figures, with no free blocks, go straight into the buffer the program passed.
        // A false result leaves the call to the host.
        figures.f_bfree = figures.f_bavail = 0;
        const Handle memory(open(entry("mem").c_str(), O_WRONLY | O_CLOEXEC));
        return pwrite(memory.get(), &figures, sizeof figures, argument(1)) > 0;
    }

private:
    std::uint64_t argument(int index) const { return notice_.data.args[index]; }
    int descriptor() const { return static_cast<int>(argument(call_.descriptor)); }
    std::string entry(const std::string& name) const {
        return "/proc/" + std::to_string(process()) + '/' + name;
    }
    std::string descriptorEntry(const std::string& folder) const {
        return folder + '/' + std::to_string(descriptor());
    }

    // Gives an empty path when the link cannot be read. For the program's own link, the judge then
    // finds no libexec and lets the call go.
    fs::path linkAt(const std::string& name) const {
        std::error_code gone;
        return fs::read_symlink(entry(name), gone);
    }

    std::string memory(std::uint64_t address, std::size_t length) const {
        std::string bytes(length, '\0');
        const Handle memory(open(entry("mem").c_str(), O_RDONLY | O_CLOEXEC));
        bytes.resize(std::max<ssize_t>(pread(memory.get(), bytes.data(), length, address), 0));
        return bytes;
    }

    const seccomp_notif& notice_;
    const SystemCall& call_;
};

// The call's result, negative for an error; nothing lets the host carry it out.
using Answer = std::optional<std::int64_t>;

class Judge {
public:
    Judge(Injection injection, const std::vector<std::string>& drives) : injection_(injection) {
        for (const std::string& drive : drives) drives_.push_back(fs::weakly_canonical(drive));
    }

    Answer judge(const HeldCall& call) {
        // What leaves here or at the two tests below is neither listed nor counted, and does not
        // clear cutShort_.
        if (call.changesNothing()) return {};
        const fs::path program = call.program();
        if (program.parent_path().parent_path().filename() != "libexec") return {};
        const std::string file = call.file();
        // The added slashes keep drive C from matching a neighbour such as C2, while the drive's
        // own folder still matches.
        const auto drive = std::ranges::find_if(
            drives_, [&](const fs::path& folder) { return (file + '/').starts_with(folder.string() + '/'); });
        if (drive == drives_.end()) return {};

        const Kind kind = call.kind();
        if (kind == Kind::freeSpace)
            return *drive == fullDrive_ && call.reportNoRoom() ? Answer(0) : Answer();
        // The rest of a write that was cut short.
        if (std::exchange(cutShort_, false) && kind == Kind::write) return -ENOSPC;
        calls.push_back(program.filename().string() + ' ' + kindNames[static_cast<int>(kind)] + ' ' +
                        fs::path(file).lexically_relative(drive->parent_path()).string());
        // The call is already in the list, so the first is number 1, and an injection with call 0
        // never strikes.
        if (calls.size() == injection_.call) return strike(call, *drive);
        if (*drive == fullDrive_ && (kind == Kind::write || kind == Kind::create || kind == Kind::folder))
            return -ENOSPC;
        // No power is cut here, so the wait for the disk can be spared.
        return kind == Kind::sync ? Answer(0) : Answer();
    }

    std::vector<std::string> calls;

private:
    Answer strike(const HeldCall& call, const fs::path& drive) {
        // The partial write must come before the kill, because it reads the program's memory and
        // descriptors.
        const std::int64_t written = call.writeInPart();
        if (injection_.fault == Fault::kill) kill(call.process(), SIGKILL);
        if (injection_.fault == Fault::full) fullDrive_ = drive;
        cutShort_ = written > 0 && injection_.fault != Fault::kill;
        // If 35 of 50 bytes were written, the program is told 35; should its next counted call be
        // a write, judge fails that with ENOSPC. With nothing written, this call itself fails.
        return cutShort_ ? written : -ENOSPC;
    }

    const Injection injection_;
    std::vector<fs::path> drives_;
    fs::path fullDrive_;
    bool cutShort_ = false;
};

void answerOne(int listener, Judge& judge) {
    // The kernel demands a zeroed notice. Receiving fails when the caller has died meanwhile, and
    // then nobody waits for an answer.
    seccomp_notif notice{};
    if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &notice) != 0) return;
    seccomp_notif_resp response{.id = notice.id};
    const Answer answer = judge.judge(HeldCall(notice));
    if (!answer)
        response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    else if (*answer < 0)
        response.error = *answer;
    else
        response.val = *answer;
    ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
}

}  // namespace

// Tried in a child, since a filter cannot be taken off again. Exit status 0 means that the
// listener was obtained.
bool canInject() {
    const pid_t trial = fork();
    if (trial == 0) _exit(holdCalls() < 0);
    return support::exitStatusOf(trial) == 0;
}

// Even a sanitizer's own writes are held in the worker, so it is served from its first step to its very end.
std::vector<std::string> inject(Injection injection, const std::vector<std::string>& drives,
                                const std::function<void()>& work) {
    // notYet differs from the -1 of a failed holdCalls, so the wait on held ends in either case.
    constexpr int notYet = -2, patienceMilliseconds = 2;
    Judge judge(injection, drives);
    std::atomic<int> held = notYet;
    std::atomic<pid_t> thread = 0;
    std::packaged_task<void()> task(work);
    const std::jthread worker([&] {
        thread = gettid();
        held = holdCalls();
        held.notify_one();
        task();
    });
    held.wait(notYet);
    const Handle listener(held);
    // Signal 0 only asks whether the thread still exists. The timeout of poll brings the loop back
    // to this question when no call comes; without it the loop could block after the worker has
    // ended.
    while (tgkill(getpid(), thread, 0) == 0) {
        pollfd event{listener.get(), POLLIN, 0};
        if (poll(&event, 1, patienceMilliseconds) > 0 && event.revents & POLLIN)
            answerOne(listener.get(), judge);
    }
    task.get_future().get();
    return judge.calls;
}

}  // namespace faults
