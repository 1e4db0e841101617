/*
 * Opens serial lines and printers by their DOS names and moves bytes through them without ever
 * blocking for good. `connect` records a host path in the shared table, and `Port::open` later
 * looks the name up there, so a port must be connected before it can be opened. Descriptors are
 * non-blocking; writing and closing poll in short steps and give up after a run of steps without
 * progress. Reading waits by the machine's clock, after a short real wait.
 */
#include "platform/ports.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/clock.h"
#include "platform/shared_state.h"

namespace machine {
namespace {

// A device that takes nothing for three seconds is given up.
constexpr int retryMilliseconds = 20, retries = 150;

using HostPath = std::array<char, 1024>;

// Changes only a to z, whatever the host's locale: "com1: 9600, n" becomes "COM1:9600,N".
std::string capitalsWithoutBlanks(std::string_view text) {
    std::string result;
    for (const char letter : text)
        if (letter != ' ') result += letter >= 'a' && letter <= 'z' ? letter - 32 : letter;
    return result;
}

HostPath* slotOf(PortTable& table, std::string_view name) {
    if (name.size() != 4) return nullptr;
    // The index is unsigned, so "COM0" gives a huge number, not -1, and fails the range test as
    // "COM5" does. The length test above must come first, as `name[3]` needs four characters.
    const std::size_t index = name[3] - '1';
    if (name.starts_with("COM") && index < table.serial.size()) return &table.serial[index];
    if (name.starts_with("LPT") && index < table.printer.size()) return &table.printer[index];
    return nullptr;
}

// A setting as written in the list, which must match whole, and the termios bits that it stands
// for.
struct Choice {
    std::string_view text;
    unsigned value;
};
constexpr Choice speeds[] = {{"75", B75},       {"110", B110},      {"150", B150},     {"300", B300},
                             {"600", B600},     {"1200", B1200},    {"1800", B1800},   {"2400", B2400},
                             {"4800", B4800},   {"9600", B9600},    {"19200", B19200}, {"38400", B38400},
                             {"57600", B57600}, {"115200", B115200}};
constexpr Choice parities[] = {{"N", 0}, {"E", PARENB}, {"O", PARENB | PARODD}};
constexpr Choice dataBits[] = {{"5", CS5}, {"6", CS6}, {"7", CS7}, {"8", CS8}};
constexpr Choice stopBits[] = {{"1", 0}, {"2", CSTOPB}};

// Takes the next field off a list such as "9600,N,8,1".
template <std::size_t count>
std::optional<unsigned> takeField(std::string_view& list, const Choice (&choices)[count],
                                  unsigned whenEmpty) {
    const auto field = list.substr(0, list.find(','));
    // The last field has no comma after it, so the removal is capped at what is left. After
    // "9600,N" the list is empty, and the remaining fields take their defaults.
    list.remove_prefix(std::min(field.size() + 1, list.size()));
    if (field.empty()) return whenEmpty;
    for (const auto& choice : choices)
        if (choice.text == field) return choice.value;
    return std::nullopt;
}

// Hardware flow control stays as the host has it: only the owner of the cable knows what it carries.
bool configureLine(int descriptor, std::string_view list) {
    // The fields are taken in the order they are written, each call shortening the list. An empty
    // field means its default, but an unknown one fails the whole setting.
    const auto speed = takeField(list, speeds, B9600);
    const auto parity = takeField(list, parities, 0);
    const auto size = takeField(list, dataBits, CS8);
    const auto stop = takeField(list, stopBits, 0);
    if (!speed || !parity || !size || !stop) return false;
    termios line;
    if (tcgetattr(descriptor, &line) != 0) return true;  // a file or a pipe stands in for the device
    cfmakeraw(&line);
    cfsetspeed(&line, *speed);
    // The size is a number within CSIZE, not single flags: CS7 put over the CS8 that `cfmakeraw`
    // leaves would still read as CS8, so the old bits go first. CLOCAL below keeps a missing
    // carrier from stopping the line.
    line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    line.c_cflag |= CLOCAL | CREAD | *parity | *size | *stop;
    return tcsetattr(descriptor, TCSANOW, &line) == 0;
}

// Also true when the device reports an error or has hung up; the callers use it only as a pause
// and learn the outcome from their next read or write.
bool await(int descriptor, short event, int milliseconds) {
    pollfd watched{descriptor, event, 0};
    return poll(&watched, 1, milliseconds) > 0;
}

// A pipe whose reader has gone is a failed write, not the end of the program.
ssize_t writeWithoutSignal(int descriptor, std::string_view bytes) {
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSignal, &before);
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    const int error = errno;
    const timespec noWait{};
    // A blocked SIGPIPE stays pending and would strike as soon as the old mask returns, so it is
    // taken off first, without waiting. `errno` is kept aside because these calls may change it.
    if (written < 0 && error == EPIPE) sigtimedwait(&pipeSignal, nullptr, &noWait);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return written;
}

// Closing a serial device waits long for its output, even when the line stands still.
void drainOrDiscard(int descriptor) {
    int waiting = 0, before = 0;
    // Counts rounds in which the queue did not shrink or grow: 150 of them at 20 ms make three
    // seconds, and any movement starts again at 0. For a plain file the ioctl fails and the loop
    // ends at once.
    for (int idle = 0; ioctl(descriptor, TIOCOUTQ, &waiting) == 0 && waiting > 0; before = waiting) {
        idle = waiting == before ? idle + 1 : 0;
        if (idle == retries) {
            // With the queue thrown away, the close that follows has nothing to wait for.
            tcflush(descriptor, TCOFLUSH);
            return;
        }
        poll(nullptr, 0, retryMilliseconds);
    }
}

std::string arrived(int descriptor) {
    char buffer[4096];
    // Only a terminal is read: a plain file standing in for the device would hand back what was
    // written to it. Nothing waiting gives -1, which ends as an empty string.
    const ssize_t count = isatty(descriptor) ? ::read(descriptor, buffer, sizeof buffer) : 0;
    return std::string(buffer, std::max<ssize_t>(count, 0));
}

}  // namespace

