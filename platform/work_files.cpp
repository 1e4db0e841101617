// Work files: their names, the note on each disk of those made on it, and their removal.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

#include "platform/aliases.h"
#include "platform/codepage.h"
#include "platform/entry.h"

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

// The disk notes each work file, before it is made and again once it is: the process that makes it, its host
// file number (0 before), the second of its making and its host path from the root. Only that very file is
// ever taken away, and only once its maker is gone: a file of the user's that happens to have such a name, or
// one that another home of the same folder is still writing, always stays.
struct NotedFile {
    pid_t maker = getpid();
    ino_t inode = 0;
    std::int64_t since = 0;
    std::string path;

    std::string line() const {
        return std::to_string(maker) + ' ' + std::to_string(inode) + ' ' + std::to_string(since) + ' ' +
               path + '\n';
    }
};

// The note is changed only while it is locked, and replaced whole by a rename, so that a line appended by one
// program is never lost to the rewriting of another, and a death while it is rewritten leaves the old note.
struct LockedNote {
    Handle handle;
    bool exists = false;
};

// Whether the note that we hold open is still the one under that name, and not one that a rewrite replaced.
bool isCurrent(const Volume& volume, const Handle& note) {
    Status held, named;
    return fstat(note.get(), &held) == 0 && held.st_nlink > 0 &&
           fstatat(volume.root->get(), workNote, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_ino == named.st_ino && held.st_dev == named.st_dev;
}

LockedNote lockNote(const Volume& volume, int flags) {
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Handle note = openBeneath(volume.root->get(), workNote, flags);
        if (!note) return {};
        // A host that cannot lock leaves the note as it would be without other programs.
        if (flock(note.get(), LOCK_EX) != 0) return {std::move(note), true};
        if (isCurrent(volume, note)) return {std::move(note), true};
    }
    return {};
}

