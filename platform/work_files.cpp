// Work files: their names, the note on each disk of the folders that may hold some, and their removal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/aliases.h"
#include "platform/codepage.h"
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

// The disk notes each work file as it is made: the process that made it, its host file number and its host
// path from the root. Only that very file is ever taken away, and only once its maker is gone: a file of the
// user's that happens to have such a name, or one that another home of the same folder is still writing,
// always stays.
void noteWorkFile(const Entry& entry, const File& file) {
    Status status;
    if (fstat(file.hostDescriptor(), &status) != 0) return;
    const Volume& volume = entry.folder.volume;
    const Handle note = openBeneath(volume.root->get(), workNote, O_WRONLY | O_CREAT | O_APPEND);
    // In one write: a line cut short by a full disk names no file.
    const std::string line = std::to_string(getpid()) + ' ' + std::to_string(status.st_ino) + ' ' +
                             joinHost(entry.folder.path, codepage::toUtf8(entry.path.name)) + '\n';
    if (note && write(note.get(), line.data(), line.size()) < 0) return;
}

bool isRunning(pid_t process) {
    return process != getpid() && (kill(process, 0) == 0 || errno == EPERM);
}

struct NotedFile {
    pid_t maker = 0;
    ino_t inode = 0;
    std::string folder, name;
};

std::optional<NotedFile> parseNote(std::string_view line) {
    NotedFile noted;
    const std::size_t first = line.find(' '), second = line.find(' ', first + 1);
    if (second == line.npos) return std::nullopt;
    const auto number = [](std::string_view digits, auto& value) {
        return !digits.empty() && std::from_chars(digits.data(), digits.data() + digits.size(), value).ptr ==
                                      digits.data() + digits.size();
    };
    if (!number(line.substr(0, first), noted.maker) ||
        !number(line.substr(first + 1, second - first - 1), noted.inode))
        return std::nullopt;
    const std::string_view path = line.substr(second + 1);
    const std::size_t slash = path.rfind('/');
    noted.folder = slash == path.npos ? "" : path.substr(0, slash);
    noted.name = path.substr(slash == path.npos ? 0 : slash + 1);
    return noted;
}

// True when it was removed.
bool removeNoted(const Volume& volume, const NotedFile& noted) {
    if (!isWorkFileName(noted.name) || noted.folder.find("..") != noted.folder.npos) return false;
    const Handle folder = noted.folder.empty()
                              ? Handle(dup(volume.root->get()))
                              : openBeneath(volume.root->get(), noted.folder, O_RDONLY | O_DIRECTORY);
    Status status;
    return folder && fstatat(folder.get(), noted.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode) && status.st_ino == noted.inode &&
           unlinkat(folder.get(), noted.name.c_str(), 0) == 0;
}

void removeLeftWorkFiles(char drive) {
    if (drives::kind(drive) == drives::Kind::absent) return;
    const auto volume = Volume::open(drive);
    if (!volume || volume->slot->readOnly) return;
    std::string lines;
    {
        const Handle note = openBeneath(volume->root->get(), workNote, O_RDONLY);
        if (!note) return;
        char block[4096];
        for (ssize_t count; (count = read(note.get(), block, sizeof block)) > 0;) lines.append(block, count);
    }
    std::string kept;
    bool removed = false;
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != lines.npos; start = end + 1) {
        const auto noted = parseNote(std::string_view(lines).substr(start, end - start));
        if (!noted) continue;
        if (isRunning(noted->maker))
            kept.append(lines, start, end + 1 - start);
        else
            removed |= removeNoted(*volume, *noted);
    }
    // The disk's usage is counted again when it is next needed.
    if (removed) volume->slot->used = -1;
    if (kept.empty()) {
        unlinkat(volume->root->get(), workNote, 0);
        return;
    }
    const Handle note = openBeneath(volume->root->get(), workNote, O_WRONLY | O_TRUNC);
    if (note && write(note.get(), kept.data(), kept.size()) < 0) return;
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
        const auto entry = locateNew(path);
        if (!entry) return entry.error();
        auto file = File::open(path, OpenMode::createNew);
        if (file) {
            noteWorkFile(*entry, *file);
            return WorkFile{*std::move(file), path};
        }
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
