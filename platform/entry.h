// From a DOS path to the host entry that it names, or to the place where one would be made.
// Private to the drives.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/folder_index.h"

namespace machine::storage {

struct Entry {
    DosPath path;
    Folder folder;
    std::string hostName;  // empty when nothing has the name; "." for a root
    Status status{};       // of a link itself

    bool exists() const { return !hostName.empty(); }
    bool isRoot() const { return path.name.empty(); }
    bool isDevice() const { return isNullDevice(path.name); }
    bool isFile() const { return exists() && S_ISREG(status.st_mode); }
    bool isFolder() const { return exists() && S_ISDIR(status.st_mode); }
    bool isLink() const { return exists() && S_ISLNK(status.st_mode); }

    DosError checkWritable() const { return folder.volume.checkWritable(); }
    DosError lastError(Access access) const { return storage::lastError(path.drive, access); }
};

Result<Folder> openFolder(char drive, const std::string& dosFolder);
// Succeeds whenever the folder exists. Wildcards are fileNotFound.
Result<Entry> locate(const DosPath& path);
Result<Entry> locate(std::string_view path);
// The same for a name that is about to be given: one that cannot be is pathNotFound.
Result<Entry> locateNew(std::string_view path);

// A plain file that the folder's listing names, opened for reading at once: the open file itself tells what
// it is, with no look at the name before. Empty where the ordinary way must find out.
struct OpenedFile {
    char drive = 0;
    DriveTable::Slot* slot = nullptr;
    Status status{};
    Handle handle;
};
std::optional<OpenedFile> openListedFile(std::string_view path);

// What stands behind an entry that can be listed: the entry itself, or the file that its link leads to.
struct Content {
    std::string path;  // on the host, from the volume's root
    Status status;
};
std::optional<Content> contentOf(const Folder& folder, const std::string& hostName, const Status& status);
std::optional<Content> contentOf(const Entry& entry);

// The host name of `namesake` when its DOS name is the entry's, else empty.
std::string inheritedName(const Entry& entry, std::string_view namesake);
// A work file of this program has taken its place, or gone: the note of the disk need no longer name it.
void settleWorkFile(const Entry& entry);

// The caller's way of making an entry under a host name, borrowed for as long as makeEntry runs. It returns
// false and sets errno on failure.
class Maker {
public:
    template <class Make>
    requires(!std::is_same_v<std::remove_cvref_t<Make>, Maker>) Maker(Make&& make)
        : make_(const_cast<void*>(static_cast<const void*>(std::addressof(make)))),
          call_([](void* make, const std::string& hostName) {
              return static_cast<bool>((*static_cast<std::remove_reference_t<Make>*>(make))(hostName));
          }) {}
    bool operator()(const std::string& hostName) const { return call_(make_, hostName); }

private:
    void* make_;
    bool (*call_)(void*, const std::string&);
};

// Makes the entry by calling `make` with a host name: the inherited one, or the DOS name when there is none
// or the host refuses it.
DosError makeEntry(const Entry& entry, const std::string& inherited, Maker make);

}  // namespace machine::storage
