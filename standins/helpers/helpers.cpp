#include "standins/helpers/helpers.h"

#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/process.h"

namespace helpers {
namespace {

using namespace machine;

// None of the codes to which the callers give a meaning of their own.
constexpr int notStarted = 2;

int run(const std::string& program, std::span<const std::string> arguments) {
    std::string line = program;
    for (const auto& word : arguments) line += ' ' + word;
    const auto outcome = process::runLine(line);
    if (outcome.started()) return outcome.exitCode;
    console::writeError("Impossibile eseguire " + (program.empty() ? "un programma senza nome" : program) +
                        ".");
    return notStarted;
}

// Without the user's batch file the machine's own speaking of the console stands in for the aids.
int runWithAids(const std::string& batch, std::span<const std::string> words) {
    const command::Aloud aloud;
    if (command::locate(batch)) {
        const char drive = drives::current();
        process::runLine(batch, drive + (":\\" + *drives::currentFolder(drive)));
    }
    return run(words.front(), words.subspan(1));
}

}  // namespace

int start(std::string_view name, std::span<const std::string> words) {
    if (words.empty()) return run("", {});
    std::string first = words.front();
    if (name != "EXEC") {
        if (first.ends_with('#')) first.pop_back();
    } else if (first.starts_with('@') && words.size() > 1) {
        return runWithAids(first.substr(1), words.subspan(1));
    }
    return run(first, words.subspan(1));
}

}  // namespace helpers
