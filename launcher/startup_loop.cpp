#include "launcher/startup_loop.h"

#include <stdexcept>

#include "launcher/text.h"
#include "platform/codepage.h"
#include "platform/shared_state.h"

namespace launcher {
namespace {

namespace process = machine::process;
using machine::codepage::toUtf8;
using machine::link::Call;
using machine::link::SocketLink;

constexpr char mainMenu[] = "NAVROMEN";
constexpr char interpreter[] = "C:\\DOS\\COMMAND.COM";
constexpr char configuration[] = "C:\\NAVRO\\DATI\\CONFIG.DAT";
constexpr char afterExitBatch[] = "C:\\NAVRO\\DOPONAVR.BAT";
constexpr char reloadRequest[] = "C:\\NAVRO\\RIAUDIO.TMP";
constexpr const char* handOverFiles[] = {"C:\\NAVRO\\DATI\\VARIAB.DAT", "C:\\NAVRO\\STACKSWP.TMP",
                                         afterExitBatch, reloadRequest};

struct Restart {};

bool exists(const char* path) {
    return static_cast<bool>(machine::files::info(path));
}

// A folder that has taken the name of one of the suite's files would stop every start. What it holds is kept.
void setAsideFolder(const std::string& path) {
    const auto entry = machine::files::info(path);
    if (!entry || !entry->isFolder()) return;
    for (int number = 1; number < 1000; ++number) {
        const std::string spare = path.substr(0, path.rfind('.') + 1) + std::to_string(number);
        if (exists(spare.c_str())) continue;
        machine::files::rename(path, spare);
        return;
    }
}

// One that stayed would be obeyed again and again.
void removeHandOverFile(const char* path) {
    setAsideFolder(path);
    if (!exists(path) || machine::files::remove(path) == machine::DosError::none) return;
    machine::files::setAttributes(path, machine::attribute::none);
    if (machine::files::remove(path) != machine::DosError::none) {
        throw std::runtime_error(std::string("Impossibile cancellare ") + path + ".");
    }
}

process::Outcome run(SocketLink& link, const process::Command& command) {
    const process::Outcome outcome = link.runToEnd(command);
    if (machine::shared().restarting) throw Restart{};
    if (!outcome.started())
        throw std::runtime_error("Impossibile avviare " + toUtf8(command.programFile) + ".");
    return outcome;
}

void runProgram(SocketLink& link, const std::string& name, const std::vector<std::string>& arguments) {
    const std::string file =
        process::variable("NAVRODRIVE") + process::variable("NAVROPATH") + '\\' + name + ".EXE";
    const process::Outcome outcome = run(link, {file, arguments});
    // Its own children may have been running when it died.
    const std::string program = "Il programma " + toUtf8(machine::shared().programAtLevel[1].data());
    if (outcome.crashed) throw std::runtime_error(program + " si è interrotto per un errore.");
    if (outcome.exitCode != 0) {
        throw std::runtime_error(program + " è terminato con l'errore " + std::to_string(outcome.exitCode) +
                                 ".");
    }
}

void runFromColdStart(SocketLink& link, const std::vector<std::string>& menuArguments) {
    link.call({Call::coldStart}, {});
    // What a program that died was writing is whole elsewhere.
    machine::files::removeLeftWorkFiles();
    for (const char* path : handOverFiles) removeHandOverFile(path);
    setAsideFolder(configuration);
    runProgram(link, mainMenu, menuArguments);
    while (exists(afterExitBatch) || exists(reloadRequest)) {
        // Whatever becomes of the user's command, the suite comes back.
        if (exists(afterExitBatch)) run(link, {interpreter, {"/C", afterExitBatch}});
        removeHandOverFile(afterExitBatch);
        if (exists(reloadRequest)) link.call({Call::reloadDrivers}, {});
        removeHandOverFile(reloadRequest);

        const std::string next(trimmed(process::variable("NAVROPROG")));
        process::setVariable("NAVROPROG", "");
        runProgram(link, next.empty() ? mainMenu : next, {});
    }
}

}  // namespace

std::string runStartUpLoop(SocketLink& link, const std::vector<std::string>& menuArguments) {
    for (;;) {
        try {
            runFromColdStart(link, menuArguments);
            // Nothing is left to be written, and the disks need keep no note of it.
            machine::files::removeLeftWorkFiles();
            return {};
        } catch (const Restart&) {
            continue;
        } catch (const std::exception& failure) {
            return failure.what();
        }
    }
}

}  // namespace launcher
