// navro: switches the computer on, and stays with it until the user leaves.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "launcher/failure.h"
#include "launcher/home.h"
#include "launcher/options.h"
#include "launcher/script.h"
#include "launcher/server.h"
#include "launcher/supervisor.h"
#include "launcher/terminal_user.h"
#include "launcher/text.h"
#include "platform/shared_state.h"

namespace launcher {
namespace {

using machine::shared;

constexpr char noSoundDevice[] = "Nessun dispositivo audio: NAVRO prosegue senza voce.";

void print(const char* message) {
    std::fprintf(stderr, "%s\n", controlsAsBlanks(message).c_str());
}

// A file of ours must not take the number of a standard stream that was closed.
void fillStandardStreams() {
    int spare = 0;
    while (spare >= 0 && spare <= STDERR_FILENO) spare = open("/dev/null", O_RDWR);
    close(spare);
}

// Returns the descriptor through which programs reach the state. It lasts as long as the process.
int makeSharedState() {
    const int memory = memfd_create("navro", MFD_CLOEXEC);
    void* address = MAP_FAILED;
    if (memory >= 0 && ftruncate(memory, sizeof(machine::SharedState)) == 0) {
        address = mmap(nullptr, sizeof(machine::SharedState), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
    }
    if (address == MAP_FAILED) throw std::runtime_error("Memoria insufficiente per avviare NAVRO.");
    machine::adoptShared(new (address) machine::SharedState{});
    return memory;
}

// The modes that the watcher puts back. It has nothing else to do, and may only write them out.
termios modesToPutBack{};

[[noreturn]] void putModesBack(int /*signal*/) {
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSANOW, &modesToPutBack);
    _exit(0);
}

// A process that puts the terminal's modes back when the launcher dies, even by SIGKILL, which nothing in the
// launcher itself can outlive. -1 when there is none.
pid_t startModesWatcher(const termios& modes) {
    const pid_t launcher = getpid();
    const pid_t watcher = fork();
    if (watcher != 0) return watcher;
    modesToPutBack = modes;
    for (const int ignored : {SIGINT, SIGQUIT, SIGTSTP, SIGHUP}) signal(ignored, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = putModesBack;
    sigaction(SIGTERM, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != launcher) putModesBack(0);
    for (;;) pause();
}

// While the last words are heard, what is typed is not shown, and it is then thrown away: the shell must not
// take it for commands. Echo comes back however the launcher ends.
class QuietTerminal {
public:
    QuietTerminal() : quiet_(tcgetattr(STDIN_FILENO, &modes_) == 0) {
        if (!quiet_) return;
        watcher_ = startModesWatcher(modes_);
        termios silent = modes_;
        silent.c_lflag &= ~(ECHO | ECHONL);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    ~QuietTerminal() {
        if (!quiet_) return;
        tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes_);
        if (watcher_ <= 0) return;
        kill(watcher_, SIGKILL);
        while (waitpid(watcher_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    QuietTerminal(const QuietTerminal&) = delete;

private:
    termios modes_{};
    bool quiet_;
    pid_t watcher_ = -1;
};

class Launcher {
public:
    explicit Launcher(const Options& options) : options_(options) {
        setClock();
        shared().drives.insert('C', {options.home + "/C"});
        for (const auto& [drive, option] : options.drives) shared().drives.insert(drive, option.disk);
        for (const auto& [port, path] : options.ports) shared().ports.connect(port, path);
        if (scripted()) loadScript();
        // First the home, since the transcript and the recording may be wanted inside it.
        attempt([&] { lock_.emplace(options.home); });
        if (!options.transcript.empty())
            attempt([&] { transcript_ = Transcript::toFile(options.transcript); });
        signals_.emplace();
        attempt([&] { sound_ = openSound(); });
        if (!sound_) sound_ = silentSound(machine::clock::elapsed);
    }

    int run() {
        int result = status::userLeft;
        try {
            runMachine();
        } catch (const Terminated&) {
            sound_->stop();
            throw;
        } catch (const ScriptRanOut& ranOut) {
            print(ranOut.what());
            result = status::scriptRanOut;
        } catch (const std::exception& failure) {
            print(failure.what());
            transcript_.add("say", failure.what());
            // What a program that died had left to say no longer matters.
            sound_->stop();
            const QuietTerminal quiet;
            sound_->say(controlsAsBlanks(failure.what()), {});
            letSpeechFinish();
            return status::failure;
        }
        letSpeechFinish();
        return result;
    }

private:
    bool scripted() const { return !options_.script.empty(); }

    // The first failure is kept until there is a voice to tell it with.
    void attempt(const std::function<void()>& step) {
        try {
            step();
        } catch (const std::runtime_error&) {
            if (!firstFailure_) firstFailure_ = std::current_exception();
        }
    }

    void setClock() {
        const machine::DateTime hostTime = machine::clock::now();
        shared().clock.isVirtual = scripted();
        if (scripted() || options_.clock) machine::clock::set(options_.clock.value_or(hostTime));
    }

    void loadScript() {
        const auto lines = readHostFile(options_.script);
        if (!lines) throw WrongUsage("Impossibile leggere lo script " + options_.script);
        script_.add(*lines);
    }

    // A script is heard only when that is asked for in so many words, since it then runs at the pace of
    // speech.
    std::unique_ptr<Sound> openSound() {
        const std::string& audio = options_.audio;
        if (audio == "none" || (audio.empty() && scripted())) return silentSound(machine::clock::elapsed);
        if (audio != "auto" && !audio.empty()) return recordedSound(audio, machine::clock::elapsed);
        std::unique_ptr<Sound> played = playedSound();
        if (!played) {
            // What is printed on the terminal now would be covered at once by the machine's screen.
            if (scripted() || !isatty(STDERR_FILENO)) print(noSoundDevice);
            notice_ = noSoundDevice;
            return silentSound(machine::clock::elapsed);
        }
        script_.onTimePassing(
            [this](double seconds) { signals_->sleep(std::min(seconds, sound_->remaining())); });
        onSoundCard_ = true;
        return played;
    }

    void runMachine() {
        if (firstFailure_) std::rethrow_exception(firstFailure_);
        checkDrives();
        const Installation installation = Installation::own();
        addShippedFiles(installation.shippedFiles, options_.home + "/C");
        installation.programs.copy(shared().programsFolder.data(), shared().programsFolder.size() - 1);
        scripted() ? runWithScript() : runAtTerminal();
    }

    void checkDrives() const {
        for (const auto& [drive, option] : options_.drives) {
            std::error_code ignored;
            if (option.removable() || std::filesystem::is_directory(option.disk.hostFolder, ignored))
                continue;
            throw std::runtime_error("La cartella " + option.disk.hostFolder + " dell'unità " + drive +
                                     " non esiste.");
        }
    }

    void runWithScript() {
        Computer computer(script_, *sound_, transcript_);
        const Supervisor supervisor(memory_, options_.menuArguments, nullptr);
        serve(supervisor.socket(), computer, [&] { awaitCall(supervisor.socket(), *signals_); });
    }

    void runAtTerminal() {
        Terminal terminal;
        const Supervisor supervisor(memory_, options_.menuArguments, Terminal::emergencyRestore);
        TerminalUser user(terminal, *signals_, *sound_, transcript_, supervisor.socket());
        user.showUntilKey(notice_);
        Computer computer(user, *sound_, transcript_);
        serve(supervisor.socket(), computer, [&] { user.awaitCall(computer.events()); });
    }

    // Within a limit, in case the sound device has stopped taking samples.
    void letSpeechFinish() {
        constexpr double limit = 60, shortestSleep = 0.001;
        for (double waited = 0, left; waited < limit && (left = sound_->remaining()) > 0; waited += left) {
            left = std::clamp(left, shortestSleep, limit);
            if (scripted()) shared().clock.virtualMicroseconds += static_cast<std::int64_t>(left * 1e6) + 1;
            if (!scripted() || onSoundCard_) signals_->sleep(left);
        }
    }

    const Options& options_;
    // Not before the script and the transcript are open: a pipe may keep us waiting, and Ctrl+C must end
    // that.
    std::optional<Signals> signals_;
    std::optional<HomeLock> lock_;
    std::exception_ptr firstFailure_;
    std::string notice_;
    int memory_ = makeSharedState();
    Transcript transcript_;
    Script script_{transcript_};
    std::unique_ptr<Sound> sound_;
    bool onSoundCard_ = false;
};

}  // namespace
}  // namespace launcher

int main(int argc, char** argv) {
    using namespace launcher;
    fillStandardStreams();
    try {
        const Options options = readOptions({argv + std::min(argc, 1), argv + argc});
        if (!options.help && !options.version) return Launcher(options).run();
        std::fputs(options.help ? helpText : "navro " NAVRO_VERSION "\n", stdout);
        return status::userLeft;
    } catch (const WrongUsage& wrong) {
        print(wrong.what());
        return status::wrongUsage;
    } catch (const std::exception& failure) {
        print(failure.what());
        return status::failure;
    }
}
