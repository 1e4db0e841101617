// The calls of files.h that change folders.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/aliases.h"
#include "platform/entry.h"
#include "platform/metadata.h"

namespace machine::files {

using namespace storage;

namespace {

// An entry that exists, is no root and lies on a disk that can be written.
Result<Entry> locateForChange(std::string_view path) {
    // locate succeeds for a name that nothing bears, so existence is tested here. Devices are
    // refused before that test because locate gives them no host name, and they would otherwise
    // count as missing.
    auto entry = locate(path);
    if (!entry) return entry;
    if (entry->isRoot() || entry->isDevice()) return DosError::accessDenied;
    if (!entry->exists()) return DosError::fileNotFound;
    // Tested after existence, so a missing file on a write-protected disk is still fileNotFound.
    if (const DosError error = entry->checkWritable(); error != DosError::none) return error;
    // What is left here are host entries such as pipes and sockets, which no caller may change.
    if (!entry->isFile() && !entry->isFolder() && !entry->isLink()) return DosError::accessDenied;
    return entry;
}

DosError criticalAsNotFound(DosError error) {
    return error == DosError::critical ? DosError::fileNotFound : error;
}

DosError unlinkEntry(const Entry& entry) {
    FolderChange change(entry.folder);
    // The host refuses to remove a folder that still holds something, so no separate test for an
    // empty one is needed.
    if (unlinkat(entry.folder.descriptor(), entry.hostName.c_str(), entry.isFolder() ? AT_REMOVEDIR : 0) != 0)
        return entry.lastError(Access::writing);
    change.removed(entry.path.name);
    // Only plain files give room back, by the size that locate read before the removal.
    if (entry.isFile()) addUsage(*entry.folder.volume.slot, -entry.status.st_size);
    settleWorkFile(entry);
    return DosError::none;
}

Handle openForAttributes(const Entry& entry) {
    return openBeneath(entry.folder.descriptor(), entry.hostName, O_RDONLY);
}

// Called once the entry has moved, so that a current folder at or below it follows. When "LETTERE"
// becomes "ARCHIVE", a current "LETTERE\2025" becomes "ARCHIVE\2025". The added separators keep
// "LETTERE2" from counting as part of "LETTERE".
void keepCurrentFolder(const Entry& from, const std::string& newPath) {
    const std::string current = from.folder.volume.slot->currentFolder.data();
    const std::string oldPath = from.path.inner();
    if ((current + '\\').starts_with(oldPath + '\\'))
        setCurrentFolder(from.path.drive, newPath + current.substr(oldPath.size()));
}

DosError move(const Entry& from, const Entry& to, std::string_view namesake) {
    if (from.path.drive != to.path.drive) return DosError::notSameDrive;
    // This also refuses a move of an entry onto itself.
    if (to.exists() || to.isDevice()) return DosError::accessDenied;
    // From another folder a relative link would lead elsewhere, or nowhere.
    if (from.isLink() && from.folder.path != to.folder.path) return DosError::accessDenied;
    FolderChange source(from.folder);
    // An unchanged DOS name keeps its long host name. Otherwise the name comes from the namesake,
    // if that has the target's DOS name.
    const DosError error =
        makeEntry(to, from.path.name == to.path.name ? from.hostName : inheritedName(to, namesake),
                  [&](const std::string& hostName) {
                      // May run twice: makeEntry tries again with the DOS name when the host
                      // refuses the inherited one. It must therefore set errno and leave the
                      // source in place on failure.
                      return renameWithoutReplacing(from.folder.descriptor(), from.hostName,
                                                    to.folder.descriptor(), hostName);
                  });
    if (error != DosError::none) return error;
    source.removed(from.path.name);
    keepCurrentFolder(from, to.path.inner());
    settleWorkFile(from);
    return DosError::none;
}

// As far as the host allows: the new content matters more than its trimmings. New content is a change to
// be backed up, as after any write.
void takeOverAttributes(const Entry& work, const Volume& volume, const Content& old) {
    const Handle handle = openForAttributes(work);
    // Only the read, write and execute bits pass over. The result is ignored, as replace goes on
    // without it.
    fchmod(handle.get(), old.status.st_mode & ACCESSPERMS);
    // The old attributes are looked up by full host path because the content may lie outside the
    // entry's folder, at the far end of a link.
    storeAttributes(
        handle.get(), old.status,
        attributesOf(joinHost(volume.slot->hostFolder.data(), old.path), old.status) | attribute::archive);
}

bool isHostName(std::string_view name) {
    // A separator would turn the name into a path, and a zero character would cut it short in the
    // host calls.
    return !name.empty() && name != "." && name != ".." && !isMachineFile(name) &&
           name.find('/') == name.npos && name.find('\0') == name.npos;
}

}  // namespace

DosError remove(std::string_view path) {
    const auto entry = locateForChange(path);
    if (!entry) return criticalAsNotFound(entry.error());
    if (entry->isFolder() || isReadOnly(entry->status)) return DosError::accessDenied;
    return criticalAsNotFound(unlinkEntry(*entry));
}

DosError removeLinks(std::string_view folder) {
    const auto path = parsePath(folder);
    if (!path) return path.error();
    // The whole path is taken as the folder, its last part included, unlike in locate, where the
    // last part is the entry.
    const auto opened = openFolder(path->drive, path->inner());
    if (!opened) return criticalAsNotFound(opened.error());
    // The names are gathered before the first removal, so the loop does not walk a listing that it
    // is changing.
    const auto names = allNames(*opened);
    if (!names) return criticalAsNotFound(names.error());
    if (const DosError error = opened->volume.checkWritable(); error != DosError::none) return error;
    FolderChange change(*opened);
    for (const NamePair& name : *names) {
        // The status is read afresh for each name, and whatever has vanished or is no link stays
        // untouched. A failed removal ends the loop, with the earlier links already gone.
        Status status;
        if (fstatat(opened->descriptor(), name.host.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(status.st_mode))
            continue;
        // Without AT_REMOVEDIR the entry itself goes, even when it leads to a folder.
        if (unlinkat(opened->descriptor(), name.host.c_str(), 0) != 0)
            return lastError(path->drive, Access::writing);
        change.removed(name.dos);
    }
    return DosError::none;
}

DosError rename(std::string_view from, std::string_view to, std::string_view namesake) {
    const auto source = locateForChange(from);
    // The source is judged first, so its error wins when both paths are bad.
    if (!source) return source.error();
    const auto target = locateNew(to);
    return target ? move(*source, *target, namesake) : target.error();
}

DosError replace(std::string_view workFile, std::string_view target, std::string_view namesake) {
    const auto work = locateForChange(workFile);
    if (!work) return work.error();
    const auto old = locateNew(target);
    if (!old) return old.error();
    if (!work->isFile()) return DosError::accessDenied;
    // With nothing to replace this is a plain move. Across drives move answers notSameDrive.
    if (!old->exists() || work->path.drive != old->path.drive) return move(*work, *old, namesake);
    const auto content = contentOf(*old);
    if (!content || old->isFolder() || isReadOnly(content->status)) return DosError::accessDenied;
    // Two names of one host file, directly or through a link. Renaming one hard link onto another
    // does nothing yet reports success, so the work file would stay behind.
    if (content->status.st_dev == work->status.st_dev && content->status.st_ino == work->status.st_ino)
        return DosError::accessDenied;

    // Of a link the file that it leads to takes the new content, as a write through the link would, and the
    // link stays.
    Handle linked;
    int toFolder = old->folder.descriptor();
    std::string toName = old->hostName;
    if (old->isLink()) {
        // The path counts from the volume's root: "docs/2025/a.txt" splits into "docs/2025" and
        // "a.txt". Without a slash the folder is ".", and npos + 1 wraps to 0, so the whole path
        // is the name.
        const std::size_t slash = content->path.rfind('/');
        linked = openBeneath(old->folder.volume.root->get(),
                             slash == content->path.npos ? "." : content->path.substr(0, slash),
                             O_RDONLY | O_DIRECTORY);
        if (!linked) return DosError::accessDenied;
        // Only borrowed: linked must stay open until the rename below has used the descriptor.
        toFolder = linked.get();
        toName = content->path.substr(slash + 1);
    }

    // Done before the rename, so that the target never shows the new content with the work file's
    // attributes.
    takeOverAttributes(*work, old->folder.volume, *content);
    FolderChange source(work->folder), destination(old->folder);
    // The host swaps the file in one step, so the target name leads to the old content or the new,
    // never to nothing. EXDEV can arise within one drive when a link leads to another host file
    // system.
    if (renameat(work->folder.descriptor(), work->hostName.c_str(), toFolder, toName.c_str()) != 0)
        return errno == EXDEV ? DosError::accessDenied : work->lastError(Access::writing);
    source.removed(work->path.name);
    // The folder still holds the old host name, for a link its own and not that of the file behind
    // it.
    destination.added(old->path.name, old->hostName);
    // The work file stays on the same drive, so just the replaced content is taken off: 3000 bytes
    // less when 5000 new ones replace 3000.
    if (S_ISREG(content->status.st_mode)) addUsage(*old->folder.volume.slot, -content->status.st_size);
    settleWorkFile(*work);
    return DosError::none;
}

DosError setAttributes(std::string_view path, Attributes attributes) {
    const auto entry = locateForChange(path);
    if (!entry) return criticalAsNotFound(entry.error());
    // A link has no attributes of its own to set, and nothing to clear before it is deleted.
    if (entry->isLink()) return attributes & ~attribute::archive ? DosError::accessDenied : DosError::none;
    const Handle handle = openForAttributes(*entry);
    if (handle && storeAttributes(handle.get(), entry->status, attributes)) return DosError::none;
    return criticalAsNotFound(entry->lastError(Access::writing));
}

DosError makeFolder(std::string_view path, std::string_view namesake) {
    const auto entry = locateNew(path);
    if (!entry) return entry.error();
    if (entry->exists() || entry->isDevice()) return DosError::accessDenied;
    // A refused long name is tried again as the DOS name. The host's umask narrows the permissions
    // asked for here.
    return makeEntry(*entry, inheritedName(*entry, namesake), [&](const std::string& hostName) {
        return mkdirat(entry->folder.descriptor(), hostName.c_str(), ACCESSPERMS) == 0;
    });
}

DosError removeFolder(std::string_view path) {
    const auto entry = locateForChange(path);
    if (!entry && entry.error() != DosError::fileNotFound) return entry.error();
    if (!entry->isFolder()) return DosError::pathNotFound;
    // Tested before the removal, since the host knows nothing of DOS current folders and would
    // remove an empty one.
    if (entry->path.inner() == entry->folder.volume.slot->currentFolder.data())
        return DosError::currentFolder;
    return unlinkEntry(*entry);
}

DosError setLongName(std::string_view path, std::string_view longName) {
    const auto entry = locateForChange(path);
    if (!entry) return entry.error();
    if (!isHostName(longName)) return DosError::pathNotFound;
    const std::string hostName(longName);
    if (hostName == entry->hostName) return DosError::none;

    // An entry that already goes by one of the new name's aliases keeps it.
    constexpr int likelyAttempts = 8;
    std::string dosName;
    // Looks for the present DOS name among the first eight aliases of the new host name. If none
    // fits, dosName stays empty and is handed on so.
    for (int attempt = 0; attempt < likelyAttempts; ++attempt)
        if (dosNameFor(hostName, attempt) == entry->path.name) dosName = entry->path.name;

    FolderChange change(entry->folder);
    const int folder = entry->folder.descriptor();
    if (!renameWithoutReplacing(folder, entry->hostName, folder, hostName))
        return entry->lastError(Access::writing);
    // The removal is noted first: when the alias is kept, both calls carry the same DOS name, and
    // the new pair must be the one that remains.
    change.removed(entry->path.name);
    change.added(dosName, hostName);
    settleWorkFile(*entry);
    return DosError::none;
}

}  // namespace machine::files
