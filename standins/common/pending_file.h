// A file that is written whole or not at all.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tools {

// A path in that folder that nothing has yet.
std::string freeWorkName(std::string_view folder);

// An existing target stays as it is until commit, and whatever was not committed is removed.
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
    machine::DosError create(const std::string& path, std::string_view namesake);

    machine::File file_;
    std::string written_;
    std::string replaced_;
};

}  // namespace tools
