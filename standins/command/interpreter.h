// The command interpreter: lines, pipes and batch files.
#pragma once

#include <string_view>

namespace interpreter {

// Takes the words that follow COMMAND.COM, and returns the exit code of the last command that ran.
int start(std::string_view tail);

}  // namespace interpreter
