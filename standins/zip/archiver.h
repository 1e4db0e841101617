// What PKZIP and PKUNZIP share: their command line, their exit codes, their messages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.h"

namespace archiver {

using namespace machine;

namespace code {
constexpr int done = 0, someLeftOut = 1, badArchiveToUpdate = 3, noArchive = 9, damaged = 11,
              nothingToDo = 12;
constexpr int fullWhileCompressing = 14, cannotWrite = 15, badUsage = 16, cannotRead = 18;
constexpr int fullWhileExtracting = 50, stopped = 255;
}  // namespace code

// Options come before the archive only, so that no name of a file or of an entry is ever read as one.
struct Request {
    std::vector<std::string> options;  // in capitals, without the "-"
    std::string archive;
    std::vector<std::string> names;

    bool wantsHelp() const;
};
Request parseRequest(const std::vector<std::string>& words);

// Puts the lines of each @list in its place, unless the word is itself a name. No names stand for "*.*".
// Nothing when a list cannot be read.
std::optional<std::vector<std::string>> expandLists(const std::vector<std::string>& words,
                                                    const std::function<bool(const std::string&)>& isName);

int compress(const Request& request);
int extract(const Request& request);

// Shows the message and returns the code.
int fail(int code, const std::string& message);
// Any other key stays in the queue.
bool escapePressed();

}  // namespace archiver
