/*
 * Text typed as a DOS path becomes a drive, a folder and a name, in capitals and without "." or
 * "..". parsePath first asks a two-entry memory of recent folders, which spares it all but the
 * last part; otherwise it walks the parts from the root or the drive's current folder and may
 * remember the result. In a parsed name "*" has become a run of "?", and the matching and wildcard
 * tests rely on that.
 */
#include "platform/dos_path.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/drives.h"
#include "platform/shared_state.h"

namespace machine::storage {
namespace {

// One byte of the stored folder is kept for the closing zero.
constexpr std::size_t longestPath = sizeof(DriveTable::Slot::currentFolder) - 1;

struct NameParts {
    std::string_view stem;
    std::string_view extension;
};

NameParts split(std::string_view name) {
    // The first dot parts the name, so in "A.B.C" the extension is "B.C", which appendField then
    // refuses for its dot.
    const auto dot = name.find('.');
    if (dot == name.npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

std::string_view trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

bool appendField(std::string& name, std::string_view field, std::size_t width) {
    char taken[stemLength];
    width = std::min(width, stemLength);
    std::size_t count = 0;
    for (const char c : field) {
        if (c == '*') {
            std::fill(taken + count, taken + width, '?');
            count = width;
        } else if (c != '?' && !isNameCharacter(c)) {
            return false;
        } else if (count < width) {
            taken[count++] = capital(c);
        }
    }
    name.append(taken, count);
    return true;
}

// Adds the name to `path`, which is left as it was when the text is no name.
bool appendName(std::string& path, std::string_view text) {
    const std::size_t start = path.size();
    const auto [stem, extension] = split(text);
    // A name needs a stem, so ".TXT" is refused.
    if (!appendField(path, trimmed(stem), stemLength) || path.size() == start) {
        path.resize(start);
        return false;
    }
    // "README." is the same name as "README".
    if (trimmed(extension).empty()) return true;
    path += '.';
    if (appendField(path, trimmed(extension), extensionLength)) return true;
    path.resize(start);
    return false;
}

bool fieldMatches(std::string_view pattern, std::string_view field) {
    if (field.size() > pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && (i >= field.size() || pattern[i] != field[i])) return false;
    return true;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

DosPath pathOf(char drive, std::string_view inner) {
    const auto cut = inner.rfind('\\');
    // Without a backslash the item lies in the root, whose folder is the empty text.
    if (cut == inner.npos) return {drive, {}, std::string(inner)};
    return {drive, std::string(inner.substr(0, cut)), std::string(inner.substr(cut + 1))};
}

}  // namespace

bool isNameCharacter(char c) {
    // Looked up at every character of every path.
    static constexpr auto allowed = [] {
        std::array<bool, 256> allowed{};
        constexpr std::string_view forbidden = "\"*+,./:;<=>?[\\]|\x7F\xFF";
        for (int code = 0; code < 256; ++code)
            allowed[code] =
                static_cast<char>(code) > ' ' && forbidden.find(static_cast<char>(code)) == forbidden.npos;
        return allowed;
    }();
    // The cast keeps the index from going negative for upper characters.
    return allowed[static_cast<unsigned char>(c)];
}

bool isNullDevice(std::string_view name) {
    return name == "NUL" || name.starts_with("NUL.");
}

bool hasWildcards(std::string_view name) {
    // Looks for "?" alone, since appendName has already turned each "*" into a run of them.
    return name.find('?') != name.npos;
}

bool matches(std::string_view pattern, std::string_view name) {
    const NameParts wanted = split(pattern);
    // "." and ".." are taken whole as stems; split at the first dot they would have none.
    const NameParts given = name.starts_with('.') ? NameParts{name, {}} : split(name);
    return fieldMatches(wanted.stem, given.stem) && fieldMatches(wanted.extension, given.extension);
}

std::string DosPath::inner() const {
    return folder.empty() ? name : folder + '\\' + name;
}

DosPath DosPath::parent() const {
    // For "DOS\UTIL\X" this gives the folder "DOS" and the name "UTIL"; for an item in the root
    // both are empty, which is the root itself.
    return pathOf(drive, folder);
}

namespace {

// The folders of the paths last read, by the text up to their last separator: a run of calls on the files of
// a folder or two reads the same folders time after time. Only a text that begins at the root of its drive
// is kept, since no current folder bears on it.
struct KnownFolder {
    std::string text;  // "C:\\DOS\\"
    char drive = 0;
    std::string folder;  // "DOS"
};
// The newest entry is in front.
std::array<KnownFolder, 2> knownFolders;

// A text that begins at its drive's root, cut after its last separator. Only a last part that is a name can
// follow a known folder.
struct Cut {
    std::string_view prefix, last;
    bool ofName() const { return !last.empty() && last != "." && last != ".."; }
};

std::optional<Cut> cutAtLastPart(std::string_view text) {
    if (!startsAtRoot(text)) return std::nullopt;
    // The loop stops at the third character at the latest, which startsAtRoot has shown to be a
    // separator.
    std::size_t start = text.size();
    while (!isSeparator(text[start - 1])) --start;
    return Cut{text.substr(0, start), text.substr(start)};
}

// Nothing returned means that the full parse must decide; an error returned is final and the same
// one the full parse would give.
std::optional<Result<DosPath>> inKnownFolder(std::string_view text) {
    if (text.size() > longestPath || text.ends_with(' ')) return std::nullopt;
    const auto cut = cutAtLastPart(text);
    if (!cut || !cut->ofName() || cut->last.find('\0') != cut->last.npos) return std::nullopt;
    const std::string_view last = cut->last;
    const auto known = std::ranges::find(knownFolders, cut->prefix, &KnownFolder::text);
    // The drive may have gone since its folder was remembered.
    if (known == knownFolders.end() || drives::kind(known->drive) == drives::Kind::absent)
        return std::nullopt;
    DosPath path{known->drive, known->folder};
    if (!appendName(path.name, last)) return Result<DosPath>(DosError::fileNotFound);
    // The middle term counts the backslash: "DOS" and "X.COM" make 3 + 1 + 5 = 9.
    if (path.folder.size() + !path.folder.empty() + path.name.size() > longestPath)
        return Result<DosPath>(DosError::pathNotFound);
    return Result<DosPath>(std::move(path));
}

void rememberFolder(std::string_view text, const DosPath& path) {
    const auto cut = cutAtLastPart(text);
    if (!cut || !cut->ofName() ||
        std::ranges::find(knownFolders, cut->prefix, &KnownFolder::text) != knownFolders.end())
        return;
    // The old front moves to the back, and the old back is dropped.
    knownFolders.back() =
        std::exchange(knownFolders.front(), {std::string(cut->prefix), path.drive, path.folder});
}

}  // namespace

bool startsAtRoot(std::string_view text) {
    return text.size() > 2 && text[1] == ':' && isSeparator(text[2]);
}

Result<DosPath> parsePath(std::string_view text) {
    if (auto known = inKnownFolder(text)) return *std::move(known);
    const std::string_view given = text;
    text = trimmed(text.substr(0, text.find('\0')));
    // Folders are looked up by the raw text, so only a text that needed no trimming may be
    // remembered.
    const bool asGiven = text == given;
    if (text.empty() || text.size() > longestPath) return DosError::pathNotFound;
    const bool folderOnly = isSeparator(text.back()) || text.back() == ':';
    char drive = drives::current();
    if (text.size() >= 2 && text[1] == ':') {
        drive = capital(text[0]);
        text.remove_prefix(2);
    }
    // Also guards the table lookup below, which takes the drive's slot for granted.
    if (drives::kind(drive) == drives::Kind::absent) return DosError::pathNotFound;

    std::string inner;
    inner.reserve(text.size());
    // With the current folder DOS on C, "C:X" becomes "DOS\X", while "C:\X" starts from nothing.
    if (text.empty() || !isSeparator(text[0])) inner = shared().drives.find(drive)->currentFolder.data();
    // Only the last part may hold wildcards, and only a part that was added can have brought them.
    bool wildcards = hasWildcards(inner);
    while (!text.empty()) {
        const std::size_t length = std::ranges::find_if(text, isSeparator) - text.begin();
        const std::string_view part = text.substr(0, length);
        text.remove_prefix(std::min(length + 1, text.size()));
        if (part.empty() || part == ".") continue;
        if (wildcards) return DosError::pathNotFound;
        if (part == "..") {
            // There is nothing above the root; "DOS\UTIL" goes up to "DOS" and then to the empty
            // text.
            if (inner.empty()) return DosError::pathNotFound;
            const std::size_t cut = inner.rfind('\\');
            inner.resize(cut == inner.npos ? 0 : cut);
            continue;
        }
        const std::size_t start = inner.size();
        if (!inner.empty()) inner += '\\';
        // `text` has already lost this part, so if it is empty the bad part was the last one and
        // the file is at fault, not the way to it.
        if (!appendName(inner, part)) return text.empty() ? DosError::fileNotFound : DosError::pathNotFound;
        wildcards = hasWildcards(std::string_view(inner).substr(start));
    }
    // Checked again because the current folder and the spelled-out wildcards can make the result
    // longer than what was typed.
    if (inner.size() > longestPath) return DosError::pathNotFound;
    DosPath path{drive};
    path.folderOnly = folderOnly;
    if (const std::size_t cut = inner.rfind('\\'); cut == inner.npos) {
        path.name = std::move(inner);
    } else {
        path.name = inner.substr(cut + 1);
        inner.resize(cut);
        path.folder = std::move(inner);
    }
    if (asGiven) rememberFolder(given, path);
    return path;
}

void setCurrentFolder(char drive, std::string_view folder) {
    auto& stored = shared().drives.find(drive)->currentFolder;
    // copy() returns the number of characters stored, which is where the zero goes. A folder that
    // is too long is stored as the root, not cut.
    stored[folder.size() <= longestPath ? folder.copy(stored.data(), longestPath) : 0] = '\0';
}

}  // namespace machine::storage
