/*
 * Runs the launcher on a home inside a temporary folder and hands back its status, transcript and
 * errors. Tests prepare files by DOS path, which resolve below the home's C folder, then start a
 * run with a script. Text is converted to UTF-8 on its way to the launcher and back to code page
 * 437 on its return. The home lasts as long as the session, so one run sees the files that an
 * earlier one left.
 */
#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <utility>

#include "launcher/home.h"
#include "launcher/text.h"
#include "platform/codepage.h"
#include "tests/support/host_command.h"
#include "tests/support/host_files.h"

namespace support {
namespace {

namespace fs = std::filesystem;
using launcher::collapseBlanks;
using machine::codepage::fromUtf8;
using machine::codepage::toUtf8;

constexpr char mainMenuFile[] = "C:\\NAVRO\\PROG\\NAVROMEN.EXE";

// The form in which BASIC prints a number: 6 gives " 6 " and -1 gives "-1 ".
std::string numberLine(int number) {
    return (number < 0 ? "" : " ") + std::to_string(number) + " \r\n";
}

// Fourteen lines: eight numbers, an empty line, five numbers. The assistance level is the fifth.
std::string configuration(int assistanceLevel) {
    std::string lines;
    for (const int value : {2, 1, 10, 10, assistanceLevel, 49, 1, 1}) lines += numberLine(value);
    lines += "\r\n";  // no alarm
    for (const int value : {0, 80, 0, 0, 0}) lines += numberLine(value);
    return lines;
}

// With code 2 and the text "CIAO" the lines are 2, 0, "NAVROMEN,", "CIAO", an empty one, 0, an
// empty one and 0.
std::string handOver(const Session::Entry& entry) {
    return numberLine(entry.code) + numberLine(entry.secondCode) + entry.chain + "\r\n" + entry.text +
           "\r\n\r\n" + numberLine(0) + "\r\n" + numberLine(0);
}

bool crashed(const Run& run, int kills) {
    const auto isCrash = [](const std::string& line) { return line.starts_with("crash "); };
    // A test may kill the launcher itself.
    const bool killedByTest = kills > 0 && run.status == 128 + SIGKILL;
    // Statuses up to 3 are the launcher's own. A higher one counts as a crash, such as 139 for
    // signal 11 or 127 when the launcher could not be started; 137 is excused if a kill was
    // expected.
    return (run.status > Run::scriptRanOut && !killedByTest) ||
           std::ranges::count_if(run.transcript, isCrash) > kills ||
           run.errors.find("Sanitizer") != std::string::npos ||
           run.errors.find("runtime error:") != std::string::npos;
}

}  // namespace

std::string Run::spoken() const {
    std::string texts;
    for (const std::string& line : transcript) {
        if (line.starts_with("say ")) texts += collapseBlanks(line.substr(4)) + '\n';
    }
    return texts;
}

bool Run::said(std::string_view text) const {
    return saidInOrder({std::string(text)});
}

// Each text is searched for behind the end of the one before, so the same text given twice must be
// spoken twice. Blanks are collapsed on both sides, so spacing does not matter.
bool Run::saidInOrder(const std::vector<std::string>& texts) const {
    const std::string all = spoken();
    std::size_t place = 0;
    for (const std::string& text : texts) {
        const std::string wanted = collapseBlanks(text);
        place = all.find(wanted, place);
        if (place == all.npos) return false;
        place += wanted.size();
    }
    return true;
}

std::vector<std::string> Run::programs() const {
    std::vector<std::string> names;
    for (const std::string& line : transcript) {
        if (line.starts_with("run ")) names.push_back(line.substr(4));
    }
    return names;
}

std::ostream& operator<<(std::ostream& out, const Run& run) {
    out << "\nstatus " << run.status << '\n';
    for (const std::string& line : run.transcript) out << "  " << toUtf8(line) << '\n';
    return out << toUtf8(run.errors);
}

struct Session::State {
    TemporaryFolder folder;
    std::string launcher = NAVRO_LAUNCHER;
    int kills = 0;

