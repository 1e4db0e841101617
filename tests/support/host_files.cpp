/*
 * Maps DOS paths onto a host folder, writes files there, and owns temporary folders. A path is
 * resolved one name at a time, each against what the host holds at that moment.
 */
#include "tests/support/host_files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "launcher/text.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace support {
namespace {

namespace fs = std::filesystem;

// An entry with the exact spelling wins; otherwise the first one that matches in capitals or by
// its short name does. With no match, or no such folder, the literal name comes back, so that a
// new file can be made under it.
fs::path entryOf(const fs::path& folder, std::string_view dosName) {
    const fs::path literal = folder / machine::codepage::toUtf8(dosName);
    if (hostFileExists(literal)) return literal;
    const std::string wanted = launcher::capitals(dosName);
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename();
        if (launcher::capitals(machine::codepage::fromUtf8(name)) == wanted) return entry.path();
        if (machine::files::shortName(name) == wanted) return entry.path();
    }
    return literal;
}

}  // namespace

TemporaryFolder::TemporaryFolder() : path_(fs::temp_directory_path() / "navro-test-XXXXXX") {
    // mkdtemp replaces the X's inside path_ itself.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TemporaryFolder::newSubfolder() {
    const std::string folder = path_ + "/folder" + std::to_string(++subfolders_);
    fs::create_directory(folder);
    return folder;
}

std::string hostPathBelow(const std::string& hostFolder, std::string_view dosPath) {
    // "C:\NAVRO" becomes "\NAVRO", whose empty first piece the loop skips.
    if (dosPath.size() >= 2 && dosPath[1] == ':') dosPath.remove_prefix(2);
    fs::path path = hostFolder;
    for (const std::string_view name : launcher::split(dosPath, '\\')) {
        if (!name.empty()) path = entryOf(path, name);
    }
    return path;
}

void writeHostFile(const std::string& path, std::string_view bytes) {
    fs::create_directories(fs::path(path).parent_path());
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error("cannot write " + path);
    }
}

bool hostFileExists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link with no target still counts as existing.
    return fs::exists(fs::symlink_status(path, ignored));
}

}  // namespace support
