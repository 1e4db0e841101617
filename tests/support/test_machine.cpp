/*
 * Runs the launcher's computer inside the test's process and serves as the link through which the
 * code under test reaches it. A request goes to call(), is noted if it is an order to a driver,
 * and is answered by the computer, whose transcript lines end up in a vector for the test.
 * Programs are functions given to provide(): run() calls them, while exits, chains and restarts
 * are exceptions that unwind the code that would be gone. The shared state and the link are global
 * to the process, so the constructor installs them and the destructor takes them out.
 */
#include "tests/support/test_machine.h"

#include <map>
#include <utility>

#include "launcher/computer.h"
#include "launcher/failure.h"
#include "launcher/home.h"
#include "launcher/script.h"
#include "launcher/text.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/shared_state.h"
#include "tests/support/host_files.h"

namespace support {
namespace {

namespace link = machine::link;
using link::Call;
using machine::shared;

// Empty for what is no order to a driver.
std::string describeDriverCall(const link::Request& request, std::string_view text) {
    switch (request.call) {
        case Call::newInitialise: return "initialise";
        case Call::newOpenChannel: return "open";
        case Call::newParameter:
            return "parameter " + std::to_string(request.number) + ' ' + std::to_string(request.value);
        case Call::newCommand: return "command " + std::to_string(request.value);
        case Call::newSpeak: return "speak " + std::string(text);
        case Call::newStop: return "stop";
        case Call::oldPacket: return "packet " + std::string(text.substr(0, request.number));
        default: return {};
    }
}

// Makes a child the running program for as long as it lives.
class Running {
public:
    // Programs nest: the exchange keeps the one that was running, and the destructor puts it back
    // even when the body leaves by an exception.
    explicit Running(const link::Program& child) : parent_(std::exchange(link::program(), child)) {}
    ~Running() { link::program() = parent_; }

private:
    link::Program parent_;
};

// In place before the computer is made and until it has gone.
struct OwnSharedState {
    OwnSharedState() {
        machine::adoptShared(&state);
        state.clock.isVirtual = true;
    }
    ~OwnSharedState() {
        // Leaves the pointer alone if another state has been adopted since, so that the end of
        // this one does not take it away.
        if (&shared() == &state) machine::adoptShared(nullptr);
    }
    machine::SharedState state{};
};

}  // namespace

struct TestMachine::State : link::Link {
    // Members are made in this order and unmade in reverse, so the shared state is there for the
    // computer's whole life; the script and the computer are also built from what is declared
    // above them.
    OwnSharedState memory;
    TemporaryFolder folder;
    std::vector<std::string> lines;
    std::vector<std::string> driverCalls;
    std::map<std::string, std::function<int(const std::vector<std::string>&)>> bodies;
    // The launcher's side works in UTF-8 and the tests in the code page, so each line is converted
    // here; script() converts the other way.
    launcher::Transcript transcript{
        [this](const std::string& line) { lines.push_back(machine::codepage::fromUtf8(line)); }};
    launcher::Script script{transcript};
    std::unique_ptr<launcher::Sound> sound = launcher::silentSound(machine::clock::elapsed);
    launcher::Computer computer{script, *sound, transcript};

    link::Reply call(const link::Request& request, std::string_view text) override {
        // Noted before the computer answers, so that an order is kept even if the answer throws.
        if (std::string line = describeDriverCall(request, text); !line.empty()) driverCalls.push_back(line);
        try {
            return computer.answer(request, text);
        } catch (const launcher::ScriptRanOut&) {
            throw ScriptEnded{};
        }
    }

    void exit(int code) override {
        call({Call::programEnded}, {});
        throw ProgramEnded{code};
    }

    void restartMachine() override { throw MachineRestarted{}; }

    bool canStart(std::string_view programFile) override {
        return bodies.contains(link::programName(programFile));
    }

    machine::DosError replace(std::string_view programFile) override {
        if (!canStart(programFile)) return machine::DosError::fileNotFound;
        const std::string name = link::programName(programFile);
        call({Call::programStarted}, name);
        throw ProgramReplaced{name};
    }

    machine::process::Outcome run(const machine::process::Command& command) override {
        if (!canStart(command.programFile)) return {machine::DosError::fileNotFound};
        const link::Child child(command);
        call({Call::programStarted}, child.program().name);
        const int exitCode = runBody(child.program());
        call({Call::programEnded}, {});
        return {.exitCode = exitCode};
    }

