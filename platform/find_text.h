// The FIND command, which runs inside the program that calls it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/folder_index.h"

namespace machine::command {

// As typed: switches, the text between quotation marks (doubled inside it), files.
// Returns 0 when a line was found, 1 when none was, 2 on an error.
int findText(std::string_view tail, Streams streams);

// FIND for one file after another. The folder of the last file stays open, so it is for short runs only.
class FindRun {
public:
    // By position: switches, the text, one file.
    int find(const std::vector<std::string>& arguments, Streams streams);

private:
    // Not open unless the path is a plain file of a fixed drive.
    storage::Handle openPlainFile(const std::string& path, std::int64_t& size);

    std::string folderName_;
    Result<storage::Folder> folder_ = DosError::pathNotFound;
};

}  // namespace machine::command
