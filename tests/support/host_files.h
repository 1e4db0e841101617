// Throw-away host folders, and the files of a drive as the host has them.
#pragma once

#include <string>
#include <string_view>

namespace support {

// Goes with all that it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string newSubfolder();

private:
    std::string path_;
    int subfolders_ = 0;
};

// Follows a DOS path from a drive's host folder, case-blind and through aliases. It need not exist.
std::string hostPathBelow(const std::string& hostFolder, std::string_view dosPath);
// Makes the folders that it needs.
void writeHostFile(const std::string& path, std::string_view bytes);
bool hostFileExists(const std::string& path);

}  // namespace support
