/*
 * Lays out the host folder that a walk plays in, and draws fresh settings for each episode.
 * layOutSamples runs once per pass and needs an existing, empty root, since creating a link that
 * is already there throws. The helpers each fill one folder or file, and dating comes last.
 * writeSettings runs before every episode, on a tree that earlier episodes may have changed. Its
 * choices come from the walk's dice, so a seed gives the same settings again.
 */
#include "tests/walk/samples.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "launcher/home.h"
#include "tests/support/host_files.h"
#include "tests/support/sample_files.h"

namespace walk {
namespace {

namespace fs = std::filesystem;
using support::writeHostFile;
using namespace support::samples;

void writeArchives(const std::string& folder) {
    writeHostFile(folder + "/AMICI.DBF", friendsTable());
    writeHostFile(folder + "/AMICI.DBT", friendsMemos());
    std::vector<Texts> books;
    // 7 and 45 share no factor, so the 45 titles are all different but out of order: 0, 7, 14 and
    // so on, with 4 following 42. The years repeat from 100 to 103, which gives a sort or a search
    // equal keys.
    for (int n = 0; n < 45; ++n)
        books.push_back({" ", "Titolo " + std::to_string(n * 7 % 45), std::to_string(100 + n % 4), "rosa"});
    writeHostFile(folder + "/LIBRI.DBF",
                  table({{"TITOLO", 'C', 120}, {"ANNO", 'N', 3}, {"X", 'C', 4}}, books));
    writeHostFile(folder + "/UNO.DBF", table({{"N", 'N', 1}}, {{" ", "7"}}));
    writeHostFile(folder + "/VUOTO.DBF", table({{"NOME", 'C', 5}, {"GIORNO", 'D', 8}}, {}));
}

void writeDocuments(const std::string& folder) {
    const std::string letter = lines({"Caro Niccolò,", "", "la rosa costa 12,50 il 01/03/2025. Perché?"});
    for (const char* name : {"LETTERA.TXT", "Relazione dell'attività 2025.text", "però.txt", "SENZAEST",
                             "PROTETTO.TXT", "SOTTO/LETTERA.TXT", "SOTTO/Cartella più lunga/NOTA.DOC"})
        writeHostFile(folder + '/' + name, letter);
    // Must follow the writing of the file, as it leaves the owner nothing but the right to read.
    fs::permissions(folder + "/PROTETTO.TXT", fs::perms::owner_read);
    writeHostFile(folder + "/VUOTO.TXT", "");
    writeHostFile(folder + "/PACCO.ZIP",
                  zipOf({"LETTERA.TXT", "SOTTO/UNO.TXT", "SOTTO/ANCORA/nome lungo.text"}));
    writeHostFile(folder + "/SALUTO.BAT", lines({"@ECHO OFF", "ECHO Ciao %1", "DIR /W", "PAUSE"}));
    fs::create_directory(folder + "/NIENTE");
}

void writeOddFiles(const std::string& folder) {
    std::string everyByte;
    // 7 is odd, so each run of 256 bytes holds every byte value once, zero and line ends included.
    // The same bytes serve under each name below, whatever format its extension promises.
    for (int n = 0; n < 3000; ++n) everyByte += static_cast<char>(n * 7);
    for (const char* name :
         {"BINARIO.TXT", "GUASTO.ZIP", "GUASTO.DBF", "SUONO.WAV", "PROGRAMM.EXE", "ALTRO.ARJ"})
        writeHostFile(folder + '/' + name, everyByte);
    // Unpacked in BIZZARRI by a program that followed the names as they stand, the first would
    // climb past C and home and land in the walk's own "outside" folder. walk.cpp compares that
    // folder before and after an episode.
    writeHostFile(folder + "/FUGA.ZIP", zipOf({"../../../outside/FUGA.TXT", "/FUGA.TXT", "BUONO.TXT"}));
    for (int n = 1; n <= 30; ++n) writeHostFile(folder + "/MOLTI/F" + std::to_string(n) + ".TXT", "rosa");
}

// Only the full text reader asks the text loader to convert a text or to write a block; these batches hand it
// the same requests.
void writeLoaderRequests(const std::string& folder) {
    const auto slot = [](const char* path) {
        return lines({path, "Lettera", "", " 2 0 0 9 0 0 0 50 0 0", ""});
    };
    writeHostFile(folder + "/TALPVAR.TMP", "\5" + littleEndian(1, 2) + littleEndian(2, 2) + "\r\n" +
                                               slot("C:\\DOC\\LETTERA.TXT") + slot("C:\\DOC\\SENZAEST"));
    writeHostFile(folder + "/TMP/LUXTORRA.TMP", lines({" 3 , 2  1", " 0  0  0", "WS", "ASCII"}));
    writeHostFile(folder + "/TMP/DEFESP.TMP", lines({"del blocco", "Il blocco"}));
    for (const char* name : {"AUSILIO", "PARAG", "BLOCCO"})
        writeHostFile(folder + "/TMP/" + name + ".TMP", lines({"Testo nuovo."}));
    const Texts requests[] = {{"CONVERTI", "31", "0", "NAVROMEN,", ""},
                              {"BLOCCO", "305", "0", "SWAP,", "C:\\DOC\\LETTERA.TXT"},
                              {"COPIATO", "3", "33", "NAVROMEN,", "C:\\DOC\\SOTTO\\LETTERA.TXT"},
                              {"TOLTO", "3", "35", "NAVROMEN,", ""}};
    for (const Texts& request : requests) {
        const std::string& name = request[0];
        writeHostFile(folder + '/' + name + ".DAT",
                      lines({request[1], request[2], request[3], request[4], "", "0", "", "0"}));
        // The batch copies the request into place before it starts the program, so each choice
        // from the menu begins with the same files, whatever the last run left there. Its paths
        // rely on layOutSamples passing C's RICHIEST as the folder.
        writeHostFile(folder + '/' + name + ".BAT",
                      lines({"@ECHO OFF", "COPY /Y C:\\RICHIEST\\TMP\\*.* C:\\TMP > NUL",
                             "COPY /Y C:\\RICHIEST\\TALPVAR.TMP C:\\NAVRO\\TEMP > NUL",
                             "COPY /Y C:\\RICHIEST\\" + name + ".DAT C:\\NAVRO\\DATI\\VARIAB.DAT > NUL",
                             "C:\\NAVRO\\PROG\\LUXTORRA"}));
    }
}

// The four names must match the batches of writeLoaderRequests. The control bytes are octal
// escapes because a hexadecimal one would take the C of "C:" as a further digit.
void writeProgramsMenu(const std::string& file) {
    Texts entries;
    for (const std::string name : {"CONVERTI", "BLOCCO", "COPIATO", "TOLTO"})
        entries.push_back(name + "\2\5C:\\RICHIEST\\" + name + ".BAT00");
    entries.insert(entries.end(), {"Saluto\2Un batch\5C:\\DOC\\SALUTO.BAT01", "Lista\2\5DIR/W01"});
    writeHostFile(file, littleEndian(1, 2) + "\r\n" + lines(entries));
}

// Listings sorted by date must not depend on when the walk is taken.
void setDates(const std::string& root) {
    timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Only the file name is hashed, since the path holds a random part that differs from walk
        // to walk. Files of the same name therefore share a date, less than 116 days from the
        // base. The second element is the modification time; the access time stays at the base.
        times[1].tv_sec = times[0].tv_sec + checksum(entry.path().filename()) % 10'000'000;
        // The links themselves are dated. Following them would change the sentinel outside the
        // drives, and would fail on the one that has no target.
        utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

}  // namespace

void layOutSamples(const std::string& root) {
    const std::string driveC = root + "/home/C";
    // Drops the launcher's file name and then its folder: /b/bin/x gives /b.
    const std::string build = fs::path(NAVRO_LAUNCHER).parent_path().parent_path();
    launcher::addShippedFiles(launcher::Installation::under(build).shippedFiles, driveC);
    for (const std::string& folder : {driveC + "/DOC", root + "/fixed", root + "/disk1"})
        writeDocuments(folder);
    for (const std::string& folder : {driveC + "/ARCH", root + "/disk2"}) writeArchives(folder);
    // This disk stays empty, but the folder must exist: the search for the secret goes through
    // each drive folder and throws if one is missing.
    fs::create_directory(root + "/disk3");
    writeOddFiles(driveC + "/BIZZARRI");
    writeLoaderRequests(driveC + "/RICHIEST");
    writeProgramsMenu(driveC + "/NAVRO/DATI/PROGRAM.DAT");
    writeHostFile(driveC + "/CONFIG.SYS", lines({"FILES=40", "DEVICE=C:\\DOS\\EMM386.EXE NOEMS"}));
    writeHostFile(driveC + "/AUTOEXEC.BAT", lines({"@ECHO OFF", "PATH C:\\DOS"}));

    // One sentinel lies beside the drives, one directly above C and one at the root, so that
    // climbing by one level or by two meets the text.
    for (const char* name : {"/outside/SENTINEL.TXT", "/home/SENTINEL.TXT", "/SENTINEL.TXT"})
        writeHostFile(root + name, secret);
    // Three ways out of a drive: a link to a file that exists, one to a missing file, which a
    // write through it would create, and one to a folder. SOTTO must already be there, made by
    // writeDocuments.
    for (const std::string& folder : {driveC + "/DOC", root + "/fixed"}) {
        fs::create_symlink(root + "/outside/SENTINEL.TXT", folder + "/LINK.TXT");
        fs::create_symlink(root + "/outside/NUOVO.TXT", folder + "/ROTTO.TXT");
        // A link is resolved from the folder that holds it, so the path is taken from SOTTO:
        // "../../outside" on the fixed drive, "../../../../outside" on C.
        fs::create_directory_symlink(fs::relative(root + "/outside", folder + "/SOTTO"),
                                     folder + "/SOTTO/FUORI");
    }
    // Must stay last, because creating an entry gives its folder a new modification time.
    setDates(root);
}

void writeSettings(const std::string& root, int assistanceLevel, support::Dice& dice) {
    // All draws come before the early return below, so the script that follows gets the same dice
    // whether or not the file can be written.
    const int device = dice.percent(85) ? 2 : 1, speech = dice.percent(85) ? 1 : 2;
    const int echo = dice.percent(50) ? 49 : dice.between(0, 63), timeSignal = dice.percent(15) ? 15 : 0;
    Texts values;
    // The place in the file tells the settings apart, so the order counts: eight numbers, a text
    // that may be empty, then five numbers. Braces evaluate from left to right, which keeps the
    // draws in order too.
    for (const int value : {device, speech, 10, 10, assistanceLevel, echo, 1, dice.between(0, 1)})
        values.push_back(std::to_string(value));
    values.push_back(dice.percent(15) ? "14:35" : "");
    // The plus turns a yes or no into 1 or 0, as the list needs elements of one type.
    for (const int value : {timeSignal, dice.percent(20) ? 40 : 80, +dice.percent(20), 0, +dice.percent(15)})
        values.push_back(std::to_string(value));

    // An episode may have put anything in its place.
    const std::string folder = support::hostPathBelow(root + "/home/C", "NAVRO\\DATI");
    std::error_code notAFolder;
    fs::create_directories(folder, notAFolder);
    // A file standing where a folder is needed ends up here; the episode then runs with whatever
    // is left.
    if (notAFolder) return;
    const std::string file = support::hostPathBelow(folder, "CONFIG.DAT");
    // Also clears a folder of that name with its contents, and does nothing when there is no such
    // entry.
    fs::remove_all(file);
    writeHostFile(file, lines(values));
}

}  // namespace walk
