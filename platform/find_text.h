// The FIND command, which runs inside the program that calls it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace machine::command {

// Both return 0 when a line was found, 1 when none was, 2 on an error.
// As typed: switches, the text between quotation marks (doubled inside it), files.
int findText(std::string_view tail, Streams streams);
// By position: switches, the text, one file.
int findText(const std::vector<std::string>& arguments, Streams streams);

}  // namespace machine::command
