/*
 * A typed line is cut at its pipes into stages, each with a name, a tail and its redirections, and
 * this code also carries those redirections out. Redirection::open points a Streams at files it
 * owns, the command writes through them, and close then decides whether the work file takes the
 * target's name or is left for the destructor to remove. Writes that came up short are counted per
 * output in a table shared by all streams, and close compares that count with the one noted at
 * opening.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <map>

#include "platform/console.h"
#include "platform/content_copy.h"

namespace machine::command {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr std::string_view blanks = " \t";

// Kept in capitals, as isInternal compares exactly; its callers must pass the name in capitals
// too.
constexpr std::string_view internalNames[] = {
    "BREAK", "CALL", "CD",     "CHCP", "CHDIR", "CLS", "COPY", "CTTY",     "DATE", "DEL",    "DIR", "ECHO",
    "ERASE", "EXIT", "FOR",    "GOTO", "IF",    "LH",  "MD",   "LOADHIGH", "PATH", "MKDIR",  "RD",  "PAUSE",
    "REM",   "REN",  "PROMPT", "SET",  "RMDIR", "VER", "TIME", "RENAME",   "TYPE", "VERIFY", "VOL"};
constexpr std::string_view deviceNames[] = {"CON",  "PRN",  "AUX",  "LPT1", "LPT2",
                                            "LPT3", "COM1", "COM2", "COM3", "COM4"};

// By output: a file that has gone may leave its count to another at its place, which only grows.
std::map<const File*, int> shortWriteCounts;

// An internal command needs no blank after it: CD.. and CD\ and ECHO. and PATH=C:\DOS.
void splitName(std::string_view text, Stage& stage) {
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    // "CD.." gives the name "CD..", whose stem "CD" is internal, so the name becomes "CD" and the
    // tail "..". "PATH=C:\DOS" is cut at the "=", which stays in the tail.
    std::string name = capitals(text.substr(0, text.find_first_of(" \t/=,;\"")));
    const std::string stem = name.substr(0, name.find_first_of(".\\"));
    // With such an extension a program is meant, even one called ECHO.COM.
    const bool namesProgram = name.ends_with(".COM") || name.ends_with(".EXE") || name.ends_with(".BAT");
    // The stem of "C:\DOS\X" is "C:", which isInternal would take for a change of drive, so a stem
    // ending in a colon never shortens the name.
    if (!namesProgram && !stem.ends_with(':') && isInternal(stem)) name = stem;
    // A text that begins with a delimiter, such as "/X", has that one character for its name.
    if (name.empty()) name = text.substr(0, 1);
    // Capitals and stem both keep the positions of the typed text, so the length of the name is
    // where the tail begins.
    stage.tail = text.substr(name.size());
    stage.name = std::move(name);
}

// Takes the file name of a redirection off the front of `rest`.
std::string takeTarget(std::string_view& rest) {
    rest.remove_prefix(std::min(rest.find_first_not_of(blanks), rest.size()));
    // The target is empty when nothing follows the sign; Redirection refuses it later.
    const auto word = rest.substr(0, rest.find_first_of(" \t<>|"));
    rest.remove_prefix(word.size());
    return unquoted(word);
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    return first == npos ? std::string_view{} : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string capitals(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return result;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    bool quoted = false, inWord = false;
    for (const char c : text) {
        // The closing mark is still part of its word, as only a blank ends one: "A B" C, with the
        // first two in marks, gives two words. A mark left open takes in the rest of the text.
        if (c == '"') quoted = !quoted;
        const bool parts = !quoted && blanks.find(c) != npos;
        if (!parts && !inWord) words.emplace_back();
        if (!parts) words.back() += c;
        inWord = !parts;
    }
    return words;
}

std::string unquoted(std::string_view word) {
    const bool enclosed = word.size() >= 2 && word.front() == '"' && word.back() == '"';
    return std::string(enclosed ? word.substr(1, word.size() - 2) : word);
}

std::string folderPart(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0: the folder is then empty and namePart returns the
    // whole text. "A:X" parts into "A:" and "X".
    return std::string(path.substr(0, path.find_last_of("\\:") + 1));
}

std::string namePart(std::string_view path) {
    return std::string(path.substr(path.find_last_of("\\:") + 1));
}

bool hasWildcards(std::string_view path) {
    return path.find_first_of("*?") != npos;
}

bool isDevice(std::string_view path) {
    if (path.ends_with(':')) path.remove_suffix(1);
    return std::ranges::count(deviceNames, capitals(path)) > 0;
}

std::vector<Stage> parse(std::string_view line) {
    std::string_view rest = line.substr(0, line.find_first_of("\r\n"));
    // One stage is there from the start, so an empty line yields a single stage with an empty
    // name.
    std::vector<Stage> stages(1);
    std::string text;
    bool quoted = false;
    while (!rest.empty()) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == '"') quoted = !quoted;
        // Fetched anew for each character, because emplace_back may move the stages.
        Stage& stage = stages.back();
        if (quoted || (c != '<' && c != '>' && c != '|')) {
            text += c;
        } else if (c == '<') {
            stage.input = takeTarget(rest);
        } else if (c == '>') {
            // In TYPE A.TXT>>LOG|FIND "|" the second ">" sets append and LOG becomes the output;
            // the quoted bar stays in the tail of FIND. A later redirection of the same kind
            // replaces an earlier one.
            stage.append = rest.starts_with('>');
            if (stage.append) rest.remove_prefix(1);
            stage.output = takeTarget(rest);
        } else {
            splitName(std::exchange(text, {}), stage);
            stages.emplace_back();
        }
    }
    splitName(text, stages.back());
    return stages;
}

bool isInternal(std::string_view name) {
    return (name.size() == 2 && name[1] == ':') || std::ranges::count(internalNames, name) > 0;
}

bool Streams::write(std::string_view text) const {
    if (!output) return console::write(text);
    const auto written = output->write(text);
    // An error and a partial count are treated alike, and both are counted.
    if (written && *written == text.size()) return true;
    countShortWrite(output);
    return false;
}

bool Streams::writeLine(std::string_view text) const {
    return write(std::string(text) + "\r\n");
}

std::optional<char> Streams::readCharacter() const {
    if (!input) return console::readCharacter();
    char c = 0;
    if (*input->read({&c, 1}) == 0) return std::nullopt;
    return c;
}

void countShortWrite(const File* output) {
    ++shortWriteCounts[output];
}

int shortWrites(const File* output) {
    // Looked up with find, so that asking about an output adds no entry.
    const auto count = shortWriteCounts.find(output);
    return count == shortWriteCounts.end() ? 0 : count->second;
}

bool hasRoomLeft(File& file) {
    const std::int64_t end = file.size();
    // Tries one byte at the end and cuts it off again. The file's position is not put back.
    file.seek(end);
    const auto written = file.write(" ");
    return written && *written == 1 && file.truncate(end) == DosError::none;
}

Redirection::~Redirection() {
    discard();
}

// The streams receive pointers into this object, so it must outlive their use. After an error the
// destructor clears away any work file already made.
DosError Redirection::open(const Stage& stage, Streams& streams) {
    // The input comes first, so that a missing one costs no work file.
    if (stage.input && capitals(*stage.input) != "CON") {
        const std::string& path = *stage.input;
        if (path.empty() || isDevice(path)) return DosError::accessDenied;
        auto opened = File::open(path, OpenMode::read);
        if (!opened) return opened.error();
        input_ = *std::move(opened);
        streams.input = &input_;
    }
    if (!stage.output || capitals(*stage.output) == "CON") return DosError::none;
    return openOutput(*stage.output, stage.append, streams);
}

DosError Redirection::openOutput(const std::string& path, bool append, Streams& streams) {
    if (path.empty() || isDevice(path)) return DosError::accessDenied;
    // NUL, in whatever folder, is no file to put in place.
    if (const auto device = File::open(path, OpenMode::read); device && device->isNul()) {
        // workPath_ stays empty for NUL, which makes close() and discard() leave it alone.
        auto opened = File::open(path, OpenMode::create);
        if (!opened) return opened.error();
        output_ = *std::move(opened);
        streams.output = &output_;
        return DosError::none;
    }
    const auto existing = files::info(path);
    if (existing && (existing->attributes & (attribute::readOnly | attribute::folder)))
        return DosError::accessDenied;
    auto work = files::createWorkFile(folderPart(path));
    if (!work) return work.error();
    output_ = std::move(work->file);
    // From here on a non-empty workPath_ means that a work file waits to be put in place or
    // removed.
    workPath_ = std::move(work->path);
    if (append && existing) {
        auto old = File::open(path, OpenMode::read);
        if (!old) return old.error();
        const auto copied = files::copyContent(*old, output_);
        if (!copied) return copied.error();
        // A short copy means a full disk; going on would cost the old file its end.
        if (*copied < existing->size) return DosError::accessDenied;
    }
    target_ = path;
    replaces_ = static_cast<bool>(existing);
    // The table goes by address, so an earlier output here may have left a count. Starting from 3,
    // a close at 3 is whole and one at 4 is not.
    shortWritesBefore_ = shortWrites(&output_);
    streams.output = &output_;
    return DosError::none;
}

process::Outcome Redirection::close(process::Outcome outcome) {
    // After a crash or a failed start workPath_ remains set, and the destructor removes the work
    // file while the target keeps its content.
    if (workPath_.empty() || !outcome.started() || outcome.crashed) return outcome;
    const auto failed = [&outcome](std::string_view why) {
        if (!why.empty()) complain(why);
        outcome.exitCode = 1;
        return outcome;
    };
    // A short write has been told of already.
    if (shortWrites(&output_) != shortWritesBefore_) return failed({});
    // Must come before the output is closed, since it writes to it.
    if (!hasRoomLeft(output_)) return failed("Il disco \x8A pieno.");
    // Only needed when an older file would be lost: a failed sync skips the replacement and so
    // keeps it.
    DosError error = replaces_ ? output_.sync() : DosError::none;
    output_.close();
    if (error == DosError::none) error = files::replace(workPath_, target_);
    if (error != DosError::none) return failed("Scrittura non riuscita nel file " + capitals(target_) + ".");
    // Tells discard() that no work file is left.
    workPath_.clear();
    return outcome;
}

// Once its diskette has been taken out, the name may be that of another disk's file.
void Redirection::discard() {
    if (workPath_.empty()) return;
    // An empty read tests whether the disk still answers. An output already closed cannot be
    // asked, and its work file is removed by name.
    const bool inserted = !output_.isOpen() || static_cast<bool>(output_.read({}));
    output_.close();
    if (inserted) files::remove(workPath_);
    workPath_.clear();
}

// The earlier state is kept rather than assumed off, so that one Aloud may live inside another.
Aloud::Aloud() : wasSpoken_(console::isSpoken()) {
    console::setSpoken(true);
}

Aloud::~Aloud() {
    console::setSpoken(wasSpoken_);
}

void complain(std::string_view line) {
    const Aloud aloud;
    console::writeError(line);
}

}  // namespace machine::command
