// The launcher's options, from navro.conf and then from the command line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher/disk_option.h"
#include "platform/clock.h"

namespace launcher {

struct Options {
    bool help = false;
    bool version = false;
    std::string home;
    std::map<char, DiskOption> drives;
    std::map<std::string, std::string> ports;
    std::string audio;  // "auto", "none", a WAV file, or empty when not given
    std::string transcript;
    std::string script;
    std::optional<machine::DateTime> clock;
    std::vector<std::string> menuArguments;  // in code page 437
};

// Throws WrongUsage.
Options readOptions(const std::vector<std::string>& words);
extern const char* const helpText;

}  // namespace launcher
