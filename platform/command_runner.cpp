// From the name of a command to its program: the lookup, process::runLine and process::runWords.

#include <sys/stat.h>

#include <array>
#include <chrono>

#include "platform/command_line.h"
#include "platform/drives.h"
#include "platform/find_text.h"
#include "platform/process.h"

namespace machine::command {
namespace {

constexpr std::string_view interpreter = "C:\\DOS\\COMMAND.COM";

// Tries one folder: `stem` is the command's name with any folder already in front. Batch files are
// passed over when only programs are wanted, so the search goes on behind them.
std::optional<std::string> locateIn(const std::string& stem, Wanted wanted) {
    const auto fits = [wanted](const std::string& path) {
        if (wanted == Wanted::programs && isBatch(path)) return false;
        const auto info = files::info(path);
        return info && !info->isFolder();
    };
    // Only a dot in the name counts, not one in a folder: "C:\A.B\X" still gets the three
    // extensions tried.
    if (namePart(stem).find('.') == std::string::npos) {
        for (const char* extension : {".COM", ".EXE", ".BAT"})
            if (fits(stem + extension)) return stem + extension;
    } else if (fits(stem)) {
        return stem;
    }
    // A host executable need not have an extension.
    return process::canStart(stem) ? std::optional(stem) : std::nullopt;
}

bool isHostExecutable(const std::string& path) {
    auto file = File::open(path, OpenMode::read);
    std::array<char, 4> start{};
    // The array begins as zeros, so a file shorter than four bytes cannot match by what was there
    // before.
    if (!file || !file->read(start)) return false;
    const std::string_view magic(start.data(), start.size());
    return magic.starts_with("#!") || magic == "\177ELF";
}

// The built-in search stands in for a FIND.EXE that has content and is no host executable; an
// empty one or a host program is started like any other.
bool isOurFind(const std::string& path) {
    return capitals(namePart(path)) == "FIND.EXE" && files::info(path)->size > 0 && !isHostExecutable(path);
}

// A word search asks for FIND once for each file, and the lookup would cost more than the search. So its
// answer stands for a moment, as long as nothing happens to the marker or to PATH.
class RecentFind {
public:
    FindRun run;

    void remember(std::string_view name, const std::string& path) {
        run = {};
        name_ = name;
        searchPath_ = process::variable("PATH");
        marker_ = *File::open(path, OpenMode::read);
        expiry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
        // Taken last, since it looks at the marker opened above.
        state_ = markerState();
    }

    // Before the first remember() the expiry lies at the clock's epoch, so nothing is answered.
    // `state_` is tested by itself because two failed readings would compare equal.
    bool answers(std::string_view name) const {
        return name == name_ && std::chrono::steady_clock::now() < expiry_ &&
               searchPath_ == process::variable("PATH") && state_ && markerState() == state_;
    }

private:
    using State = std::optional<std::array<std::int64_t, 4>>;

    State markerState() const {
        struct stat now;
        // The descriptor stays with the file that was opened, so deleting that file or renaming
        // another over it shows in its link count, and other changes show in size or change time.
        if (!marker_.isOpen() || fstat(marker_.hostDescriptor(), &now) != 0) return std::nullopt;
        return {
            {static_cast<std::int64_t>(now.st_nlink), now.st_size, now.st_ctim.tv_sec, now.st_ctim.tv_nsec}};
    }

