// Copying, moving, joining and compressing, with a fault at each write in turn.
#include "tests/faults/sweep.h"
#include "tests/manager/fixture.h"
#include "tests/support/host_command.h"

namespace {

using faults::Files;
using faults::Outcome;

// Each content repeats a character of its own, so findLoss can recognise it inside a joined file:
// old + one contains both old and one, and a stretch of '2' could not be mistaken for either.
const std::string one(900, '1'), two(700, '2'), three(500, '3'), old(800, 'o');
const std::string large(300'000, 'L');  // copied in more than one write

// One operation and the two states it may leave behind. A content of before that no file of after
// contains may vanish: in Copy, D/Y goes from old to two, so nobody asks for old once the
// operation is done.
struct Case {
    const char* name;
    Files before;
    Keys keys;
    Files after;  // a ZIP file stands as a folder
    std::string success;
    // Handed to the sweep, which tries these faults even when its sample misses them. A row that
    // ends before this field leaves it empty.
    Texts watched;
};

const std::string copied = "Còpia terminata.", moved = "Spostamento terminato.",
                  compressed = "Compressione terminata.";
const Keys overwrite = item('s'), overwriteAll = item('s', 2), join = item('u');
// The name NEW is no host path yet: the sweep's Computer puts its own root folder before it when
// the script is run.
const Keys swap = toNewDiskette + "wait 1\ninsert A=NEW\n" + enter + enter;
// Together with twoOfAName this stops at the question about the X already on D, and the keys that
// a case appends are the answer to it.
const Keys moveOnto = open("C:\\SRC\\X") + files::move + toRoot('d');
const Files twoOfAName = {{"C/SRC/X", one}, {"D/X", old}};

// The names become test names, so each must be unique and made of letters, digits or underscores.
// The two names in MovePastANamesake differ by one digit, 10001 against 110001, and both files
// must be there at the end.
const Case cases[] = {
    {"Copy",
     {{"C/SRC/X", large}, {"C/SRC/Y", two}, {"D/Y", old}},
     selectAll("C:\\SRC\\?") + files::copy + toRoot('d') + overwrite,
     {{"C/SRC/X", large}, {"C/SRC/Y", two}, {"D/X", large}, {"D/Y", two}},
     copied},
    {"MoveAcrossDrives",
     {{"C/SRC/X", large}, {"C/SRC/Y", two}, {"D/Y", old}},
     selectAll("C:\\SRC\\?") + files::move + toRoot('d') + overwrite,
     {{"D/X", large}, {"D/Y", two}},
     moved},
    {"MoveWithinADrive",
     {{"D/SRC/X", one}, {"D/SRC/Y", two}, {"D/Y", old}},
     selectAll("D:\\SRC\\?") + files::move + toRoot('d') + overwrite,
     {{"D/X", one}, {"D/Y", two}},
     moved},
    {"MovePastANamesake",
     {{"C/SRC/Foto del 10001.jpeg", one}, {"D/Foto del 110001.jpeg", old}},
     open("C:\\SRC") + item('u') + files::move + toRoot('d'),
     {{"D/Foto del 10001.jpeg", one}, {"D/Foto del 110001.jpeg", old}},
     moved},
    {"CopyAFolder",
     {{"C/SRC/X", one}, {"C/SRC/SUB/Y", two}},
     open("C:\\SRC") + item('t', 2) + folders::copy + toRoot('d'),
     {{"C/SRC/X", one}, {"C/SRC/SUB/Y", two}, {"D/SRC/X", one}, {"D/SRC/SUB/Y", two}},
     copied},
    {"MoveAFolder",
     {{"C/SRC/X", one}, {"C/SRC/SUB/Y", two}},
     open("C:\\SRC") + item('t', 2) + folders::move + toRoot('d'),
     {{"D/SRC/X", one}, {"D/SRC/SUB/Y", two}},
     moved},
    {"CopyInOneDrive",
     {{"A/X", one}},
     open("A:\\X") + files::copy + swap,
     {{"A/X", one}, {"NEW/X", one}},
     copied},
    {"MoveInOneDrive",
     {{"A/X", one}, {"A/Y", two}},
     selectAll("A:\\?") + files::move + swap,
     {{"NEW/X", one}, {"NEW/Y", two}},
     moved,
     {"kill ZELDOMAR write NEW/#"}},
    {"MoveAFolderInOneDrive",
     {{"A/SRC/X", one}, {"A/SRC/SUB/Y", two}},
     open("A:\\SRC") + item('t', 2) + folders::move + swap,
     {{"NEW/SRC/X", one}, {"NEW/SRC/SUB/Y", two}},
     moved},
    {"JoinAtTheEnd", twoOfAName, moveOnto + join + item('a'), {{"D/X", old + one}}, moved},
    {"JoinAtTheEndOnANewPage",
     twoOfAName,
     moveOnto + join + item('a', 2),
     {{"D/X", old + '\f' + one}},
     moved,
     {"passing ZELDOMAR write D/~LAV"}},
    {"JoinAtTheStart",
     twoOfAName,
     moveOnto + join + item('i'),
     {{"D/X", one + old}},
     moved,
     {"kill ZELDOMAR write D/~LAV"}},
    {"JoinAtTheStartOnItsOwnPage",
     twoOfAName,
     moveOnto + join + item('i', 2),
     {{"D/X", one + '\f' + old}},
     moved},
    {"JoinOnTheDiskOfTheParkedCopy",
     {{"D/X", one}, {"C/X", old}},
     open("D:\\X") + files::copy + toRoot('c') + join + item('i'),
     {{"D/X", one}, {"C/X", one + old}},
     copied},
    {"Compress",
     {{"C/SRC/X", one}, {"C/SRC/Y", two}},
     selectAll("C:\\SRC\\?") + files::compress + rootOf('d') + item('c', 2) + typing("L.ZIP"),
     {{"C/SRC/X", one}, {"C/SRC/Y", two}, {"D/L.ZIP/X", one}, {"D/L.ZIP/Y", two}},
     compressed},
    {"CompressIntoAnArchive",
     {{"C/SRC/X", one}, {"D/L.ZIP/OLD", old}},
     open("C:\\SRC\\X") + files::compress + rootOf('d') + item('c', 2) + typing("L.ZIP"),
     {{"C/SRC/X", one}, {"D/L.ZIP/OLD", old}, {"D/L.ZIP/X", one}},
     compressed},
    {"CompressInOneDrive",
     {{"A/X", one}},
     open("A:\\X") + files::compress + swap + enter,
     {{"A/X", one}, {"NEW/X.ZIP/X", one}},
     compressed},
    {"Extract",
     {{"C/SRC/L.ZIP/X", one}, {"C/SRC/L.ZIP/Y", two}, {"D/Y", old}},
     open("C:\\SRC\\L.ZIP") + item('d') + toRoot('d'),
     {{"C/SRC/L.ZIP/X", one}, {"C/SRC/L.ZIP/Y", two}, {"D/X", one}, {"D/Y", two}},
     "Decompressiòne terminàta."},
};

// Any status but 0 counts as a failure, even the one with which unzip reports a mere warning.
bool runTool(const std::vector<std::string>& words) {
    return support::exitStatusOf(support::startHostCommand(words, "/dev/null", "/dev/null")) == 0;
}

// Both through the host's own tools. An archive that cannot be read stays a file.
Files zipped(const Files& files) {
    // The folder serves the whole call, so made.zip grows from one entry to the next and must
    // belong to a single archive.
    const support::TemporaryFolder folder;
    Files result;
    for (const auto& [path, content] : files) {
        // For C/SRC/L.ZIP/X the match is at 7, so the first 11 characters, C/SRC/L.ZIP, name the
        // archive and the rest, /X, names the entry.
        const std::size_t end = path.find(".ZIP/");
        if (end == path.npos) {
            result[path] = content;
            continue;
        }
        const std::string entry = folder.path() + path.substr(end + 4), archive = folder.path() + "/made.zip";
        support::writeHostFile(entry, content);
        // With -j the entry is stored as plain X, without the host folders that lead to it. An
        // archive that exists already is added to, not replaced.
        runTool({"zip", "-j", archive, entry});
        // Stored again after each entry. With X and then Y in L.ZIP, the second round replaces the
        // archive of one entry with that of two.
        result[path.substr(0, end + 4)] = launcher::readHostFile(archive).value();
    }
    return result;
}

Files unzipped(const Files& files) {
    // Keyed by the bytes of the archive and kept between calls, because a sweep judges the same
    // archives after many faults. An archive that unzip refuses is not remembered and is tried
    // again at the next call.
    static std::map<std::string, Tree> known;
    Files result;
    for (const auto& [path, content] : files) {
        if (path.ends_with(".ZIP") && !known.contains(content)) {
            const support::TemporaryFolder folder;
            const std::string archive = folder.path() + "/made.zip", entries = folder.path() + "/entries";
            support::writeHostFile(archive, content);
            if (runTool({"unzip", archive, "-d", entries})) known[content] = treeOf(entries);
        }
        // The bytes alone decide here, whatever the path. An entry X of D/L.ZIP comes out as
        // D/L.ZIP/X, the form in which the cases write it.
        if (!known.contains(content))
            result[path] = content;
        else
            for (const auto& [name, bytes] : known[content]) result[path + '/' + name] = bytes;
    }
    return result;
}

// The content must match to the last byte, so a file cut short does not count. Asking contains()
// first keeps at() from throwing.
bool holds(const Files& files, const std::string& path, const std::string& content) {
    return files.contains(path) && files.at(path) == content;
}

// In the temporary folder, under a name that the user has been told, or may still be told at the next start.
bool rescued(const std::string& content, const Outcome& outcome) {
    return std::ranges::any_of(outcome.files, [&](const auto& file) {
        // A copy that is whole but lies elsewhere, or lies there but is cut short, saves nothing.
        if (!file.first.starts_with("C/TMP/") || file.second != content) return false;
        // The sweep judges twice. Before the new start any whole copy in C/TMP will do; after it,
        // only a file SALVATI.* will, and only if that word has been spoken.
        const bool mayWait = !outcome.restarted;
        return mayWait || (file.first.starts_with("C/TMP/SALVATI.") && Contiene(outcome.spoken, "SALVATI"));
    });
}

// Returns what is wrong, or an empty string. The first pass asks whether each old content still
// exists somewhere, the second whether each file found is one that the case knows. Rescued copies
// are sought among the files as they lie on disk, the rest with archives unfolded.
std::string findLoss(const Case& test, const Outcome& outcome) {
    const Files now = unzipped(outcome.files);
    for (const auto& [path, content] : test.before) {
        // A content stays unwanted until a file of after is found to contain it. It is safe at
        // once if it is in its old place or rescued.
        bool wanted = false, safe = holds(now, path, content) || rescued(content, outcome);
        for (const auto& [newPath, newContent] : test.after) {
            if (!Contiene(newContent, content)) continue;
            // In MoveAcrossDrives, after has no C/SRC/X, so a whole D/X is enough. In Copy, after
            // still lists C/SRC/X, so D/X cannot stand in for it. A joined file counts only when
            // it is complete: one is safe in D/X when old + one is there.
            wanted = true;
            // The source of a copy has to stay where it is.
            safe |= !holds(test.after, path, content) && holds(now, newPath, newContent);
        }
        if (wanted && !safe) return path + " is lost";
    }
    for (const auto& [path, content] : now) {
        // The suite's own data, its temporary files and the lock change as it runs, and no case
        // says what they should hold.
        const bool ours = path.starts_with("C/NAVRO/") || path.starts_with("C/TMP/") || path == "navro.lock";
        // Each file is judged alone, so a mixture of moved and unmoved files is accepted after a
        // fault.
        const bool whole = holds(test.before, path, content) || holds(test.after, path, content);
        // When the disk has taken the room that it had, the old content cannot be put back.
        const bool told = test.before.contains(path) && rescued(test.before.at(path), outcome);
        // Whatever dies, a file under its own name is whole; only a work file may be half made, and the sweep
        // sees that the next start takes it away.
        const bool working = machine::files::isWorkFileName(path.substr(path.rfind('/') + 1));
        // In Copy, D/Y may hold its 800 bytes of old or the 700 of two. With 300 bytes of two it
        // passes only if old lies rescued in C/TMP.
        if (!ours && !whole && !told && !working) return path + " is left half made";
    }
    return {};
}

using ManagerUnderFaults = testing::TestWithParam<Case>;

TEST_P(ManagerUnderFaults, LosesNoFile) {
    const Case& test = GetParam();
    Files files = zipped(test.before);
    // Added after zipped(), and in a folder that findLoss leaves out of its judgement. The octal
    // escape \2 ends before the C; written as \x02 it would take the C for another digit.
    files["C/NAVRO/DATI/PERCORSI.DAT"] =
        IntestazioneFileRighe() + TestoDelleRighe({"PKZIP.EXE  \2C:\\DOS\\", "PKUNZIP.EXE\2C:\\DOS\\"});
    // Whether the whole effect is there: each file of after in place, and each file of before that
    // after does not list gone. For MoveAcrossDrives that means no C/SRC/X, while D/Y may stay
    // because after lists it. Other files, such as work files, do not matter here.
    const auto done = [&](const Files& found) {
        const Files now = unzipped(found);
        const auto arrived = [&](const auto& file) { return holds(now, file.first, file.second); };
        const auto left = [&](const auto& file) {
            return now.contains(file.first) && !test.after.contains(file.first);
        };
        return std::ranges::all_of(test.after, arrived) && std::ranges::none_of(test.before, left);
    };
    // The lambdas refer to locals of this test, which is sound because the sweep ends before the
    // test does. The fields must keep the order in which Operation declares them.
    faults::sweep({.files = files,
                   .entry = {"ZELDOMAR", CodiceGestioneFile::Normale},
                   .script = test.keys,
                   .aftermath = item('g') + escape,
                   .judge = [&](const Outcome& outcome) { return findLoss(test, outcome); },
                   .done = done,
                   .success = test.success,
                   .watched = test.watched});
}

INSTANTIATE_TEST_SUITE_P(, ManagerUnderFaults, testing::ValuesIn(cases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
