/*
 * Drives the archives program with scripted keys and checks what it says and what it leaves on
 * disk. The fixture writes one small archive, run loads a list of paths and plays a script to the
 * program's end, and the expectations compare speech and files byte by byte. Files stay in the
 * session between the runs of one test, so a later run often builds on what an earlier one left.
 * Tests that must continue from the stored list call session.enter themselves, because run writes
 * the list anew. The later fixtures prepare a changed archive or kill the launcher to leave a
 * backup behind.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "dialogs/FILESEQ.h"
#include "launcher/text.h"
#include "speech/TESTO.h"
#include "tests/archives/fixture.h"
#include "tests/support/host_files.h"
#include "tests/support/session.h"

namespace {

const std::string P = "C:\\DATI\\P.DBF", Q = "C:\\DATI\\Q.DBF", memoFile = "C:\\DATI\\P.DBT";

const std::vector<Field> fields = {{"NOME", 'C', 10}, {"IMP", 'N', 6, 2}};
// A record opens with its deletion mark, a blank for a live one and "*" for a deleted one. Then
// come 10 characters of NOME and 6 of IMP, 17 in all.
const std::string rosso = " Rosso      10.00", bianche = " Bianche    -5.00", ferroso = " Ferroso     7.00";
const std::string original = dbf(fields, {rosso, bianche, ferroso});

// Error output is joined to the result, so a tool that fails shows its message in the comparison
// that follows.
std::string shell(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    for (int byte; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
    pclose(pipe);
    return output;
}

class Archives : public testing::Test {
protected:
    Archives() { session.writeFile(P, original); }

    // The script must bring the program to its end.
    void run(const std::string& script, const std::vector<std::string>& paths = {P},
             const std::vector<std::string>& arguments = {}) {
        // The list is written before every run, which undoes whatever order, marks or state the
        // previous run stored in it.
        session.writeFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP", loadedList(paths));
        last = session.enter({"ARCHIVI", 4}, script, arguments);
        EXPECT_EQ(last.status, support::Run::userLeft) << last;
    }
    void expectSaid(const std::vector<std::string>& texts) { EXPECT_TRUE(last.saidInOrder(texts)) << last; }
    void expectFile(const std::string& path, const std::string& bytes) {
        EXPECT_EQ(session.readFile(path), bytes) << last;
    }
    // An entry of the file takes 6 bytes and starts with a record number of 4, hence the step. The
    // numbers come back in the order in which the program shows the records.
    std::vector<int> order() {
        const std::string bytes = session.readFile("C:\\NAVRO\\TEMP\\PUNT1.TMP");
        std::vector<int> numbers;
        for (std::size_t at = 0; at < bytes.size(); at += 6) numbers.push_back(Leggi32(bytes, at));
        return numbers;
    }
    // Reads the archive with a separate library, so a mistake shared by the program's own reader
    // and writer would still show. One line for each record, with the values stripped and joined
    // by "|".
    std::string readByOthers(const std::string& path) {
        return shell("/usr/bin/python3 -c \"import dbfread\nfor r in dbfread.DBF('" + session.hostPath(path) +
                     "', encoding='cp437'): print(*[str(v).strip() for v in r.values()], sep='|')\"");
    }
    static std::string choose(const std::string& path) { return keys("Ctrl+Y") + enter(path); }

    support::Session session;
    support::Run last;
};

}  // namespace

// An empty file leads to the definition of fields. The script first gives a length of 300 and the
// name "nome" a second time, and both are refused. IMP gets 3 whole digits and 2 decimals, 6
// places with the point: 9999.00 would need 7 and is too large, while 2.996 is rounded to 3.00.
TEST_F(Archives, CreatesAnArchive) {
    session.writeFile(P, "");
    run(enter("nome") + item(1) + enter("300") + enter("10") + keys("s") + enter("nome") + keys("Ctrl+Y") +
        enter("imp") + item(2) + enter("3") + enter("2") + keys("s") + enter("note") + item(5) + keys("n") +
        enter("Rosso") + enter("9999") + enter("2.996") + keys("Down s n") + keep);
    expectSaid({"Definizione dei campi", "254", "già assegnato", "Immissiòne dati", "troppo grande",
                "Confermi e registri"});
    expectFile(P, dbf({{"NOME", 'C', 10}, {"IMP", 'N', 6, 2}, {"NOTE", 'M', 10}}, {" Rosso       3.00"}));
    // A new memo file is one block of 512 bytes, 4 for the number of the next free block and 508
    // blanks, followed by the end mark.
    expectFile(memoFile, Byte32(1) + Spazi(508) + "\x1A");
    EXPECT_EQ(readByOthers(P), "Rosso|3.0|None\n");
}

// The first run shows that a read-only drive is refused before any field is asked for, the second
// that a definition given up half way leaves no file.
TEST_F(Archives, ADefinitionNeedsAWritableDiskAndLeavesNothingWhenGivenUp) {
    run("", {"A:\\N.DBF"}, {"--drive", "A=" + session.newFolder() + ",ro"});
    expectSaid({"è protetto"});
    EXPECT_FALSE(last.said("Definizione")) << last;
    run(enter("nome") + item(1) + keys("Esc Shift+Esc"), {Q});
    EXPECT_FALSE(session.exists(Q));
}

TEST_F(Archives, EditsWhatAnotherProgramWrote) {
    session.remove(P);
    const std::string host = session.hostPath("C:\\DATI");
    // The archive is made by command-line tools and read back by a Python library, so neither end
    // of the check depends on the program's own idea of the format.
    shell("cd " + host + " && dbfcreate p -s NOME 20 -n IMP 6 2 && dbfadd p Anna 1.5 && dbfadd p Ugo 2");
    run(item(2) + keys("PageDown Ctrl+Y") + "type De Rossi, U.\n" + keys("Down Ctrl+P Esc") + keep);
    EXPECT_EQ(readByOthers(P), "Anna|1.5\nDe Rossi, U.|2.0\n") << last;
}

TEST_F(Archives, EntersDatesLogicalsAndMemos) {
    session.remove(P);
    shell(
        "/usr/bin/python3 -c \"import dbf\nt = dbf.Table('" + session.hostPath("C:\\DATI") +
        "/p.dbf', 'nato D; vivo L; note M')\nt.open(dbf.READ_WRITE)\nt.append((dbf.Date(1995, 12, 31), True, 'loro'))\nt.close()\"");
    const std::string february = keys("f Enter");
    // 30 February 2000 is refused. The 29th is accepted, as 2000 is a leap year, and it was a
    // Tuesday, which the speech must say. The x is no answer to a yes or no field, and the n after
    // it gives False.
    run(item(3) + "type 5\n" + keys("Down") + keys("Ctrl+Y") + enter("30") + february + enter("2000") +
        enter("29") + keys("Enter Enter x n Enter") + enter("nostro") + keys("Enter Esc s s n") + keep);
    expectSaid({"Data errata", "Data errata", "martedì", "Esse, per sì"});
    EXPECT_EQ(readByOthers(P), "1995-12-31|True|loro\n2000-02-29|False|nostro\n") << last;
}

// The filter "ros" keeps Rosso and Ferroso, 2 of 3, so the later search for "bia" finds nothing
// although Bianche is in the file.
TEST_F(Archives, SortsSelectsFiltersAndSearches) {
    run(item(4) + item(2) + item(1) + item(5) + item(1) + item(1) + item(5) + enter("ros") + keys("n") +
        item(1) + item(1) + keys("Ctrl+Home PageDown PageDown F5") + enter("bia") + keys("Down Alt+S Esc") +
        leave);
    expectSaid({"Ordinamènto eseguìto", "Rècord selezionàti: 2, su: 3", "Ferroso", "Rosso",
                "Tèrmine archìvio", "Non trovato bia", "12."});
    // Bianche, Ferroso, Rosso: alphabetical order by record number. The archive itself must stay
    // as it was, because sorting only writes the order file.
    EXPECT_EQ(order(), (std::vector{2, 3, 1}));
    expectFile(P, original);
}

// The keys are A, then C, the second of the fields still on offer. A runs downwards without regard
// to case, so records 2 and 3 come before 1 and 4. C runs upwards within equal A: 2 before 3 puts
// record 3 ahead of 2, and 0 before 1 puts record 4 ahead of 1.
TEST_F(Archives, OnlyTheFirstKeyDescends) {
    session.writeFile(P,
                      dbf({{"A", 'C', 1}, {"B", 'C', 1}, {"C", 'C', 1}}, {" a11", " B13", " b22", " A20"}));
    run(item(4) + item(1) + item(2) + keys("Down Enter") + leave);
    expectSaid({"a parità di A"});
    EXPECT_EQ(order(), (std::vector{3, 2, 4, 1}));
}

// The same steps are played twice and only the answer differs. After a no the file must be
// unchanged to the byte; after a yes NOME has 5 places and "Bianche" becomes "Bianc".
TEST_F(Archives, RestructureAsksBeforeCutting) {
    const std::string walk = item(6) + item(2) + keys("Enter Enter Ctrl+Y") + enter("5") + item(1);
    run(walk + keys("n") + leave);
    expectSaid({"La riduzione della lunghezza del campo: NOME"});
    expectFile(P, original);
    run(walk + keys("s") + keep);
    expectFile(P, dbf({{"NOME", 'C', 5}, fields[1]}, {" Rosso 10.00", " Bianc -5.00", " Ferro  7.00"}));
}

// A text of 10 places becomes a date of 8 without a warning about cutting, because the value is
// converted and not shortened. The year 96 is read as 1996, and an empty text gives an empty date.
TEST_F(Archives, RestructureTurnsTextsIntoDatesBlanksIncluded) {
    session.writeFile(P, dbf({{"NATO", 'C', 10}}, {" 31/12/1995", " ", " 1/3/96"}));
    run(item(6) + item(2) + keys("Enter") + item(3) + keep);
    EXPECT_FALSE(last.said("troncamento")) << last;
    expectFile(P, dbf({{"NATO", 'D', 8}}, {" 19951231", " ", " 19960301"}));
}

TEST_F(Archives, RestructureMovesInsertsAndDeletes) {
    run(item(6) + item(3) + item(1) + item(5) + item(1) + enter("ok") + item(4) + item(4) + keys("s") +
        item(1) + keep);
    // OK now comes first and is blank in the old records, so a row starts with two blanks: the
    // deletion mark and the empty logical value. IMP is gone.
    expectFile(P, dbf({{"OK", 'L', 1}, fields[0]}, {"  Rosso", "  Bianche", "  Ferroso"}));
}

// The cases run on the same five records, written afresh before each. The first drops the deleted
// and the blank record. The second drops the deleted one and the earlier of two equal ones. The
// third removes those with 10 in the amount, the fourth removes all. The fifth fills the empty
// amount with 1.00 but leaves the deleted record alone, although its amount is empty too.
TEST_F(Archives, Manipulations) {
    const std::string deleted = "*Tolto", blank = " ";
    const std::pair<std::string, std::string> cases[] = {
        {item(1), dbf(fields, {rosso, bianche, rosso}, "")},
        {item(2), dbf(fields, {blank, bianche, rosso}, "")},
        {item(3) + item(2) + item(1) + enter("10") + keys("n"), dbf(fields, {blank, bianche}, "")},
        {item(4) + keys("s"), dbf(fields, {}, "")},
        {item(5) + item(2) + enter("1"), dbf(fields, {rosso, deleted, Spazi(13) + "1.00", bianche, rosso})}};
    for (const auto& [script, result] : cases) {
        session.writeFile(P, dbf(fields, {rosso, deleted, blank, bianche, rosso}));
        run(item(8) + script + keep);
        expectFile(P, result);
    }
}

// The new record is answered with a no and must not reach the file. The X typed afterwards
// therefore lands on the third record, where it takes the place of the F in Ferroso.
TEST_F(Archives, OnlyConfirmedRecordsAreAppended) {
    run(item(3) + "type Mezzo\n" + keys("Tab Ctrl+Home Esc n") + item(2) + "type X\n" + keys("Esc") + keep);
    expectFile(P, dbf(fields, {rosso, bianche, " Xerroso     7.00"}));
}

// The X on the first record is taken back by the undo. The record added afterwards must still be
// kept, which shows that the archive is open and writable again.
TEST_F(Archives, UndoReopensTheArchive) {
    run(item(2) + "type X\n" + keys("PageDown Ctrl+A Enter Esc") + item(3) + enter("Nuovo") +
        keys("Enter s n") + keep);
    expectFile(P, dbf(fields, {rosso, bianche, ferroso, " Nuovo"}));
}

// The launcher is started through a watcher that writes, in kilobytes, the most memory that any process of
// the run took.
std::string watchMemory(support::Session& session) {
    // Returns the host path of the file that will hold the figure. The session keeps using the
    // wrapper until useLauncher is called again, and the wrapper passes on the launcher's exit
    // status, so that run can still judge how the program ended.
    const std::string folder = session.newFolder(), peak = folder + "/peak";
    support::writeHostFile(folder + "/navro",
                           "#!/usr/bin/python3\n"
                           "import resource, subprocess, sys\n"
                           "status = subprocess.call(['" NAVRO_LAUNCHER
                           "'] + sys.argv[1:])\n"
                           "open('" +
                               peak +
                               "', 'w').write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))\n"
                               "sys.exit(status)\n");
    std::filesystem::permissions(folder + "/navro", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    session.useLauncher(folder + "/navro");
    return peak;
}

// Kilobytes, far below what a whole file would take. The sanitizer keeps freed memory for a while.
void expectLittleMemory([[maybe_unused]] const std::string& peak) {
#ifndef __SANITIZE_ADDRESS__
    const auto most = launcher::readHostFile(peak);
    // Without the file there is no figure to compare, and reading it would make no sense, so the
    // check stops here.
    ASSERT_TRUE(most);
    EXPECT_LT(std::stol(*most), 32'000);
#endif
}

// The header gives block 2 as the next free one, so the text in block 1 must end at byte 1024 and
// "oltre" must not be read. The file is then stretched to 300 MB, so that loading it whole would
// show in the memory figure.
TEST_F(Archives, AMemoWithoutItsEndMarkEndsWithTheBlocksOfTheFile) {
    session.writeFile(P, dbf({{"NOTE", 'M', 10}}, {Spazi(10) + "1"}));
    session.writeFile(memoFile, AllineaSinistra(Byte32(2), 512) + AllineaSinistra("primo", 512) +
                                    AllineaSinistra("oltre", 512));
    std::filesystem::resize_file(session.hostPath(memoFile), 300 << 20);
    const std::string peak = watchMemory(session);
    run(item(1) + keys("Enter Esc Esc") + leave);
    session.useLauncher(NAVRO_LAUNCHER);
    expectSaid({"Testo: NOTE", "primo"});
    EXPECT_FALSE(last.said("oltre")) << last;
    expectLittleMemory(peak);
}

// The header gives 0 as the next free block and the text has no end mark, so neither can tell
// where it stops. The program must show its beginning without holding all 40 MB, and must leave
// the file as it was.
TEST_F(Archives, AHugeMemoInADamagedFileIsOnlyRead) {
    session.writeFile(P, dbf({{"NOTE", 'M', 10}}, {Spazi(10) + "1"}));
    std::string memos = AllineaSinistra(Byte32(0), 512);
    while (memos.size() < (40 << 20)) memos += "una riga di un testo senza fine\r\n";
    session.writeFile(memoFile, memos);
    const std::string peak = watchMemory(session);
    run(item(2) + keys("Enter Esc Esc") + leave);
    session.useLauncher(NAVRO_LAUNCHER);
    expectSaid({"Testo: NOTE", "una riga di un testo"});
    EXPECT_TRUE(session.readFile(memoFile) == memos);
    expectLittleMemory(peak);
}

// Only its first 8 MB can be read: whatever is saved, the whole of it stays, here or under another name.
TEST_F(Archives, AMemoTooLongToReadWholeIsNeverWrittenBackCut) {
    const std::string records = dbf({fields[0], {"NOTE", 'M', 10}}, {" Rosso     " + Spazi(9) + "1"});
    std::string text;
    while (text.size() < (9 << 20)) text += "una riga di un testo lungo\r\n";
    text += "fine\x1A";
    // Rounds up to whole blocks: 512 bytes take one, 513 take two. The text starts at block 1, so
    // the next free block is blocks + 1.
    const int blocks = (text.size() + 511) / 512;
    const std::string memos = AllineaSinistra(Byte32(blocks + 1), 512) + AllineaSinistra(text, blocks * 512);
    // The reader only reads it; the name is changed so that there is something to save.
    const std::string edit = item(2) + keys("Enter Enter Ctrl+Y") + enter("uno") + keys("Esc");
    const std::string underQ = "C:\\DATI\\Q.DBT";
    const struct {
        const char* name;
        std::string script;
        bool underAnotherName = false;
    } roads[] = {
        {"edited and kept", edit + keep},
        {"edited and saved under another name", edit + keys("Esc Shift+F9") + choose(Q), true},
        {"restructured and kept",
         item(6) + item(1) + item(5) + item(3) + enter("altro") + item(1) + enter("5") + keep},
    };
    // Each road starts from the same two files, with the copies under Q removed, so that a file
    // found there was made by this road.
    for (const auto& [name, script, underAnotherName] : roads) {
        SCOPED_TRACE(name);
        session.writeFile(P, records);
        session.writeFile(memoFile, memos);
        session.remove(Q);
        session.remove(underQ);
        run(script);
        expectSaid({"Salvare le modifiche"});
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts of 9 MB on a
        // failure.
        EXPECT_TRUE(session.readFile(memoFile) == memos) << last;
        EXPECT_EQ(session.exists(underQ), underAnotherName);
        EXPECT_TRUE(!underAnotherName || session.readFile(underQ) == memos);
    }
}

TEST_F(Archives, MemosAreKeptOrDiscardedWithTheArchive) {
    const std::vector<Field> memo = {{"NOTE", 'M', 10}};
    const std::string records = dbf(memo, {Spazi(10) + "1", Spazi(10) + "2", ""});
    const std::string texts = AllineaSinistra(Byte32(3), 512) + AllineaSinistra("primo\x1A", 512) +
                              AllineaSinistra("secondo\x1A", 512);
    session.writeFile(P, records);
    session.writeFile(memoFile, texts);
    // Replaces the text of the first record and gives the third, which had none, a new one. The
    // memo file is thus changed both by an edit and by an addition.
    const std::string edits = item(2) + keys("Enter Enter Ctrl+Y") + enter("uno") +
                              keys("Esc s Ctrl+End Enter") + enter("tre") + keys("Enter Esc s Esc");
    run(edits + discard);
    expectFile(P, records);
    expectFile(memoFile, texts);
    // Saved under another name, the changes go to Q with its own texts, while P and its memo file
    // return to their first state.
    run(edits + keys("Esc Shift+F9") + choose(Q));
    expectFile(P, records);
    expectFile(memoFile, texts);
    EXPECT_EQ(readByOthers(Q), "uno\nsecondo\ntre\n") << last;
    EXPECT_FALSE(session.exists("C:\\NAVRO\\TEMP.000"));
}

// The archive takes 51,098 bytes: 97 of header, 3000 records of 17 and the end mark. The drive has
// 70,000, so a second copy does not fit while the first is there. The failed write must leave the
// old file whole and no partial one beside it.
TEST_F(Archives, AFullDiskLeavesTheArchiveAsItWas) {
    const std::string folder = session.newFolder(), large = dbf(fields, std::vector(3000, rosso));
    support::writeHostFile(folder + "/P.DBF", large);
    run(item(8) + item(7) + item(1) + enter("Tutti") + leave, {"D:\\P.DBF"},
        {"--drive", "D=" + folder + ",size=70000"});
    expectSaid({"Non è stato possìbile scrìvere"});
    EXPECT_EQ(shell("ls " + folder), "P.DBF\n");
    EXPECT_TRUE(shell("cat " + folder + "/P.DBF") == large);
}

// The three commands that would change the archive are each refused, and the fourth, which only
// reads, still reaches Rosso.
TEST_F(Archives, AProtectedArchiveIsOnlyRead) {
    std::filesystem::permissions(session.hostPath(P), std::filesystem::perms::owner_read);
    run(item(2) + item(6) + item(8) + item(4) + item(1) + keys("Esc") + leave);
    expectSaid({"è protètto", "è protètto", "è protètto", "Rosso"});
    expectFile(P, original);
}

TEST_F(Archives, DamagedFiles) {
    // A plain text, a file cut off within its header of 97 bytes, and a header whose record
    // length, at byte 10, says 32 where the fields add up to 17. All three must be refused and
    // left untouched.
    for (const auto& damaged :
         {std::string("un testo"), original.substr(0, 60), std::string(original).replace(10, 1, "\x20")}) {
        session.writeFile(P, damaged);
        run("");
        expectSaid({"non è un archìvio DBF"});
        expectFile(P, damaged);
    }
    // Without its last 5 bytes the file loses the end mark and part of the third record. Only the
    // two whole records count, and the new one takes the place of the broken one.
    session.writeFile(P, original.substr(0, original.size() - 5));
    run(item(3) + enter("Nuovo") + keys("Enter s n") + keep);
    expectFile(P, dbf(fields, {rosso, bianche, " Nuovo"}));
}

// Both archives are changed, their slots are moved, and only one set of changes is discarded. Q
// must get its own original back and P must keep its X, so each backup has to move together with
// its slot.
TEST_F(Archives, BackupsFollowTheirSlots) {
    const std::string other = dbf(fields, {bianche});
    session.writeFile(Q, other);
    run(item(2) + "type X\n" + keys("Tab") + "type Y\n" + keys("Alt+Tab Shift+F5 Shift+F9 n Esc Esc") + keep,
        {P, Q});
    expectFile(Q, other);
    expectFile(P, dbf(fields, {" Xosso      10.00", bianche, ferroso}));
}

// P and R are marked and Q is not, so Tab must go from one to the other and never read Q. The move
// puts P between Q and R, and the stored list must show that order.
TEST_F(Archives, MarkedArchivesTakeTurnsAndKeepTheirMarksWhenMoved) {
    const std::string R = "C:\\DATI\\R.DBF";
    session.writeFile(Q, dbf(fields, {" Secondo"}));
    session.writeFile(R, dbf(fields, {" Terzo"}));
    run(item(1) + keys("Alt+Tab Space PageDown Space PageUp Shift+F5 Enter Enter Tab Tab Tab Esc") + leave,
        {P, Q, R});
    expectSaid({"Tra: TitoloQ, e: TitoloR", "Rosso", "Terzo", "Rosso", "Terzo"});
    EXPECT_FALSE(last.said("Secondo")) << last;
    const std::string list = session.readFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP");
    EXPECT_LT(list.find(Q), list.find(P));
    EXPECT_LT(list.find(P), list.find(R));
}

// The Esc given to the first closing question must bring the user back to P, although the last
// load had failed. The question then comes a second time, and its no restores the original.
TEST_F(Archives, EscAtTheClosingQuestionStaysEvenAfterAFailedLoad) {
    session.writeFile(Q, "un testo");
    run(item(2) + "type X\n" + keys("Ctrl+Tab") + item(2) + enter(Q) + keys("Esc") + discard);
    expectSaid(
        {"non è un archìvio DBF", "Salvare le modifiche", "Archivio: TitoloP", "Salvare le modifiche"});
    expectFile(P, original);
}

// The first run leaves a stored list that names P. With the file gone, the program must ask for it
// at both attempts and must not start a definition, which would create an empty archive in its
// place.
TEST_F(Archives, AMissingArchiveIsAskedForAndNotDefinedAnew) {
    run(leave);
    session.remove(P);
    last = session.enter({"ARCHIVI", 407}, keys("Space Esc"));
    EXPECT_EQ(last.status, support::Run::userLeft) << last;
    expectSaid({"non contiène l'archìvio", "non contiène l'archìvio"});
    EXPECT_FALSE(session.exists(P));
}

TEST_F(Archives, TheTableScrollsToTheCurrentCellAndHidesColumns) {
    std::vector<std::string> records;
    for (int n = 10; n < 50; ++n) records.push_back(" R" + Cifre(n) + Ripeti('.', 90) + "19950305T");
    session.writeFile(P, dbf({{"N", 'C', 3}, {"LUNGO", 'C', 90}, {"DATA", 'D', 8}, {"OK", 'L', 1}}, records));
    // Plays a script in the table and returns the screen that the transcript holds, without the
    // word in front of each row. It always gives 25 rows, so that a missing one fails the
    // comparison and does not read past the end.
    const auto screenAfter = [&](const std::string& script) {
        run(item(1) + script + "screen\n" + keys("Esc") + leave);
        std::vector<std::string> rows;
        for (const auto& line : last.transcript) {
            if (line.starts_with("screen")) rows.push_back(SenzaSpaziFinali(Porzione(line, 8)));
        }
        rows.resize(25);
        return rows;
    };
    // There are 40 records, so 41 has none. Record 30 is R39 and PageDown goes on to R40, which
    // appears in row 23. Rows 3 to 23 hold 21 records, so the first one shown is R20.
    auto rows =
        screenAfter(keys("F7") + item(2) + enter("41") + keys("Ctrl+Y") + enter("30") + keys("PageDown"));
    EXPECT_TRUE(rows[3].starts_with("R20│...") && rows[23].starts_with("R40│...")) << last;
    rows = screenAfter(keys("Up"));
    // The current cell is in the last column, so the table has moved sideways: 65 characters of
    // the long field, the date, the logical value and three bars fill the 80 columns.
    EXPECT_EQ(rows[3], Ripeti('.', 65) + "│05/03/1995│Si│") << last;
    rows = screenAfter(keys("F10 Down Space Enter Enter"));
    // Hiding the long column lets the other three fit at once.
    EXPECT_EQ(rows[1], "N  │DATA      │OK│") << last;
    EXPECT_EQ(rows[3], "R10│05/03/1995│Si│") << last;
}

// A text that exists is added to after a line break, with the columns padded to their widest
// value, which is 7 for Bianche. Exporting to Q takes only the amounts. Exporting to P itself
// replaces the archive that is being read, and only the names remain in it.
TEST_F(Archives, Exports) {
    const std::string text = "C:\\DATI\\T.TXT", both = keys("+ Enter");
    session.writeFile(text, "prima");
    run(item(7) + item(1) + enter(P) + enter(text) + item(2) + both + item(1) + item(3) + item(2) +
        keys("n") + item(7) + item(2) + choose(Q) + item(2) + keys("n") + item(7) + item(2) + choose(P) +
        keys("s") + item(1) + keys("n") + keep);
    expectFile(text, "prima\r\nRosso  ;10.00\r\nBianche;-5.00\r\nFerroso;7.00 \r\n");
    expectFile(Q, dbf({fields[1]}, {"  10.00", "  -5.00", "   7.00"}));
    expectFile(P, dbf({fields[0]}, {" Rosso", " Bianche", " Ferroso"}));
}

// The keys typed after the name of a text that exists choose nothing for it.
TEST_F(Archives, KeysTypedAheadDoNotOverwriteAnExistingText) {
    const std::string text = "C:\\DATI\\T.TXT";
    session.writeFile(text, "prima");
    // The name, Enter, s and Enter are sent without a pause. The s must not be taken as an answer
    // about the existing text, so its old line is still at the top afterwards.
    run(item(7) + item(1) + "pace 0 " + text + "{Enter}s{Enter}\n" + item(2) + keys("+ Enter") + item(1) +
        item(3) + item(2) + keys("n") + keep);
    expectFile(text, "prima\r\nRosso  ;10.00\r\nBianche;-5.00\r\nFerroso;7.00 \r\n");
}

// Esc in the menus that shape the text gives up, as in every other menu of the export.
TEST_F(Archives, EscInTheMenusOfTheTextsShapeWritesNothing) {
    const std::string text = "C:\\DATI\\T.TXT", toText = item(7) + item(1) + enter(text) + keys("+ Enter");
    const struct {
        std::string keys, left;
    } menus[] = {{keys("Down Esc"), "Una riga per ogni campo"},
                 {item(1) + keys("PageUp Down Down Esc"), "Punto e virgola"},
                 {item(1) + item(3) + keys("Down Esc"), "Dimensioni autoregolate"},
                 {item(2) + "type 3\n" + keys("Esc"), "Numero di righe vuote"}};
    // Each case goes down a different menu or question and leaves it with Esc. The program must
    // return to the export menu, and no text file may have been created.
    for (const auto& [esc, left] : menus) {
        run(toText + esc + leave);
        expectSaid({left, "Esportaziòne"});
        EXPECT_FALSE(session.exists(text)) << last;
    }
}

// The export holds the X that was typed but not yet settled in P. On the way to Q the program asks
// about P, and the no restores P while Q keeps its exported X.
TEST_F(Archives, SwitchingToTheExportedArchiveSettlesTheOldOneFirst) {
    run(item(2) + "type X\n" + keys("Esc") + item(7) + item(2) + choose(Q) + item(1) + keys("s n") + item(1) +
        keys("Esc") + leave);
    expectSaid({"Esportazione completata", "Salvare le modifiche", "Q,DBF", "Xosso"});
    expectFile(P, original);
    expectFile(Q, dbf({fields[0]}, {" Xosso", " Bianche", " Ferroso"}));
}

// An empty file cannot be started as a program, so the names that it should ask for never arrive.
// That must not pass for a choice: the closing question returns and the changes can still be
// discarded.
TEST_F(Archives, AChildThatCannotStartGivesNoAnswer) {
    session.writeFile("C:\\NAVRO\\PROG\\VOLPENTA.EXE", "");
    run(item(2) + "type X\n" + keys("Esc") + item(7) + item(2) + keys("Esc Shift+F9") + discard);
    expectSaid(
        {"non è stato avviàto", "Salvare le modifiche", "non è stato avviàto", "Salvare le modifiche"});
    expectFile(P, original);
}

// 2001 was no leap year, so 29 February is refused; 2000 was one. Only the empty date is filled.
// The attempt to delete the one field there is must be refused as well.
TEST_F(Archives, AFillTakesOnlyRealDatesAndTheLastFieldStays) {
    const std::vector<Field> date = {{"NATO", 'D', 8}};
    session.writeFile(P, dbf(date, {" 19951231", ""}));
    run(item(6) + item(4) + keys("Esc") + item(8) + item(5) + item(1) + enter("20010229") +
        enter("20000229") + keep);
    expectSaid({"l'ùnico càmpo", "Data errata"});
    expectFile(P, dbf(date, {" 19951231", " 20000229"}));
}

// A list that has been left with a change still to be settled.
TEST_F(Archives, AnArchiveIsFollowedThroughTheFileManager) {
    const std::string manager = keys("Ctrl+End") + enter("oo");
    const auto named = [](const std::string& name) { return keys("Ctrl+Y") + enter(name); };
    const std::string rename = manager + keys("Ctrl+End") + enter("r") + named("B.DBF");
    const std::string copy = manager + keys("Ctrl+End") + enter("c") + keys("Ctrl+End") + enter("c") +
                             keys("Enter") + named("C.DBF");
    // The rename must carry the slot over to B.DBF, and the copy, answered with both, must add
    // C.DBF as a second slot.
    run(rename + manager + leave + copy + item(3) + leave);
    expectSaid({"Nuovo nome", "B,DBF", "Còpia terminata", "Proseguire con:", "Entrambi"});
    const std::string list = session.readFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP");
    // The second number in the list is the count of its slots, so this checks that the copy added
    // one and that no slot was left for the old name.
    EXPECT_TRUE(list.starts_with("\5" + Byte16(2) + Byte16(2))) << last;
    EXPECT_TRUE(Contiene(list, "\\B.DBF\r\n") && Contiene(list, "\\C.DBF\r\n")) << list;
}

class ChangedArchive : public Archives {
protected:
    ChangedArchive() {
        // Sets one more value in the slot's line to 1, which marks its changes as not settled. The
        // tests enter the program directly afterwards, since run would write the list without that
        // mark.
        session.writeFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP",
                          Sostituisci(loadedList({P}), " 101  0  0  0  0  0 ", " 101  0  0  0  0  1 "));
    }
};

// The archive is dated an hour ahead of the clock, later than its backup. The no must nevertheless
// bring back both backups, the records and the memo texts.
TEST_F(ChangedArchive, IsDiscardedEvenWhenTheClockHasGoneBack) {
    const std::string before = dbf(fields, {rosso});
    session.writeFile("C:\\TMP\\EDITNAVR.001", before);
    session.writeFile("C:\\TMP\\INDINAVR.001", "texts before");
    session.writeFile(memoFile, "texts after");
    std::filesystem::last_write_time(session.hostPath(P),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    last = session.enter({"ARCHIVI", 407}, discard);
    expectFile(P, before);
    expectFile(memoFile, "texts before");
}

// The launcher is killed once the voice has been handed the text. A script that ends there may end the run
// first, which stops the program at the same place.
void killAt(support::Session& session, const std::string& text) {
    // The wrapper sends the launcher's output through a named pipe, copies it line by line and
    // kills the launcher at the first line that contains the text. It accepts 137, which is 128
    // plus signal 9, or 3. The text stands between single quotes in the script and so must not
    // contain one itself.
    const std::string wrapper = session.newFolder() + "/navro";
    support::writeHostFile(wrapper,
                           "#!/bin/bash\n"
                           "fifo=\"$(dirname \"$0\")/transcript\"; mkfifo \"$fifo\"\n"
                           "'" NAVRO_LAUNCHER
                           "' \"$@\" > \"$fifo\" & launcher=$!\n"
                           "while IFS= read -r line; do printf '%s\\n' \"$line\"\n"
                           "  case $line in *'" +
                               text +
                               "'*) kill -9 $launcher;; esac\n"
                               "done < \"$fifo\"\n"
                               "wait $launcher; ended=$?; [ $ended = 137 ] || [ $ended = 3 ]\n");
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // Stays in force for later runs until useLauncher is called again.
    session.useLauncher(wrapper);
    session.expectKill();
}

// Killed at the closing question, the program leaves its backup; the next opening asks again, of its own
// archive only.
class BackupLeftByADeath : public Archives {
protected:
    // P changed, and the backup of its original left behind. The changed archive.
    std::string leaveBackup(const std::string& change) {
        // The original is put back first, so that a second call in the same test starts from a
        // known state. The Esc at the end of the script leads to the closing question, where the
        // kill strikes.
        session.writeFile(P, original);
        killAt(session, "Salvare le modifiche");
        session.writeFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP", loadedList({P}));
        last = session.enter({"ARCHIVI", 4}, change + leave);
        EXPECT_EQ(last.status, support::Run::userLeft) << last;
        // Later runs must end normally, so the plain launcher returns before anything else is
        // started.
        session.useLauncher(NAVRO_LAUNCHER);
        const std::string changed = session.readFile(P);
        // The change must have reached the file before the death. Otherwise the tests would find
        // the original in P without any backup having been used.
        EXPECT_NE(changed, original);
        return changed;
    }
    void expectNoBackup() {
        for (const char* number : {"001", "002", "999"})
            EXPECT_FALSE(session.exists("C:\\TMP\\EDITNAVR." + std::string(number))) << number;
    }
};

const std::string deleteAll = item(8) + item(4) + keys("s");

TEST_F(BackupLeftByADeath, IsAskedAboutByItsArchiveAlone) {
    // One change keeps the fields and the other alters them, so the backup has to be recognised
    // for an archive of another structure too.
    const std::pair<const char*, std::string> changes[] = {
        {"deleting every record", deleteAll},
        {"deleting a field", item(6) + item(4) + keys("s") + item(1)},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::string changed = leaveBackup(change);

        // Q has the same bytes as the original of P. Opening it must not raise the question, which
        // shows that the backup is tied to its archive and not to its content or slot.
        session.writeFile(Q, original);
        run(leave, {Q});
        EXPECT_FALSE(last.said("Salvare le modifiche")) << last;
        // Changing and discarding Q makes and uses a backup of its own. P must keep its changes
        // through this, and its backup must survive for the run below.
        run(change + discard, {Q});
        expectFile(Q, original);
        expectFile(P, changed);

        run(discard);
        expectSaid({"Salvare le modifiche"});
        expectFile(P, original);
        expectNoBackup();
    }
}

// A slot's files pass through number 0 while the slots are put in another order.
TEST_F(BackupLeftByADeath, IsFoundWhereAMoveOfTheSlotsLeftIt) {
    const std::string changed = dbf(fields, {rosso});
    session.writeFile(P, changed);
    // Writes by hand what such a death would leave: the old records under number 0, and the note
    // that names P as their archive.
    session.writeFile("C:\\TMP\\EDITNAVR.000", original);
    session.writeFile("C:\\TMP\\ORIGNAVR.000", P);
    run(discard);
    expectSaid({"Salvare le modifiche"});
    expectFile(P, original);
    EXPECT_FALSE(session.exists("C:\\TMP\\EDITNAVR.000"));
}

// With the slots of a new session in another order, and then saved under another name.
TEST_F(BackupLeftByADeath, IsFoundFromAnotherSlotAndGoesBackUnderAnotherName) {
    session.writeFile(Q, original);
    leaveBackup(deleteAll);
    // P was in the first slot when the launcher was killed and is now in the second. The question
    // must name TitoloP and come only once.
    run(leave + keys("n"), {Q, P});
    expectSaid({"Salvare le modifiche all'archivio: TitoloP"});
    EXPECT_FALSE(last.saidInOrder({"Salvare le modifiche", "Salvare le modifiche"})) << last;
    expectFile(P, original);
    expectFile(Q, original);
    expectNoBackup();

    const std::string changed = leaveBackup(deleteAll);
    const std::string R = "C:\\DATI\\R.DBF";
    // The changed records go to R and the backup returns to P, so both versions survive and
    // nothing is left to ask about.
    run(keys("Esc Shift+F9") + choose(R), {Q, P});
    expectFile(R, changed);
    expectFile(P, original);
    expectFile(Q, original);
    expectNoBackup();
}

// What another program writes afterwards is not undone.
TEST_F(BackupLeftByADeath, EndsWhenTheChangesAreSavedUnderAnotherName) {
    // P has been restored and its backup must be gone. The record added to P afterwards stands for
    // the work of another program, which a leftover backup would undo.
    const std::string R = "C:\\DATI\\R.DBF", added = dbf(fields, {rosso, bianche, ferroso, rosso});
    run(deleteAll + keys("Esc Shift+F9") + choose(R));
    expectFile(R, dbf(fields, {}, ""));
    expectFile(P, original);
    for (const auto& entry : std::filesystem::directory_iterator(session.hostPath("C:\\TMP")))
        EXPECT_FALSE(entry.path().filename().string().ends_with("NAVR.999")) << entry.path();
    expectNoBackup();

    session.writeFile(P, added);
    run(leave);
    EXPECT_FALSE(last.said("Salvare le modifiche")) << last;
    expectFile(P, added);
}

// A backup of an archive that another program has written since the suite last did would undo that
// writing too: it is given up, with a word, and the archive stays.
TEST_F(BackupLeftByADeath, IsGivenUpOnceAnotherProgramHasWrittenTheArchive) {
    // The first writing makes the file longer. The second has the same size as the original and
    // differs only in its last record, so a check of the size alone would miss it.
    const std::pair<const char*, std::string> writings[] = {
        {"a record added", dbf(fields, {rosso, bianche, ferroso, rosso})},
        {"a record changed in place", dbf(fields, {rosso, bianche, rosso})},
    };
    for (const auto& [name, written] : writings) {
        SCOPED_TRACE(name);
        leaveBackup(item(2) + "type X\n" + keys("Tab Esc"));
        session.writeFile(P, written);
        // The date is set ahead so that the writing is surely later than the last one by the
        // suite, even when both fall within the same tick of the clock.
        std::filesystem::last_write_time(
            session.hostPath(P), std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
        run(leave);
        expectSaid({"è stato cambiàto da un altro programma"});
        EXPECT_FALSE(last.said("Salvare le modifiche")) << last;
        expectFile(P, written);
        expectNoBackup();
        EXPECT_FALSE(session.exists("C:\\TMP\\ORIGNAVR.001"));
    }
}

// A note whose last line a failure cut short, in the middle of a number, says nothing of the archive: the
// backup is judged by its bytes, as the user's own.
TEST_F(BackupLeftByADeath, IsJudgedByItsBytesWhenItsNoteIsCutShort) {
    const std::string memos = Byte32(1) + Spazi(508) + "\x1A", note = "C:\\TMP\\ORIGNAVR.001";
    session.writeFile(memoFile, memos);
    leaveBackup(item(2) + "type X\n" + keys("Tab Esc"));
    std::string cut = session.readFile(note);
    ASSERT_TRUE(cut.ends_with(FineRiga)) << cut;
    // Takes away the line end and then one digit, which leaves a number that can still be read but
    // is wrong. The check in between makes sure that the number has at least two digits, so that
    // something of it remains.
    cut.resize(cut.size() - FineRiga.size());
    ASSERT_GT(cut.size() - cut.rfind(' '), 2u) << cut;
    cut.pop_back();
    session.writeFile(note, cut);
    // The question must come as usual. Trusting the shortened number would make the archive look
    // as if another program had written it, and the backup would be given up.
    run(discard);
    expectSaid({"Salvare le modifiche"});
    EXPECT_FALSE(last.said("da un altro programma")) << last;
    expectFile(P, original);
    expectFile(memoFile, memos);
    expectNoBackup();
}

// The memo file that a restructure made goes when the changes are discarded, in the same run or after a
// death at the closing question; saved under another name, it goes with the changes.
TEST_F(BackupLeftByADeath, TakesAwayTheMemoFileThatTheChangesMade) {
    // Adds a memo field to an archive that had no memo file, so the file on disk exists only
    // because of this change.
    const std::string addMemo = item(6) + item(1) + item(5) + item(3) + enter("note") + item(5);
    const std::string restructured =
        dbf({fields[0], fields[1], {"NOTE", 'M', 10}}, {rosso, bianche, ferroso});
    run(addMemo + discard);
    expectFile(P, original);
    EXPECT_FALSE(session.exists(memoFile)) << last;

    EXPECT_EQ(leaveBackup(addMemo), restructured);
    EXPECT_TRUE(session.exists(memoFile));
    run(discard);
    expectSaid({"Salvare le modifiche"});
    expectFile(P, original);
    EXPECT_FALSE(session.exists(memoFile)) << last;
    expectNoBackup();

    const std::string R = "C:\\DATI\\R.DBF";
    // Under the new name the records take a memo file of their own with them, and the one beside P
    // must go along with the change.
    run(addMemo + keys("Esc Shift+F9") + choose(R));
    expectFile(R, restructured);
    EXPECT_TRUE(session.exists("C:\\DATI\\R.DBT"));
    expectFile(P, original);
    EXPECT_FALSE(session.exists(memoFile)) << last;
}

TEST_F(ChangedArchive, IsLeftAloneByAnUndoThatFindsNoBackup) {
    // The slot says that there are changes, but no backup exists to return to. The undo must
    // report an error and leave the archive as it stands.
    last = session.enter({"ARCHIVI", 407}, item(2) + keys("Ctrl+A Enter Esc") + leave);
    expectSaid({"Si è verificato un errore"});
    expectFile(P, original);
}

TEST_F(Archives, Prints) {
    // Asks for the heading "N=", a margin of 2 and 1 empty line after each record, which gives the
    // rows expected below. The first run has no printer port, so the same script meets the message
    // twice.
    const std::string script =
        item(10) + item(1) + keys("s") + enter("N=") + enter("2") + keys("n Enter") + enter("1") + item(2);
    run(script + keys("Space Esc Esc") + leave);
    expectSaid({"Stampànte non attivàta", "Stampànte non attivàta"});
    session.writeFile("C:\\LPT.OUT", "");
    run(script + keys("Esc") + leave, {P}, {"--port", "LPT1=" + session.hostPath("C:\\LPT.OUT")});
    expectFile("C:\\LPT.OUT",
               '\0' + TestoDelleRighe({"  N=Rosso", "", "  N=Bianche", "", "  N=Ferroso", ""}));
}

// The blank is sent as a key of its own after the text, and it must still stand between the
// heading and the value on paper.
TEST_F(Archives, APrintHeadingKeepsTheBlankTypedAtItsEnd) {
    session.writeFile("C:\\LPT.OUT", "");
    run(item(10) + item(1) + keys("s") + "type Nome:\n" + keys("Space Enter") + keys("Enter n Enter Enter") +
            item(2) + keys("Esc") + leave,
        {P}, {"--port", "LPT1=" + session.hostPath("C:\\LPT.OUT")});
    expectFile("C:\\LPT.OUT", '\0' + TestoDelleRighe({"Nome: Rosso", "Nome: Bianche", "Nome: Ferroso"}));
}

TEST_F(Archives, HandsTheRecordNumberToDbase) {
    session.writeFile("C:\\NAVRO\\DATI\\PERCORSI.DAT",
                      IntestazioneFileRighe() + "DBASE.COM  \2C:\\DBASE\\\r\n");
    // The program that stands for dBASE only copies the command file it is given, so the test can
    // read that file after the run.
    session.writeProgram("C:\\DBASE\\DBASE.COM", "cp '" + session.hostPath("C:\\DBASE\\@NAVRO.PRG") + "' '" +
                                                     session.hostPath("C:\\SEEN.TXT") + "'");
    // Sorted by name, Bianche comes first but is record 2 in the file. The command must carry the
    // number in the file and not the place in the order.
    run(item(4) + item(1) + item(1) + item(1) + keys("Ctrl+Home Alt+Esc Esc") + leave);
    expectFile("C:\\SEEN.TXT", "USE " + P + "\r\nGO 2\r\nEDIT\r\n");
}

TEST_F(Archives, NothingIsChangedWithoutABackup) {
    // A folder now stands where the backup file should go, so no backup can be written. Typing and
    // deleting must then both be refused, each with an error.
    session.writeFile("C:\\TMP\\EDITNAVR.001\\IN_THE.WAY", "");
    run(item(2) + item(8) + item(4) + keys("s") + leave);
    expectSaid({"Si è verificato un errore", "Si è verificato un errore"});
    expectFile(P, original);
}

// "Rosso" is no date, so the first restructure stops at record 1 and NOME stays a text. The second
// adds a memo field, and a memo file that already stands beside the archive must not be replaced
// by an empty one.
TEST_F(Archives, RestructureKeepsAMemoFileAndStopsAtABadDate) {
    session.writeFile(memoFile, "their texts");
    run(item(6) + item(2) + keys("Enter") + item(3) + item(1) + item(6) + item(1) + item(5) + item(3) +
        enter("note") + item(5) + keep);
    expectSaid({"Nel record: 1, il campo: NOME, non può essere convertito"});
    expectFile(P, dbf({fields[0], fields[1], {"NOTE", 'M', 10}}, {rosso, bianche, ferroso}));
    expectFile(memoFile, "their texts");
}

TEST_F(Archives, TheOrderOutlivesTheProgramUnlessItsFileIsBad) {
    run(item(4) + item(1) + item(1) + leave);
    const std::string resume = keys("Ctrl+Home Shift+F1 Esc Esc");
    last = session.enter({"ARCHIVI", 407}, resume);
    expectSaid({"Bianche", "Un archìvio è un insieme"});
    // The file has the right length, 3 entries of 6 bytes, but names record 2 three times. Such an
    // order would hide records 1 and 3, so the program must fall back to the order of the file.
    const std::string entry = Byte32(2) + Byte16(0);
    session.writeFile("C:\\NAVRO\\TEMP\\PUNT1.TMP", entry + entry + entry);
    session.enter({"ARCHIVI", 407}, resume);
    EXPECT_EQ(order(), (std::vector{1, 2, 3}));
}

TEST_F(Archives, AForeignFileOrATextAmongTheSlotsLosesNoChange) {
    session.writeFile(Q, "un testo");
    run(item(2) + "type X\n" + keys("Tab Esc") + discard, {P, Q});
    expectSaid({"non è un archìvio DBF", "Salvare le modifiche"});
    expectFile(P, original);

    const std::string list = "C:\\NAVRO\\TEMP\\ARCHVAR.TMP";
    std::string slots = session.readFile(list);
    // The last such mark in the list belongs to the second slot, which from now on counts as a
    // text and not as an archive. Moving there from a changed P must still end with the closing
    // question.
    session.writeFile(list, slots.replace(slots.rfind(" 101 "), 5, " 0 "));
    last = session.enter({"ARCHIVI", 407}, "type X\n" + keys("Tab Esc") + discard);
    expectSaid({"un testo", "Salvare le modifiche"});
    expectFile(P, original);
}

// Starts the whole suite and not just this program, so it also covers choosing the archive from
// the start and the return to the main menu at the end.
TEST_F(Archives, IsReachedFromTheMainMenuAndReturnsThere) {
    last = session.run(item(4) + item(2) + choose(P) + item(1) + keys("Esc") + leave);
    expectSaid({"Archivio: C, DATI, P,DBF", "Rosso", "Archìvi"});
    EXPECT_EQ(last.programs().back(), "NAVROMEN");
}
