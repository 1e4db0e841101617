/*
 * Runs a host program as a child process with its streams on files, and turns its end into one
 * number. The process id from the start goes to the wait once, which also reaps the child.
 */
#include "tests/support/host_command.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace support {

pid_t startHostCommand(const std::vector<std::string>& words, const std::string& output,
                       const std::string& errors) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    const pid_t process = fork();
    if (process < 0) throw std::runtime_error("cannot start " + words[0]);
    if (process > 0) return process;

    // A test that is stopped for taking too long takes its launcher with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copies that dup2 makes lack the close-on-exec flag, so the program inherits the three
    // streams but not these first descriptors.
    constexpr int writing = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
    dup2(open(output.c_str(), writing, 0666), STDOUT_FILENO);
    dup2(open(errors.c_str(), writing, 0666), STDERR_FILENO);
    execvp(pointers[0], pointers.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied from
    // the test.
    _exit(127);
}

int exitStatusOf(pid_t process) {
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace support
