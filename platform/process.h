// Starting and ending programs, their arguments and environment, and what system they run under.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/result.h"

namespace machine::process {

// Connects a program to the machine; the first call of every main(). False when no launcher started it:
// the environment is then empty and the console is the host's standard output.
bool attach(int argc, char** argv);
// The program file's name in capitals without folder and extension, and the words it was given.
std::string name();
const std::vector<std::string>& arguments();
// The words joined by blanks.
std::string commandTail();

// The environment belongs to the machine. Names are case-blind; an empty value is an absent variable.
std::string variable(std::string_view name);
void setVariable(std::string_view name, std::string_view value);
// Every variable as NAME=value.
std::vector<std::string> environment();

[[noreturn]] void exit(int code);
// Ends every program, waiting parents included, and starts the machine cold.
[[noreturn]] void restartMachine();

// Whether the file, named with its extension, is one of our markers or a host executable.
bool canStart(std::string_view programFile);
// Starts the program in the place of this one. Returns only when it cannot.
DosError replace(std::string_view programFile);

struct Outcome {
    DosError error = DosError::none;  // why the program was not started
    int exitCode = 0;
    bool crashed = false;  // ended by a signal; the exit code is then 255
    bool started() const { return error == DosError::none; }
};

struct Command {
    std::string programFile;  // with its extension; not looked for along PATH
    std::vector<std::string> arguments;
    File* input = nullptr;  // null: as for this program
    File* output = nullptr;
};
// Runs one program and waits for its end.
Outcome run(const Command& command);

// Runs a DOS command line: a program, a batch file or an internal command, with redirections. Programs are
// looked for in the current folder, then along PATH. With a start folder the line runs there, and the current
// drive and folder are put back afterwards. Internal commands, batch files and pipes go to the interpreter,
// C:\DOS\COMMAND.COM, with the arguments "/C" and the line. A redirected output takes the place of its file
// only once the program has ended with all of it written, and else leaves the file as it was; a program that
// is not there leaves it empty.
Outcome runLine(std::string_view line, std::string_view startFolder = {});
// The same lookup for a command whose arguments must reach it as they are: nothing in them is interpreted,
// so only programs are found, never a batch file or an internal command.
//
// FIND costs no process, though FIND.EXE must be there. Here its arguments go by position: switches, then the
// text, then one file, as in {"/I", text, path}. The text takes no quotation marks and is searched for as it
// stands, whatever it looks like. The exit code is 0 when it is found, 1 when not, 2 on an error.
Outcome runWords(std::string_view command, const std::vector<std::string>& arguments, File* output = nullptr);

struct Version {
    int major, minor;
};
constexpr Version dosVersion{6, 22};

enum class Windows { absent, standardMode, enhancedMode };
// Absent, unless the variable NAVROWIN is STANDARD or ENHANCED.
Windows windows();

}  // namespace machine::process
