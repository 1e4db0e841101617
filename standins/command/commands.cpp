/*
 * Finds a built-in command in a table, splits its tail into operands and switches, checks both
 * against the table and hands them to a handler as an Invocation. Handlers write with print() and
 * report with fail(), and both give an exit code that can be returned at once. A drive fault
 * recorded while a command runs takes the place of its DOS error, so runCommand() clears any old
 * fault before anything else. The mishap counts kept here let a caller compare an output before
 * and after a command.
 */
#include "standins/command/commands.h"

#include <algorithm>
#include <map>

#include "platform/console.h"
#include "platform/drives.h"
#include "platform/video.h"
#include "standins/common/names.h"

namespace interpreter {
namespace {

constexpr char escape = 27;

// Holds only what countMishap() adds, by the address of the output; mishaps() adds the short
// writes to it. No entry is taken out.
std::map<const File*, int> mishapCounts;

int report(DosError error, std::string_view path) {
    return error == DosError::none ? success : fail(error, path);
}

char driveOf(std::string_view operand) {
    // "c:notes" gives C; an empty operand, or one without a colon in second place, gives the
    // current drive.
    return operand.size() >= 2 && operand[1] == ':' ? capitals(operand).front() : drives::current();
}

int changeDrive(const std::string& name) {
    // Looking up the root first finds a missing drive or an unreadable disk before the current
    // drive is changed. Only an absent drive is reported as invalidDrive; otherwise the error of
    // the lookup stands.
    const auto folder = files::info(name + '\\');
    if (!folder)
        return fail(drives::kind(name[0]) == drives::Kind::absent ? DosError::invalidDrive : folder.error(),
                    name);
    return report(drives::setCurrent(name[0]), name);
}

int changeFolder(const Invocation& call) {
    const std::string path = call.operand(0);
    // CD alone, or with a bare drive such as A:, changes nothing and goes on to show the current
    // folder of that drive.
    if (!path.empty() && !path.ends_with(':'))
        return report(drives::changeFolder(tools::withoutFinalSlash(path)), path);
    const char drive = driveOf(path);
    const auto folder = drives::currentFolder(drive);
    return folder ? print(call.streams, drive + (":\\" + *folder)) : fail(folder.error(), path);
}

int makeFolder(const Invocation& call) {
    const std::string path = tools::withoutFinalSlash(call.operand(0));
    // Asked beforehand, so that a name already taken, by a file or by a folder, gets its own
    // message instead of a general DOS error.
    if (files::info(path)) return fail(capitals(path) + " esiste già.");
    return report(files::makeFolder(path), path);
}

int removeFolder(const Invocation& call) {
    const std::string path = tools::withoutFinalSlash(call.operand(0));
    const DosError error = files::removeFolder(path);
    if (error == DosError::accessDenied) return fail(capitals(path) + " non è una cartella vuota.");
    return report(error, path);
}

int clearScreen(const Invocation& call) {
    // With the output sent elsewhere the screen is left as it is, and the command still succeeds.
    if (!call.streams.output) video::screen().clear();
    return success;
}

int set(const Invocation& call) {
    // The first equals sign splits the tail, so the value may hold more of them: "a = b=c" sets A
    // to "b=c". Without any, name takes the whole tail, and the check further down refuses it.
    const auto equals = call.tail.find('=');
    const std::string name = capitals(trimmed(call.tail.substr(0, equals)));
    if (trimmed(call.tail).empty()) {
        for (const auto& entry : process::environment()) {
            // The equals sign is part of the comparison, so a variable whose longer name merely
            // begins the same way is still listed.
            if (entry.starts_with(std::string(nestingVariable) + '=')) continue;
            if (print(call.streams, entry) != success) return failure;
        }
        return success;
    }
    if (equals == std::string::npos || name.empty() || name == nestingVariable)
        return fail("Scrivere SET, il nome della variabile, il segno uguale e il valore.");
    process::setVariable(name, trimmed(call.tail.substr(equals + 1)));
    return success;
}

int path(const Invocation& call) {
    std::string_view folders = trimmed(call.tail);
    if (folders.empty()) {
        const std::string value = process::variable("PATH");
        return print(call.streams, value.empty() ? "Nessun percorso di ricerca." : "PATH=" + value);
    }
    // Both PATH=C:\DOS and PATH C:\DOS are accepted. A lone semicolon empties the search path,
    // since an empty tail already means "show it".
    if (folders.starts_with('=')) folders = trimmed(folders.substr(1));
    process::setVariable("PATH", folders == ";" ? "" : capitals(folders));
    return success;
}

int version(const Invocation& call) {
    const auto [major, minor] = process::dosVersion;
    return print(call.streams,
                 "Comandi DOS di NAVRO, versione " + std::to_string(major) + '.' + std::to_string(minor));
}

int volume(const Invocation& call) {
    const char drive = driveOf(call.operand(0));
    const auto media = drives::media(drive);
    if (!media) return fail(media.error(), std::string{drive, ':'});
    return print(call.streams,
                 std::string("Il disco ") + drive +
                     (media->label.empty() ? " non ha etichetta." : " ha l'etichetta " + media->label + '.'));
}

int pause(const Invocation& call) {
    waitForKey(call.streams);
    return success;
}

// The largest std::size_t. It keeps the tail whole for handlers that read it themselves; operands
// then stays empty, so such an entry must have fewestOperands at 0.
constexpr std::size_t freeText = -1;

struct Internal {
    std::string_view names;  // each between blanks, as the switches are
    int (*run)(const Invocation&);
    std::size_t fewestOperands = 0, mostOperands = 0;
    std::string_view switches;
};

// An entry without numbers, such as VER, takes no operands at all. A switch listed here is merely
// accepted: it has an effect only if the handler asks for it with has(), as COPY does for -Y
// alone.
constexpr Internal internals[] = {
    {" CD CHDIR ", changeFolder, 0, 1},
    {" CLS ", clearScreen},
    {" COPY ", copyFiles, 1, 99, " Y -Y B V "},
    {" DEL ERASE ", deleteFiles, 1, 1, " P "},
    {" DIR ", listFolder, 0, 1, " P W "},
    {" MD MKDIR ", makeFolder, 1, 1},
    {" PATH ", path, 0, freeText},
    {" PAUSE ", pause, 0, freeText},
    {" RD RMDIR ", removeFolder, 1, 1},
    {" REN RENAME ", renameFiles, 2, 2},
    {" SET ", set, 0, freeText},
    {" TYPE ", typeFile, 1, 1},
    {" VER ", version},
    {" VOL ", volume, 0, 1},
};

bool lists(std::string_view list, const std::string& word) {
    // The blanks on both sides demand a whole word: Y is not found inside -Y, nor D inside CD.
    return list.find(' ' + word + ' ') != std::string_view::npos;
}

// A switch needs no blank before it: DIR *.TXT/W/P.
void splitArguments(Invocation& call) {
    for (const auto& word : splitWords(call.tail)) {
        std::size_t slash = word.find('/');
        // In *.TXT/W/P the slash is at 5, so *.TXT becomes the operand and the loop adds W and P.
        // A word that begins with a slash gives switches only.
        if (slash != 0) call.operands.push_back(unquoted(word.substr(0, slash)));
        while (slash != std::string::npos) {
            const std::size_t start = slash + 1;
            slash = word.find('/', start);
            call.switches.push_back(capitals(word.substr(start, slash - start)));
        }
    }
}

std::string describe(drives::Fault fault) {
    switch (fault) {
        case drives::Fault::writeProtected: return "è protetto dalla scrittura";
        case drives::Fault::notReady: return "non è pronto";
        case drives::Fault::unformatted: return "non è formattato";
        default: return "ha dato un errore";
    }
}

std::string describe(DosError error) {
    switch (error) {
        case DosError::fileNotFound:
        case DosError::noMoreFiles: return "File non trovato";
        case DosError::pathNotFound: return "Cartella non trovata";
        case DosError::accessDenied: return "Accesso negato";
        case DosError::invalidDrive: return "Unità non valida";
        case DosError::currentFolder: return "Non si può togliere la cartella corrente";
        default: return "Operazione non riuscita";
    }
}

}  // namespace

int runCommand(const Stage& stage, Streams streams) {
    // One that an earlier command left behind would be blamed on this one.
    drives::takeCriticalError();
    // A drive such as A: is a command by itself and is not in the table.
    if (stage.name.ends_with(':')) return changeDrive(stage.name);
    const auto internal =
        std::ranges::find_if(internals, [&](const auto& i) { return lists(i.names, stage.name); });
    // GOTO and IF end here too: the batch interpreter passes them on, and the table has no entry
    // for them.
    if (internal == std::end(internals)) return fail("Il comando " + stage.name + " non è disponibile.");

    Invocation call{.tail = stage.tail, .streams = streams};
    if (internal->mostOperands != freeText) splitArguments(call);
    // A slash with nothing after it gives an empty name, which no list contains, so "DIR /" is
    // refused as well.
    for (const auto& name : call.switches)
        if (!lists(internal->switches, name)) return fail("Opzione non valida: /" + name + ".");
    if (call.operands.size() < internal->fewestOperands)
        return fail("Manca un argomento di " + stage.name + ".");
    if (call.operands.size() > internal->mostOperands)
        return fail("Troppi argomenti per " + stage.name + ".");
    return internal->run(call);
}

bool Invocation::has(std::string_view name) const {
    return std::ranges::count(switches, name) > 0;
}

std::string Invocation::operand(std::size_t index, std::string_view otherwise) const {
    return index < operands.size() ? operands[index] : std::string(otherwise);
}

int print(Streams streams, std::string_view line) {
    // The message about a short write has already been given when this returns failure, so callers
    // need only pass the code on.
    return streams.writeLine(line) ? success : failShortOutput(streams);
}

int fail(std::string_view message) {
    complain(message);
    return failure;
}

int fail(DosError error, std::string_view path) {
    // The fault says more than the DOS error that came of it, so it wins, and the message names
    // the drive instead of the path.
    if (const auto critical = drives::takeCriticalError())
        return fail(std::string("Il disco ") + critical->drive + ' ' + describe(critical->fault) + '.');
    return fail(describe(error) + ": " + capitals(path) + '.');
}

int failDiskFull() {
    return fail("Il disco è pieno.");
}

int failShortOutput(Streams) {
    return failDiskFull();
}

// A file that has gone may leave its count to another at its place; only the growth of a count is looked at.
void countMishap(const File* output) {
    ++mishapCounts[output];
}

int mishaps(const File* output) {
    const auto count = mishapCounts.find(output);
    // Looked up with find(), so that asking about an output adds no entry for it.
    return shortWrites(output) + (count == mishapCounts.end() ? 0 : count->second);
}

void waitForKey(Streams streams) {
    const Aloud aloud;
    console::writeError("Premere un tasto per continuare.");
    // The character is dropped, and the end of the input ends the wait just as a key does.
    streams.readCharacter();
}

bool confirm(const std::string& question, Streams streams) {
    const Aloud aloud;
    for (;;) {
        console::writeError(question + " S o N.");
        // Taking a missing character as Esc also ends the loop, which would otherwise repeat the
        // question forever once the input has run out.
        const char answer = streams.readCharacter().value_or(escape);
        if (answer == 's' || answer == 'S') return true;
        if (answer == 'n' || answer == 'N' || answer == escape) return false;
    }
}

}  // namespace interpreter