std::optional<Port> Port::open(std::string_view setting) {
    const auto text = capitalsWithoutBlanks(setting);
    const auto name = text.substr(0, text.find(':'));
    const HostPath* path = slotOf(shared().ports, name);
    if (!path || path->front() == '\0') return std::nullopt;

    const bool serial = name.starts_with("COM");
    // A printer may be a file yet to be made, while a serial device must exist.
    const int access = serial ? O_RDWR : O_WRONLY | O_CREAT;
    // O_NONBLOCK lets a stalled device answer EAGAIN, on which the time limit of `write` rests;
    // O_NOCTTY keeps a serial line from becoming the program's terminal.
    Port port(::open(path->data(), access | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (port.descriptor_ < 0) return std::nullopt;
    // "COM1" without a colon leaves an empty list, which means 9600,N,8,1. On failure the
    // destructor of `port` closes the descriptor.
    if (serial && !configureLine(port.descriptor_, text.substr(std::min(name.size() + 1, text.size()))))
        return std::nullopt;
    return port;
}

Port::Port(Port&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

Port& Port::operator=(Port&& other) noexcept {
    // The descriptor held before passes to `other` and is closed when that one is destroyed.
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

Port::~Port() {
    if (descriptor_ < 0) return;
    drainOrDiscard(descriptor_);
    close(descriptor_);
}

// Each byte taken resets the count of idle rounds, so a slow device may take as long as it likes.
// On false, part of the bytes may already have gone out.
bool Port::write(std::string_view bytes) {
    for (int idle = 0; !bytes.empty();) {
        const ssize_t written = writeWithoutSignal(descriptor_, bytes);
        if (written > 0) {
            bytes.remove_prefix(written);
            idle = 0;
        } else if ((written < 0 && errno != EAGAIN && errno != EINTR) || ++idle == retries) {
            return false;
        } else {
            await(descriptor_, POLLOUT, retryMilliseconds);
        }
    }
    return true;
}

std::string Port::read(double seconds) {
    if (seconds <= 0) return arrived(descriptor_);
    // The device answers in real time, even when the machine's clock is virtual and sleeping takes none.
    constexpr double longestRealWait = 0.25, step = retryMilliseconds / 1000.0, instant = 1e-6;
    // Set before the real wait, so that on a real clock this wait counts towards `seconds`.
    const double deadline = clock::elapsed() + seconds;
    // Half the time asked for, at most a quarter of a second: 0.1 gives 50 ms, 2 gives 250 ms.
    await(descriptor_, POLLIN, static_cast<int>(1000 * std::min(seconds / 2, longestRealWait)));
    for (;;) {
        auto bytes = arrived(descriptor_);
        const double left = deadline - clock::elapsed();
        // A remainder under a microsecond counts as none, so rounding cannot keep the loop going.
        if (!bytes.empty() || left < instant) return bytes;
        clock::sleep(std::min(left, step));
    }
}

bool PortTable::connect(std::string_view name, std::string_view hostPath) {
    HostPath* slot = slotOf(*this, capitalsWithoutBlanks(name));
    // One character stays free for the closing zero, so a path may have 1023. An empty path leaves
    // the port unconnected, since `open` looks at the first character.
    if (!slot || hostPath.size() >= slot->size()) return false;
    slot->fill('\0');
    hostPath.copy(slot->data(), hostPath.size());
    return true;
}

}  // namespace machine
