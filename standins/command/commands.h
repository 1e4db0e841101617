// The internal commands, and what they share: their arguments, their messages, their exit codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace interpreter {

using namespace machine;
using namespace machine::command;

constexpr int success = 0, failure = 1;
// The interpreter's own, which SET neither shows nor changes.
constexpr std::string_view nestingVariable = "BATCHDEPTH";

// Runs an internal command other than those that steer a batch file.
int runCommand(const Stage& stage, Streams streams);

struct Invocation {
    std::string tail;
    std::vector<std::string> operands;
    std::vector<std::string> switches;  // in capitals, without the "/"
    Streams streams;

    bool has(std::string_view name) const;
    std::string operand(std::size_t index, std::string_view otherwise = {}) const;
};

int listFolder(const Invocation& call);
int typeFile(const Invocation& call);
int copyFiles(const Invocation& call);
int deleteFiles(const Invocation& call);
int renameFiles(const Invocation& call);

// The files that a name, a pattern or a folder stands for, each with the folder as it was written.
Result<std::vector<std::string>> filesOf(const std::string& operand);
bool isFolder(const std::string& path);

// Each returns the exit code.
int print(Streams streams, std::string_view line);
int fail(std::string_view message);
int fail(DosError error, std::string_view path);
int failDiskFull();
// The same for a write to a command's output or to a pipe, which is also counted as a mishap.
int failShortOutput();

// Mishaps are the writes to an output that came up short and the programs that were cut off. Whatever output
// was redirected while one happened may lack a part.
void countMishap();
int mishaps();

// Questions are always spoken: nobody would know that the machine is waiting.
void waitForKey(Streams streams);
// Esc and the end of the input are a no.
bool confirm(const std::string& question, Streams streams);

}  // namespace interpreter
