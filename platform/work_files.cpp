// Work files: their names, the note on each disk of the folders that may hold some, and their removal.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <tuple>

#include "platform/aliases.h"
#include "platform/entry.h"
#include "platform/shared_state.h"

namespace machine::files {

using namespace storage;

namespace {

constexpr std::string_view workStem = "~LAV", workExtension = ".$$$";
constexpr int workNumbers = 10000;

std::string workName(int number) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%04d", number % workNumbers);
    return std::string(workStem) + digits + std::string(workExtension);
}

// Each folder is noted once for each disk that a program writes to. Most work files go where one went
// before, and need not be looked for to know it.
std::pair<std::string, std::uint32_t> lastNoted;

std::uint32_t insertionsOf(const std::string& folder) {
    const DriveTable::Slot* slot =
        shared().drives.find(folder.size() > 1 && folder[1] == ':' ? folder[0] : shared().drives.current);
    return slot ? slot->insertions : 0;
}

bool noted(const std::string& folder) {
    return lastNoted == std::pair(folder, insertionsOf(folder));
}

void noteFolder(const Entry& entry) {
    static std::set<std::tuple<char, std::uint32_t, std::string>> done;
    const Volume& volume = entry.folder.volume;
    if (!done.emplace(volume.drive, volume.slot->insertions, entry.folder.path).second) return;
    const Handle note = openBeneath(volume.root->get(), workNote, O_WRONLY | O_CREAT | O_APPEND);
    // A line cut short by a full disk names no folder, and costs nothing.
    const std::string line = entry.folder.path + '\n';
    if (note && write(note.get(), line.data(), line.size()) < 0) return;
}

void removeWorkFilesOf(const Volume& volume, const std::string& folder) {
    const Handle handle = folder.empty() ? Handle(dup(volume.root->get()))
                                         : openBeneath(volume.root->get(), folder, O_RDONLY | O_DIRECTORY);
    if (!handle) return;
    const auto names = readNames(handle.get());
    if (!names) return;
    bool removed = false;
    for (const std::string& name : *names)
        if (isWorkFileName(name)) removed |= unlinkat(handle.get(), name.c_str(), 0) == 0;
    // The disk's usage is counted again when it is next needed.
    if (removed) volume.slot->used = -1;
}

void removeLeftWorkFiles(char drive) {
    if (drives::kind(drive) == drives::Kind::absent) return;
    const auto volume = Volume::open(drive);
    if (!volume || volume->slot->readOnly) return;
    const Handle note = openBeneath(volume->root->get(), workNote, O_RDONLY);
    if (!note) return;
    std::string lines;
    char block[4096];
    for (ssize_t count; (count = read(note.get(), block, sizeof block)) > 0;) lines.append(block, count);
    std::set<std::string> folders;
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != lines.npos; start = end + 1)
        folders.insert(lines.substr(start, end - start));
    for (const std::string& folder : folders)
        if (folder.find("..") == folder.npos) removeWorkFilesOf(*volume, folder);
    unlinkat(volume->root->get(), workNote, 0);
}

}  // namespace

bool isWorkFileName(std::string_view name) {
    if (name.size() != workStem.size() + 4 + workExtension.size() || !name.starts_with(workStem) ||
        !name.ends_with(workExtension))
        return false;
    const std::string_view digits = name.substr(workStem.size(), 4);
    return digits.find_first_not_of("0123456789") == digits.npos;
}

Result<WorkFile> createWorkFile(std::string_view folder) {
    static int next = 0;
    std::string prefix(folder);
    if (!prefix.empty() && !prefix.ends_with('\\') && !prefix.ends_with(':')) prefix += '\\';
    for (int attempt = 0; attempt < workNumbers; ++attempt) {
        const std::string path = prefix + workName(next++);
        // A relative folder may be another one by the next call.
        if (!noted(prefix) || prefix.find(":\\") == prefix.npos) {
            const auto entry = locateNew(path);
            if (!entry) return entry.error();
            if (entry->checkWritable() == DosError::none) noteFolder(*entry);
            lastNoted = {prefix, insertionsOf(prefix)};
        }
        auto file = File::open(path, OpenMode::createNew);
        if (file) return WorkFile{*std::move(file), path};
        if (file.error() != DosError::accessDenied) return file.error();
    }
    return DosError::accessDenied;
}

void removeLeftWorkFiles() {
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        removeLeftWorkFiles(drive);
        drives::takeCriticalError();
    }
}

}  // namespace machine::files
