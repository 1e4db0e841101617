// Making, browsing and extracting archives: real ZIP files, and hand-written listings for the other kinds.
#include "dialogs/SUBNAVRO.h"
#include "doscommands/SUBZIP.h"
#include "filemanager/LANCIA.h"
#include "filemanager/NOMIFILE.h"
#include "filemanager/SUBSELF.h"
#include "platform/console.h"
#include "tests/manager/fixture.h"
#include "tests/support/test_machine.h"

namespace {

using testing::ElementsAre;

const Keys look = item('c'), extractAll = item('d'), extractSome = item('d', 2);
const Keys newArchive = item('c', 2);

// ARJ spreads an entry over two lines: the path, then the details. The size fills columns 14 to 23
// and the date starts at column 42, year first, so the blanks here are part of what is tested.
std::string arjEntry(const std::string& path) {
    return path + "\r\n" + Spazi(13) + "      1234" + Spazi(18) + "96-11-05 10:23:58\r\n";
}
// RAR also takes two lines, with a blank before the path. The size ends at column 22, the date
// starts at column 40 with the day first, and the letter at column 56 tells a folder, D, from a
// file.
std::string rarEntry(const std::string& path, char kind = '.') {
    return " " + path + "\r\n" + Spazi(12) + "        77" + Spazi(17) + "05-11-21 09:41  " + kind + "\r\n";
}
// The entries stand between two rules of dashes. The title above and the totals below must not be
// taken for entries.
std::string listing(const std::string& entries) {
    return "Title\r\n------ ---\r\n" + entries + "------\r\n  2 files\r\n  total\r\n";
}

class Archives : public Manager {
protected:
    // The shell's exit status decides the result. Only the standard output is thrown away, so the
    // tool's own error messages still show in the test log.
    bool onHost(const std::string& folder, const std::string& command) {
        return std::system(("cd '" + folder + "' && " + command + " >/dev/null").c_str()) == 0;
    }
    // C:\DOC\L.ZIP, made by the host's own tool.
    void makeZip(const Tree& tree) {
        const std::string folder = session.newFolder();
        plant(folder, tree);
        plant(c("DOC"), {{"/", ""}});
        // zip runs inside the planted folder, so the archive holds relative paths such as
        // old/c.txt. A failure here ends only this helper, not the test that called it.
        ASSERT_TRUE(onHost(folder, "zip -r " + c("DOC\\L.ZIP") + " ."));
    }
    Tree unzipped(const std::string& hostPath) {
        const std::string folder = session.newFolder();
        // EXPECT, because a function that returns a value cannot use ASSERT. After a failure the
        // tree of whatever was unpacked still comes back and is compared.
        EXPECT_TRUE(onHost(folder, "unzip " + hostPath));
        return treeOf(folder);
    }
    // Two files at the root and one at each deeper level, so that the choices by file, by folder
    // and by whole branch each give a different tree.
    const Tree letters{{"a.txt", "a"}, {"b.doc", "b"}, {"old/c.txt", "c"}, {"old/deep/d.txt", "d"}};
};

TEST_F(Archives, SelectedFilesAreCompressedUnderACheckedName) {
    // A name that starts with a dash or an at sign would be read by the archiver as a switch or as
    // a list of files. Both must arrive as plain files, while C.DOC falls outside the mask.
    plant(c("DOC"), {{"A.TXT", "a"}, {"-M.TXT", "m"}, {"@X.TXT", "x"}, {"C.DOC", "c"}});
    const auto run = this->run(selectAll("C:\\DOC\\*.TXT") + files::compress + rootOf('d') + newArchive +
                               typing("*.ZIP") + typing("L.TXT") + enter);
    EXPECT_SAID(run, "DOC", "deve èssere: ZIP", "Compressione terminata.");
    EXPECT_EQ(unzipped(d + "/L.ZIP"), (Tree{{"A.TXT", "a"}, {"-M.TXT", "m"}, {"@X.TXT", "x"}}));
    EXPECT_EQ(treeOf(c("TMP")), Tree{});
}

TEST_F(Archives, AFolderIsCompressedForANewDisketteInTheSameDrive) {
    driveA = session.newFolder();
    const std::string target = session.newFolder();
    plant(driveA, {{"DOC/A.TXT", "a"}, {"DOC/SUB/B.TXT", "b"}});
    const auto run = this->run(open("A:\\DOC") + item('t', 2) + folders::compress + toNewDiskette +
                               insert(target) + enter + enter + enter);
    EXPECT_SAID(run, "Inserire il nuovo disco", "Compressione terminata.");
    // The archive keeps the name of the folder, as in DOC/A.TXT, so unpacking it gives the same
    // tree as the root of the source diskette.
    EXPECT_EQ(unzipped(target + "/DOC.ZIP"), treeOf(driveA));
    EXPECT_EQ(treeOf(c("TMP")), Tree{});
}

TEST_F(Archives, TheCommandForPkzip) {
    // Forty names of at least nine characters make 360 or more, too many for a DOS command line,
    // so they have to travel in a list file.
    for (int i = 0; i < 40; ++i) session.writeFile("C:\\DOC\\FILE" + Cifre(i) + ".TXT", std::string(30, 'x'));
    plant(c("DOC"), {{"A.DOC", "a"}, {"B.DOC", "b"}});
    plant(d, {{"X", "x"}});
    // Two one-byte documents fit in 400 bytes, but forty files of 30 bytes make 1200. That is why
    // only the second compression gets an extra yes and the -& switch.
    driveA = session.newFolder() + ",size=400";
    // The list is counted while the archiver runs, since it is gone afterwards. Its count, 40,
    // therefore follows the second call, and the absence of another count after the third shows
    // that no list was left behind.
    record("C:\\DOS\\PKZIP.EXE",
           "[ ! -e TMP/FILELIST.TMP ] || printf '%s\\r\\n' $(wc -l < TMP/FILELIST.TMP) >> CALLS");
    const auto named = [](char drive) {
        return files::compress + rootOf(drive) + newArchive + typing("L.ZIP");
    };
    const auto run = this->run(selectAll("C:\\DOC\\*.DOC") + named('a') + selectAll("C:\\DOC\\*.TXT") +
                               named('a') + yes + open("D:\\X") + named('d'));
    EXPECT_THAT(calls(),
                ElementsAre("-ex -bC:\\TMP\\ A:\\L.ZIP A.DOC B.DOC",
                            "-ex -&f A:\\L.ZIP @C:\\TMP\\FILELIST.TMP", "40", "-ex D:\\L.ZIP D:\\*.*"))
        << run;

    // With no archiver listed and the search declined, the work is given up and the user is back
    // at the selected file.
    listPrograms({});
    EXPECT_SAID(this->run(open("D:\\X") + files::compress + no), "provàre a cercàrlo?",
                "Non è possìbile comprìmere", "Selezionato il");
}

TEST_F(Archives, AMissingArchiverIsSearchedForAndTheWorkGoesOn) {
    listPrograms({"PKUNZIP.EXE"});
    plant(c("DOC"), {{"A.TXT", "a"}, {"B.ARJ", "b"}});
    // The search is done by the real main menu, so the road starts there.
    const auto run = [&](const Keys& keys) { return session.run(item('g') + keys, {"--drive", "D=" + d}); };
    // Only PKUNZIP is listed, so compressing has to search first. The same keys then go straight
    // on to the drive and the name, and Enter accepts the name proposed from A.TXT, which gives
    // A.ZIP.
    const auto found = run(open("C:\\DOC\\A.TXT") + files::compress + yes + rootOf('d') + newArchive + enter);
    EXPECT_SAID(found, "provàre a cercàrlo?", "Il compressòre è stato trovàto", "Compressione terminata.");
    EXPECT_EQ(unzipped(d + "/A.ZIP"), (Tree{{"A.TXT", "a"}}));

    EXPECT_SAID(run(open("C:\\DOC\\B.ARJ") + look + yes), "provàre a cercàrlo?",
                "Il compressòre non è stato trovàto", "Non è possìbile comprìmere", "Selezionato il");
}

TEST_F(Archives, EachWayOfChoosingWhatToExtract) {
    makeZip(letters);
    const Keys search = extractSome + item('r');
    // The keys in "after" answer what is asked once the destination is chosen. For found files, no
    // puts D.TXT straight into the root, and yes rebuilds OLD and DEEP around the files.
    const struct {
        Keys choice, after;
        Tree extracted;
    } cases[] = {
        {extractAll, "", letters},
        {extractSome + item('t'), "", {{"a.txt", "a"}, {"b.doc", "b"}}},
        {extractSome + item('m') + "key Down Space Enter\n", "", {{"b.doc", "b"}}},
        {extractSome + item('f') + enter + escape + item('f') + "key Down Enter Enter\n",
         "",
         {{"a.txt", "a"}}},
        {extractSome + item('c') + item('u'), "", {{"old/c.txt", "c"}}},
        {extractSome + item('c') + item('t'), "", {{"old/deep/d.txt", "d"}}},
        {extractSome + item('c') + item('t', 2), "", {{"old/c.txt", "c"}, {"old/deep/d.txt", "d"}}},
        {search + typing("D.*") + yes, no, {{"d.txt", "d"}}},
        {search + typing("*.TXT") + "key Down Space Down Space Enter\n",
         yes,
         {{"old/c.txt", "c"}, {"old/deep/d.txt", "d"}}},
    };
    for (const auto& [choice, after, extracted] : cases) {
        // D is emptied before each case, because the whole tree is compared and files of the
        // previous extraction would count as extracted now.
        for (const auto& entry : std::filesystem::directory_iterator(d)) std::filesystem::remove_all(entry);
        const auto run = this->run(open("C:\\DOC\\L.ZIP") + choice + toRoot('d') + after);
        EXPECT_SAID(run, "Decompressiòne terminàta.");
        EXPECT_EQ(treeOf(d), extracted) << run;
        // Extracting everything needs no listing, so PKUNZIP runs once. Any other choice runs it
        // twice, first to list and then to extract.
        EXPECT_EQ(std::ranges::count(run.programs(), "PKUNZIP"), choice == extractAll ? 1 : 2);
    }
}

// Inside an archive the folders are spoken after the archive's name, as they are after a drive's.
TEST_F(Archives, ItsFoldersAreNamedAfterTheArchive) {
    makeZip(letters);
    // F4 speaks the description of an item without choosing it. The two items with C are the ways
    // back to the root and to the parent, so this only makes sense two levels down, in OLD\DEEP.
    const Keys describeRootAndParent = "key Ctrl+End\ntype c\nkey F4\ntype c\nkey F4\n";
    const Keys describeSearch = "key Ctrl+End\ntype r\nkey F4\n";
    const auto run = this->run(open("C:\\DOC\\L.ZIP") + look + "screen\n" + describeSearch + item('c') +
                               describeSearch + item('s') + describeRootAndParent);
    const std::string archive = "fàil comprèsso: C, DOC, L,ZIP";
    EXPECT_TRUE(
        run.saidInOrder({archive + ", radice.", "in qualsiasi cartèlla del " + archive + ".",
                         archive + ", cartèlla: OLD.", "nel " + archive + ", cartèlla: OLD, e in tutte",
                         archive + ", cartèlla: OLD DEEP.", "Torna alla cartèlla radice del " + archive + ".",
                         "Torna alla cartèlla: " + archive + ", cartèlla: OLD."}))
        << run;
    // The screen keeps the written path, with its colon and backslashes, while the voice gets the
    // spoken form with commas.
    EXPECT_TRUE(std::ranges::any_of(run.transcript, [](const std::string& line) {
        return line.starts_with("screen") && Contiene(line, "file compresso: C:\\DOC\\L.ZIP, radice");
    })) << run;
    EXPECT_NOT_SAID(run, "radice, cartèlla");
    EXPECT_NOT_SAID(run, "disco: C.");
}

// The listing serves the browsing for as long as the program runs, and goes with it.
TEST_F(Archives, TheListingGoesWhenTheProgramEnds) {
    makeZip(letters);
    const Keys leaveEverything = "key Shift+Esc\n", commandsProgram = escape + escape + item('c');
    // The program can be left altogether or for the commands program. On both roads the listing
    // must be gone from TMP, and going into OLD must have used it without a second PKUNZIP.
    for (const Keys& leave : {leaveEverything, commandsProgram}) {
        const auto run = this->run(open("C:\\DOC\\L.ZIP") + look + item('c') + leave);
        EXPECT_EQ(std::ranges::count(run.programs(), "PKUNZIP"), 1) << run;
        EXPECT_EQ(treeOf(c("TMP")), Tree{}) << run;
    }
}

TEST_F(Archives, AFileFoundWhileLookingIsToldAndItsFolderOpened) {
    makeZip(letters);
    // D.* finds one file, which is confirmed with yes. *.TXT finds three, so a list opens and Down
    // moves from A.TXT to C.TXT. Either way the folder that opens is the file's own.
    const std::pair<Keys, Texts> cases[] = {
        {typing("D.*") + yes, {"fàil: D,TXT, 1 bàit", "cartèlla: OLD DEEP.", "Unico fàil: D,TXT."}},
        {typing("*.TXT") + "key Down Enter\n",
         {"fàil: C,TXT, 1 bàit", "cartèlla: OLD.", "Sottocartèlla: DEEP."}},
    };
    for (const auto& [choice, heard] : cases) {
        const auto run = this->run(open("C:\\DOC\\L.ZIP") + look + item('r') + choice);
        EXPECT_TRUE(run.saidInOrder(heard)) << run;
        // The search reads the listing already made for browsing, so no second run of the archiver
        // is due.
        EXPECT_EQ(std::ranges::count(run.programs(), "PKUNZIP"), 1) << run;
    }
}

TEST_F(Archives, AFailedExtractionIsNeverCalledFinished) {
    makeZip({{"BIG", std::string(5000, 'x')}});
    plant(c("DOC"), {{"BAD.ZIP", "not an archive"}});
    // BIG has 5000 bytes and D holds 1000, so this extraction fails for want of room, while that
    // of BAD.ZIP fails because the archive cannot be read.
    optionsOfD = ",size=1000";
    // The last look goes back to L.ZIP after the damaged archive. BIG must be heard again, so the
    // failed listing may not stay in place of the good one.
    const auto run = this->run(open("C:\\DOC\\L.ZIP") + look + escape + extractAll + toRoot('d') + escape +
                               open("C:\\DOC\\BAD.ZIP") + look + extractAll + toRoot('d') + escape +
                               open("C:\\DOC\\L.ZIP") + look);
    EXPECT_SAID(run, "BIG", "è pieno", "danneggiàto", "Impossìbile decomprimerlo", "BIG");
    EXPECT_NOT_SAID(run, "terminàta");
}

TEST_F(Archives, TheCommandsForTheOtherArchivers) {
    plant(d, {{"S.ARJ", "x"}, {"S.RAR", "x"}, {"BACKUP.001", "x"}, {"CONTROL.001", "x"}});
    // The second name holds a > that the command line would take as a redirection, so it has to go
    // through the list file. The third climbs above the destination with its two dots.
    plant(c("DOS"), {{"ARJ.LST", listing(arjEntry("A.TXT") + arjEntry("SUB\\B>C.TXT") +
                                         arjEntry("SUB\\..\\..\\E.TXT"))}});
    listPrograms({"ARJ.EXE", "RAR.EXE"});
    // Only the v command prints the prepared listing. The extracting calls are merely recorded, so
    // the archives themselves can hold a single x.
    record("C:\\DOS\\ARJ.EXE", "[ $1 != v ] || cat DOS/ARJ.LST");
    record("C:\\DOS\\RAR.EXE");
    record("C:\\NAVRO\\PROG\\BACKUP.EXE");
    const Keys arj = open("D:\\S.ARJ"), there = toRoot('c');
    const auto run = this->run(arj + extractAll + there + arj + extractSome + item('u') + there + arj +
                               extractSome + item('c') + item('u') + there + open("D:\\S.RAR") + extractAll +
                               there + open("D:\\BACKUP.001") + extractAll + there + arj + extractSome +
                               item('r') + typing("E.*") + yes);
    // One v serves all the visits to S.ARJ, even with other archives opened in between. There is
    // no call for E.TXT: it is refused aloud before the archiver starts.
    EXPECT_THAT(calls(),
                ElementsAre("x -y D:\\S.ARJ C:\\ *.* C:\\", "v D:\\S.ARJ", "e -y D:\\S.ARJ C:\\ A.TXT C:\\",
                            "e -y D:\\S.ARJ C:\\ !C:\\TMP\\FILELIST.TMP C:\\",
                            "x -o+ D:\\S.RAR C:\\ *.* C:\\", "D *.* C:\\"))
        << run;
    EXPECT_SAID(run, "Operazione non possìbile.");
}

TEST(ArchiverArguments, LaterFilesJoinTheEarlierOnesOnTheLineOrInTheList) {
    support::TestMachine pc;
    AvviaProgramma("ZELDOMAR");
    const std::string list = "@C:\\TMP\\FILELIST.TMP";
    EXPECT_EQ(ListaFileComando({.file = {"B"}}, "A"), "A B");
    // A name with a leading dash cannot stand on the line, so the names gathered so far move into
    // the list with it. From then on the line stays the same and only the list grows.
    EXPECT_EQ(ListaFileComando({.file = {"-C"}}, "A B"), list);
    EXPECT_EQ(ListaFileComando({.file = {"D"}}, list), list);
    // The @ is dropped to get the file name. "A B" must have become two lines, not one.
    EXPECT_THAT(RigheDelFile(list.substr(1)), ElementsAre("A", "B", "-C", "D"));
}

TEST(ArchiveListing, PseudoPaths) {
    // Inside an archive the drive letter is followed by the archive's path between angle brackets,
    // then by the folder. The folder comes back with a closing backslash, or empty at the root,
    // and a plain path counts as the root.
    const std::pair<std::string, PostoInArchivio> cases[] = {
        {"C<:\\DOC\\L.ZIP>:\\", {TipoArchivio::Zip, "C:\\DOC\\L.ZIP", ""}},
        {"C<:\\DOC\\L.ZIP>:\\VECCHIE\\ANNO90", {TipoArchivio::Zip, "C:\\DOC\\L.ZIP", "VECCHIE\\ANNO90\\"}},
        {"A<:\\S.ARJ>:\\LAVORO\\", {TipoArchivio::Arj, "A:\\S.ARJ", "LAVORO\\"}},
        {"A<:\\BACKUP.001>:\\X", {TipoArchivio::Altro, "A:\\BACKUP.001", "X\\"}},
        {"A:\\S.RAR", {TipoArchivio::Rar, "A:\\S.RAR", ""}}};
    for (const auto& [path, place] : cases) EXPECT_EQ(PercorsoInArchivio(path), place) << path;
}

TEST(ArchiveListing, EachKindHasItsOwnColumns) {
    const std::string zip = "    12345" + Spazi(21) + "05-11-96  10:23" + Spazi(17);
    // The DOS form, time before date. For 10:23:58 the time is 10*2048 + 23*32 + 29 = 21245, as
    // seconds are halved, and 5 November 1996 is 16*512 + 11*32 + 5 = 8549.
    const auto stamp = [](int year, int hour, int minute, int second) {
        return Byte16(hour << 11 | minute << 5 | second / 2) + Byte16((year - 1980) << 9 | 11 << 5 | 5);
    };
    // Five dashes inside the name come close to the rule that closes the listing but must not end
    // it. Lines too short or without details are dropped, and the slash of ZIP becomes a
    // backslash.
    const struct {
        TipoArchivio kind;
        std::string entries, tail;
    } cases[] = {
        {TipoArchivio::Zip, zip + "A/B-----.TXT\r\nshort\r\n", stamp(1996, 10, 23, 0) + Byte32(12345)},
        {TipoArchivio::Arj, arjEntry("A\\B-----.TXT") + "no details\r\n",
         stamp(1996, 10, 23, 58) + Byte32(1234)},
        {TipoArchivio::Rar, rarEntry("A\\B-----.TXT"), stamp(2021, 9, 41, 0) + Byte32(77)}};
    for (const auto& [kind, entries, tail] : cases) {
        const auto found = VociDelListato(listing(entries), kind);
        // This must stop the test, since the next lines read the first entry.
        ASSERT_EQ(found.size(), 1u) << entries;
        EXPECT_EQ(found[0].percorso, "A\\B-----.TXT");
        // The tail is one blank, then time, date and size, the same for each kind whatever its
        // columns were.
        EXPECT_EQ(found[0].coda, " " + tail) << entries;
    }
}

// "FOLDER/ FILE".
std::string browse(const std::string& path) {
    // Reading the folder fills two lists: 13 with the folders and 3 with the files. Folders come
    // first and carry a slash; an empty folder gives an empty string.
    LeggiCartella(path, 3);
    std::string names;
    for (const int list : {13, 3})
        for (int n = 1; n <= ContaVoci(list); ++n)
            names += NomeVoceElenco(list, n) + (list == 13 ? "/ " : " ");
    return Rifila(names);
}

TEST(ArchiveListing, FoldersOfRarArchivesAndOfBackupSets) {
    support::TestMachine pc;
    AvviaProgramma("ZELDOMAR");
    CartellaArchiviatori[3] = "C:\\";
    // The file only has to exist for the archiver to be found. What it does is supplied just
    // below.
    pc.writeFile("C:\\RAR.EXE", "x");
    // Its listing goes to its output, which the suite redirects to ZIP.TMP.
    pc.provide("RAR", [&](const auto&) {
        // SUB is named by its own entry and by the file in it, yet appears once. SUBWAY, which has
        // no D entry, is not shown, and its file must not slip into SUB because the names begin
        // alike.
        machine::console::write(listing(rarEntry("sub\\b.txt") + rarEntry("a.txt") + rarEntry("sub", 'D') +
                                        rarEntry("subway\\c.txt") + rarEntry("sub\\deep", 'D')));
        return 0;
    });
    EXPECT_EQ(browse("C<:\\S.RAR>:\\"), "SUB/ A.TXT");
    EXPECT_EQ(browse("C<:\\S.RAR>:\\SUB"), "DEEP/ B.TXT");

    // Fills up with zero bytes. The start may not be longer than the length, or the unsigned
    // subtraction would wrap round.
    const auto padded = [](const std::string& start, int length) {
        return start + Ripeti('\0', length - start.size());
    };
    // Each record begins with a character whose ASCII code is the record's length: F is 70, and
    // the quotation mark that opens a file is 34.
    const auto folder = [&](const std::string& path) { return padded("F" + path, 70); };
    const auto file = [&](const std::string& name) {
        return padded(padded('"' + name, 14) + Byte32(99), 34);
    };
    // After a header of 139 bytes each folder is followed by its own files. The last record is
    // shorter than its 34 bytes and must be ignored, so DOCS shows only C.
    pc.writeFile("C:\\CONTROL.001", Spazi(139) + folder("") + file("ROOT.TXT") + folder("DOC") +
                                        file("ABCDEFGH.TXT") + folder("DOC\\OLD") + file("B") +
                                        folder("DOCS") + file("C") + "\"cut short");
    EXPECT_EQ(browse("C<:\\BACKUP.001>:\\"), "DOC/ DOCS/ ROOT.TXT");
    EXPECT_EQ(browse("C<:\\BACKUP.001>:\\DOCS"), "C");
    EXPECT_EQ(browse("C<:\\BACKUP.001>:\\DOC"), "OLD/ ABCDEFGH.TXT");
    // Reads the list left by the browse just above, so the first file is ABCDEFGH.TXT.
    EXPECT_EQ(ElencoVoce(3, 1).dimensione, 99);
    // The number of the set picks the control file. There is no CONTROL.002, so the folder comes
    // out empty and the lack is spoken.
    EXPECT_EQ(browse("C<:\\BACKUP.002>:\\"), "");
    EXPECT_THAT(pc.spoken(), testing::HasSubstr("non esiste"));
}

}  // namespace
