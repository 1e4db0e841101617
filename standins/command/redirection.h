// A command's redirections. No output file is ever left half written.
#pragma once

#include "standins/command/commands.h"
#include "standins/common/pending_file.h"

namespace interpreter {

// Opens the files of a stage's redirections and points its streams at them. The output goes to a work file
// beside its file, which for ">>" begins as a copy of it, and takes the file's place only when the command
// has ended with all that it wrote there: a full disk, a program cut off or the end of the interpreter leave
// the file as it was.
class Redirection {
public:
    Redirection() = default;
    Redirection(const Redirection&) = delete;

    // The exit code: failure once the error has been told.
    int open(const Stage& stage, Streams& streams);
    // After the command, which ended with `code`: the exit code to hand on.
    int close(int code);

private:
    int openOutput(const std::string& path, bool append, Streams& streams);

    File input_, device_;
    tools::PendingFile output_;
    std::string target_;
    int mishapsBefore_ = 0;
};

}  // namespace interpreter
