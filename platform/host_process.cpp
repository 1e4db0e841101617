/*
 * Decides what a program file on a drive stands for and runs it as a host process. findExecutable
 * accepts a host executable or script, run from the file itself, or a small marker whose name
 * picks a program in the programs folder. spawnAndWait forks; the child passes through
 * isolateChild, then become or becomeHostProgram, which return only on failure. The parent learns
 * of such a failure through a pipe, then waits for the end, relaying the output of a host program
 * to the screen meanwhile.
 */
#include "platform/host_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/drives.h"
#include "platform/shared_state.h"

namespace machine::host {
namespace {

constexpr std::int64_t largestMarker = 4096;

// readlink writes no terminating zero, so its length bounds the string; on failure the path is
// empty.
std::string hostPathOf(const File& file) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(file.hostDescriptor());
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return std::string(path, length > 0 ? length : 0);
}

// Finds the host name of each level in turn. For NAVRO\PROG on C it looks up C:\NAVRO, then
// C:\NAVRO\PROG, and appends both names to the drive's host folder. In the root nothing is
// appended, and a level without a name ends the walk at the folder reached so far.
std::string currentHostFolder() {
    const char drive = drives::current();
    std::string hostFolder = shared().drives.slots[drive - 'A'].hostFolder.data();
    const std::string folder = *drives::currentFolder(drive);
    for (std::size_t end = 0; end < folder.size();) {
        end = folder.find('\\', end + 1);
        const auto name = files::longName(std::string{drive, ':', '\\'} + folder.substr(0, end));
        if (!name) break;
        hostFolder += '/' + *name;
    }
    return hostFolder;
}

// Words in the form that execve takes.
class Words {
public:
    void add(std::string word) { words_.push_back(std::move(word)); }
    // The pointers lead into words_, so they hold only until the next add or the end of this
    // object.
    char** pointers() {
        pointers_.clear();
        for (std::string& word : words_) pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

void passOn(Words& environment, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const char* value = std::getenv(name)) environment.add(std::string(name) + '=' + value);
    }
}

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() {
        // Because of O_CLOEXEC a successful execve closes the child's ends, which is how
        // spawnAndWait recognises a start.
        if (pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
    }
    Pipe(const Pipe&) = delete;
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    bool isOpen() const { return ends[0] >= 0; }
    void closeEnd(int end) {
        if (ends[end] >= 0) close(ends[end]);
        ends[end] = -1;
    }
};

void becomeHostProgram(const Executable& executable, const link::Program& program, int consoleOutput) {
    Words arguments, environment;
    arguments.add(executable.path);
    for (const std::string& word : program.arguments) arguments.add(codepage::toUtf8(word));
    environment.add("PATH=/usr/local/bin:/usr/bin:/bin");
    environment.add("LANG=C.UTF-8");
    passOn(environment, {"TZ"});
    for (const std::string& entry : process::environment()) {
        if (!entry.starts_with("PATH=")) environment.add(codepage::toUtf8(entry));
    }
    // In a group of its own, it can be stopped together with whatever it starts.
    setpgid(0, 0);
    if (chdir(currentHostFolder().c_str()) != 0) return;
    // Without redirected input, the /dev/null from isolateChild stays. The copies that dup2 makes
    // are not close-on-exec, so they last through execve.
    if (program.input >= 0) dup2(program.input, STDIN_FILENO);
    dup2(program.output >= 0 ? program.output : consoleOutput, STDOUT_FILENO);
    dup2(consoleOutput, STDERR_FILENO);
    execve(executable.path.c_str(), arguments.pointers(), environment.pointers());
}

// Cuts a new child off from the terminal and from what its parent had open, and ties it to the parent's life.
// One of our programs is told in a way that it can answer: it may be the last to know the terminal.
void isolateChild(pid_t parent, bool ours) {
    sigset_t none;
    sigemptyset(&none);
    // Ignored signals and the signal mask would pass through execve. The handlers are reset before
    // the mask, so that a signal let through here does not run one of the parent's.
    for (const int number : {SIGTERM, SIGUSR1, SIGPIPE}) signal(number, SIG_DFL);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    prctl(PR_SET_PDEATHSIG, ours ? SIGTERM : SIGKILL);
    // If the parent died before prctl, no signal will come; the child then already has another
    // parent.
    if (getppid() != parent) _exit(1);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    // Marks the descriptors instead of closing them: the pipe that reports a failure is needed
    // until execve, and become clears the mark from those it hands over.
    close_range(3, UINT_MAX, CLOSE_RANGE_CLOEXEC);
}

// A host program writes UTF-8 and bare line feeds, and may be cut in the middle of a character.
class OutputRelay {
public:
    void add(std::string_view bytes) {
        pending_ += bytes;
        std::size_t whole = pending_.size();
        while (whole > 0 && pending_[whole - 1] >= 0x80 && pending_.size() - whole < 4) {
            if (pending_[--whole] >= 0xC0) break;
        }
        show(whole);
    }
    void finish() { show(pending_.size()); }

private:
    // Takes the first length bytes out of pending_ and leaves the rest for the next call. "a\n" is
    // printed as "a\r\n".
    void show(std::size_t length) {
        std::string text;
        for (const char character : codepage::fromUtf8(std::string_view(pending_).substr(0, length))) {
            if (character == '\n') text += '\r';
            text += character;
        }
        pending_.erase(0, length);
        if (!text.empty()) link::call({link::Call::print}, text);
    }

