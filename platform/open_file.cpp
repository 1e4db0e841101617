// machine::File.
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>

#include "platform/aliases.h"
#include "platform/entry.h"
#include "platform/metadata.h"

namespace machine {

using namespace storage;

namespace {

// Two long names can share an alias when they come from different folders. A copy of one must not take the
// place of the other.
bool isStranger(const Entry& entry, const std::string& inherited) {
    // A stranger needs an inherited name, and both names must have an empty `fittingName`; a
    // difference in case alone does not make one, so LongReport.txt still overwrites
    // longreport.TXT.
    return !inherited.empty() && fittingName(inherited).empty() && fittingName(entry.hostName).empty() &&
           strcasecmp(inherited.c_str(), entry.hostName.c_str()) != 0;
}

}  // namespace

// Lives exactly as long as the File is open: closing resets the pointer to it, and a null pointer
// means closed. Const methods of File still change it through that pointer, which is how they can
// drop `opening` and `unused`.
struct File::State {
    Handle handle;
    char drive = 0;
    DriveTable::Slot* slot = nullptr;  // null for NUL
    // The slot's count when the file was opened. `checkDisk` compares the two, so a file stays
    // dead after its disk was changed, even when the slot is mapped again.
    std::uint32_t insertion = 0;
    bool writable = false;
    // Set for files that existed before the opening, and cleared by the first change, so a run of
    // writes looks at the attributes only once.
    bool archiveBitDue = false;
    bool unused = true;                   // and so still at its start
    std::optional<FileStamp> givenStamp;  // outlasts later writes, as in DOS
    std::optional<Entry> place;           // where an unnamed file is to go, and by what path
    std::string placeName;
    std::optional<Status> opening;  // as the file was when opened, until anything else is done with it

    Status status() const {
        Status status{};
        fstat(handle.get(), &status);
        return status;
    }

    // NUL has no slot and passes.
    DosError checkDisk() const {
        if (slot && (!slot->mapped || slot->insertions != insertion))
            return fail(drives::Fault::notReady, drive);
        return DosError::none;
    }

    // Every write and resize starts here. The access right is tested before the disk, so a file
    // opened for reading gets accessDenied without raising the notReady fault.
    DosError beginChange() {
        if (!writable) return DosError::accessDenied;
        if (const DosError error = checkDisk(); error != DosError::none) return error;
        if (std::exchange(archiveBitDue, false)) {
            const Status now = status();
            const Attributes attributes = attributesOf(handle.get(), now);
            if (!(attributes & attribute::archive))
                storeAttributes(handle.get(), now, attributes | attribute::archive);
        }
        return DosError::none;
    }

    // The host moves the modification time at each write, so a stamp once given has to be put back
    // after every change. UTIME_OMIT leaves the access time alone.
    DosError applyStamp() const {
        if (!givenStamp) return DosError::none;
        const timespec times[] = {{0, UTIME_OMIT}, {timeOf(*givenStamp), 0}};
        return futimens(handle.get(), times) == 0 ? DosError::none : lastError(drive, Access::writing);
    }

    DosError make(const Entry& entry, const std::string& inherited) {
        if (entry.path.folderOnly) return DosError::pathNotFound;
        return makeEntry(entry, inherited, [&](const std::string& hostName) {
            // O_EXCL makes a name that is already taken fail here instead of opening, and so
            // sharing, someone else's file.
            handle = openBeneath(entry.folder.descriptor(), hostName, O_RDWR | O_CREAT | O_EXCL);
            return static_cast<bool>(handle);
        });
    }

    // Needs `writable` to be set already, since it decides both the checks and the access asked of
    // the host.
    DosError attach(const Entry& entry) {
        const auto content = contentOf(entry);
        if (!content || !S_ISREG(content->status.st_mode)) return DosError::accessDenied;
        if (writable) {
            if (const DosError error = entry.checkWritable(); error != DosError::none) return error;
            // The host would let root write regardless of the permission bits, so the DOS rule is
            // tested before opening.
            if (isReadOnly(content->status)) return DosError::accessDenied;
        }
        const int flags = writable ? O_RDWR : O_RDONLY;
        // A link is opened by the path that `contentOf` found, starting at the volume's root,
        // because its content may lie in another folder; a plain file is opened by name in its own
        // folder.
        handle = entry.isLink() ? openBeneath(entry.folder.volume.root->get(), content->path, flags)
                                : openBeneath(entry.folder.descriptor(), entry.hostName, flags);
        archiveBitDue = true;
        return handle ? DosError::none : entry.lastError(Access::reading);
    }

    // Only the difference counts against the disk: growing from 100 to 300 bytes needs room for
    // 200, and cutting 100 to 0 adds -100 to the usage. For NUL it succeeds without touching the
    // host.
    DosError resize(std::int64_t size) {
        if (const DosError error = beginChange(); error != DosError::none || !slot) return error;
        const std::int64_t before = status().st_size;
        if (size < 0 || size - before > roomLeft(*slot)) return DosError::accessDenied;
        if (ftruncate(handle.get(), size) != 0) return lastError(drive, Access::writing);
        addUsage(*slot, size - before);
        return applyStamp();
    }

