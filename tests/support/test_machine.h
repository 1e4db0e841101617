// The machine inside a test's own process: library routines and dialogs run on it without a launcher.
//
//     TestMachine machine;
//     machine.script("key Down Enter");
//     EXPECT_EQ(ScegliVoceMenu(menu), Tasto::Invio);
//     EXPECT_THAT(machine.spoken(), HasSubstr("Seconda voce"));
//
// Every text that goes in or comes out is in code page 437, as the literals of the suite's tests are.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_table.h"

namespace support {

// Thrown out of the code under test where a real program would be gone.
struct ScriptEnded {};  // it waits for a key and the script has none left
struct ProgramEnded {
    int exitCode;
};
struct ProgramReplaced {
    std::string name;
};
struct MachineRestarted {};

enum class Driver { none, oldKind, newKind, both };

class TestMachine {
public:
    // A fresh drive C: with the shipped files, the launcher's environment, the clock at 2025-03-01 14:30:00.
    TestMachine();
    ~TestMachine();

    // Adds lines in the launcher's script language. A wrong line throws std::runtime_error here, a failed
    // "until" out of the code under test.
    void script(std::string_view lines);
    bool scriptFinished() const;

    // Transcript lines since the last clearTranscript, and the texts of its "say" lines, one a line.
    std::vector<std::string> transcript() const;
    std::string spoken() const;
    void clearTranscript();
    // Every order given to the resident drivers since the last clearTranscript, a line each: "initialise",
    // "open", "parameter 11 107", "command 0", "speak <text>", "stop", "packet <bytes>".
    std::vector<std::string> driverCalls() const;
    // A row of the screen without its trailing blanks, and all rows, one a line.
    std::string screenRow(int row) const;
    std::string screenText() const;

    // Files by their DOS path. writeFile makes the folders that it needs; a missing file reads as empty.
    void writeFile(std::string_view path, std::string_view bytes);
    std::string readFile(std::string_view path) const;
    bool exists(std::string_view path) const;
    // The host folder behind a drive.
    std::string hostFolder(char drive = 'C') const;
    // Maps a drive or changes its disk; without a host folder, a fresh empty one is made.
    void insert(char drive, machine::Disk disk = {});
    void eject(char drive);

    void connectPort(std::string_view name, std::string_view hostPath);
    void loadDriver(Driver driver);
    // Running the program of that name ("SERVIZI") calls the body, which returns the exit code, in place of
    // a process. A program with no body here is "not started", and its marker is looked at in neither case.
    // A chain to a provided program throws ProgramReplaced, or, from inside a body, runs that program's body.
    void provide(std::string_view program,
                 std::function<int(const std::vector<std::string>& arguments)> body);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace support
