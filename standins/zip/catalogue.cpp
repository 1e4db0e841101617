/*
 * Lists the entries of a zip under aliases that are unique within their folder, sorted by path.
 * readCatalogue drops the entries that isFileOrFolder or splitPath rejects, then has one Namer
 * name the folders from the outermost inwards and the file last. The Namer remembers what it gave
 * out, so the order of the entries in the zip decides which of two rivals keeps the plain alias.
 */
#include "standins/zip/catalogue.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "standins/zip/zip_file.h"

namespace archiver {
namespace {

using namespace machine;

constexpr std::size_t maxDepth = 64;

bool isFileOrFolder(zip_t* zip, zip_uint64_t index) {
    constexpr zip_uint32_t kindMask = 0170000, plainFile = 0100000, folder = 040000, pipe = 010000;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
    // For an entry made on Unix the upper 16 bits are the file mode: 0120777, a link, masks to
    // 0120000 and is refused, while 0100644 masks to a plain file.
    const zip_uint32_t kind = attributes >> 16 & kindMask;
    // What was compressed from a pipe is plain content.
    return system != ZIP_OPSYS_UNIX || kind == 0 || kind == plainFile || kind == folder || kind == pipe;
}

// The last part is empty for a folder. Nothing when the path leads out of the destination.
std::optional<std::vector<std::string>> splitPath(std::string_view path) {
    const bool hasDrive = path.size() > 2 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
    if (path.starts_with('/') || path.starts_with('\\') || hasDrive) return std::nullopt;
    std::vector<std::string> parts;
    // The "<=" allows one more turn after a final separator: "docs/" gives "docs" and "". Empty
    // parts elsewhere are skipped, so "a//./b" gives "a" and "b". The result always has a last
    // part.
    for (std::size_t start = 0, end; start <= path.size(); start = end + 1) {
        end = std::min(path.find_first_of("/\\", start), path.size());
        std::string part(path.substr(start, end - start));
        if (part == ".." || parts.size() == maxDepth) return std::nullopt;
        if (part == ".") part.clear();
        if (!part.empty() || end == path.size()) parts.push_back(std::move(part));
    }
    return parts;
}

// Gives out the aliases. One that a neighbour already has gets a number.
class Namer {
public:
    Name file(const std::string& parent, const std::string& longName) {
        const std::string wanted = files::shortName(longName);
        const bool isTwin = !longNames_.insert(parent + command::capitals(longName)).second;
        const auto point = std::min(wanted.find('.'), wanted.size());
        std::string alias = wanted;
        // With LONGNAME.TXT taken, the next tries are LONGNA~1.TXT and so on; at ~10 the stem
        // shrinks to LONGN, which keeps it within eight characters. The count is kept for each
        // wanted name, so a later clash goes on from there.
        while (!taken_.insert(parent + alias).second) {
            const std::string suffix = '~' + std::to_string(++lastNumber_[parent + wanted]);
            alias = wanted.substr(0, std::min(point, 8 - suffix.size())) + suffix + wanted.substr(point);
        }
        // Two names that differ only in case would be one file on the drive.
        return {alias, isTwin ? codepage::toUtf8(alias) : longName};
    }

    // Folders that differ only in case are one folder.
    Name folder(const std::string& parent, const std::string& longName) {
        // The first spelling met settles the name for all later entries. Calling file() makes
        // folders and files compete for the same aliases.
        const auto [known, isNew] = folders_.try_emplace(parent + command::capitals(longName));
        if (isNew) known->second = file(parent, longName);
        return known->second;
    }

private:
    std::set<std::string> taken_, longNames_;
    std::map<std::string, int> lastNumber_;
    std::map<std::string, Name> folders_;
};

}  // namespace

Catalogue readCatalogue(zip_t* zip) {
    Catalogue catalogue;
    Namer namer;
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip, 0); ++index) {
        zip_stat_t status;
        const bool usable =
            zip_stat_index(zip, index, 0, &status) == 0 && status.name && isFileOrFolder(zip, index);
        const auto parts = usable ? splitPath(status.name) : std::nullopt;
        if (!parts) {
            ++catalogue.refused;
            continue;
        }
        Entry entry{.index = status.index, .size = status.size, .stamp = toStamp(status.mtime)};
        for (std::size_t i = 0; i + 1 < parts->size(); ++i) {
            // The path built so far is the parent key, so each folder needs its outer ones named
            // before it.
            entry.folders.push_back(namer.folder(entry.path, (*parts)[i]));
            entry.path += entry.folders.back().alias + '/';
        }
        if (!parts->back().empty()) entry.name = namer.file(entry.path, parts->back());
        entry.path += entry.name.alias;
        // An entry such as "./" ends up with no path at all. It is dropped without counting as
        // refused.
        if (!entry.path.empty()) catalogue.entries.push_back(std::move(entry));
    }
    std::ranges::sort(catalogue.entries, {}, &Entry::path);
    return catalogue;
}

}  // namespace archiver
