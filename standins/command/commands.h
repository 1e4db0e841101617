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
// The same for a write to the output of the streams that came up short, which the streams have counted.
int failShortOutput(Streams streams);

// Mishaps of an output are the writes to it that came up short (command::shortWrites) and the programs cut
// off while writing it: it may then lack a part. Null stands for the console.
void countMishap(const File* output);
int mishaps(const File* output);

// Questions are always spoken: nobody would know that the machine is waiting.
void waitForKey(Streams streams);
// Esc and the end of the input are a no.
bool confirm(const std::string& question, Streams streams);

}  // namespace interpreter
