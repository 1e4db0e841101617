// The grammar of a DOS command line and the way to its program, shared by process::runLine and the
// interpreter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"

namespace machine::command {

std::string_view trimmed(std::string_view text);
// Changes a to z only.
std::string capitals(std::string_view text);
// Blanks part the words, except between quotation marks, which stay in the word.
std::vector<std::string> splitWords(std::string_view text);
// Without the quotation marks that enclose the whole word.
std::string unquoted(std::string_view word);
// What comes up to the last "\" or ":" of a path, that character included, and what comes after it.
std::string folderPart(std::string_view path);
std::string namePart(std::string_view path);
bool hasWildcards(std::string_view path);
// The console, the printer and the ports: names that must not become files.
bool isDevice(std::string_view path);

// One command between pipes.
struct Stage {
    std::string name;  // in capitals
    std::string tail;  // as typed, without the redirections
    std::optional<std::string> input, output;
    bool append = false;
};
// Never empty. A carriage return ends the line.
std::vector<Stage> parse(std::string_view line);
// Whether the interpreter carries the command out itself; a change of drive is one such.
bool isInternal(std::string_view name);

// Where a command reads and writes. Null stands for the program's own input or output.
struct Streams {
    File* input = nullptr;
    File* output = nullptr;

    // False on a full disk, or when the write failed; it is then counted among the output's short writes.
    bool write(std::string_view text) const;
    bool writeLine(std::string_view text = {}) const;
    std::optional<char> readCharacter() const;
};

// How many writes of the streams to that output have come up short so far. Whoever puts an output in place
// looks at the growth of the count: the output may then lack a part.
int shortWrites(const File* output);
// For a write that came up short elsewhere and has been told of, such as a host program's output cut to fit.
void countShortWrite(const File* output);

// Whether a byte more still fits at the end of the file. A disk that a command filled may have taken only a
// part of what it wrote there, and a program does not always say so.
bool hasRoomLeft(File& file);

// Opens the files of a stage's redirections and points the streams at them. The output goes to a work file
// beside its file, which for ">>" begins as a copy of it, and takes the file's place only when the program
// has ended with all that it wrote there: a full disk, a program cut off or a kill leave the file as it was.
class Redirection {
public:
    Redirection() = default;
    Redirection(const Redirection&) = delete;
    ~Redirection();

    DosError open(const Stage& stage, Streams& streams);
    // After the program. An output that could not be kept whole has been told of, and the exit code is
    // then 1.
    process::Outcome close(process::Outcome outcome);

private:
    DosError openOutput(const std::string& path, bool append, Streams& streams);
    void discard();

    File input_, output_;
    std::string workPath_, target_;
    bool replaces_ = false;
    int shortWritesBefore_ = 0;
};

// Has the console spoken while it lives, for what the user must not miss.
class Aloud {
public:
    Aloud();
    Aloud(const Aloud&) = delete;
    ~Aloud();

private:
    bool wasSpoken_;
};
// Shows and speaks an error, wherever the output goes.
void complain(std::string_view line);

// The file behind a command's name: in the current folder, then along PATH; .COM, then .EXE, then .BAT.
enum class Wanted { anything, programs };
std::optional<std::string> locate(std::string_view name, Wanted wanted = Wanted::anything);
bool isBatch(std::string_view file);
process::Outcome runProgram(const std::string& file, std::string_view tail, Streams streams);

}  // namespace machine::command
