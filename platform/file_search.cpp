// The calls of files.h that only look.
#include <fcntl.h>

#include "platform/aliases.h"
#include "platform/entry.h"
#include "platform/metadata.h"

namespace machine::files {

using namespace storage;

namespace {

DosError asSearchError(DosError error) {
    return error == DosError::critical ? DosError::pathNotFound : error;
}

FileInfo describe(const Volume& volume, std::string dosName, const Content& content) {
    return {std::move(dosName),
            attributesOf(joinHost(volume.slot->hostFolder.data(), content.path), content.status),
            stampOf(content.status.st_mtime),
            S_ISDIR(content.status.st_mode) ? 0 : content.status.st_size,
            {content.status.st_dev, content.status.st_ino}};
}

Result<FileInfo> describe(const Result<Entry>& entry) {
    if (!entry) return entry.error();
    if (entry->isDevice()) return FileInfo{entry->path.name};
    const auto content = contentOf(*entry);
    if (!content) return DosError::fileNotFound;
    return describe(entry->folder.volume, entry->path.name, *content);
}

std::optional<Content> listedContent(const Folder& folder, const std::string& hostName) {
    Status status;
    if (fstatat(folder.descriptor(), hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return contentOf(folder, hostName, status);
}

Result<std::vector<FileInfo>> allMatches(const DosPath& pattern) {
    const auto folder = openFolder(pattern.drive, pattern.folder);
    if (!folder) return folder.error();
    auto names = allNames(*folder);
    if (!names) return names.error();
    std::erase_if(*names, [&](const NamePair& name) { return !matches(pattern.name, name.dos); });
    std::ranges::sort(*names, {}, &NamePair::dos);

    std::vector<FileInfo> found;
    found.reserve(names->size() + 2);
    Status own;
    if (!pattern.folder.empty() && fstat(folder->descriptor(), &own) == 0)
        for (const char* dots : {".", ".."})
            if (matches(pattern.name, dots))
                found.push_back({dots, attribute::folder, stampOf(own.st_mtime)});
    for (NamePair& name : *names)
        if (const auto content = listedContent(*folder, name.host))
            found.push_back(describe(folder->volume, std::move(name.dos), *content));
    return found;
}

Result<std::vector<FileInfo>> oneMatch(const DosPath& path) {
    const auto found = describe(locate(path));
    if (!found) return found.error();
    if (path.folderOnly || path.name.empty()) return DosError::noMoreFiles;
    return std::vector{*found};
}

// A label is listed like a name, with a dot after its eighth character.
Result<std::vector<FileInfo>> labelMatch(char drive) {
    auto media = drives::media(drive);
    if (!media) return media.error();
    if (media->label.empty()) return DosError::noMoreFiles;
    if (media->label.size() > stemLength) media->label.insert(stemLength, 1, '.');
    return std::vector{FileInfo{media->label, attribute::label}};
}

Result<std::vector<FileInfo>> candidates(std::string_view pattern, Attributes wanted) {
    const auto path = parsePath(pattern);
    if (!path) return path.error();
    if (wanted == attribute::label) return labelMatch(path->drive);
    return hasWildcards(path->name) && !path->folderOnly ? allMatches(*path) : oneMatch(*path);
}

}  // namespace

Result<std::vector<FileInfo>> find(std::string_view pattern, Attributes wanted) {
    auto found = candidates(pattern, wanted);
    if (!found && found.error() != DosError::fileNotFound) return asSearchError(found.error());
    const Attributes unwanted = (attribute::hidden | attribute::system | attribute::folder) & ~wanted;
    std::erase_if(*found, [&](const FileInfo& entry) { return entry.attributes & unwanted; });
    if (found->empty()) return DosError::noMoreFiles;
    return found;
}

Result<FileInfo> info(std::string_view path) {
    auto found = describe(locate(path));
    if (!found) return asSearchError(found.error());
    return found;
}

bool hasUnlistedEntries(std::string_view folder) {
    const auto path = parsePath(folder);
    if (!path) return false;
    const auto opened = openFolder(path->drive, path->inner());
    if (!opened) return false;
    const auto names = readNames(opened->descriptor(), Listed::unlessKnownAsFileOrFolder);
    return !names || !std::ranges::all_of(*names, [&](const std::string& name) {
        return listedContent(*opened, name).has_value();
    });
}

bool sameFile(std::string_view path, std::string_view otherPath) {
    const auto one = contentOf(*locate(path));
    const auto other = contentOf(*locate(otherPath));
    return one && other && one->status.st_dev == other->status.st_dev &&
           one->status.st_ino == other->status.st_ino;
}

Result<std::string> canonicalPath(std::string_view path) {
    const auto parsed = parsePath(path);
    if (!parsed) return parsed.error();
    return std::string{parsed->drive, ':', '\\'} + parsed->inner();
}

Result<std::string> longName(std::string_view path) {
    const auto entry = locate(path);
    if (!entry) return entry.error();
    if (!entry->exists()) return DosError::fileNotFound;
    return entry->isRoot() ? std::string() : entry->hostName;
}

std::string shortName(std::string_view longName) {
    return dosNameFor(longName);
}

}  // namespace machine::files
