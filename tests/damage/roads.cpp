/*
 * Lists the roads along which files are damaged: the files a stretch of the suite reads, the
 * samples it needs, the script that walks it and the words to be heard. Small helpers turn choices
 * and entries into script lines and build file contents byte by byte; the functions after them
 * combine these into groups of roads, which roads() joins once. The tests and the long run take
 * the files to damage from reads, so a path there has to be the one the suite really uses.
 */
#include "tests/damage/roads.h"

#include <bit>

#include "dialogs/CODICI.h"
#include "tests/support/sample_files.h"

namespace damage {
namespace {

using namespace support::samples;
using Files = std::vector<std::pair<std::string, std::string>>;

// Constants are built from earlier ones and are initialised from top to bottom, so suite has to
// stay before data, and data before the paths made from it.
const std::string suite = "C:\\NAVRO\\", data = suite + "DATI\\", menus = suite + "MENU\\",
                  guides = suite + "GUIDA\\", documents = suite + "TEMP\\", temp = "C:\\TMP\\";
const std::string configuration = data + "CONFIG.DAT", variables = data + "VARIAB.DAT",
                  paths = data + "PERCORSI.DAT", loadedTexts = documents + "TALPVAR.TMP";

// Script lines.
std::string keys(const std::string& names) {
    return "key " + names + '\n';
}
// enter("7") gives three script lines: key Ctrl+Y, type 7 and key Enter. A line break in the text
// would split the type line.
std::string enter(const std::string& text) {
    return "key Ctrl+Y\ntype " + text + "\nkey Enter\n";
}
// Items count from 1, starting where PageUp leads: choose(3) gives "key PageUp Down Down Enter".
// The scripts therefore depend on the order of the menus, and an item put in before the one meant
// shifts its number.
std::string choose(int item) {
    std::string names = "PageUp";
    while (--item > 0) names += " Down";
    return keys(names + " Enter");
}
std::string choose(const std::string& letters) {
    return "type " + letters + "\nkey Enter\n";
}
// These start from the suite's first menu, so they belong at the beginning of a script or where it
// has come back there. commandLine takes two choices, 5 and then 6.
const std::string calculator = choose(6), settings = choose(17), fileManager = choose(5),
                  commandLine = fileManager + choose(6);
std::string selectFile(const std::string& path) {
    return fileManager + choose(2) + enter(path);
}

// The bytes 01 00 0D 0A come before the rows.
std::string lineFile(const Texts& texts) {
    return littleEndian(1, 2) + "\r\n" + lines(texts);
}

// The rows are told apart by position alone: 14 of them, with the device first and the columns
// eleventh, so none may be left out or moved.
std::string settingsWith(const std::string& device, const std::string& columns) {
    return lines({device, "1", "10", "10", "3", "63", "210", "1", "14:31", "15", columns, "1", "0", "1"});
}

// A record has 101 bytes: 4 for the date, 2 for the kind, 90 for the text, 4 for the notice and a
// blank. Dates are plain numbers with the year first, as in 20250228.
std::string agendaRecord(int date, int kind, int notice) {
    return littleEndian(date, 4) + littleEndian(kind, 2) + padded("Dentista", 90) + littleEndian(notice, 4) +
           ' ';
}

// A record has 40 + 8 = 48 bytes. bit_cast hands over the bits of the double, where a plain
// conversion would turn 1.5 into 1.
std::string registeredNumber(const std::string& name, double value) {
    return padded(name, 40) + littleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

// A head of seven bytes, with the number of files at offset 3, comes before five rows for each
// file. The count is taken from files, so it agrees with the rows; the numbers are the same for
// all files.
std::string loadedList(const Texts& files, const std::string& numbers) {
    std::string list = "\5" + littleEndian(1, 2) + littleEndian(files.size(), 2) + "\r\n";
    for (const std::string& file : files) list += lines({file, "Titolo", "", numbers, ""});
    return list;
}

// Stands for an archiver that prints this listing, whatever it is asked.
std::string lister(const Texts& rows) {
    // The shell's printf goes through its format again for each further argument, so one format
    // ends every row with \r\n. The backslashes are doubled to reach the shell. Rows stand between
    // single quotes and must not contain any.
    std::string script = "#!/bin/sh\nprintf '%s\\r\\n' Archivio '------------ ----------'";
    for (const std::string& row : rows) script += " '" + row + "'";
    return script + " '------------ ----------'";
}

// A part begins with its own length: 0x8B is 139, 0x46 is 70 and 0x22 is 34, or 30 + 4, so a
// changed width needs a changed first byte. A folder comes before its files, which puts TRE.TXT in
// SOTTO. The whole has 139 + 2 * 70 + 3 * 34 = 381 bytes.
std::string backupControl() {
    const auto folder = [](const std::string& path) { return padded('\x46' + path, 70, 0); };
    const auto file = [](const std::string& name) {
        return padded(padded('\x22' + name, 14, 0) + littleEndian(1234, 4), 30, 0) +
               littleEndian(0x216552E0, 4);
    };
    // The literal is split after \x8B because a hexadecimal escape has no fixed length and would
    // swallow the B, A and C that follow.
    return padded(
               "\x8B"
               "BACKUP  \1",
               139, 0) +
           folder("") + file("UNO.TXT") + file("DUE.DOC") + folder("SOTTO") + file("TRE.TXT");
}

// The four bytes at offset 60 tell where the second header starts: at 60 + 4 = 64, just where NE
// stands. NE marks a 16-bit Windows program, and the road ProgramFile expects to hear that the
// program is one for Windows.
std::string programHeader() {
    return padded("MZ", 60, 0) + littleEndian(64, 4) + "NE";
}

const std::string letter = lines({"Caro Mario,", "", "la rosa costa 12,50 il 01/03/2025."});
const Files letters = {
    {"C:\\DOC\\A.TXT", letter}, {"C:\\DOC\\B.TXT", letter}, {"C:\\DOC\\SOTTO\\C.TXT", letter}};

// The first list is taken by value, so adding to letters or zipped leaves those shared lists as
// they were.
Files operator+(Files some, const Files& more) {
    some.insert(some.end(), more.begin(), more.end());
    return some;
}

// The names of roads become test names, so they have to be unique and hold only letters, digits
// and underscores. SerialSynthesizer is also looked up by name in damage_test.cpp, and a new name
// has to be given in both places.
std::vector<Road> libraryRoads() {
    // Designated fields have to follow the order in which Road declares them; one left out keeps
    // its default. A file in reads without a sample has to come with the suite or be written
    // during the run. In Macro the escapes have three octal digits, so "\0012" is the byte 1
    // followed by 2, and its 2*3 gives the 6 to be heard. In Chain, 12+ and then 3 give 15.
    return {
        {.name = "Settings",
         .reads = {configuration},
         .samples = {{configuration, settingsWith("2", "40")}},
         .script = "wait 1000\n" + keys("x Alt+E") + calculator + keys("Enter") + "type 12,5*a3=\n",
         .heard = {"Ore:", "Risultàto"}},
        {.name = "SettingsDialogs",
         .reads = {configuration},
         .script = settings + choose(1) + keys("Enter Enter") + choose(2) + keys("Enter Enter Esc") +
                   choose(7) + choose(12) + keys("Enter"),
         .heard = {"Configuraziòne"}},
        {.name = "Chain",
         .reads = {variables, suite + "STACKSWP.TMP"},
         .script = calculator + keys("Ctrl+F11") + choose(6) +
                   keys("Ctrl+F11 F1 Esc Esc Esc Down Down Enter") + enter("12+") + "type 3\nkey Enter",
         .heard = {"tèrza sessiòne", "15"}},
        {.name = "Beginner",
         .reads = {guides + "LIVELLO1.HLP", variables},
         .script = keys("s") + calculator + keys("Enter 1 F1"),
         .heard = {"Benvenuto", "Menù calcolatore"},
         .assistanceLevel = 1},
        {.name = "MenuHelp",
         .reads = {menus + "TASTMEN2.MNU", menus + "TASTMEN3.MNU", menus + "TASTFIX.MNU",
                   temp + "MENUMULT.TMP", guides + "MENUPRIN.HLP"},
         .script = keys("F2 F3 Ctrl+F2 Ctrl+F1"),
         .heard = {"Legge i dettagli", "Il menù principale."}},
        {.name = "Field",
         .reads = {menus + "TASTCAMP.MNU", menus + "TASTCAM3.MNU", temp + "MENUMULT.TMP"},
         .script = calculator + choose(2) + keys("1 F2 Shift+F3 Down Enter"),
         .heard = {"Sinìstra"}},
        {.name = "Clipboard",
         .reads = {data + "APPUNTI.DAT", data + "CALCESPR.DAT", menus + "CAMPOAPP.MNU",
                   menus + "TRASFTIP.MNU"},
         .samples = {{data + "APPUNTI.DAT", lineFile({"Rossi", "2*3", "+7"})},
                     {data + "CALCESPR.DAT", lineFile({"1+2", "(3*4)^2", "10/4"})}},
         .script = keys("Ctrl+B") + calculator + choose(2) +
                   keys("PageUp Down F4 Ctrl+X Down Enter Ctrl+B Down Enter Up Enter F4 Enter"),
         .heard = {"Copiàto", "Trasformare", "Risultàto"}},
        {.name = "Spelling",
         .reads = {suite + "CARAT.DAT", suite + "ALFAIT.DAT", suite + "ALFAINT.DAT"},
         .script = settings + keys("Alt+E Enter Enter Down Enter Enter Alt+E Esc") + choose(15) +
                   keys("Down Enter Down PageDown Enter"),
         .heard = {"Livòrno", "Lima"}},
        {.name = "Macro",
         .reads = {data + "MACRO.DAT"},
         .samples = {{data + "MACRO.DAT", lines({"6\0012\0012*3\001\00215\0011\00112\001"})}},
         .script = keys("Ctrl+Shift+F3"),
         .heard = {"Risultàto: 6"}},
    };
}

// The 24 bytes of MESSNEW.DAT go with the "2 messaggi" to be heard, so change neither alone. In
// Paths the names are filled with blanks to 11 before the byte 2, and the road creates only
// ARJ.EXE in the folder its row gives. SerialSynthesizer ties COM1 to a pseudo-terminal, so no
// serial hardware is needed.
std::vector<Road> mainMenuRoads() {
    return {
        {.name = "MainMenu",
         .reads = {menus + "MENUPRIN.MNU", menus + "MENUAGEN.MNU", menus + "MODEM0.MNU",
                   data + "RUBRICA.CFG"},
         .samples = {{data + "RUBRICA.CFG", lines({"a", "b", "c", " 3 -4", "ATZ", " 7", "02"})}},
         .script = keys("F1 F4 Alt+E PageDown F4") + choose(1) + keys("Down F4 Esc") + choose(10) +
                   choose(4) + keys("Enter Enter"),
         .heard = {"Uscìta", "Scadènze", "ATZ"}},
        {.name = "Reminders",
         .reads = {data + "AGENDA.DAT", data + "ESERC.DAT"},
         .samples = {{data + "AGENDA.DAT",
                      agendaRecord(20250228, 0, 0) + agendaRecord(20250302, -1, 20250301)},
                     {data + "ESERC.DAT", lines({" 0"})}},
         .script = keys("s Enter"),
         .heard = {"Vuoi consultàre"}},
        {.name = "Messages",
         .reads = {data + "MESSNEW.DAT", temp + "TESTNAVR.TMP"},
         .samples = {{data + "MESSNEW.DAT", std::string(24, 'x')}, {temp + "TESTNAVR.TMP", letter}},
         .script = keys("n s"),
         .heard = {"2 messaggi", "in sospeso"},
         .neverOpened = true},
        {.name = "Paths",
         .reads = {paths},
         .samples = {{paths,
                      lineFile({"ARJ.EXE    \2C:\\A\\", "EDIT.COM   \2C:\\DOS\\", "PKZIP.EXE  \2C:\\DOS\\"})},
                     {"C:\\A\\ARJ.EXE", "x"}},
         .script =
             "wait 60\n" + settings + choose(6) + keys("F4 Down Enter Ctrl+Y Enter s Shift+F5 Enter Esc"),
         .heard = {"Non esiste", "Vuoi eliminàre"}},
        {.name = "SerialSynthesizer",
         .reads = {suite + "PORTE.DAT", data + "PAUSAD2.DAT"},
         .samples = {{configuration, settingsWith("4", "80")},
                     {suite + "PORTE.DAT", lines({"", "1:9600", "2", "", "1", "1", "2:4800"})},
                     {data + "PAUSAD2.DAT", lines({" 2"})}},
         .script = settings + choose(11) + choose(4) + keys("Enter Enter"),
         .arguments = {"--port", "COM1=/dev/ptmx"}},
        {.name = "SpeechBackOn",
         .reads = {suite + "SINTVOCE.DAT"},
         .samples = {{suite + "SINTVOCE.DAT", lines({" 1"})}},
         .script = keys("Ctrl+F12 Ctrl+F12"),
         .heard = {"Agènda", "Agènda"}},
        {.name = "StartUpFiles",
         .reads = {"C:\\CONFIG.SYS", "C:\\AUTOEXEC.BAT"},
         .samples = {{"C:\\CONFIG.SYS", lines({"FILES=40", "device=c:\\dos\\emm386.exe noems",
                                               "DEVICE=MOUSE.SYS", "REM DEVICE=SJII.SYS"})},
                     {"C:\\AUTOEXEC.BAT", lines({"@echo off", "lh mouse.com", "rem doskey", "SET A=1"})},
                     {data + "EMMSCAN.DAT", ""}},
         .script = settings + choose(7) + keys("Space Down Space Enter"),
         .heard = {"màus", "si riavvierà"}},
    };
}

// Storing 7 as Zeta meets the zeta already in the sample, whatever the case of the letters, and s
// answers the question that follows. Later the 1.5 of alfa times 2 gives the first result, 3.
std::vector<Road> calculatorRoads() {
    return {
        {.name = "RegisteredNumbers",
         .reads = {data + "NUMERI.DAT", data + "NUMMEM.DAT"},
         .samples = {{data + "NUMERI.DAT", registeredNumber("alfa", 1.5) + registeredNumber("zeta", -9)},
                     {data + "NUMMEM.DAT", lineFile({"3", "20.5"})}},
         .script = calculator + choose(3) + enter("7") + enter("Zeta") + keys("s") + choose(2) +
                   keys("Shift+F5 F4 Enter") + "type *2\n" + keys("Enter Esc") + choose(1) +
                   keys("Up * Up Up Enter"),
         .heard = {"già uguale", "Risultàto: 3", "Risultàto: 6"}},
    };
}

// In ProgramsMenu a row holds a title, the byte 2, a second text, the byte 5 and a command ending
// in two digits. The second text may be empty, as for Gioco, where the bytes 2 and 5 meet.
std::vector<Road> dosCommandsRoads() {
    return {
        {.name = "CommandLine",
         .reads = {guides + "DOS6_22.DAT", temp + "HELP.TMP", data + "QUIRDA.DAT", suite + "DOPONAVR.BAT"},
         .samples = {{data + "QUIRDA.DAT", lineFile({"VER", "DIR"})}},
         .script = commandLine + keys("Up Shift+F5 F4 Shift+F6 Shift+F7 Down Enter Enter Enter"),
         .heard = {"Comando DOS da eseguire", "Comando DOS da eseguire"}},
        {.name = "ProgramsMenu",
         .reads = {data + "PROGRAM.DAT"},
         .samples = {{data + "PROGRAM.DAT",
                      lines({"Lista\2I file\5DIR/W00", "Gioco\2\5C:\\G\\GIOCO.EXE01", "Versione\2\5VER02"})}},
         .script =
             choose(12) + keys("F4 Shift+F5 Down Down Enter Space Esc Shift+F5 Down Enter Down Enter Down "
                               "Enter PageDown Enter PageUp Enter"),
         .heard = {"Lista", "irregolare"}},
    };
}

std::vector<Road> fileManagerRoads() {
    // One walk serves the ZIP, ARJ and RAR roads, so their archives have to begin with the same
    // files and hold the same folder SOTTO.
    const std::string browse = keys("Enter") + choose("m") + keys("F4 Down F4 Shift+F5 Shift+F6 Esc") +
                               choose("r") + enter("*.*") + keys("Down F4 Down Esc PageUp Enter F4");
    // TRE.TXT lies in SOTTO, so hearing its name shows that the walk got into the folder.
    const Texts inArchive = {"UNO", "TRE"};
    const std::string zip = "C:\\DOC\\P.ZIP";
    const Files zipped = {{zip, zipOf({"UNO.TXT", "DUE.DOC", "SOTTO/TRE.TXT", "SOTTO/nome lungo.text"})}};
    // Detail rows for the listings, in which a file takes two rows: its name, then one of these.
    // The ARJ and RAR roads put a lister in the place of the archiver, so the archive itself can
    // be a mere x, and the file to damage is ZIP.TMP instead.
    const std::string arj = "                   1234        617 0.500 96-11-05 10:23:00",
                      rar = "                  1234      617  50%   05-11-96 10:23  .....A";
    return {
        {.name = "FoundFiles",
         .reads = {temp + "FINDFILE.TMP", temp + "FILESEL.DAT", temp + "FILESEL.PUN", menus + "SELEXTMN.MNU",
                   variables},
         .samples = letters,
         .script = selectFile("doc") + choose("r") + enter("*.txt") +
                   keys("F8 Space Down Space Enter Enter Enter Enter"),
         .heard = {"Selezionàti 2", "Còpia terminàta"}},
        {.name = "ReadText",
         .reads = {temp + "ZELDOVAR.TMP", loadedTexts, menus + "OPERFILE.MNU", "C:\\DOC\\A.TXT", variables},
         .samples = letters,
         .script = selectFile("doc\\a.txt") + keys("F4") + choose("l") + keys("Esc F4 Tab"),
         .heard = {"Caro Mario", "Selezionato"}},
        {.name = "BrowseZip",
         .reads = {zip, temp + "ZIP.TMP", temp + "FINDFILE.TMP"},
         .samples = zipped,
         .script = selectFile(zip) + browse,
         .heard = inArchive},
        {.name = "ExtractZip",
         .reads = {zip, temp + "FILELIST.TMP", paths},
         .samples = zipped,
         .script = selectFile(zip) + choose(3) + choose("r") + enter("*.*") +
                   keys("+ Ctrl+Y Enter Enter Enter Enter s"),
         .heard = {"Decompressiòne terminàta"}},
        {.name = "AddToZip",
         .reads = {zip},
         .samples = zipped + letters,
         .script = selectFile("doc\\a.txt") + choose(5) + keys("Enter Enter") + enter("p") + keys("Enter"),
         .heard = {"Compressione terminata"}},
        {.name = "BrowseArj",
         .reads = {temp + "ZIP.TMP"},
         .samples = {{"C:\\P.ARJ", "x"},
                     {"C:\\DOS\\ARJ.EXE", lister({"UNO.TXT", arj, "DUE.DOC", arj, "SOTTO\\TRE.TXT", arj})}},
         .script = selectFile("p.arj") + browse,
         .heard = inArchive},
        {.name = "BrowseRar",
         .reads = {temp + "ZIP.TMP"},
         .samples = {{"C:\\P.RAR", "x"},
                     {"C:\\DOS\\RAR.EXE", lister({" UNO.TXT", rar, " DUE.DOC", rar, " SOTTO",
                                                  padded(rar, 55) + "D", " SOTTO\\TRE.TXT", rar})}},
         .script = selectFile("p.rar") + browse,
         .heard = inArchive},
        {.name = "BrowseBackup",
         .reads = {"C:\\CONTROL.001"},
         .samples = {{"C:\\BACKUP.001", "x"}, {"C:\\CONTROL.001", backupControl()}},
         .script = selectFile("\\backup.001") + keys("Enter") + choose("m") +
                   keys("F4 Down F4 Shift+F5 Esc PageUp Enter PageDown F4"),
         .heard = inArchive},
        {.name = "ProgramFile",
         .reads = {"C:\\DOC\\P.EXE", data + "SCDIRET.DAT"},
         .samples = {{"C:\\DOC\\P.EXE", programHeader()},
                     {data + "SCDIRET.DAT", lineFile({"C:\\DOC\\P.EXE"})}},
         .script = fileManager + choose(2) + keys("Up Enter"),
         .heard = {"solo con Wìndows"}},
    };
}

std::vector<Road> loaderRoads() {
    // Both files in the list are among letters; another one added here would need a sample too.
    const std::string list = loadedList({"C:\\DOC\\A.TXT", "C:\\DOC\\B.TXT"}, " 1 0 0 9 0 0 0 50 0 0");
    const Files loaded = letters + Files{{loadedTexts, list}};
    // The entries start LUXTORRA directly, past the menus. What earlier steps would have left
    // behind, such as the list of loaded texts and the temporary files, is therefore supplied as
    // samples.
    return {
        {.name = "ConvertedText",
         .reads = {loadedTexts, temp + "LUXTORRA.TMP"},
         .samples = loaded + Files{{temp + "LUXTORRA.TMP", lines({" 3 , 2  1", " 0  0  0", "WS", "ASCII"})},
                                   {temp + "AUSILIO.TMP", letter},
                                   {temp + "PARAG.TMP", "x"}},
         .script = keys("n") + enter("b.txt") + keys("s Enter"),
         .heard = {"Proseguire con", "Titolo"},
         .entry = {"LUXTORRA", CodiceCaricatore::Conversione}},
        {.name = "WrittenBlock",
         .reads = {loadedTexts, temp + "DEFESP.TMP", temp + "BLOCCO.TMP"},
         .samples = loaded + Files{{temp + "DEFESP.TMP", lines({"del blocco", "Il blocco"})},
                                   {temp + "BLOCCO.TMP", letter}},
         .script = keys("Down Enter"),
         .heard = {"è stato copiato"},
         .entry = {"LUXTORRA", CodiceCaricatore::ScritturaBlocco, 0, "C:\\DOC\\SOTTO\\C.TXT", "SWAP,"}},
    };
}

std::vector<Road> archivesRoads() {
    const std::string table = "C:\\DOC\\P.DBF", memos = "C:\\DOC\\P.DBT", loaded = documents + "ARCHVAR.TMP",
                      order = documents + "PUNT1.TMP";
    // Table and memos belong together by name, P.DBF with P.DBT, as do Q.DBF and Q.DBT in
    // ResumeArchive.
    const Files friends = {{table, friendsTable()}, {memos, friendsMemos()}};
    // With this list a road that enters through menu finds the table already loaded. OpenArchive
    // takes only friends, because loading is what it goes through.
    const Files opened = friends + Files{{loaded, loadedList({table}, " 101 0 0 0 0 0 0 0 0 0")}};
    const support::Session::Entry menu = {"ARCHIVI", CodiceArchivi::Apertura};
    std::string reversed;
    // An entry has six bytes, 4 for the record number and 2 for a flag. From 4 down to 1 the flags
    // are 0, 1, 0, 1, so the text starts with 04 00 00 00 00 00 and 03 00 00 00 01 00.
    for (const int record : {4, 3, 2, 1}) reversed += littleEndian(record, 4) + littleEndian(record % 2, 2);
    // keep leaves with Esc and answers s to the question whether to save the changes, which the
    // roads that use it also expect to hear.
    const std::string wholeRecord = keys("Down Down Down Down Down"), keep = keys("Esc s");
    // ResumeArchive brings its own list of two tables instead of using opened, since both would
    // claim ARCHVAR.TMP. ExportArchive writes Q.DBF and then T.TXT, hence the same words twice in
    // heard. PrintArchive sends LPT1 to /dev/null, so no printer is needed.
    return {
        {.name = "OpenArchive",
         .reads = {table, loaded, menus + "ARCHIVIO.MNU", menus + "TASTARC2.MNU", menus + "TASTARC3.MNU"},
         .samples = friends,
         .script =
             choose(4) + choose(2) + enter(table) + keys("F4") + choose(1) + keys("F2 F3 F1") + wholeRecord,
         .heard = {"Rossi"}},
        {.name = "ConsultArchive",
         .reads = {table, memos},
         .samples = opened,
         .script = choose(1) + keys("Ctrl+Home") + wholeRecord +
                   keys("Enter PageDown End Enter Up Up Up Alt+S Alt+R Alt+I F4 Ctrl+Home Home F5") +
                   enter("ver"),
         .heard = {"Rossi", "Prima nota", "Altra nota", "Verdi"},
         .entry = menu},
        {.name = "EditArchive",
         .reads = {table, memos, temp + "MEMO.TMP", loaded, loadedTexts},
         .samples = opened,
         .script = choose(2) + keys("Ctrl+Home") + enter("Neri") + keys("Enter Enter Enter Enter") +
                   enter("3,5") + keys("n Enter Enter") + enter("nuova") + keys("Esc s Ctrl+P Esc") +
                   choose(3) + enter("Ugo") + keys("Esc s") + keep,
         .heard = {"Prima nota", "Salvare le modifiche"},
         .entry = menu},
        {.name = "SortAndSelect",
         .reads = {table},
         .samples = opened,
         .script = choose(4) + choose(3) + choose(1) + choose(4) + choose(4) + choose(2) + choose(5) +
                   choose(1) + choose(4) + choose(1) + enter("120,5") + keys("n"),
         .heard = {"Ordinamènto eseguìto", "Rècord selezionàti"},
         .entry = menu},
        {.name = "Restructure",
         .reads = {table},
         .samples = opened,
         .script = choose(6) + choose(2) + keys("Enter Enter") + enter("25") + keys("Enter Enter") +
                   choose(2) + keys("Enter") + choose(1) + keys("Enter Enter Enter") + choose(8) + choose(1) +
                   keep,
         .heard = {"Salvare le modifiche"},
         .entry = menu},
        {.name = "ExportArchive",
         .reads = {table, memos},
         .samples = opened,
         .script = choose(7) + choose(2) + enter("C:\\DOC\\Q.DBF") + keys("+ Enter n") + choose(7) +
                   choose(1) + enter("C:\\DOC\\T.TXT") + keys("+ Enter") + choose(1) + choose(3) + choose(2) +
                   keys("n"),
         .heard = {"Esportazione completata", "Esportazione completata"},
         .entry = menu},
        {.name = "PrintArchive",
         .reads = {table},
         .samples = opened,
         .script = choose(10) + choose(2),
         .heard = {"Esecuzione stampa", "Esecuzione stampa"},
         .entry = menu,
         .arguments = {"--port", "LPT1=/dev/null"}},
        {.name = "ResumeArchive",
         .reads = {loaded, order, table},
         .samples = friends + Files{{loaded, loadedList({table, "C:\\DOC\\Q.DBF"}, " 101 0 1 2 3 0 1 4 2 0")},
                                    {"C:\\DOC\\Q.DBT", friendsMemos()},
                                    {"C:\\DOC\\Q.DBF", friendsTable()},
                                    {order, reversed}},
         .script = keys("Enter PageDown Down Alt+Q F9 F10 Enter Enter Tab Down Tab Enter Esc") + choose(2) +
                   keys("Home x Enter Esc") + keep,
         .heard = {"Solo rècord selezionàti", "Rossi", "Salvare le modifiche"},
         .entry = {"ARCHIVI", CodiceArchivi::Ripresa}},
    };
}

}  // namespace

// The list lives to the end of the program and is not changed, so callers may keep references to
// single roads, as damage_test.cpp does.
const std::vector<Road>& roads() {
    // Built at the first call and only once. The constants above have to be ready by then, which
    // holds as soon as main() has begun.
    static const std::vector<Road> all = [] {
        std::vector<Road> list;
        // The order settles the index of a road, which selects its test, and also which target a
        // numbered case of the long run falls on. Adding or moving a road therefore shifts those
        // numbers.
        for (const auto& group : {libraryRoads(), mainMenuRoads(), calculatorRoads(), dosCommandsRoads(),
                                  fileManagerRoads(), archivesRoads(), loaderRoads()})
            list.insert(list.end(), group.begin(), group.end());
        return list;
    }();
    return all;
}

}  // namespace damage
