#include "platform/entry.h"

#include <fcntl.h>

#include <array>
#include <cerrno>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/shared_state.h"

namespace machine::storage {
namespace {

constexpr int folderFlags = O_PATH | O_DIRECTORY;
constexpr std::size_t mostShortcuts = 64;

// The host paths of the folders last used, by volume and DOS path, to open them in one step.
struct Shortcut {
    std::string hostPath;
    unsigned readings;
};
std::unordered_map<std::string, Shortcut> shortcuts;

std::string hostRoot(char drive) {
    return shared().drives.find(drive)->hostFolder.data();
}

const std::string* shortcutTo(char drive, const std::string& dosFolder) {
    const auto known = shortcuts.find(joinHost(hostRoot(drive), dosFolder));
    const bool valid = known != shortcuts.end() && known->second.readings == readingsSoFar();
    return valid ? &known->second.hostPath : nullptr;
}

// While a Burst lasts, the two folders last opened on fixed drives. They serve while the drive holds the disk
// on which they were opened, whatever opening of its root a later call uses.
struct OpenFolder {
    std::string dosFolder;
    Folder folder;
    std::uint32_t insertions = 0;
};
std::optional<std::array<OpenFolder, 2>> keptOpen;

// Asks nothing of the host.
const Folder* keptFolder(char drive, const std::string& dosFolder) {
    if (!keptOpen) return nullptr;
    const DriveTable::Slot* slot = shared().drives.find(drive);
    if (!slot || !slot->mapped) return nullptr;
    for (const OpenFolder& kept : *keptOpen)
        if (kept.folder.volume.slot == slot && kept.insertions == slot->insertions &&
            kept.dosFolder == dosFolder)
            return &kept.folder;
    return nullptr;
}

// During a burst, the file last opened from its listing by a full path: a copy of it is named at once after
// it, and its host name is known while no index has changed, with no need to read that path again. The
// strings keep their room from one file to the next.
struct ListedSource {
    bool valid = false;
    unsigned changes = 0;
    std::string text;  // as it was given
    char drive = 0;
    std::string folder, name, hostName;

