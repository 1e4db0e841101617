/*
 * Searches files or an input for a text and lists, numbers or counts the lines that hold it, or
 * only answers whether it occurs. findText takes a raw command tail and FindRun::find ready-made
 * arguments; both fill a Request, and for files both can end in searchFile. From there listLines
 * draws pieces from a Source and cuts them into lines, while contains scans raw blocks when the
 * output is NUL. Both ways build a Matcher from the request. Results travel as int codes, and told
 * turns the inner outputCut into a message and `failed` before it can leave as an exit code.
 */
#include "platform/find_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <numeric>

#include "platform/console.h"
#include "platform/entry.h"

namespace machine::command {
namespace {

constexpr int found = 0, notFound = 1, failed = 2;
// Within the search only: a write of the output came up short, so nothing more is written or looked for.
constexpr int outputCut = 3;
constexpr std::size_t blockSize = 64 * 1024;

// A hex escape in these texts takes in every hex digit after it, so the character that follows one
// must not be 0-9 or a-f; ':' ends it here.
constexpr std::string_view help =
    "Cerca un testo nei file e mostra le righe che lo contengono.\r\n"
    "\r\n"
    "FIND [/I] [/V] [/C] [/N] \"testo-tra-virgolette\" [unit\x85:][percorso]nomefile\r\n"
    "\r\n"
    "  /I  Non distingue le maiuscole dalle minuscole.\r\n"
    "  /V  Mostra le righe che non contengono il testo.\r\n"
    "  /C  Mostra soltanto quante sono le righe.\r\n"
    "  /N  Mette davanti a ogni riga il suo numero.\r\n";

using Folding = std::array<char, 256>;

// Each byte maps to itself at first; with `ignoreCase` small letters then map to their capitals.
// `small` and `capital` are paired by index, so both must keep the same length and order.
constexpr Folding makeFolding(bool ignoreCase) {
    Folding folding{};
    std::iota(folding.begin(), folding.end(), 0);
    if (!ignoreCase) return folding;
    for (char c = 'a'; c <= 'z'; ++c) folding[c] = c - 'a' + 'A';
    // The accented letters that the code page has in both cases.
    constexpr std::string_view small = "\x81\x82\x84\x86\x87\x91\x94\xA4",
                               capital = "\x9A\x90\x8E\x8F\x80\x92\x99\xA5";
    for (std::size_t i = 0; i < small.size(); ++i) folding[small[i]] = capital[i];
    return folding;
}
// Both tables are made at compile time and last as long as the program, so a Matcher can hold a
// reference to one.
constexpr Folding exact = makeFolding(false), caseBlind = makeFolding(true);

// Horspool's search, over folded bytes.
class Matcher {
public:
    Matcher(std::string_view text, bool ignoreCase) : fold_(ignoreCase ? caseBlind : exact), text_(text) {
        // Steps are stored in one byte, hence the cap of 255. A step that is too short costs time
        // but misses nothing.
        const auto step = [](std::size_t distance) { return std::min<std::size_t>(distance, 255); };
        // The text is folded once here; the bytes searched are folded as they are read.
        for (char& c : text_) c = fold_[c];
        skip_.fill(step(text_.size()));
        // The last character is left out, or its step would be 0 and the search would stand still.
        // "ABCA" gives A 3, B 2, C 1 and any other byte 4.
        for (std::size_t i = 0; i + 1 < text_.size(); ++i) skip_[text_[i]] = step(text_.size() - 1 - i);
    }

    // An empty text is nowhere.
    bool isIn(std::string_view bytes) const {
        // Also needed because size() - 1 would wrap around for an empty text.
        if (text_.empty()) return false;
        const auto same = [this](char wanted, char c) { return wanted == fold_[c]; };
        const std::size_t last = text_.size() - 1;
        const char lastWanted = text_[last];
        // `end` is where the last byte of the text would lie. "ABCA" in "XXABCA": at 3 stands B,
        // which steps 2; at 5 stands A, and the comparison from 2 succeeds.
        for (std::size_t end = last; end < bytes.size();) {
            const char c = fold_[bytes[end]];
            if (c == lastWanted && std::equal(text_.begin(), text_.end(), bytes.begin() + (end - last), same))
                return true;
            end += skip_[c];
        }
        return false;
    }

private:
    const Folding& fold_;
    std::string text_;
    std::array<std::uint8_t, 256> skip_;
};

struct Request {
    bool ignoreCase = false, invert = false, countOnly = false, numbered = false;
    std::string text;

