// A file that is written whole or not at all.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tools {

// A path in that folder that nothing has yet.
std::string freeWorkName(std::string_view folder);

// Written under a work name beside its target (machine::files::createWorkFile), given its date, and put in
// its place whole at commit. An existing target stays as it is until then, and whatever was not committed is
// removed.
class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    ~PendingFile();

    // `namesake` is as in File::open.
    machine::DosError open(const std::string& target, std::string_view namesake = {});
    // For a new file of that folder, which is given its name by commitAs.
    machine::DosError openUnnamed(std::string_view folder);
    machine::File& file() { return file_; }

    machine::DosError commit();
    machine::DosError commitAs(std::string_view longName);

private:
    machine::DosError create(std::string_view folder);

    machine::File file_;
    std::string written_;
    std::string target_;
    std::string namesake_;
    bool replaces_ = false;
};

}  // namespace tools
