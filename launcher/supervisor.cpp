#include "launcher/supervisor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "launcher/startup_loop.h"

namespace launcher {
namespace {

// The launcher sends the first when it ends in good order; the kernel sends the second when it dies.
constexpr int dismissed = SIGUSR1, orphaned = SIGTERM;

void (*restoreTerminalWhenOrphaned)() = nullptr;

// False when there are none left, or the kernel does not list them.
bool killChildren() {
    const int list = open("/proc/thread-self/children", O_RDONLY);
    if (list < 0) return false;
    bool found = false;
    pid_t child = 0;
    for (char character; read(list, &character, 1) == 1;) {
        if (character != ' ') {
            child = child * 10 + character - '0';
        } else if (child > 0) {
            if (kill(child, SIGKILL) == 0 && waitpid(child, nullptr, 0) == child) found = true;
            child = 0;
        }
    }
    close(list);
    return found;
}

// As the orphans of each generation become our children, this reaches even those that left the process group.
[[noreturn]] void endEverything(int signal) {
    if (signal == orphaned && restoreTerminalWhenOrphaned) restoreTerminalWhenOrphaned();
    while (killChildren()) {
    }
    kill(0, SIGKILL);
    _exit(1);
}

[[noreturn]] void supervise(pid_t launcher, machine::link::Connection connection,
                            const std::vector<std::string>& menuArguments) {
    // In a session of their own the programs cannot reach the terminal, and a name of its own spares this
    // process when "navro" is killed by name.
    if (setsid() < 0) _exit(1);
    prctl(PR_SET_NAME, "start-up");
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    struct sigaction action {};
    action.sa_handler = endEverything;
    sigfillset(&action.sa_mask);
    sigaction(dismissed, &action, nullptr);
    sigaction(orphaned, &action, nullptr);
    prctl(PR_SET_PDEATHSIG, orphaned);
    if (getppid() != launcher) endEverything(orphaned);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    machine::link::SocketLink link(connection);
    machine::link::install(&link);
    link.call({machine::link::Call::halt}, runStartUpLoop(link, menuArguments));
    endEverything(dismissed);
}

}  // namespace

Supervisor::Supervisor(int memory, const std::vector<std::string>& menuArguments, void (*restoreTerminal)()) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        throw std::runtime_error("Impossibile avviare i programmi: troppi file aperti.");
    }
    restoreTerminalWhenOrphaned = restoreTerminal;
    // No signal may reach the new process before it has its session and its handlers.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t launcher = getpid();
    process_ = fork();
    if (process_ == 0) {
        close(ends[0]);
        supervise(launcher, {ends[1], memory}, menuArguments);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    close(ends[1]);
    socket_ = ends[0];
    if (process_ < 0) {
        close(socket_);
        throw std::runtime_error("Impossibile avviare i programmi: troppi processi.");
    }
}

Supervisor::~Supervisor() {
    kill(process_, dismissed);
    kill(process_, SIGCONT);
    while (waitpid(process_, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(socket_);
}

}  // namespace launcher