    std::string name_, searchPath_;
    File marker_;
    std::chrono::steady_clock::time_point expiry_;
    State state_;
};

// Puts back the current drive, and the current folders that a visit to another folder can change.
class FolderGuard {
public:
    explicit FolderGuard(char visitedDrive) : drive_(drives::current()) {
        for (const char drive : {drive_, visitedDrive})
            if (const auto folder = drives::currentFolder(drive))
                folders_.push_back(drive + (":\\" + *folder));
    }
    FolderGuard(const FolderGuard&) = delete;
    ~FolderGuard() {
        for (const auto& folder : folders_) drives::changeFolder(folder);
        drives::setCurrent(drive_);
    }

private:
    char drive_;
    std::vector<std::string> folders_;
};

process::Outcome runHere(std::string_view line) {
    line = trimmed(line.substr(0, line.find_first_of("\r\n")));
    // The interpreter gets the whole line, pipes and redirections included, and parses it again
    // itself.
    const auto interpret = [line] {
        return process::run({std::string(interpreter), {"/C", std::string(line)}});
    };
    const auto stages = parse(line);
    const Stage& stage = stages.front();
    if (stages.size() > 1 || isInternal(stage.name)) return interpret();
    const auto file = locate(stage.name);
    // Decided before any redirection is opened, as the interpreter opens those of the line on its
    // own.
    if (file && isBatch(*file)) return interpret();

    Redirection redirection;
    Streams streams;
    if (const DosError error = redirection.open(stage, streams); error != DosError::none) return {error};
    if (!file) {
        // The output is put in place all the same, so that an earlier one is never taken for this command's.
        static_cast<void>(redirection.close({}));
        return {DosError::fileNotFound};
    }
    return redirection.close(runProgram(*file, stage.tail, streams));
}

}  // namespace

std::optional<std::string> locate(std::string_view name, Wanted wanted) {
    // "C:\DOS\" names no file, and a pattern names no single one.
    if (namePart(name).empty() || hasWildcards(name)) return std::nullopt;
    auto file = locateIn(std::string(name), wanted);
    // A name with a folder or a drive in front is never looked for along PATH.
    if (file || !folderPart(name).empty()) return file;
    const std::string path = process::variable("PATH");
    for (std::size_t start = 0, end; !file && start < path.size(); start = end + 1) {
        // The last entry has no semicolon, so its end is the size of the text, and the next start
        // lies beyond it and ends the loop.
        end = std::min(path.find(';', start), path.size());
        std::string folder(trimmed(std::string_view(path).substr(start, end - start)));
        if (folder.empty()) continue;
        // "C:\DOS" needs the separator, while "C:\" has it. "D:" gets none either, and so means
        // the current folder of that drive.
        if (!namePart(folder).empty()) folder += '\\';
        file = locateIn(folder + std::string(name), wanted);
    }
    return file;
}

bool isBatch(std::string_view file) {
    return capitals(file).ends_with(".BAT");
}

process::Outcome runProgram(const std::string& file, std::string_view tail, Streams streams) {
    // FIND takes the tail uncut, quotation marks and all.
    if (isOurFind(file)) return {.exitCode = findText(tail, streams)};
    auto words = splitWords(tail);
    // Our own programs read the quotation marks themselves, as DOS programs do.
    if (isHostExecutable(file))
        for (auto& word : words) word = unquoted(word);
    return process::run({file, std::move(words), streams.input, streams.output});
}

}  // namespace machine::command

namespace machine::process {

Outcome runLine(std::string_view line, std::string_view startFolder) {
    if (startFolder.empty()) return command::runHere(line);
    const auto folder = files::canonicalPath(startFolder);
    if (!folder) return {folder.error()};
    // Made before the folder changes, so that it notes the old one, and destroyed only after the
    // line has run. The first character of the canonical path is the drive.
    const command::FolderGuard guard(folder->front());
    DosError error = drives::changeFolder(*folder);
    if (error == DosError::none) error = drives::setCurrent(folder->front());
    return error == DosError::none ? command::runHere(line) : Outcome{error};
}

// The arguments are passed as words, with no parsing of pipes or redirections, and a batch file is
// not found. The remembered FIND outlives the call, so a run of searches shares one lookup for up
// to 50 milliseconds.
Outcome runWords(std::string_view name, const std::vector<std::string>& arguments, File* output) {
    static command::RecentFind recentFind;
    if (!recentFind.answers(name)) {
        const auto file = command::locate(name, command::Wanted::programs);
        if (!file) return {DosError::fileNotFound};
        if (!command::isOurFind(*file)) return run({*file, arguments, nullptr, output});
        recentFind.remember(name, *file);
    }
    // Reached both with a fresh lookup and with a remembered one.
    return {.exitCode = recentFind.run.find(arguments, {.output = output})};
}

}  // namespace machine::process
