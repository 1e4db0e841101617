// DIR, TYPE, DEL and REN.

#include <algorithm>
#include <cstdio>

#include "platform/drives.h"
#include "platform/video.h"
#include "standins/command/commands.h"
#include "standins/common/names.h"

namespace interpreter {
namespace {

// The help text for DIR /W also says five, so the two must change together.
constexpr std::size_t namesInWideLine = 5;

// An empty operand gives *.* and a folder gives all that is in it. DEL uses this both to find its
// files and to decide whether to ask, so the question fits what would be deleted.
std::string patternOf(const std::string& operand) {
    return namePart(operand).empty() || isFolder(operand) ? tools::joinPath(operand, "*.*") : operand;
}

std::string detailsOf(const FileInfo& entry) {
    const auto when = tools::unpack(entry.stamp);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%d %02d:%02d", when.day, when.month, when.year, when.hour,
                  when.minute);
    return entry.name + ", " + (entry.isFolder() ? "cartella" : std::to_string(entry.size) + " byte") + ", " +
           stamp;
}

std::vector<std::string> entryLines(const std::vector<FileInfo>& entries, bool wide) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entries[i].name + (entries[i].isFolder() ? "\\" : "");
        if (!wide)
            lines.push_back(detailsOf(entries[i]));
        else if (i % namesInWideLine == 0)
            lines.push_back(name);
        else
            lines.back() += ", " + name;
    }
    return lines;
}

std::string totalsOf(const std::vector<FileInfo>& entries) {
    std::int64_t bytes = 0, folders = 0;
    // The size of a folder is not added to the bytes.
    for (const auto& entry : entries) entry.isFolder() ? ++folders : bytes += entry.size;
    return std::to_string(entries.size() - folders) + " file, " + std::to_string(bytes) + " byte, " +
           std::to_string(folders) + (folders == 1 ? " cartella." : " cartelle.");
}

}  // namespace

bool isFolder(const std::string& path) {
    // A pattern is ruled out before the lookup, as it names no single entry.
    return !hasWildcards(path) && files::info(tools::withoutFinalSlash(path))->isFolder();
}

Result<std::vector<std::string>> filesOf(const std::string& operand) {
    const std::string pattern = patternOf(operand);
    const auto entries = files::find(pattern, attribute::none);
    if (!entries) return entries.error();
    std::vector<std::string> paths;
    // The search gives bare names, so the folder is put back in front for callers to open, delete
    // or rename them.
    for (const auto& entry : *entries) paths.push_back(folderPart(pattern) + entry.name);
    return paths;
}

int listFolder(const Invocation& call) {
    std::string pattern = patternOf(call.operand(0));
    // DIR LETTERA thus finds LETTERA.TXT too. A folder has already become a pattern with a dot and
    // is not touched.
    if (namePart(pattern).find('.') == std::string::npos) pattern += ".*";
    auto entries = files::find(pattern, attribute::folder);
    // A root has no "." and ".." entries, so an empty one finds nothing at all; it is listed with
    // totals of zero instead of reported as an error.
    const bool emptyRoot = entries.error() == DosError::noMoreFiles && namePart(pattern) == "*.*";
    if (!entries && !emptyRoot) return fail(entries.error(), call.operand(0, pattern));
    // A work file is the machine's, such as the one that this very listing may be going to.
    std::erase_if(*entries, [](const FileInfo& entry) {
        return entry.name.starts_with('.') || files::isWorkFileName(entry.name);
    });

    const std::string folder = folderPart(*files::canonicalPath(pattern));
    auto lines = entryLines(*entries, call.has("W"));
    lines.insert(lines.begin(), "Cartella " + tools::withoutFinalSlash(folder));
    lines.push_back(totalsOf(*entries));
    // When the free space cannot be had, only this line is left out.
    if (const auto space = drives::space(folder[0]))
        lines.push_back(std::to_string(space->free) + " byte liberi.");

    const std::size_t page = video::screen().rows - 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (call.has("P") && !call.streams.output && i > 0 && i % page == 0) waitForKey(call.streams);
        if (print(call.streams, lines[i]) != success) return failure;
    }
    return success;
}

int typeFile(const Invocation& call) {
    auto file = File::open(call.operand(0), OpenMode::read);
    if (!file) return fail(file.error(), call.operand(0));
    std::string block(32 * 1024, '\0');
    // No further than its present size: the output may be going to the end of this very file.
    for (std::int64_t left = file->size(); left > 0;) {
        const auto count = file->read({block.data(), std::min<std::size_t>(left, block.size())});
        if (!count) return fail(count.error(), call.operand(0));
        const std::string_view piece(block.data(), *count);
        // This character ends a DOS text: what precedes it is written, and the rest of the file is
        // not read.
        const auto endOfText = piece.find('\x1A');
        if (!call.streams.write(piece.substr(0, endOfText))) return failShortOutput(call.streams);
        // An empty piece means the file has become shorter than it was; left would no longer fall,
        // and the loop would not end.
        if (piece.empty() || endOfText != std::string_view::npos) break;
        left -= piece.size();
    }
    return success;
}

int deleteFiles(const Invocation& call) {
    const auto paths = filesOf(call.operand(0));
    if (!paths) return fail(paths.error(), call.operand(0));
    const std::string pattern = *files::canonicalPath(patternOf(call.operand(0)));
    // The full path has asterisks spelled out as question marks, so *.* and a bare folder name
    // both come to this form. With /P each file is asked about anyway.
    if (namePart(pattern) == "????????.???" && !call.has("P")) {
        const std::string folder = tools::withoutFinalSlash(folderPart(pattern));
        if (!confirm("Cancellare tutti i file della cartella " + folder + "?", call.streams)) return failure;
    }
    int code = success;
    for (const auto& path : *paths) {
        if (call.has("P") && !confirm("Cancellare " + capitals(path) + "?", call.streams)) continue;
        // One file that cannot be deleted does not stop the others, but the exit code stays a
        // failure even if later ones succeed.
        if (const DosError error = files::remove(path); error != DosError::none) code = fail(error, path);
    }
    return code;
}

int renameFiles(const Invocation& call) {
    const std::string source = call.operand(0), pattern = call.operand(1);
    if (!folderPart(pattern).empty()) return fail("Il nuovo nome va scritto senza unità e senza percorso.");
    // A folder is renamed itself; filesOf() would take it for all the files inside it.
    const auto paths = isFolder(source) ? std::vector{tools::withoutFinalSlash(source)} : filesOf(source);
    if (!paths) return fail(paths.error(), source);
    int code = success;
    for (const auto& path : *paths) {
        // The file stays in its folder: C:\DOCS\A.TXT with *.BAK becomes C:\DOCS\A.BAK.
        const std::string target = folderPart(path) + tools::applyPattern(namePart(path), pattern);
        if (files::info(target))
            code = fail(capitals(target) + " esiste già.");
        else if (const DosError error = files::rename(path, target); error != DosError::none)
            code = fail(error, path);
    }
    return code;
}

}  // namespace interpreter
