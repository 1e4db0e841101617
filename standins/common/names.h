// File names, patterns and dates as the console programs need them.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tools {

// Whether an 8.3 name fits a pattern with "*" and "?".
bool matches(std::string_view name, std::string_view pattern);
// The pattern with its wildcards filled in from the name: A.TXT and *.BAK give A.BAK.
std::string applyPattern(std::string_view name, std::string_view pattern);
// A folder, a drive or nothing, followed by a name.
std::string joinPath(std::string_view folder, std::string_view name);
// A root keeps its "\".
std::string withoutFinalSlash(std::string_view path);

struct Calendar {
    int year, month, day, hour, minute, second;
};
Calendar unpack(machine::FileStamp stamp);
// A time outside the years of a stamp becomes the nearest one inside.
machine::FileStamp pack(Calendar time);

}  // namespace tools
