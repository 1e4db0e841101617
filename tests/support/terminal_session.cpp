#include "tests/support/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <stdexcept>

#include "launcher/text.h"
#include "tests/support/host_command.h"

namespace support {

TerminalSession::TerminalSession(const std::string& launcher, const std::string& home) {
    const winsize size{25, 80};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("no pseudo-terminal");
    originalModes_ = modes();
    const std::string transcript = folder_.path() + "/transcript";
    launcher_ = fork();
    if (launcher_ < 0) throw std::runtime_error("cannot start " + launcher);
    if (launcher_ > 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(master_);
    login_tty(slave_);
    setenv("TERM", "xterm", 1);
    execl(launcher.c_str(), "navro", "--home", home.c_str(), "--audio", "none", "--transcript",
          transcript.c_str(), nullptr);
    _exit(127);
}

TerminalSession::~TerminalSession() {
    if (!ended_) {
        kill(launcher_, SIGKILL);
        exitStatusOf(launcher_);
    }
    hangUp();
    close(slave_);
}

void TerminalSession::type(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) != std::ssize(bytes))
        throw std::runtime_error("cannot type");
}

void TerminalSession::hangUp() {
    if (master_ >= 0) close(master_);
    master_ = -1;
}

bool TerminalSession::await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd readable{master_, POLLIN, 0};
        if (poll(&readable, 1, 2) <= 0) continue;
        char bytes[4096];
        const ssize_t size = read(master_, bytes, sizeof bytes);
        if (size > 0) output_.append(bytes, size);
    }
    return true;
}

bool TerminalSession::awaitTranscript(std::string_view text) {
    const std::string path = folder_.path() + "/transcript";
    return await([&] { return launcher::readHostFile(path).value_or("").find(text) != std::string::npos; });
}

bool TerminalSession::awaitOutput(std::string_view text) {
    return await([&] { return output_.find(text) != std::string::npos; });
}

int TerminalSession::awaitEnd() {
    ended_ = await([&] { return !isAlive(launcher_); });
    return ended_ ? exitStatusOf(launcher_) : -1;
}

std::vector<pid_t> TerminalSession::processes() const {
    std::vector<pid_t> found = {launcher_};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string id = std::to_string(found[i]);
        const std::string children =
            launcher::readHostFile("/proc/" + id + "/task/" + id + "/children").value_or("");
        for (const auto child : launcher::split(children, ' '))
            found.push_back(*launcher::parseNumber<pid_t>(child));
    }
    return found;
}

bool TerminalSession::modesAreOriginal() const {
    return modes() == originalModes_;
}

std::string TerminalSession::modes() const {
    termios settings{};
    tcgetattr(slave_, &settings);
    return std::to_string(settings.c_iflag) + ' ' + std::to_string(settings.c_oflag) + ' ' +
           std::to_string(settings.c_lflag);
}

bool isAlive(pid_t process) {
    const auto status = launcher::readHostFile("/proc/" + std::to_string(process) + "/stat");
    return status && status->find(") Z ") == std::string::npos;
}

}  // namespace support