    std::string file(const char* name) const { return folder.path() + '/' + name; }
};

Session::Session(int assistanceLevel) : state_(std::make_unique<State>()) {
    // Level 0 leaves even the home folder unmade.
    if (assistanceLevel == 0) return;
    launcher::addShippedFiles(launcher::Installation::under(NAVRO_BUILD_DIR).shippedFiles, home() + "/C");
    writeFile("C:\\NAVRO\\DATI\\CONFIG.DAT", configuration(assistanceLevel));
}

// Defined here because unique_ptr needs the complete State to delete it.
Session::~Session() = default;

Run Session::run(std::string_view script, const std::vector<std::string>& arguments) {
    const std::string scriptFile = state_->file("script"), transcriptFile = state_->file("transcript"),
                      errorsFile = state_->file("errors");
    writeHostFile(scriptFile, toUtf8(script));
    std::vector<std::string> words = {state_->launcher,     "--home",   home(),         "--audio", "none",
                                      "--script",           scriptFile, "--transcript", "-",       "--clock",
                                      "2025-03-01T14:30:00"};
    for (const std::string& argument : arguments) words.push_back(toUtf8(argument));

    Run run{exitStatusOf(startHostCommand(words, transcriptFile, errorsFile))};
    const std::string transcript = fromUtf8(launcher::readHostFile(transcriptFile).value_or(""));
    for (const std::string_view line : launcher::split(transcript, '\n')) run.transcript.emplace_back(line);
    run.errors = fromUtf8(launcher::readHostFile(errorsFile).value_or(""));
    // The exchange uses up the expected kill, so it excuses this run and not the next. ADD_FAILURE
    // marks the test as failed but does not stop it, and the run is still returned.
    if (crashed(run, std::exchange(state_->kills, 0)))
        ADD_FAILURE() << "A program or the launcher crashed." << run;
    return run;
}

// A cold start clears the hand-over files, so a script in the main menu's place puts them there afterwards,
// with a batch that names the program. Run again, it does nothing, and the machine stops.
Run Session::enter(const Entry& entry, std::string_view script, const std::vector<std::string>& arguments) {
    // The host path is worked out before the main menu is moved away, so it keeps the spelling of
    // the file that is there.
    const std::string stage = state_->file("entry"), mainMenu = hostPath(mainMenuFile);
    const bool hadMainMenu = exists(mainMenuFile);
    writeHostFile(stage + "/VARIAB.DAT", handOver(entry));
    writeHostFile(stage + "/DOPONAVR.BAT", "@ECHO OFF\r\nSET NAVROPROG=" + entry.program + "\r\n");
    if (hadMainMenu) {
        fs::rename(mainMenu, stage + "/NAVROMEN.EXE");
    } else {
        // Gives the script and the clean-up below a file to move when there is no main menu.
        writeHostFile(stage + "/NAVROMEN.EXE", "NAVRO");
    }
    // The first run finds the batch in the stage folder and moves both hand-over files into place;
    // a later one finds it gone and exits. When the program to enter is the main menu itself, the
    // script also puts the real one back over its own name. The relative paths need drive C's host
    // folder as the current one.
    writeProgram(mainMenuFile,
                 "stage='" + stage +
                     "'\n"
                     "[ -e \"$stage/DOPONAVR.BAT\" ] || exit 0\n"
                     "mv \"$stage/VARIAB.DAT\" NAVRO/DATI && mv \"$stage/DOPONAVR.BAT\" NAVRO\n" +
                     (entry.program == "NAVROMEN" ? "mv \"$stage/NAVROMEN.EXE\" NAVRO/PROG\n" : ""));

    Run run = this->run(script, arguments);
    // The real main menu is still on the stage unless the script has moved it back. Renaming it
    // replaces the script.
    if (hostFileExists(stage + "/NAVROMEN.EXE")) fs::rename(stage + "/NAVROMEN.EXE", mainMenu);
    if (!hadMainMenu) fs::remove(mainMenu);
    auto& lines = run.transcript;
    // Drops the script's own start and the batch that it left. If the second line is something
    // else, the transcript stays whole, to show what happened.
    if (lines.size() >= 2 && lines[1] == "run COMMAND") lines.erase(lines.begin(), lines.begin() + 2);
    return run;
}

void Session::writeFile(std::string_view path, std::string_view bytes) {
    // An existing file is overwritten under the host's spelling of its name, so no second file
    // that differs only in case appears.
    writeHostFile(hostPath(path), bytes);
}

std::string Session::readFile(std::string_view path) const {
    return launcher::readHostFile(hostPath(path)).value_or("");
}

bool Session::exists(std::string_view path) const {
    return hostFileExists(hostPath(path));
}

void Session::remove(std::string_view path) {
    // Takes a folder with all that it holds, and does nothing when the path is missing.
    fs::remove_all(hostPath(path));
}

void Session::writeProgram(std::string_view path, std::string_view shellScript) {
    // The "#!" must be the file's first two bytes, so the default line is added only to a script
    // that does not name its own interpreter.
    writeFile(path, (shellScript.starts_with("#!") ? "" : "#!/bin/sh\n") + toUtf8(shellScript) + '\n');
    fs::permissions(hostPath(path), fs::perms::owner_exec, fs::perm_options::add);
}

std::string Session::hostPath(std::string_view path) const {
    return hostPathBelow(home() + "/C", path);
}

std::string Session::newFolder() {
    return state_->folder.newSubfolder();
}

std::string Session::home() const {
    return state_->file("home");
}

void Session::useLauncher(const std::string& executable) {
    state_->launcher = executable;
}

void Session::expectKill() {
    // Set rather than counted up: two calls before a run still excuse one kill.
    state_->kills = 1;
}

}  // namespace support
