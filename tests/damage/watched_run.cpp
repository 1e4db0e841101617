/*
 * Runs the launcher from a second thread under a seccomp filter, while the calling thread receives
 * each held system call, tells the watcher and lets the call go on. The filter has to be in place
 * before start() is called, because it binds the thread that installs it and the children made
 * afterwards. An eventfd reports the end of the run, and until then Overseer also kills a launcher
 * that exceeds a limit.
 */
#include "tests/damage/watched_run.h"

#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <stdexcept>

namespace damage {
namespace {

// Each is far beyond what a sound run needs, even on a busy host.
constexpr std::chrono::seconds longestRun{60};
constexpr int mostChanges = 400;
constexpr off_t longestTranscript = 5'000'000;

// Binds the calling thread and every process that it starts. Returns the descriptor on which they are held.
int holdSystemCalls(bool opensToo) {
    std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    // Each call takes two instructions: on a match the jump skips nothing and reaches the return,
    // otherwise it skips that one. Without opens, SYS_execve is merely tested twice.
    for (const unsigned call : {SYS_execve, SYS_exit_group, opensToo ? SYS_openat2 : SYS_execve}) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // Without this an ordinary user may not install a filter.
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    return syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER,
                   SECCOMP_FILTER_FLAG_NEW_LISTENER | SECCOMP_FILTER_FLAG_SPEC_ALLOW, &program);
}

std::string openedName(const seccomp_notif& call) {
    // The path is read from the memory of the held process, and the last byte stays zero to end
    // it. A failed read gives an empty name; a path without a slash is returned whole, as npos + 1
    // is 0.
    char bytes[512] = {};
    const iovec here{bytes, sizeof bytes - 1},
        there{reinterpret_cast<void*>(call.data.args[1]), here.iov_len};
    process_vm_readv(call.pid, &here, 1, &there, 1, 0);
    const std::string path = bytes;
    return path.substr(path.rfind('/') + 1);
}

class Overseer {
public:
    explicit Overseer(const Watcher& watcher) : watcher_(watcher) {}

    // Returns why the launcher was killed, if it was.
    std::string serve(int calls, int finished) {
        std::string fault;
        // The wait of at most 200 ms lets the limits be checked though no call arrives. After a
        // kill the loop goes on until the run has ended, since other processes may still be held.
        for (pollfd ready[] = {{calls, POLLIN, 0}, {finished, POLLIN, 0}}; !ready[1].revents;) {
            if (poll(ready, 2, 200) > 0 && (ready[0].revents & POLLIN)) answer(calls);
            if (fault.empty() && launcher_ > 0 && !(fault = excess()).empty()) kill(launcher_, SIGKILL);
        }
        return fault;
    }

private:
    void answer(int calls) {
        seccomp_notif call{};
        if (ioctl(calls, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) return;
        if (launcher_ == 0) launcher_ = call.pid;
        if (call.data.nr == SYS_openat2) {
            watcher_.atOpen(openedName(call));
        } else {
            if (watcher_.atChange) watcher_.atChange(changes_);
            ++changes_;
        }
        seccomp_notif_resp goOn{.id = call.id, .flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE};
        ioctl(calls, SECCOMP_IOCTL_NOTIF_SEND, &goOn);
    }

    std::string excess() const {
        struct stat transcript {};
        // Standard output is measured through /proc; when the launcher is gone, stat fails and the
        // size stays 0.
        stat(("/proc/" + std::to_string(launcher_) + "/fd/1").c_str(), &transcript);
        if (changes_ > mostChanges) return "endless restarts";
        if (transcript.st_size > longestTranscript) return "endless announcements";
        return std::chrono::steady_clock::now() > deadline_ ? "hang" : "";
    }

    const Watcher& watcher_;
    const std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + longestRun;
    pid_t launcher_ = 0;
    int changes_ = 0;
};

}  // namespace

WatchedRun watch(const std::function<support::Run()>& start, const Watcher& watcher) {
    // Looking for leaks would take as long as all the rest; the programs' own tests do it.
    setenv("ASAN_OPTIONS", "detect_leaks=0:malloc_context_size=0", true);

    // A session tells of a crash by failing the test.
    using Reporter = testing::ScopedFakeTestPartResultReporter;
    testing::TestPartResultArray crashes;
    const Reporter reporter(Reporter::INTERCEPT_ALL_THREADS, &crashes);

    const int finished = eventfd(0, EFD_CLOEXEC);
    std::promise<int> held;
    auto run = std::async(std::launch::async, [&] {
        // The deleter runs even if an exception leaves this thread; without it serve() would wait
        // for ever.
        const std::shared_ptr<void> tellEnd(nullptr, [&](void*) { eventfd_write(finished, 1); });
        const int calls = holdSystemCalls(watcher.atOpen != nullptr);
        // Set before the throw, or the get() below would block. The exception then comes out of
        // run.get().
        held.set_value(calls);
        if (calls < 0) throw std::runtime_error("the kernel does not let system calls be held");
        return start();
    });
    const int calls = held.get_future().get();
    const std::string excess = Overseer(watcher).serve(calls, finished);
    close(calls);
    close(finished);
    WatchedRun result{run.get(), excess};
    // A launcher killed for a limit keeps that reason, whatever the session reported.
    if (excess.empty() && crashes.size() > 0) result.fault = "crash";
    return result;
}

}  // namespace damage

// Every run forks this process, which gets slow when the sanitizer keeps much freed memory.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=8";
}