    // One word may hold several switches: /I/C.
    bool takeSwitches(std::string_view word) {
        // Eats two characters a round: "/I/C" sets both switches, while "/IC" leaves "C" over and
        // is refused. Switches read before the refusal stay set, so the caller must drop the
        // request.
        for (; word.size() >= 2 && word[0] == '/'; word.remove_prefix(2)) {
            switch (caseBlind[word[1]]) {
                case 'I': ignoreCase = true; break;
                case 'V': invert = true; break;
                case 'C': countOnly = true; break;
                case 'N': numbered = true; break;
                default: return false;
            }
        }
        return word.empty();
    }
};

// When nobody reads the lines, the first hit settles it.
bool wantsOnlyAnswer(const Request& request, Streams streams) {
    // Inverting is left out because it depends on where lines begin and end, which contains does
    // not see. A null output does not count as NUL.
    return !request.invert && streams.output && streams.output->isNul();
}

int contains(int descriptor, std::int64_t left, const Request& request) {
    // Kept from call to call to spare an allocation, so two calls must never run at once.
    static std::vector<char> buffer;
    // Room for one full read behind the longest tail that is carried over.
    buffer.resize(blockSize + request.text.size());
    const Matcher matcher(request.text, request.ignoreCase);
    for (std::size_t kept = 0; left > 0;) {
        const ssize_t count = read(descriptor, buffer.data() + kept, blockSize);
        if (count == 0) break;
        if (count < 0) return failed;
        const std::size_t size = kept + count;
        if (matcher.isIn({buffer.data(), size})) return found;
        left -= count;
        // A tail as long as the text is carried over, so that "ABCD" is found even when "AB" ends
        // one read and "CD" begins the next.
        kept = std::min(size, request.text.size());
        // After a short read the tail and its new place can overlap, which memcpy would not allow.
        std::memmove(buffer.data(), buffer.data() + size - kept, kept);
    }
    return notFound;
}

// Gives the next piece of a text: empty at its end.
using Source = std::function<Result<std::string>()>;

// Stops at the size that the file has now, since it may be the very file that the lines are added to.
Source fileSource(File& file) {
    // `left` is fixed when the source is made. The file is held by reference and must outlive the
    // source.
    return [&file, left = file.size() - file.position()]() mutable -> Result<std::string> {
        // A position beyond the size makes `left` negative; the clamp turns that into an empty
        // piece, which is the end. With full reads, 150000 bytes come as 65536, 65536 and 18928.
        std::string piece(std::clamp<std::int64_t>(left, 0, blockSize), '\0');
        const auto count = file.read(piece);
        if (!count) return count.error();
        piece.resize(*count);
        left -= *count;
        return piece;
    };
}

// Gives one character a piece, and the empty string when there is none, which a Source uses as its
// end.
Result<std::string> readOwnInput() {
    const auto c = console::readCharacter();
    return c ? std::string(1, *c) : std::string();
}

int listLines(const Source& source, const Request& request, Streams streams) {
    const Matcher matcher(request.text, request.ignoreCase);
    std::int64_t number = 0, hits = 0;
    std::string line;
    const auto endLine = [&] {
        // Taken off before the match, so the text is compared without the line's end; only one
        // '\r' goes.
        if (line.ends_with('\r')) line.pop_back();
        ++number;
        // Comparing with `invert` flips the answer for /V, so `hits` then counts the lines without
        // the text.
        const bool hit = matcher.isIn(line) != request.invert;
        hits += hit;
        // False only when a line had to be written and could not be. Lines that are no hit, or are
        // only counted, succeed without a write.
        const bool written =
            !hit || request.countOnly ||
            streams.writeLine(request.numbered ? std::to_string(number) + ": " + line : line);
        line.clear();
        return written;
    };
    for (;;) {
        const auto piece = source();
        if (!piece) return failed;
        if (piece->empty()) break;
        for (const char c : *piece) {
            if (c != '\n')
                line += c;
            else if (!endLine())
                return outputCut;
        }
    }
    // A last line without '\n' still counts: "a\nb" has two lines, "a\n" has one.
    if (!line.empty() && !endLine()) return outputCut;
    if (request.countOnly && !streams.writeLine(std::to_string(hits))) return outputCut;
    return hits > 0 ? found : notFound;
}

int searchFile(const std::string& path, const Request& request, Streams streams) {
    auto file = File::open(path, OpenMode::read);
    if (!file) return failed;
    if (wantsOnlyAnswer(request, streams)) return contains(file->hostDescriptor(), file->size(), request);
    // Written only after the file has opened, so one that cannot be opened gets no heading.
    if (!streams.writeLine("File " + capitals(path))) return outputCut;
    return listLines(fileSource(*file), request, streams);
}

int refuse(std::string_view why) {
    complain(why);
    return failed;
}

// The exit code. The output that lacks a part is told of, for whoever would keep it.
int told(int result) {
    return result == outputCut ? refuse("Il disco \x8A pieno.") : result;
}

int searchFiles(const std::vector<std::string>& patterns, const Request& request, Streams streams) {
    bool anyFound = false, anyFailed = false;
    for (const auto& pattern : patterns) {
        std::vector<std::string> paths;
        // attribute::none leaves hidden and system files and folders out of a wildcard search.
        if (hasWildcards(pattern))
            for (const auto& entry : *files::find(pattern, attribute::none))
                paths.push_back(folderPart(pattern) + entry.name);
        // A pattern that matched nothing is tried as a name itself, so it ends in a result of its
        // own instead of being passed over in silence.
        if (paths.empty()) paths.push_back(pattern);
        for (const auto& path : paths) {
            const int result = searchFile(path, request, streams);
            // Output that came up short ends the whole search, whereas a file that failed is
            // complained of and the next one is tried.
            if (result == outputCut) return told(result);
            if (result == failed) complain("Ricerca non riuscita nel file " + capitals(path) + ".");
            anyFound |= result == found;
            anyFailed |= result == failed;
        }
    }
    // One failure outranks any hit: of three files, one with the text and one unreadable, the
    // result is 2.
    return anyFailed ? failed : anyFound ? found : notFound;
}

std::string undoubleQuotes(std::string text) {
    // `++at` steps over the quote that stays, so it is not paired again: four quotes become two,
    // not one.
    for (std::size_t at = 0; (at = text.find("\"\"", at)) != std::string::npos; ++at) text.erase(at, 1);
    return text;
}

}  // namespace

int findText(std::string_view tail, Streams streams) {
    Request request;
    bool hasText = false;
    std::vector<std::string> patterns;
    for (const auto& word : splitWords(tail)) {
        if (word == "/?") return told(streams.write(help) ? found : outputCut);
        // Switches may stand anywhere. The first word that loses quotes is the text; later words,
        // quoted or not, are files.
        if (word.starts_with('/')) {
            if (!request.takeSwitches(word)) return refuse("Opzione non valida: " + word + ".");
        } else if (!hasText && unquoted(word) != word) {
            // The outer quotes must go first, or undoubling could take one of them for half of a
            // pair.
            request.text = undoubleQuotes(unquoted(word));
            hasText = true;
        } else {
            patterns.push_back(unquoted(word));
        }
    }
    if (!hasText) return refuse("Manca il testo da cercare, tra virgolette.");
    // Named files come first, then the given input, then a redirected console. A console that is
    // not redirected is refused, so the command never waits for typing.
    if (!patterns.empty()) return searchFiles(patterns, request, streams);
    if (streams.input) return told(listLines(fileSource(*streams.input), request, streams));
    if (console::inputRedirected()) return told(listLines(readOwnInput, request, streams));
    return refuse("Manca il nome del file in cui cercare.");
}

// The last argument is the file, the one before it the text, and those in front are switches. The
// text is used as it stands, without undoubling quotes. Bad arguments give `failed` without a
// message.
int FindRun::find(const std::vector<std::string>& arguments, Streams streams) {
    if (arguments.size() < 2) return failed;
    Request request{.text = arguments[arguments.size() - 2]};
    for (std::size_t i = 0; i + 2 < arguments.size(); ++i)
        if (!request.takeSwitches(arguments[i])) return failed;
    if (wantsOnlyAnswer(request, streams)) {
        std::int64_t size = 0;
        // An empty handle only means that the short way is closed; the search then goes on through
        // searchFile.
        if (const auto file = openPlainFile(arguments.back(), size))
            return contains(file.get(), size, request);
    }
    return told(searchFile(arguments.back(), request, streams));
}

// For plain files on fixed drives only. `size` is set just when a regular file was found, and
// comes from the status that lookUp filled in.
storage::Handle FindRun::openPlainFile(const std::string& path, std::int64_t& size) {
    const auto parsed = storage::parsePath(path);
    if (!parsed || parsed->folderOnly || parsed->name.empty() ||
        drives::kind(parsed->drive) != drives::Kind::fixed)
        return {};
    // The folder stays open for the next call, so a run of files in one folder opens it once.
    // Another drive or folder replaces it, and a folder that failed to open is tried again.
    if (std::string name = parsed->drive + parsed->folder; name != folderName_ || !folder_) {
        folderName_ = std::move(name);
        folder_ = storage::openFolder(parsed->drive, parsed->folder);
    }
    if (!folder_) return {};
    storage::Status status;
    const auto hostName = storage::lookUp(*folder_, parsed->name, status);
    if (!hostName || !S_ISREG(status.st_mode)) return {};
    size = status.st_size;
    return storage::openBeneath(folder_->descriptor(), *hostName, O_RDONLY);
}

}  // namespace machine::command