    std::string pending_;
};

int waitForEnd(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The end of the output cannot be waited for: something that the child left running may hold the pipe.
int relayUntilEnd(pid_t child, int output) {
    constexpr int patienceMilliseconds = 100;
    // Keys typed ahead of a brief command are not meant for it.
    const auto stoppableFrom = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    OutputRelay relay;
    char bytes[65536];  // all that a pipe holds
    int status = 0, patience = patienceMilliseconds;
    for (bool ended = false; !ended;) {
        // Checked before the pipe is read, so that one last read, without waiting, still collects
        // what the child wrote before it ended.
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended && std::chrono::steady_clock::now() > stoppableFrom &&
            link::call({link::Call::takeBreak}).yes) {
            // The first call reaches the group with whatever the child started, the second the
            // child itself, even if it has moved to another group.
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            status = waitForEnd(child);
            break;
        }
        pollfd readable{output, POLLIN, 0};
        if (poll(&readable, 1, ended ? 0 : patience) <= 0) {
            patience = std::min(patience + 1, patienceMilliseconds);
        } else if (const ssize_t size = read(output, bytes, sizeof bytes); size > 0) {
            relay.add({bytes, static_cast<std::size_t>(size)});
        } else {
            // With its output closed the child is most likely about to end.
            output = -1;
            // poll ignores a negative descriptor and only sleeps. The waits now grow by a
            // millisecond each, 0, 1, 2 and so on up to 100: a prompt end is noticed at once, and
            // a child that lives on costs little.
            patience = 0;
        }
    }
    relay.finish();
    return status;
}

}  // namespace

Result<Executable> findExecutable(std::string_view programFile) {
    auto file = File::open(programFile, OpenMode::read);
    if (!file) return file.error();
    char start[4];
    const std::string_view magic(start, *file->read(start));
    if (magic == "\177ELF" || magic.starts_with("#!")) {
        struct stat status {};
        if (fstat(file->hostDescriptor(), &status) != 0 || !(status.st_mode & 0111))
            return DosError::badFormat;
        return Executable{hostPathOf(*file), false};
    }
    const std::string name = link::programName(programFile);
    const std::string path = shared().programsFolder.data() + ('/' + name);
    // A marker has at least one byte and at most 4096, and its name, in capitals and without
    // extension, is that of an executable in the programs folder.
    if (magic.empty() || file->size() > largestMarker || name.empty() || access(path.c_str(), X_OK) != 0) {
        return DosError::badFormat;
    }
    return Executable{path, true};
}

DosError become(const Executable& executable, const link::Program& program, link::Connection connection) {
    Words arguments, environment;
    arguments.add(program.name);
    for (const std::string& word : program.arguments) arguments.add(word);
    std::string descriptors;
    // With socket 5, memory 6, no input and output 7 on drive C, the variable holds "5 6 -1 7 67":
    // the drive goes as its character code.
    for (const int descriptor : {connection.socket, connection.memory, program.input, program.output}) {
        if (descriptor >= 0) fcntl(descriptor, F_SETFD, 0);
        descriptors += std::to_string(descriptor) + ' ';
    }
    environment.add(connectionVariable + ('=' + descriptors) + std::to_string(program.outputDrive));
    passOn(environment, {"TZ", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"});
    execve(executable.path.c_str(), arguments.pointers(), environment.pointers());
    return DosError::badFormat;
}

process::Outcome spawnAndWait(const Executable& executable, const link::Program& program,
                              link::Connection connection) {
    Pipe notStarted, output;
    if (!notStarted.isOpen() || !output.isOpen()) return {DosError::tooManyOpenFiles};
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) return {DosError::accessDenied};
    if (child == 0) {
        isolateChild(parent, executable.ours);
        if (executable.ours) {
            become(executable, program, connection);
        } else {
            becomeHostProgram(executable, program, output.ends[1]);
        }
        // Reached only when the program could not be started. _exit skips the exit handlers and
        // destructors that the child has copied from its parent.
        _exit(write(notStarted.ends[1], "!", 1) == 1 ? 1 : 2);
    }
    // The parent's own writing ends must go first. While one is open its pipe never reports an
    // end, and the read below would wait for ever after a successful start.
    notStarted.closeEnd(1);
    output.closeEnd(1);
    char sign = 0;
    const bool started = read(notStarted.ends[0], &sign, 1) != 1;
    // Also done after a failed start, so that the child does not remain as a zombie.
    const int status = executable.ours ? waitForEnd(child) : relayUntilEnd(child, output.ends[0]);
    if (!started) return {DosError::badFormat};
    if (WIFSIGNALED(status)) return {.exitCode = 255, .crashed = true};
    return {.exitCode = WEXITSTATUS(status)};
}

}  // namespace machine::host
