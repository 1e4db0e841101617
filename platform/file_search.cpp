// The calls of files.h that only look.
#include <fcntl.h>

#include "platform/aliases.h"
#include "platform/codepage.h"
#include "platform/entry.h"
#include "platform/metadata.h"
#include "platform/spread.h"

namespace machine::files {

using namespace storage;

namespace {

// Only `critical` is translated; other codes, fileNotFound and noMoreFiles among them, pass
// unchanged.
DosError asSearchError(DosError error) {
    return error == DosError::critical ? DosError::pathNotFound : error;
}

// Works from a status that was already taken, so it asks the host nothing more. A folder's size is
// given as 0, since its st_size says nothing about the files in it. The identity comes from
// `content.status`, so for a link it is that of the file it leads to.
FileInfo describe(std::string dosName, const Content& content, Attributes attributes) {
    return {std::move(dosName),
            attributes,
            stampOf(content.status.st_mtime),
            S_ISDIR(content.status.st_mode) ? 0 : content.status.st_size,
            {content.status.st_dev, content.status.st_ino}};
}

Result<FileInfo> describe(const Result<Entry>& entry) {
    if (!entry) return entry.error();
    // A device has just its name: attributes, stamp, size and identity keep their zero defaults.
    if (entry->isDevice()) return FileInfo{entry->path.name};
    const auto content = contentOf(*entry);
    if (!content) return DosError::fileNotFound;
    const Volume& volume = entry->folder.volume;
    // The attributes are read at `content->path`, not at the entry's own name, so that those of a
    // link are its target's.
    return describe(entry->path.name, *content,
                    attributesOf(joinHost(volume.slot->hostFolder.data(), content->path), content->status));
}

std::optional<Content> listedContent(const Folder& folder, const std::string& hostName) {
    Status status;
    // The link itself is looked at here; contentOf then decides from this status whether the entry
    // leads to anything.
    if (fstatat(folder.descriptor(), hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return contentOf(folder, hostName, status);
}

// What one look at a listed entry finds, without following it.
struct Look {
    // Stays false when the entry vanished between the listing of names and the look; allMatches
    // then leaves it out.
    bool found = false;
    Status status{};
    Attributes attributes = attribute::none;  // of an entry that is no link
};

// Entries that need no resolving. Links, and special files such as sockets, go through contentOf
// instead.
bool isDirect(const Status& status) {
    return S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

// A large folder costs the host two calls an entry: they go to several threads at once.
std::vector<Look> lookAtAll(const Folder& folder, const std::vector<NamePair>& names) {
    // There is one slot for each name before the threads start. Each call writes its own slot
    // only, so no lock is needed, and looks[n] belongs to names[n] whatever order the calls finish
    // in.
    std::vector<Look> looks(names.size());
    const std::string folderPath = folder.absolutePath();
    spread(names.size(), [&](std::size_t n) {
        Look& look = looks[n];
        const std::string& hostName = names[n].host;
        look.found = fstatat(folder.descriptor(), hostName.c_str(), &look.status, AT_SYMLINK_NOFOLLOW) == 0;
        // The attributes of a link would be those of its target, which is not known yet;
        // allMatches resolves it later, outside the threads.
        if (look.found && isDirect(look.status))
            look.attributes =
                attributesAt(folder.descriptor(), hostName, joinHost(folderPath, hostName), look.status);
    });
    return looks;
}

// `isWanted` is the caller's test of a NamePair, on the 8.3 name for find and on the host name for
// findByHostName. The folder stays open throughout, as the looks go through its descriptor.
template <typename Wanted>
Result<std::vector<FileInfo>> allMatches(const DosPath& pattern, bool withDots, Wanted isWanted) {
    const auto folder = openFolder(pattern.drive, pattern.folder);
    if (!folder) return folder.error();
    auto names = allNames(*folder);
    if (!names) return names.error();
    // Names are sifted before any entry is looked at: if 10 names of 1000 match, the host is asked
    // about 10.
    std::erase_if(*names, [&](const NamePair& name) { return !isWanted(name); });
    // Must come before lookAtAll, which pairs looks with names by index. The order is that of the
    // 8.3 names, even in a search by host name.
    std::ranges::sort(*names, {}, &NamePair::dos);

    std::vector<FileInfo> found;
    found.reserve(names->size() + 2);
    Status own;
    // The root has an empty `folder` and so gets no dots. Both dots carry this folder's own stamp,
    // and each must still match the pattern.
    if (withDots && !pattern.folder.empty() && fstat(folder->descriptor(), &own) == 0)
        for (const char* dots : {".", ".."})
            if (matches(pattern.name, dots))
                found.push_back({dots, attribute::folder, stampOf(own.st_mtime)});
    const std::vector<Look> looks = lookAtAll(*folder, *names);
    for (std::size_t n = 0; n < names->size(); ++n) {
        const Look& look = looks[n];
        if (!look.found) continue;
        std::string& dosName = (*names)[n].dos;
        if (isDirect(look.status)) {
            // The content's path may stay empty, because this describe reads nothing but the
            // status.
            found.push_back(describe(std::move(dosName), {{}, look.status}, look.attributes));
            continue;
        }
        // A link is described by what it leads to.
        const auto content = contentOf(*folder, (*names)[n].host, look.status);
        // A link that yields no content is passed over, and the rest of the listing goes on.
        if (!content) continue;
        found.push_back(describe(
            std::move(dosName), *content,
            attributesOf(joinHost(folder->volume.slot->hostFolder.data(), content->path), content->status)));
    }
    return found;
}

// The entry is located first, so a missing one gives its own error; one that exists but was named
// as a folder only, or has an empty name such as a root, gives noMoreFiles.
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
    // With a stem of eight, "MYDISKLABEL" becomes "MYDISKLA.BEL", while a label of eight
    // characters or fewer gets no dot.
    if (media->label.size() > stemLength) media->label.insert(stemLength, 1, '.');
    return std::vector{FileInfo{media->label, attribute::label}};
}

Result<std::vector<FileInfo>> candidates(std::string_view pattern, Attributes wanted) {
    const auto path = parsePath(pattern);
    if (!path) return path.error();
    // An exact comparison: the label bit together with others makes an ordinary search.
    if (wanted == attribute::label) return labelMatch(path->drive);
    if (!hasWildcards(path->name) || path->folderOnly) return oneMatch(*path);
    return allMatches(*path, true, [&](const NamePair& name) { return matches(path->name, name.dos); });
}

// Both in capitals and in the code page.
bool hostNameMatches(std::string_view pattern, std::string_view name) {
    // "*" either stands for nothing or takes one character and stays in the pattern. "A*C" on
    // "ABC": after "A", "C" fails on "BC", so "*" takes "B" and "C" then fits. A pattern used up
    // before the name is no match.
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*')
        return hostNameMatches(pattern.substr(1), name) ||
               (!name.empty() && hostNameMatches(pattern, name.substr(1)));
    if (name.empty() || (pattern.front() != '?' && pattern.front() != name.front())) return false;
    return hostNameMatches(pattern.substr(1), name.substr(1));
}

// Works byte by byte, so a host name must be turned from UTF-8 into the code page first, as
// hostNameWanted does.
std::string inCapitals(std::string text) {
    std::ranges::transform(text, text.begin(), capital);
    return text;
}

// The last part of the pattern as it was written, without blanks around it.
std::string lastPart(std::string_view pattern) {
    pattern = pattern.substr(0, pattern.find('\0'));
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // pattern. "C:\DOS\*.tmp" leaves "*.tmp".
    pattern = pattern.substr(std::min(pattern.find_last_of(":\\/") + 1, pattern.size()));
    while (pattern.starts_with(' ')) pattern.remove_prefix(1);
    while (pattern.ends_with(' ')) pattern.remove_suffix(1);
    return inCapitals(std::string(pattern));
}

bool hostNameWanted(const std::string& pattern, const std::string& hostName) {
    const std::string name = inCapitals(codepage::fromUtf8(hostName));
    if (hostNameMatches(pattern, name)) return true;
    // "READ*.*" finds "README": the name has no dot, so the last two characters of the pattern are
    // dropped and "READ*" is tried.
    return pattern.ends_with(".*") && name.find('.') == name.npos &&
           hostNameMatches(std::string_view(pattern).substr(0, pattern.size() - 2), name);
}

Result<std::vector<FileInfo>> hostNameCandidates(std::string_view pattern) {
    const auto path = parsePath(pattern);
    if (!path) return path.error();
    if (!hasWildcards(path->name) || path->folderOnly) return oneMatch(*path);
    // Taken from the raw pattern, because the parsed name is in 8.3 form and could not be held
    // against a long host name.
    const std::string wanted = lastPart(pattern);
    return allMatches(*path, false, [&](const NamePair& name) { return hostNameWanted(wanted, name.host); });
}

Result<std::vector<FileInfo>> keptOnly(Result<std::vector<FileInfo>> found, Attributes wanted) {
    if (!found && found.error() != DosError::fileNotFound) return asSearchError(found.error());
    // Any one of these bits that was not asked for drops the entry: with `wanted` = hidden, a file
    // that is both hidden and system is still left out. Read-only, archive and label never exclude
    // anything.
    const Attributes unwanted = (attribute::hidden | attribute::system | attribute::folder) & ~wanted;
    std::erase_if(*found, [&](const FileInfo& entry) { return entry.attributes & unwanted; });
    if (found->empty()) return DosError::noMoreFiles;
    return found;
}

}  // namespace

Result<std::vector<FileInfo>> find(std::string_view pattern, Attributes wanted) {
    return keptOnly(candidates(pattern, wanted), wanted);
}

Result<std::vector<FileInfo>> findByHostName(std::string_view pattern, Attributes wanted) {
    return keptOnly(hostNameCandidates(pattern), wanted);
}

// No attribute is sifted out here, so hidden and system entries and folders are described too.
Result<FileInfo> info(std::string_view path) {
    auto found = describe(locate(path));
    if (!found) return asSearchError(found.error());
    return found;
}

// A folder that cannot be opened counts as having none, but one whose names cannot be read counts
// as having some. One name without content is enough for true.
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
    // Node numbers are unique only within one device, so both numbers have to agree.
    return one && other && one->status.st_dev == other->status.st_dev &&
           one->status.st_ino == other->status.st_ino;
}

Result<std::string> canonicalPath(std::string_view path) {
    const auto parsed = parsePath(path);
    if (!parsed) return parsed.error();
    // The path is only parsed, never looked up. The drive letter, ':' and '\' make a string of
    // three characters, which the inner path follows.
    return std::string{parsed->drive, ':', '\\'} + parsed->inner();
}

Result<std::string> longName(std::string_view path) {
    const auto entry = locate(path);
    if (!entry) return entry.error();
    // locate can succeed for a name that is still free, hence the separate test. A root exists but
    // has no name, so it gives an empty string and no error.
    if (!entry->exists()) return DosError::fileNotFound;
    return entry->isRoot() ? std::string() : entry->hostName;
}

std::string shortName(std::string_view longName) {
    return dosNameFor(longName);
}

}  // namespace machine::files
