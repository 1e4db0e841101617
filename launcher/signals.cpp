/*
 * Blocks the handled signals and reads them from a descriptor, so that they are acted on only
 * inside take, in ordinary code.
 */
#include "launcher/signals.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "launcher/failure.h"

namespace launcher {

Signals::Signals() {
    // A closed pipe is a failed write, and a child's end must be there to be waited for.
    signal(SIGPIPE, SIG_IGN);
    // An ignored SIGCHLD would be inherited through exec, and ended children would then vanish
    // unwaited.
    signal(SIGCHLD, SIG_DFL);
    sigset_t handled;
    sigemptyset(&handled);
    for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGCONT})
        sigaddset(&handled, number);
    sigprocmask(SIG_BLOCK, &handled, nullptr);
    descriptor_ = signalfd(-1, &handled, SFD_CLOEXEC | SFD_NONBLOCK);
}

Signals::~Signals() {
    close(descriptor_);
}

bool Signals::take() {
    bool repaint = false;
    // The descriptor does not block, so the loop ends once the pending signals are read.
    for (signalfd_siginfo received; read(descriptor_, &received, sizeof received) > 0; repaint = true) {
        if (received.ssi_signo == SIGWINCH || received.ssi_signo == SIGCONT) continue;
        throw Terminated("NAVRO è stato interrotto dal segnale " + std::to_string(received.ssi_signo) + ".");
    }
    return repaint;
}

void Signals::sleep(double seconds) {
    pollfd readable{descriptor_, POLLIN, 0};
    // Rounded up, since 0.4 milliseconds cut to 0 would not sleep.
    if (poll(&readable, 1, static_cast<int>(std::ceil(seconds * 1000))) > 0) take();
}

}  // namespace launcher
