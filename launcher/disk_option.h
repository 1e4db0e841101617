// "X=DIR[,ro][,size=BYTES]", as --drive and a script's insert line give it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/drive_table.h"

namespace launcher {

struct DiskOption {
    char drive = 'A';
    machine::Disk disk;

    bool removable() const { return drive == 'A' || drive == 'B'; }
};

// A relative folder starts from `base`, which is itself relative to the launcher's working folder.
std::optional<DiskOption> parseDisk(std::string_view text, const std::string& base = {});
std::string absoluteHostPath(std::string_view path, const std::string& base = {});

}  // namespace launcher