    void remember(std::string_view given, const DosPath& path, std::string found) {
        valid = true;
        changes = changesSoFar();
        text = given;
        drive = path.drive;
        folder = path.folder;
        name = path.name;
        hostName = std::move(found);
    }
    const std::string* hostNameOf(std::string_view given) const {
        const bool holds =
            valid && changes == changesSoFar() && given == text && keptFolder(drive, folder) != nullptr;
        return holds ? &hostName : nullptr;
    }
};
ListedSource listedSource;

void keep(const std::string& dosFolder, const Folder& folder) {
    // A removable disk must stay free to be taken out.
    if (!keptOpen || drives::kind(folder.volume.drive) != drives::Kind::fixed) return;
    keptOpen->back() = std::exchange(keptOpen->front(), {dosFolder, folder, folder.volume.slot->insertions});
}

bool enter(Folder& folder, const std::string& hostPath) {
    Handle handle = openBeneath(folder.descriptor(), hostPath, folderFlags);
    if (!handle) return false;
    folder.handle = std::make_shared<Handle>(std::move(handle));
    folder.path = joinHost(folder.path, hostPath);
    folder.indexChecked = false;
    return true;
}

DosError descend(Folder& folder, const std::string& dosName) {
    Status status;
    const auto hostName = lookUp(folder, dosName, status);
    if (!hostName) return hostName.error();
    if (!S_ISDIR(status.st_mode)) return DosError::pathNotFound;
    if (!enter(folder, *hostName)) return lastError(folder.volume.drive, Access::reading);
    return DosError::none;
}

}  // namespace

Result<Folder> openFolder(char drive, const std::string& dosFolder) {
    // A kept folder needs no fresh opening of its root.
    if (const Folder* kept = dosFolder.empty() ? nullptr : keptFolder(drive, dosFolder)) return *kept;
    auto volume = Volume::open(drive);
    if (!volume) return volume.error();
    Folder folder{std::move(*volume)};
    if (dosFolder.empty()) return folder;

    if (const std::string* hostPath = shortcutTo(drive, dosFolder); hostPath && enter(folder, *hostPath)) {
        keep(dosFolder, folder);
        return folder;
    }
    for (std::size_t start = 0, end = 0; end != dosFolder.npos; start = end + 1) {
        end = dosFolder.find('\\', start);
        const DosError error = descend(folder, dosFolder.substr(start, end - start));
        if (error != DosError::none) return error == DosError::fileNotFound ? DosError::pathNotFound : error;
    }
    if (shortcuts.size() >= mostShortcuts) shortcuts.clear();
    shortcuts[joinHost(hostRoot(drive), dosFolder)] = {folder.path, readingsSoFar()};
    keep(dosFolder, folder);
    return folder;
}

Result<Entry> locate(const DosPath& path) {
    auto folder = openFolder(path.drive, path.folder);
    if (!folder) return folder.error();
    if (hasWildcards(path.name)) return DosError::fileNotFound;
    Entry entry{path, std::move(*folder)};
    if (entry.isRoot()) {
        entry.hostName = ".";
        if (fstat(entry.folder.descriptor(), &entry.status) != 0) return entry.lastError(Access::reading);
    } else if (!entry.isDevice()) {
        auto hostName = lookUp(entry.folder, path.name, entry.status);
        if (!hostName && hostName.error() != DosError::fileNotFound) return hostName.error();
        entry.hostName = std::move(*hostName);
    }
    if (path.folderOnly && entry.exists() && !entry.isFolder()) return DosError::pathNotFound;
    return entry;
}

std::optional<OpenedFile> openListedFile(std::string_view text) {
    const auto path = parsePath(text);
    if (!path || path->folderOnly || path->name.empty() || hasWildcards(path->name) ||
        isNullDevice(path->name))
        return std::nullopt;
    // A kept folder serves as it is, with no copy of it.
    Result<Folder> opened = DosError::none;
    const Folder* folder = keptFolder(path->drive, path->folder);
    if (!folder) {
        opened = openFolder(path->drive, path->folder);
        if (!opened) return std::nullopt;
        folder = &*opened;
    }
    std::string hostName = rememberedName(*folder, path->name);
    if (hostName.empty()) return std::nullopt;
    // A link is refused here, and a folder or a device is set aside once it is open.
    OpenedFile file{path->drive, folder->volume.slot};
    file.handle = openBeneath(folder->descriptor(), hostName, O_RDONLY);
    if (!file.handle || fstat(file.handle.get(), &file.status) != 0 || !S_ISREG(file.status.st_mode))
        return std::nullopt;
    if (startsAtRoot(text) && keptFolder(path->drive, path->folder))
        listedSource.remember(text, *path, std::move(hostName));
    return file;
}

Result<Entry> locate(std::string_view path) {
    const auto parsed = parsePath(path);
    if (!parsed) return parsed.error();
    return locate(*parsed);
}

Result<Entry> locateNew(std::string_view path) {
    auto entry = locate(path);
    if (entry.error() == DosError::fileNotFound) return DosError::pathNotFound;
    return entry;
}

std::optional<Content> contentOf(const Folder& folder, const std::string& hostName, const Status& status) {
    Content content{joinHost(folder.path, hostName), status};
    if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) return content;
    const auto target = followLink(folder.volume.root->get(), content.path, content.status);
    if (!target) return std::nullopt;
    content.path = *target;
    return content;
}

std::optional<Content> contentOf(const Entry& entry) {
    return entry.exists() ? contentOf(entry.folder, entry.hostName, entry.status) : std::nullopt;
}

std::string inheritedName(const Entry& entry, std::string_view namesake) {
    if (const std::string* hostName = listedSource.hostNameOf(namesake))
        return listedSource.name == entry.path.name ? *hostName : std::string();
    const auto path = parsePath(namesake);
    if (!path || path->name != entry.path.name) return {};
    std::string hostName;
    if (const std::string* hostPath = shortcutTo(path->drive, path->folder))
        hostName = rememberedName(joinHost(hostRoot(path->drive), *hostPath), path->name);
    else if (const Folder* kept = keptFolder(path->drive, path->folder))
        hostName = rememberedName(kept->absolutePath(), path->name);
    return hostName.empty() ? locate(*path)->hostName : hostName;
}

DosError makeEntry(const Entry& entry, const std::string& inherited, Maker make) {
    if (const DosError error = entry.checkWritable(); error != DosError::none) return error;
    FolderChange change(entry.folder);
    std::string hostName = inherited;
    if (hostName.empty() || !make(hostName)) {
        if (!hostName.empty() && errno != EEXIST && errno != EINVAL && errno != EILSEQ &&
            errno != ENAMETOOLONG)
            return entry.lastError(Access::writing);
        if (!hostName.empty() && errno == EEXIST) change.refused();
        hostName = codepage::toUtf8(entry.path.name);
        if (!make(hostName)) {
            if (errno == EEXIST) change.refused();
            return entry.lastError(Access::writing);
        }
    }
    change.added(entry.path.name, hostName);
    return DosError::none;
}

}  // namespace machine::storage

machine::files::Burst::Burst() {
    storage::keptOpen.emplace();
    storage::beginTrust();
}

machine::files::Burst::~Burst() {
    storage::endTrust();
    storage::keptOpen.reset();
    storage::listedSource.valid = false;
}