    // Gives the exit code whether the body returns, exits or chains to another. Other exceptions,
    // such as ScriptEnded, pass through to the test.
    int runBody(const link::Program& program) {
        try {
            const Running running(program);
            return bodies.at(program.name)(program.arguments);
        } catch (const ProgramEnded& ended) {
            return ended.exitCode;
        } catch (const ProgramReplaced& next) {
            // By now the unwinding has put the parent back, so the next program starts from the
            // same state. It gets no arguments but keeps the input and output of the one it
            // replaces, and may be replaced in turn: if A chains to B and B returns 3, run()
            // reports 3.
            return runBody({next.name, {}, program.input, program.output, program.outputDrive});
        }
    }

    std::string hostPath(std::string_view path) const {
        const bool hasDrive = path.size() >= 2 && path[1] == ':';
        const auto& drives = memory.state.drives;
        // The letter gives the index, C being 2. A path such as "A:X.TXT" starts from that drive's
        // own current folder, "\X.TXT" from the root of the current drive.
        const auto& slot = drives.slots.at((hasDrive ? launcher::capitals(path)[0] : drives.current) - 'A');
        if (!slot.hostFolder[0]) throw std::runtime_error("no disk for " + std::string(path));
        if (hasDrive) path.remove_prefix(2);
        const std::string start = path.starts_with('\\') ? "" : slot.currentFolder.data();
        return hostPathBelow(slot.hostFolder.data(), start + '\\' + std::string(path));
    }
};

TestMachine::TestMachine() : state_(std::make_unique<State>()) {
    const std::string drive = state_->folder.path() + "/C";
    launcher::addShippedFiles(launcher::Installation::under(NAVRO_BUILD_DIR).shippedFiles, drive);
    shared().drives.insert('C', {drive});
    machine::clock::set({2025, 3, 1, 14, 30, 0});
    state_->computer.coldStart();
    // The running program is global and would otherwise be carried over from an earlier test in
    // this process.
    link::program() = {};
    link::install(state_.get());
}

TestMachine::~TestMachine() {
    if (link::current() == state_.get()) link::install(nullptr);
}

void TestMachine::script(std::string_view lines) {
    state_->script.add(machine::codepage::toUtf8(lines));
    state_->computer.publishKeyboard();
}

bool TestMachine::scriptFinished() const {
    return state_->script.finished();
}

std::vector<std::string> TestMachine::transcript() const {
    return state_->lines;
}

std::string TestMachine::spoken() const {
    std::string texts;
    for (const std::string& line : state_->lines) {
        if (line.starts_with("say ")) texts += line.substr(4) + '\n';
    }
    return texts;
}

void TestMachine::clearTranscript() {
    state_->lines.clear();
    state_->driverCalls.clear();
}

std::vector<std::string> TestMachine::driverCalls() const {
    return state_->driverCalls;
}

std::string TestMachine::screenRow(int row) const {
    return launcher::rowText(shared().screen, row);
}

std::string TestMachine::screenText() const {
    std::string text;
    for (int row = 1; row <= shared().screen.rows; ++row) text += screenRow(row) + '\n';
    return text;
}

void TestMachine::writeFile(std::string_view path, std::string_view bytes) {
    writeHostFile(state_->hostPath(path), bytes);
}

std::string TestMachine::readFile(std::string_view path) const {
    return launcher::readHostFile(state_->hostPath(path)).value_or("");
}

bool TestMachine::exists(std::string_view path) const {
    return hostFileExists(state_->hostPath(path));
}

std::string TestMachine::hostFolder(char drive) const {
    return state_->hostPath(std::string{drive, ':', '\\'});
}

void TestMachine::insert(char drive, machine::Disk disk) {
    if (disk.hostFolder.empty()) disk.hostFolder = state_->folder.newSubfolder();
    shared().drives.insert(drive, disk);
}

void TestMachine::eject(char drive) {
    shared().drives.eject(drive);
}

void TestMachine::connectPort(std::string_view name, std::string_view hostPath) {
    if (!shared().ports.connect(name, hostPath)) throw std::runtime_error("no port " + std::string(name));
}

void TestMachine::loadDriver(Driver driver) {
    // Both flags are set at each call, so Driver::none takes out what an earlier call loaded.
    shared().newDriverLoaded = driver == Driver::newKind || driver == Driver::both;
    shared().oldDriverLoaded = driver == Driver::oldKind || driver == Driver::both;
}

void TestMachine::provide(std::string_view program,
                          std::function<int(const std::vector<std::string>&)> body) {
    // The key goes through programName(), as in canStart() and replace(), so that the lookup
    // agrees with it. A second body for a name takes the place of the first.
    state_->bodies[link::programName(program)] = std::move(body);
}

}  // namespace support
