/*
 * Opens the host folders that stand for DOS drives, works on the entries beneath them and turns
 * host errors into DOS ones. Volume::open takes the drive's slot, opens its root and lets
 * noticeChange record whether another folder has taken its place. Most other calls start from a
 * folder's descriptor and leave their reason in errno, which lastError translates. For a critical
 * error, fail stores the details, which takeCriticalError hands over once.
 */
#include "platform/host_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <limits>

#include "platform/aliases.h"
#include "platform/dos_path.h"
#include "platform/shared_state.h"

namespace machine::storage {
namespace {

using drives::Fault;

constexpr mode_t newFileMode = 0666;
constexpr int longestLinkChain = 8;

std::optional<drives::CriticalError> criticalError;

// Opening a pipe or terminal must neither wait for the other end nor gain a controlling terminal.
// With O_PATH those flags are left out, as openat2 refuses the combination.
int safeFlags(int flags) {
    return flags | O_CLOEXEC | O_NOFOLLOW | (flags & O_PATH ? 0 : O_NONBLOCK | O_NOCTTY);
}

// The birth time tells a new folder from a removed one whose number it has inherited.
std::uint64_t identityOf(const Handle& root) {
    Status status;
    if (!root || fstat(root.get(), &status) != 0) return 0;
    // The lowest bit is set so that an existing folder never gets 0, which stands for a root that
    // cannot be reached.
    return stableHash(std::to_string(status.st_dev) + ' ' + std::to_string(status.st_ino),
                      birthTime(root.get(), ".")) |
           1;
}

Handle openRoot(const DriveTable::Slot& slot) {
    return Handle(open(slot.hostFolder.data(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Calls that follow each other closely share one opening.
std::shared_ptr<const Handle> fixedRoot(char drive, const DriveTable::Slot& slot) {
    struct Opening {
        std::shared_ptr<const Handle> root;
        std::uint32_t insertion;
        std::chrono::steady_clock::time_point expiry;
    };
    static std::array<Opening, std::tuple_size_v<decltype(DriveTable::slots)>> openings;
    Opening& last = openings[drive - 'A'];
    const auto now = std::chrono::steady_clock::now();
    // The time is tested first: an unused entry has a null root, and its expiry at the clock's
    // epoch ends the test before that is dereferenced. A failed opening is not reused, so errno is
    // fresh when Volume::open reads it.
    if (now >= last.expiry || !*last.root || !slot.seen || last.insertion != slot.insertions)
        last = {std::make_shared<Handle>(openRoot(slot)), slot.insertions,
                now + std::chrono::milliseconds(1)};
    return last.root;
}

// An unreachable root has the identity 0, so a folder seen, then missed, then seen again raises
// the insertions by two. A use of -1 means unknown and makes recountUsage measure afresh.
void noticeChange(DriveTable::Slot& slot, const Handle& root) {
    const std::uint64_t identity = identityOf(root);
    // The first folder seen is the disk that was inserted, and that change has been signalled already.
    if (slot.seen && identity != slot.identity) {
        slot.changed = true;
        ++slot.insertions;
        slot.currentFolder[0] = '\0';
        slot.used = -1;
    }
    slot.identity = identity;
    slot.seen = true;
}

std::string parentOf(const std::string& path) {
    const auto cut = path.rfind('/');
    return cut == path.npos ? std::string() : path.substr(0, cut);
}

// Empty when the link is absolute or climbs above the root.
std::string linkDestination(const std::string& link, std::string_view text) {
    if (text.starts_with('/')) return {};
    // Worked out from the text alone: for the link "a/b/link", "../c/./d" leads from "a/b" to "a",
    // "a/c" and "a/c/d".
    std::string path = parentOf(link);
    while (!text.empty()) {
        const std::string_view part = text.substr(0, text.find('/'));
        text.remove_prefix(std::min(part.size() + 1, text.size()));
        if (part == "..") {
            if (path.empty()) return {};
            path = parentOf(path);
        } else if (!part.empty() && part != ".") {
            path = joinHost(path, part);
        }
    }
    return path;
}

// What cannot be read counts as nothing, and links are not followed. One descriptor stays open for
// each level of the descent.
std::int64_t bytesBelow(int folder) {
    std::int64_t total = 0;
    for (const std::string& name : readNames(folder).value_or(std::vector<std::string>())) {
        Status status;
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(status.st_mode)) total += status.st_size;
        if (S_ISDIR(status.st_mode))
            total += bytesBelow(openBeneath(folder, name, O_PATH | O_DIRECTORY).get());
    }
    return total;
}

}  // namespace

Handle::~Handle() {
    if (descriptor_ < 0) return;
    // Callers read errno after handles have gone, as when openStepwise closes its folders on the
    // way out.
    const int error = errno;
    close(descriptor_);
    errno = error;
}

Result<Volume> Volume::open(char drive) {
    const drives::Kind kind = drives::kind(drive);
    if (kind == drives::Kind::absent) return DosError::invalidDrive;
    Volume volume{capital(drive), shared().drives.find(drive)};
    DriveTable::Slot& slot = *volume.slot;
    if (!slot.mapped) return fail(Fault::notReady, volume.drive);

    const bool removable = kind == drives::Kind::removable;
    volume.root = removable ? std::make_shared<Handle>(openRoot(slot)) : fixedRoot(volume.drive, slot);
    const Handle& root = *volume.root;
    // Running out of descriptors says nothing about the disk, so it is sorted out before
    // noticeChange could take the missing root for a removed one.
    if (!root && (errno == EMFILE || errno == ENFILE)) return DosError::tooManyOpenFiles;
    // Comes before the failure is returned, so that a missing disk is recorded too. A fixed drive
    // is examined here only while it has no identity.
    if (removable || slot.identity == 0) noticeChange(slot, root);
    if (!root) return fail(Fault::notReady, volume.drive);
    if (!slot.formatted) return fail(Fault::unformatted, volume.drive);
    return volume;
}

void lookAtDisk(DriveTable::Slot& slot) {
    noticeChange(slot, openRoot(slot));
}

DosError Volume::checkWritable() const {
    return slot->readOnly ? fail(Fault::writeProtected, drive) : DosError::none;
}

DosError fail(Fault fault, char drive) {
    criticalError = drives::CriticalError{fault, drive};
    return DosError::critical;
}

// Must run before another host call changes errno.
DosError lastError(char drive, Access access) {
    switch (errno) {
        case ENOENT: return DosError::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG: return DosError::pathNotFound;
        case EMFILE:
        case ENFILE: return DosError::tooManyOpenFiles;
        case EXDEV: return DosError::notSameDrive;
        case EROFS: return fail(Fault::writeProtected, drive);
        case ENOMEDIUM:
        case ENODEV:
        case ENOTCONN:
        case ESTALE: return fail(Fault::notReady, drive);
        case EIO:
        case EUCLEAN: return fail(access == Access::reading ? Fault::readFailed : Fault::writeFailed, drive);
        default: return DosError::accessDenied;
    }
}

Handle openBeneath(int folder, const std::string& path, int flags) {
    static bool kernelConfines = true;
    if (kernelConfines) {
        open_how how{.flags = static_cast<std::uint64_t>(safeFlags(flags)),
                     .mode = flags & O_CREAT ? newFileMode : 0,
                     .resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS};
        Handle handle(static_cast<int>(syscall(SYS_openat2, folder, path.c_str(), &how, sizeof how)));
        // A sandbox may refuse a call that it does not know with EPERM, which a file can also cause.
        if (handle || (errno != ENOSYS && errno != EPERM)) return handle;
        // ENOSYS ends the attempts for as long as the program runs; after EPERM only this call
        // goes stepwise.
        kernelConfines = errno != ENOSYS;
    }
    return openStepwise(folder, path, flags);
}

// For "a/b/c" it opens a, then b from a, as bare folders, and only c with the caller's flags.
// O_NOFOLLOW at each step makes a link on the way fail.
Handle openStepwise(int folder, std::string_view path, int flags) {
    const std::string name(path.substr(0, path.find('/')));
    if (name.size() == path.size())
        return Handle(openat(folder, name.c_str(), safeFlags(flags), newFileMode));
    Handle next(openat(folder, name.c_str(), safeFlags(O_PATH | O_DIRECTORY)));
    return next ? openStepwise(next.get(), path.substr(name.size() + 1), flags) : std::move(next);
}

// Succeeds only if a plain file is reached over at most eight links, so a loop ends too. On
// failure `target` may hold the status of an entry passed on the way.
std::optional<std::string> followLink(int root, std::string path, Status& target) {
    for (int links = 0; links <= longestLinkChain && !path.empty(); ++links) {
        // O_PATH with O_NOFOLLOW opens a link itself, and readlinkat with an empty name reads that
        // same opening, so status and text belong to one entry.
        const Handle entry = openBeneath(root, path, O_PATH);
        if (!entry || fstat(entry.get(), &target) != 0) break;
        if (S_ISREG(target.st_mode)) return path;
        char text[PATH_MAX];
        const ssize_t length = S_ISLNK(target.st_mode) ? readlinkat(entry.get(), "", text, sizeof text) : 0;
        if (length <= 0) break;
        path = linkDestination(path, {text, static_cast<std::size_t>(length)});
    }
    return std::nullopt;
}

bool renameWithoutReplacing(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
    if (renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The host cannot check and rename in one step, so we look first.
    Status status;
    // An entry found leaves EEXIST, as renameat2 would; only ENOENT lets the rename go ahead.
    if (fstatat(toFolder, to.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) errno = EEXIST;
    return errno == ENOENT && renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0;
}

std::optional<std::vector<std::string>> readNames(int folder, Listed listed) {
    // Opened anew because an O_PATH descriptor cannot be listed.
    const Handle handle(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle) return std::nullopt;
    std::vector<std::string> names;
    alignas(dirent64) char buffer[32768];
    while (const ssize_t length = getdents64(handle.get(), buffer, sizeof buffer)) {
        if (length < 0) return std::nullopt;
        for (const char* at = buffer; at < buffer + length;) {
            const auto* entry = reinterpret_cast<const dirent64*>(at);
            const std::string_view name = entry->d_name;
            // Some hosts report DT_UNKNOWN for everything, so the shorter listing can hold files
            // and folders besides links.
            const bool wanted = listed == Listed::all || (entry->d_type != DT_REG && entry->d_type != DT_DIR);
            if (wanted && name != "." && name != ".." && !isMachineFile(name)) names.emplace_back(name);
            at += entry->d_reclen;
        }
    }
    return names;
}

std::int64_t birthTime(int folder, const std::string& name) {
    struct statx status;
    if (statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &status) != 0 ||
        !(status.stx_mask & STATX_BTIME))
        return 0;
    // Multiplied as unsigned, since an extreme date could overflow the signed type.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(status.stx_btime.tv_sec) * 1'000'000'000 +
                                     status.stx_btime.tv_nsec);
}

// An empty folder adds no slash, but an empty name keeps it: "c" and "" give "c/".
std::string joinHost(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + name.size() + 1);
    if (!folder.empty()) path.append(folder) += '/';
    return path += name;
}

void recountUsage(const Volume& volume) {
    static Allowance allowance;
    DriveTable::Slot& slot = *volume.slot;
    // An unknown use is measured whatever the allowance says; that allowance is shared by all
    // drives.
    if (slot.capacity > 0 && (slot.used < 0 || allowance.available()))
        slot.used = allowance.spend([&] { return bytesBelow(volume.root->get()); });
}

void addUsage(DriveTable::Slot& slot, std::int64_t bytes) {
    // An unknown use stays unknown until recountUsage has measured it.
    if (slot.capacity > 0 && slot.used >= 0) slot.used = std::max<std::int64_t>(slot.used + bytes, 0);
}

std::int64_t roomLeft(const DriveTable::Slot& slot) {
    if (slot.capacity <= 0) return std::numeric_limits<std::int64_t>::max();
    // With a capacity of 1000, a use of 1200 leaves 0, and the unknown use of -1 leaves 1000, not
    // 1001.
    return std::clamp<std::int64_t>(slot.capacity - slot.used, 0, slot.capacity);
}

}  // namespace machine::storage

std::optional<machine::drives::CriticalError> machine::drives::takeCriticalError() {
    return std::exchange(storage::criticalError, std::nullopt);
}
