// What each internal command answers to "/?".
#pragma once

#include <string>

#include "platform/command_line.h"

namespace interpreter {

bool asksForHelp(const machine::command::Stage& stage);
bool hasHelp(const std::string& name);
int showHelp(const std::string& name, machine::command::Streams streams);

}  // namespace interpreter