bool append(const Volume& volume, const std::string& line) {
    const LockedNote note = lockNote(volume, O_WRONLY | O_CREAT | O_APPEND);
    // In one write: a line cut short by a full disk names no file.
    return note.exists &&
           write(note.handle.get(), line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

std::string contentOf(const Handle& note) {
    std::string lines;
    char block[4096];
    lseek(note.get(), 0, SEEK_SET);
    for (ssize_t count; (count = read(note.get(), block, sizeof block)) > 0;) lines.append(block, count);
    return lines;
}

// Gives the note the lines that `kept` leaves of it, or removes it when none are left.
void rewriteNote(const Volume& volume, const std::function<std::string(const std::string&)>& kept) {
    const LockedNote note = lockNote(volume, O_RDONLY);
    if (!note.exists) return;
    const std::string lines = contentOf(note.handle), rest = kept(lines);
    if (rest == lines) return;
    const int root = volume.root->get();
    if (rest.empty()) {
        unlinkat(root, workNote, 0);
        return;
    }
    const Handle draft = openBeneath(root, workNoteDraft, O_WRONLY | O_CREAT | O_TRUNC);
    if (draft && write(draft.get(), rest.data(), rest.size()) == static_cast<ssize_t>(rest.size()))
        renameat(root, workNoteDraft, root, workNote);
    else
        unlinkat(root, workNoteDraft, 0);
}

// What this program has noted on each disk: the lines, and the work files among them that have yet to take
// their place or go. Once none has, its lines name nothing that could be left, and they are taken out of the
// note, as often as that costs a small share of the time, and always at the end.
struct OwnNotes {
    std::uint32_t insertions = 0;
    std::vector<std::string> lines;
    std::vector<std::string> pending;  // host paths from the root
};

std::array<OwnNotes, 26>& ownNotes();

// Takes `ours` out of the note of the disk in the drive, one line for each, if it is still the disk on which
// they were noted; of another disk, they stay for its next start.
void takeOut(char drive, std::uint32_t insertions, const std::vector<std::string>& ours) {
    const auto volume = Volume::open(drive);
    if (!volume) drives::takeCriticalError();
    if (volume && volume->slot->insertions == insertions && !volume->slot->readOnly)
        rewriteNote(*volume, [&](const std::string& lines) {
            std::vector<std::string_view> left(ours.begin(), ours.end());
            std::string rest;
            for (std::size_t start = 0, end; (end = lines.find('\n', start)) != lines.npos; start = end + 1) {
                const std::string_view line = std::string_view(lines).substr(start, end + 1 - start);
                const auto mine = std::ranges::find(left, line);
                if (mine == left.end())
                    rest += line;
                else
                    left.erase(mine);
            }
            return rest;
        });
}

void takeOutOwnLines(char drive) {
    OwnNotes& own = ownNotes()[drive - 'A'];
    if (own.lines.empty() || !own.pending.empty()) return;
    takeOut(drive, own.insertions, own.lines);
    own.lines.clear();
}

void takeOutAllOwnLines() {
    for (char drive = 'A'; drive <= 'Z'; ++drive) takeOutOwnLines(drive);
}

std::array<OwnNotes, 26>& ownNotes() {
    static std::array<OwnNotes, 26> notes;
    static const bool atEnd = std::atexit(takeOutAllOwnLines) == 0;
    (void)atEnd;
    return notes;
}

Allowance compacting;

void note(const Volume& volume, const NotedFile& noted) {
    const std::string line = noted.line();
    if (!append(volume, line)) return;
    OwnNotes& own = ownNotes()[volume.drive - 'A'];
    if (own.insertions != volume.slot->insertions) own = {volume.slot->insertions};
    own.lines.push_back(line);
}

// The name that a line gave before its file was made turned out to be another's: it must not stay noted, or
// the next start after a death would take that file for ours.
void withdraw(const Volume& volume, const NotedFile& noted) {
    OwnNotes& own = ownNotes()[volume.drive - 'A'];
    const auto mine = std::ranges::find(own.lines, noted.line());
    if (mine == own.lines.end()) return;
    own.lines.erase(mine);
    takeOut(volume.drive, own.insertions, {noted.line()});
}

void pend(const Volume& volume, const std::string& path) {
    ownNotes()[volume.drive - 'A'].pending.push_back(path);
}

void settle(char drive, const std::string& path) {
    OwnNotes& own = ownNotes()[drive - 'A'];
    const auto pending = std::ranges::find(own.pending, path);
    if (pending == own.pending.end()) return;
    own.pending.erase(pending);
    if (own.pending.empty() && compacting.available())
        compacting.spend([&] {
            takeOutOwnLines(drive);
            return true;
        });
}

std::optional<NotedFile> parseNote(std::string_view line) {
    NotedFile noted;
    std::size_t at = 0;
    const auto number = [&](auto& value) {
        const std::size_t end = line.find(' ', at);
        if (end == line.npos || end == at) return false;
        const bool whole =
            std::from_chars(line.data() + at, line.data() + end, value).ptr == line.data() + end;
        at = end + 1;
        return whole;
    };
    if (!number(noted.maker) || !number(noted.inode) || !number(noted.since)) return std::nullopt;
    noted.path = line.substr(at);
    return noted;
}

// A process that has died but not yet been waited for runs no more.
bool isRunning(pid_t process) {
    if (process == getpid() || (kill(process, 0) != 0 && errno != EPERM)) return false;
    const Handle stat(::open(("/proc/" + std::to_string(process) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    char text[512];
    const ssize_t length = stat ? read(stat.get(), text, sizeof text - 1) : -1;
    if (length <= 0) return true;
    const std::string_view line(text, length);
    const std::size_t end = line.rfind(')');
    return end == line.npos || end + 2 >= line.size() || line[end + 2] != 'Z';
}

// Without its number the file is the one made after the note only if it was not there before; the host's
// clock may lag ours by a tick.
bool removeNoted(const Volume& volume, const NotedFile& noted) {
    const std::size_t slash = noted.path.rfind('/');
    const std::string folder = slash == noted.path.npos ? "" : noted.path.substr(0, slash),
                      name = noted.path.substr(slash == noted.path.npos ? 0 : slash + 1);
    if (!isWorkFileName(name) || folder.find("..") != folder.npos) return false;
    const Handle handle = folder.empty() ? Handle(dup(volume.root->get()))
                                         : openBeneath(volume.root->get(), folder, O_RDONLY | O_DIRECTORY);
    struct statx status {};
    if (!handle ||
        statx(handle.get(), name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME | STATX_CTIME,
              &status) != 0 ||
        !S_ISREG(status.stx_mode))
        return false;
    const std::int64_t made =
        status.stx_mask & STATX_BTIME ? status.stx_btime.tv_sec : status.stx_ctime.tv_sec;
    if (noted.inode != 0 ? status.stx_ino != noted.inode : made < noted.since - 1) return false;
    return unlinkat(handle.get(), name.c_str(), 0) == 0;
}

void removeLeftWorkFiles(char drive) {
    if (drives::kind(drive) == drives::Kind::absent) return;
    const auto volume = Volume::open(drive);
    if (!volume || volume->slot->readOnly) return;
    // A rewrite cut short by a death.
    unlinkat(volume->root->get(), workNoteDraft, 0);
    bool removed = false;
    rewriteNote(*volume, [&](const std::string& lines) {
        std::vector<NotedFile> notes;
        for (std::size_t start = 0, end; (end = lines.find('\n', start)) != lines.npos; start = end + 1)
            if (auto noted = parseNote(std::string_view(lines).substr(start, end - start)))
                notes.push_back(*noted);
        std::string kept;
        for (auto noted = notes.begin(); noted != notes.end(); ++noted) {
            if (isRunning(noted->maker)) {
                kept += noted->line();
                continue;
            }
            // A note made before the file stands only when none followed once it was made.
            const bool made =
                noted->inode == 0 && std::any_of(noted + 1, notes.end(), [&](const NotedFile& later) {
                    return later.maker == noted->maker && later.path == noted->path && later.inode != 0;
                });
            if (!made) removed |= removeNoted(*volume, *noted);
        }
        return kept;
    });
    // The disk's usage is counted again when it is next needed.
    if (removed) volume->slot->used = -1;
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
        // A name that something has is never noted.
        if (entry->exists() || entry->isDevice()) continue;
        NotedFile noted{.since = std::time(nullptr),
                        .path = joinHost(entry->folder.path, codepage::toUtf8(entry->path.name))};
        const Volume& volume = entry->folder.volume;
        if (entry->checkWritable() == DosError::none) note(volume, noted);
        pend(volume, noted.path);
        auto file = File::open(path, OpenMode::createNew);
        if (!file) {
            withdraw(volume, noted);
            settle(volume.drive, noted.path);
            if (file.error() != DosError::accessDenied) return file.error();
            continue;
        }
        Status status;
        if (fstat(file->hostDescriptor(), &status) == 0) {
            noted.inode = status.st_ino;
            note(volume, noted);
        }
        return WorkFile{*std::move(file), path};
    }
    return DosError::accessDenied;
}

void settleOwnNotes() {
    takeOutAllOwnLines();
}

void removeLeftWorkFiles() {
    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        removeLeftWorkFiles(drive);
        drives::takeCriticalError();
    }
}

}  // namespace machine::files

void machine::storage::settleWorkFile(const Entry& entry) {
    if (entry.exists() && files::isWorkFileName(entry.path.name))
        files::settle(entry.path.drive, joinHost(entry.folder.path, entry.hostName));
}
