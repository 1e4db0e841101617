/*
 * Answers questions about a drive from two sources: its slot in the shared table and the host file
 * system behind the slot's folder. Kind, current drive and floppy count need the table alone, so
 * they work with no disk in the drive, while current folder, space and media first open a Volume
 * and pass on its error. The current drive, the current folders and the change flag live in the
 * shared table, so a change made through one program holds for the others.
 */
#include "platform/drives.h"

#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/entry.h"
#include "platform/shared_state.h"

namespace machine::drives {

using namespace storage;

namespace {

constexpr std::int64_t largestFigure = 999'999'999'999;  // the last number that the suite can say
constexpr int disketteCluster = 512;
constexpr int highDensityDiskette = 4;

// The serial number in hexadecimal, then the label.
constexpr char mediaAttribute[] = "user.navro.disk";
constexpr std::size_t serialLength = 8, labelLength = 11;

// The attribute comes first and the file in the root second, but only when that is a plain file. A
// failed read gives an empty string, which media takes as no record.
std::string readMediaRecord(const Volume& volume) {
    char record[serialLength + labelLength];
    ssize_t length = getxattr(volume.slot->hostFolder.data(), mediaAttribute, record, sizeof record);
    Status status;
    if (length < 0 && fstatat(volume.root->get(), mediaFile, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode))
        length = read(openBeneath(volume.root->get(), mediaFile, O_RDONLY).get(), record, sizeof record);
    return std::string(record, std::max<ssize_t>(length, 0));
}

bool writeMediaRecord(const Volume& volume, const std::string& record) {
    if (setxattr(volume.slot->hostFolder.data(), mediaAttribute, record.data(), record.size(), 0) == 0)
        return true;
    // Only a host without such attributes falls back to the file. The old file goes first, since
    // O_EXCL refuses an existing one and a shorter record would otherwise keep the old tail.
    if (errno != ENOTSUP) return false;
    unlinkat(volume.root->get(), mediaFile, 0);
    const Handle file = openBeneath(volume.root->get(), mediaFile, O_WRONLY | O_CREAT | O_EXCL);
    return file && write(file.get(), record.data(), record.size()) == std::ssize(record);
}

}  // namespace

Kind kind(char drive) {
    const DriveTable::Slot* slot = shared().drives.find(drive);
    if (!slot) return Kind::absent;
    const char letter = capital(drive);
    // Eject keeps the count of insertions, so B: stays removable once it has had a disk, even
    // while empty.
    if (letter == 'A' || (letter == 'B' && slot->insertions > 0)) return Kind::removable;
    return slot->mapped ? Kind::fixed : Kind::absent;
}

bool isRemote(char drive) {
    const DriveTable::Slot* slot = shared().drives.find(drive);
    struct statfs host;
    if (!slot || !slot->mapped || statfs(slot->hostFolder.data(), &host) != 0) return false;
    constexpr std::uint32_t nfs = 0x6969, cifs = 0xFF534D42, smb2 = 0xFE534D42;
    // Cutting to 32 unsigned bits drops any sign extension of f_type, which would keep 0xFF534D42
    // from comparing equal.
    const auto type = static_cast<std::uint32_t>(host.f_type);
    return type == nfs || type == cifs || type == smb2;
}

char current() {
    const char drive = shared().drives.current;
    return drive ? drive : bootDrive;
}

DosError setCurrent(char drive) {
    if (kind(drive) == Kind::absent) return DosError::invalidDrive;
    shared().drives.current = capital(drive);
    return DosError::none;
}

Result<std::string> currentFolder(char drive) {
    const auto volume = Volume::open(drive);
    if (!volume) return volume.error();
    // When the host has removed it, the nearest folder above takes its place.
    DosPath path{volume->drive, volume->slot->currentFolder.data()};
    // Only a missing folder moves the search upwards; any other error ends it with the folder
    // unchanged. With "LETTERE\2025" and "LETTERE" both gone the result is the root, and it is
    // stored for later calls.
    while (!path.folder.empty() && openFolder(drive, path.folder).error() == DosError::pathNotFound)
        path = path.parent();
    setCurrentFolder(drive, path.folder);
    return path.folder;
}

DosError changeFolder(std::string_view path) {
    const auto entry = locateNew(path);
    if (!entry) return entry.error();
    if (!entry->isFolder()) return DosError::pathNotFound;
    setCurrentFolder(entry->path.drive, entry->path.inner());
    return DosError::none;
}

Result<Space> space(char drive) {
    const auto volume = Volume::open(drive);
    if (!volume) return volume.error();
    struct statvfs host;
    if (fstatvfs(volume->root->get(), &host) != 0) return lastError(volume->drive, Access::reading);
    const auto bytes = [&](fsblkcnt_t blocks) {
        // The product is formed as a double so that it cannot overflow, then capped: 500,000,000
        // blocks of 4096 bytes give 999,999,999,999.
        return static_cast<std::int64_t>(std::min<double>(1.0 * blocks * host.f_frsize, largestFigure));
    };
    const DriveTable::Slot& slot = *volume->slot;
    if (slot.capacity <= 0)
        return Space{bytes(host.f_blocks), bytes(host.f_bavail), static_cast<int>(host.f_frsize)};
    recountUsage(*volume);
    // Free space is limited twice, by the disk's own capacity and by what the host really has
    // left.
    return Space{std::min(slot.capacity, largestFigure), std::min(roomLeft(slot), bytes(host.f_bavail)),
                 disketteCluster};
}

Result<Media> media(char drive) {
    const auto volume = Volume::open(drive);
    if (!volume) return volume.error();
    const std::string record = readMediaRecord(*volume);
    if (record.size() < serialLength) return Media{{}, static_cast<std::uint32_t>(volume->slot->identity)};
    const auto serial = std::strtoul(record.substr(0, serialLength).c_str(), nullptr, 16);
    // The first eight characters are the serial and the rest the label: "0000002AFATTURE" gives 42
    // and "FATTURE".
    return Media{record.substr(serialLength), static_cast<std::uint32_t>(serial)};
}

DosError setMedia(char drive, const Media& media) {
    const auto volume = Volume::open(drive);
    if (!volume) return volume.error();
    if (const DosError error = volume->checkWritable(); error != DosError::none) return error;
    char serial[serialLength + 1];
    std::snprintf(serial, sizeof serial, "%08X", media.serial);
    // The label ends at its first zero character or after 11, and then loses its trailing spaces.
    // One of spaces only becomes empty, as npos + 1 is 0.
    std::string label = media.label.substr(0, std::min(media.label.find('\0'), labelLength));
    label.erase(label.find_last_not_of(' ') + 1);
    return writeMediaRecord(*volume, serial + label) ? DosError::none
                                                     : lastError(volume->drive, Access::writing);
}

int floppyCount() {
    return kind('B') == Kind::removable ? 2 : 1;
}

char singleFloppyLetter() {
    return 'A';
}

int floppyType(char drive) {
    return kind(drive) == Kind::removable ? highDensityDiskette : 0;
}

bool diskChanged(char drive) {
    if (kind(drive) != Kind::removable) return false;
    DriveTable::Slot& slot = *shared().drives.find(drive);
    if (slot.mapped) lookAtDisk(slot);
    // Reading the flag clears it, so the next call returns false until the disk changes again. The
    // look at the disk comes first, so that a change noted there counts in this call.
    return std::exchange(slot.changed, false);
}

}  // namespace machine::drives
