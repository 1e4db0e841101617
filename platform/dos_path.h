// DOS paths and 8.3 names as text: parsing, wildcards and the current folders. Private to the drives.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace machine::storage {

constexpr std::size_t stemLength = 8, extensionLength = 3;

// Only a to z have capitals: the code page has none for most accented letters.
constexpr char capital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isNameCharacter(char c);
bool isNullDevice(std::string_view name);
bool hasWildcards(std::string_view name);
// Names its drive and begins at its root, so that no current folder bears on it.
bool startsAtRoot(std::string_view text);
// Both in the form that parsePath gives.
bool matches(std::string_view pattern, std::string_view name);

// An absolute path in capitals, without "." and "..".
struct DosPath {
    char drive = 0;
    std::string folder;       // "LETTERE\2025", empty at the root
    std::string name;         // empty for the root itself
    bool folderOnly = false;  // the text ended in a separator or a colon

    std::string inner() const;  // folder and name together
    DosPath parent() const;
};

// As in DOS, a name that is too long is cut to 8.3. Wildcards pass in the last part, "*" spread into "?".
Result<DosPath> parsePath(std::string_view text);

void setCurrentFolder(char drive, std::string_view folder);

}  // namespace machine::storage
