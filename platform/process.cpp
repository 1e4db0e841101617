/*
 * Gives a program its name, arguments and environment, and passes requests to start, replace or
 * end programs to the current link. Variables live in one shared block that is read afresh at each
 * lookup and rewritten whole at each change. Without a link, starting fails with fileNotFound and
 * leaving ends the host process.
 */
#include "platform/process.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dos_path.h"
#include "platform/link.h"
#include "platform/shared_state.h"

namespace machine::process {
namespace {

std::string variablePrefix(std::string_view name) {
    std::string prefix(name);
    for (char& character : prefix) character = storage::capital(character);
    // The equals sign keeps "PATH" from matching "PATHEXT=".
    return prefix + '=';
}

}  // namespace

std::string name() {
    return link::program().name;
}

const std::vector<std::string>& arguments() {
    return link::program().arguments;
}

std::string commandTail() {
    std::string tail;
    for (const std::string& word : arguments()) tail += ' ' + word;
    return tail.erase(0, 1);
}

std::vector<std::string> environment() {
    std::vector<std::string> entries;
    // The block is a run of zero-ended strings closed by an empty one, as in "A=1", "B=2", "".
    for (const char* entry = shared().environment.data(); *entry; entry += entries.back().size() + 1) {
        entries.emplace_back(entry);
    }
    return entries;
}

std::string variable(std::string_view name) {
    const std::string prefix = variablePrefix(name);
    for (const std::string& entry : environment()) {
        if (entry.starts_with(prefix)) return entry.substr(prefix.size());
    }
    return {};
}

// A changed variable moves to the end, and an empty value removes it. A zero in the value would
// split the entry, so the value is cut there.
void setVariable(std::string_view name, std::string_view value) {
    if (name.empty() || name.find('\0') != name.npos || name.find('=') != name.npos) return;
    const std::string prefix = variablePrefix(name);
    value = value.substr(0, value.find('\0'));
    std::string block;
    for (const std::string& entry : environment()) {
        if (!entry.starts_with(prefix)) block += entry + '\0';
    }
    if (!value.empty()) block += prefix + std::string(value) + '\0';
    block += '\0';
    // As under DOS, a full environment stays as it was.
    if (block.size() <= shared().environment.size()) std::ranges::copy(block, shared().environment.begin());
}

void exit(int code) {
    // Falls through to the host's exit when there is no link or its call returns.
    if (link::current()) link::current()->exit(code);
    std::exit(code);
}

void restartMachine() {
    if (link::current()) link::current()->restartMachine();
    std::exit(0);
}

bool canStart(std::string_view programFile) {
    return link::current() && link::current()->canStart(programFile);
}

DosError replace(std::string_view programFile) {
    return link::current() ? link::current()->replace(programFile) : DosError::fileNotFound;
}

Outcome run(const Command& command) {
    return link::current() ? link::current()->run(command) : Outcome{DosError::fileNotFound};
}

Windows windows() {
    const std::string mode = variable("NAVROWIN");
    if (mode == "STANDARD") return Windows::standardMode;
    return mode == "ENHANCED" ? Windows::enhancedMode : Windows::absent;
}

}  // namespace machine::process