    // `read` and `readWrite` need an existing file, `createNew` refuses one, and `create` empties
    // it. Other modes make the file when it is missing.
    DosError open(const Entry& entry, OpenMode mode, std::string_view namesake) {
        drive = entry.path.drive;
        writable = mode != OpenMode::read;
        if (mode == OpenMode::createNew && (entry.exists() || entry.isDevice()))
            return DosError::accessDenied;
        // `slot` stays null from here on, and that alone marks the file as NUL for the other
        // methods. The host device is opened for both directions, while `writable` still decides
        // whether a write is accepted.
        if (entry.isDevice()) {
            handle = Handle(::open("/dev/null", O_RDWR | O_CLOEXEC));
            return handle ? DosError::none : entry.lastError(Access::reading);
        }
        slot = entry.folder.volume.slot;
        insertion = slot->insertions;
        if (writable) recountUsage(entry.folder.volume);
        if (!entry.exists()) {
            if (mode == OpenMode::read || mode == OpenMode::readWrite) return DosError::fileNotFound;
            return make(entry, inheritedName(entry, namesake));
        }
        if (mode != OpenMode::create) return attach(entry);
        // Tested before `attach` and `resize`, so a refused copy leaves the other file's content
        // whole.
        if (isStranger(entry, inheritedName(entry, namesake))) return DosError::accessDenied;
        // `attach` marks the archive bit as due, so the `resize` that follows also sets it on the
        // overwritten file.
        const DosError error = attach(entry);
        return error == DosError::none ? resize(0) : error;
    }
};

File::File() = default;
File::File(File&&) noexcept = default;
File& File::operator=(File&&) noexcept = default;
File::~File() = default;

// Reading first tries `openListedFile`, which spares the search for the entry and brings the
// status along for `measure`. When it has nothing, or for any other mode, the path is located in
// full; only modes that may make a file use `locateNew`.
Result<File> File::open(std::string_view path, OpenMode mode, std::string_view namesake) {
    if (mode == OpenMode::read)
        if (auto opened = openListedFile(path)) {
            File file;
            file.state_ = std::make_unique<State>();
            State& state = *file.state_;
            state.handle = std::move(opened->handle);
            state.drive = opened->drive;
            state.slot = opened->slot;
            state.insertion = state.slot->insertions;
            state.archiveBitDue = true;
            state.opening = opened->status;
            return file;
        }
    const bool mayMake = mode != OpenMode::read && mode != OpenMode::readWrite;
    const auto entry = mayMake ? locateNew(path) : locate(path);
    if (!entry) return entry.error();
    File file;
    file.state_ = std::make_unique<State>();
    if (const DosError error = file.state_->open(*entry, mode, namesake); error != DosError::none)
        return error;
    return file;
}

// The file has no name in its folder until `giveName` links it; if its last descriptor closes
// before that, the host discards it.
Result<File> File::createUnnamed(std::string_view path) {
    auto entry = locateNew(path);
    if (!entry) return entry.error();
    if (entry->exists() || entry->isDevice()) return DosError::accessDenied;
    if (entry->path.folderOnly) return DosError::pathNotFound;
    if (const DosError error = entry->checkWritable(); error != DosError::none) return error;
    File file;
    file.state_ = std::make_unique<State>();
    State& state = *file.state_;
    // O_TMPFILE takes the folder itself, hence ".". O_EXCL must stay out, because with it the host
    // would never let the file be linked to a name.
    state.handle = Handle(openat(entry->folder.descriptor(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (!state.handle) return DosError::invalidHandle;
    state.drive = entry->path.drive;
    state.slot = entry->folder.volume.slot;
    state.insertion = state.slot->insertions;
    state.writable = true;
    recountUsage(entry->folder.volume);
    // Moved last, since the lines above still read from `entry`.
    state.place = *std::move(entry);
    state.placeName = path;
    return file;
}

DosError File::giveName(std::string_view path, std::string_view namesake) {
    if (!state_ || !state_->slot) return DosError::invalidHandle;
    // The place found at the opening stands while no other folder has been read.
    const bool same = state_->place && path == state_->placeName;
    Result<Entry> located = DosError::none;
    if (!same) located = locateNew(path);
    if (!located) return located.error();
    const Entry& entry = same ? *state_->place : *located;
    // A hard link cannot cross file systems, so the name must be on the drive where the file was
    // made.
    if (entry.path.drive != state_->drive) return DosError::notSameDrive;
    if (const DosError error = state_->checkDisk(); error != DosError::none) return error;
    if (entry.exists() || entry.isDevice() || entry.path.folderOnly) return DosError::accessDenied;
    const int handle = state_->handle.get(), folder = entry.folder.descriptor();
    return makeEntry(entry, inheritedName(entry, namesake), [&](const std::string& hostName) {
        // Linking straight from a descriptor needs a privilege that an ordinary user lacks. The
        // second way follows the descriptor's link under /proc instead. Neither replaces an
        // existing name.
        if (linkat(handle, "", folder, hostName.c_str(), AT_EMPTY_PATH) == 0) return true;
        const std::string self = "/proc/self/fd/" + std::to_string(handle);
        return linkat(AT_FDCWD, self.c_str(), folder, hostName.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

bool File::isOpen() const {
    return state_ != nullptr;
}

bool File::isNul() const {
    return state_ && !state_->slot;
}

void File::close() {
    state_.reset();
}

// Goes on until the buffer is full or the file ends, so a count below the buffer's size means the
// end. Writable files are opened for both directions and can be read as well.
Result<std::size_t> File::read(std::span<char> into) {
    if (!state_) return DosError::invalidHandle;
    if (const DosError error = state_->checkDisk(); error != DosError::none) return error;
    state_->unused = false;
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t count = ::read(state_->handle.get(), into.data() + done, into.size() - done);
        if (count == 0) break;
        if (count > 0)
            done += count;
        else if (errno != EINTR)
            return lastError(state_->drive, Access::reading);
    }
    return done;
}

Result<std::size_t> File::write(std::string_view bytes) {
    if (!state_) return DosError::invalidHandle;
    if (const DosError error = state_->beginChange(); error != DosError::none) return error;
    const bool limited = state_->slot && state_->slot->capacity > 0;
    const std::int64_t before = limited ? size() : 0;
    // Overwriting takes no room, only growth does. With 1000 bytes in the file, 200 left on the
    // disk and the position at 900, 300 bytes may go: 100 over old ones and 200 new. A position
    // beyond the reach of the room gives a negative number, taken as 0.
    if (limited)
        bytes = bytes.substr(0, std::max<std::int64_t>(before + roomLeft(*state_->slot) - position(), 0));

    state_->unused = false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(state_->handle.get(), bytes.data() + done, bytes.size() - done);
        // A full disk ends the loop with a short count instead of an error, which is how DOS tells
        // its programs.
        if (count > 0)
            done += count;
        else if (count == 0 || errno == ENOSPC || errno == EDQUOT || errno == EFBIG)
            break;
        else if (errno != EINTR)
            return lastError(state_->drive, Access::writing);
    }
    // The growth is measured from the real size, so bytes that replaced old ones are not counted
    // twice.
    if (limited) addUsage(*state_->slot, size() - before);
    state_->applyStamp();
    return done;
}

void File::seek(std::int64_t offset) {
    // The first seek of an untouched file to 0 costs no host call. The flag falls either way, so a
    // second seek to 0 is really carried out.
    if (!state_ || (std::exchange(state_->unused, false) && offset == 0)) return;
    lseek(state_->handle.get(), std::max<std::int64_t>(offset, 0), SEEK_SET);
}

std::int64_t File::position() const {
    return state_ ? lseek(state_->handle.get(), 0, SEEK_CUR) : 0;
}

std::int64_t File::size() const {
    if (state_) state_->opening.reset();
    return state_ ? state_->status().st_size : 0;
}

DosError File::truncate(std::int64_t size) {
    return state_ ? state_->resize(size) : DosError::invalidHandle;
}

DosError File::sync() {
    // The disk is checked even after a successful flush, so that a disk taken out meanwhile is
    // reported.
    if (!state_) return DosError::invalidHandle;
    // EINVAL: there is no disk behind it.
    if (fsync(state_->handle.get()) == 0 || errno == EINVAL) return state_->checkDisk();
    return lastError(state_->drive, Access::writing);
}

File::Measure File::measure() const {
    // The kept status serves one call at most, and only while the file is untouched; the next call
    // asks the host.
    if (!state_) return {};
    // A copy that begins as soon as its source is open need not ask the host about it again.
    const std::optional<Status> opening = std::exchange(state_->opening, std::nullopt);
    const Status status = opening && state_->unused ? *opening : state_->status();
    return {status.st_size, stampOf(status.st_mtime)};
}

FileStamp File::stamp() const {
    if (state_) state_->opening.reset();
    return state_ ? stampOf(state_->status().st_mtime) : FileStamp{};
}

// Works on a file opened for reading too, so a write-protected disk has to be caught here and not
// by `beginChange`. For NUL nothing is kept and the call succeeds.
DosError File::setStamp(FileStamp stamp) {
    if (!state_) return DosError::invalidHandle;
    if (const DosError error = state_->checkDisk(); error != DosError::none || !state_->slot) return error;
    if (state_->slot->readOnly) return fail(drives::Fault::writeProtected, state_->drive);
    state_->givenStamp = stamp;
    return state_->applyStamp();
}

char File::drive() const {
    // The state keeps a letter for NUL as well, so the slot decides.
    return state_ && state_->slot ? state_->drive : 0;
}

int File::hostDescriptor() const {
    // The holder of the descriptor may move the position or change the file, so from here on
    // `seek` and `measure` may no longer assume an untouched one.
    if (state_) state_->unused = false;
    return state_ ? state_->handle.get() : -1;
}

}  // namespace machine
