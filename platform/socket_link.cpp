#include "platform/socket_link.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/host_process.h"
#include "platform/shared_state.h"

namespace machine {
namespace link {
namespace {

// Killed together with the process above the programs, the launcher has left the terminal as it was while
// it ran.
void restoreTerminal() {
    auto& terminal = shared().terminal;
    if (!terminal.owed) return;
    terminal.owed = false;
    terminal.device.back() = 0;
    const int device = open(terminal.device.data(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (device < 0) return;
    termios modes{};
    static_assert(sizeof modes <= sizeof terminal.modes);
    std::memcpy(&modes, terminal.modes.data(), sizeof modes);
    tcsetattr(device, TCSANOW, &modes);
    const auto length = std::clamp<std::size_t>(terminal.length, 0, terminal.sequence.size());
    [[maybe_unused]] const auto written = write(device, terminal.sequence.data(), length);
    tcflush(device, TCIFLUSH);
    close(device);
}

[[noreturn]] void launcherIsGone() {
    restoreTerminal();
    raise(SIGTERM);
    _exit(1);
}

int launcherSocket = -1;

// A parent that dies takes this program with it. If the launcher died too, perhaps a moment before, the
// terminal is put back on the way out.
void endWithParent(int number) {
    constexpr int patience = 100;  // milliseconds
    pollfd launcher{.fd = launcherSocket, .events = POLLRDHUP};
    if (poll(&launcher, 1, patience) == 1 && (launcher.revents & (POLLHUP | POLLRDHUP))) restoreTerminal();
    signal(number, SIG_DFL);
    raise(number);
}

void sendPacket(int socket, RequestPacket packet, std::string_view text) {
    iovec parts[] = {{&packet, sizeof packet}, {const_cast<char*>(text.data()), text.size()}};
    const msghdr message{.msg_iov = parts, .msg_iovlen = 2};
    while (sendmsg(socket, &message, MSG_NOSIGNAL) < 0) {
        if (errno != EINTR) launcherIsGone();
    }
}

void setName(std::array<char, 16>& field, std::string_view name) {
    field = {};
    name.copy(field.data(), field.size() - 1);
}

void setRunningProgram(std::string_view name) {
    setName(shared().runningProgram, name);
}

void setProgramAt(int level, std::string_view name) {
    auto& levels = shared().programAtLevel;
    if (level >= 0 && level < std::ssize(levels)) setName(levels[level], name);
}

}  // namespace

SocketLink::SocketLink(Connection connection)
    : connection_(connection),
      tag_(static_cast<std::uint64_t>(getpid()) << 40),
      level_(shared().programLevel) {}

Reply SocketLink::call(const Request& request, std::string_view text) {
    ++tag_;
    for (; text.size() > RequestPacket::maxText; text.remove_prefix(RequestPacket::maxText)) {
        sendPacket(connection_.socket, {tag_, true, request}, text.substr(0, RequestPacket::maxText));
    }
    sendPacket(connection_.socket, {tag_, false, request}, text);
    for (;;) {
        ReplyPacket packet{};
        const ssize_t size = recv(connection_.socket, &packet, sizeof packet, 0);
        if (size < 0 && errno == EINTR) continue;
        if (size != sizeof packet) launcherIsGone();
        if (packet.tag == tag_) return packet.reply;
    }
}

void SocketLink::exit(int code) {
    std::exit(code);
}

void SocketLink::restartMachine() {
    shared().restarting = true;
    _exit(0);
}

bool SocketLink::canStart(std::string_view programFile) {
    return static_cast<bool>(host::findExecutable(programFile));
}

DosError SocketLink::replace(std::string_view programFile) {
    const auto executable = host::findExecutable(programFile);
    if (!executable) return executable.error();
    if (!executable->ours) {
        // Somebody has to stay and carry its output to the console, and its end is that of the host program.
        setProgramAt(level_, programName(programFile));
        const process::Outcome outcome = runToEnd({std::string(programFile)});
        if (!outcome.started()) {
            setProgramAt(level_, program().name);
            setRunningProgram(program().name);
            return outcome.error;
        }
        std::exit(outcome.exitCode);
    }
    const Program next{
        programName(programFile), {}, program().input, program().output, program().outputDrive};
    announce(next.name);
    setProgramAt(level_, next.name);
    // What becomes the next program never reaches the end at which its notes would be tidied.
    files::settleOwnNotes();
    return host::become(*executable, next, connection_);
}

process::Outcome SocketLink::run(const process::Command& command) {
    const process::Outcome outcome = runToEnd(command);
    if (shared().restarting) _exit(0);
    setRunningProgram(program().name);
    call({Call::programResumed, outcome.exitCode}, program().name);
    return outcome;
}

process::Outcome SocketLink::runToEnd(const process::Command& command) {
    const auto executable = host::findExecutable(command.programFile);
    if (!executable) return {executable.error()};
    const Child child(command);
    announce(child.program().name);
    shared().programLevel = level_ + 1;
    setProgramAt(level_ + 1, child.program().name);
    // A host program knows nothing of the disk's size, so its output is cut to fit afterwards.
    const OutputGrowth growth(child.program());
    process::Outcome outcome = host::spawnAndWait(*executable, child.program(), connection_);
    shared().programLevel = level_;
    if (!executable->ours && !growth.fit()) {
        machine::command::complain(codepage::fromUtf8("Il disco è pieno."));
        // Whoever would put the output in place need not say so again.
        machine::command::countShortWrite(command.output);
        outcome.exitCode = std::max(outcome.exitCode, 1);
    }
    Ending ending = Ending::exited;
    if (outcome.crashed) ending = executable->ours ? Ending::crashed : Ending::hostProgramKilled;
    // Named as it was when it ended: its own children may have been running then.
    const auto& ended = shared().programAtLevel;
    const bool known = level_ + 1 < std::ssize(ended);
    call({Call::programEnded, static_cast<int>(ending)},
         known ? ended[level_ + 1].data() : shared().runningProgram.data());
    return outcome;
}

void SocketLink::announce(const std::string& name) {
    setRunningProgram(name);
    call({Call::programStarted}, name);
}

}  // namespace link

bool process::attach(int argc, char** argv) {
    link::Program& program = link::program();
    if (argc > 0) {
        program.name = link::programName(argv[0]);
        program.arguments.assign(argv + 1, argv + argc);
    }
    if (link::current()) return true;

    const char* handedOver = std::getenv(host::connectionVariable);
    link::Connection connection;
    int input = -1, output = -1, outputDrive = 0;
    if (!handedOver || std::sscanf(handedOver, "%d %d %d %d %d", &connection.socket, &connection.memory,
                                   &input, &output, &outputDrive) != 5) {
        return false;
    }
    void* memory =
        mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, connection.memory, 0);
    if (memory == MAP_FAILED) return false;
    adoptShared(static_cast<SharedState*>(memory));
    program.input = input;
    program.output = output;
    program.outputDrive = static_cast<char>(outputDrive);
    for (const int descriptor : {connection.socket, connection.memory, input, output}) {
        if (descriptor >= 0) fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    }
    // Never destroyed: the destructors of a program's globals may still call the machine.
    link::install(new link::SocketLink(connection));
    link::launcherSocket = connection.socket;
    struct sigaction ending {};
    ending.sa_handler = link::endWithParent;
    sigaction(SIGTERM, &ending, nullptr);
    return true;
}

}  // namespace machine
