/*
 * The table of program folders, PERCORSI.DAT, is checked after full searches, typed folders and
 * requests for a single program. The fixture writes the table and creates the programs with chosen
 * dates; the tests then run the menu and compare the lines after the header exactly, so order and
 * padding count. A search starts in one of three ways: by a missing table at start-up, by Shift+F9
 * in the dialog, or by entering the menu with the code CercaProgramma.
 */
#include "dialogs/CODICI.h"
#include "tests/mainmenu/fixture.h"
#include "tests/support/host_files.h"

namespace {

// Both choices begin with PageUp, so the script works whatever item the menu starts on.
const std::string openDialog = choose(17) + choose(6);

// Builds one line as the program writes it: the name padded to 11 characters, \2, then the folder.
// WS.EXE, with 6, gets five spaces.
std::string line(const std::string& name, const std::string& folder) {
    return AllineaSinistra(name, 11) + "\2" + folder + FineRiga;
}

class Paths : public MainMenuTest {
protected:
    // Porzione counts from 1, so adding 1 to the header's length takes exactly what follows it. An
    // empty result means a table without lines.
    std::string table() { return Porzione(session.readFile(pathsTable), LunghezzaIntestazione + 1); }
    void setTable(const std::string& lines) {
        session.writeFile(pathsTable, IntestazioneFileRighe() + lines);
    }
    // The date is set after writing, since writing would make the file new again. Searches compare
    // these dates, so daysOld decides which copy wins.
    void install(const std::string& file, int daysOld = 0) {
        session.writeFile(file, "x");
        const auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(session.hostPath(file), now - std::chrono::days(daysOld));
    }
    // A program that exists, and its line.
    std::string installed(const std::string& name, const std::string& folder) {
        // Folder and name are joined as they are, so the folder must end with a backslash.
        install(folder + name);
        return line(name, folder);
    }
};

}  // namespace

TEST_F(Paths, SearchKeepsTheLatestCopyOnFixedDisks) {
    // Without the table, the next start makes a full search.
    session.remove(pathsTable);
    install("C:\\A\\ARJ.EXE", 9);
    install("C:\\A\\RAR.EXE");
    install("C:\\B\\RAR.EXE", 9);
    install("C:\\A\\WS2.EXE");
    const std::string second = session.newFolder(), diskette = session.newFolder();
    support::writeHostFile(second + "/b/c/arj.exe", "x");
    support::writeHostFile(diskette + "/WS.EXE", "x");
    session.run("", {"--drive", "F=" + second, "--drive", "A=" + diskette});
    // The copy on drive F is new and that on C is nine days old, so F wins. The name is written in
    // capitals although the file on the disk has small letters.
    EXPECT_TRUE(table().starts_with(line("ARJ.EXE", "F:\\B\\C\\"))) << table();
    // WS.EXE would sort between these two lines. That they stand next to each other shows that the
    // copy on diskette A was left out.
    EXPECT_TRUE(Contiene(table(), line("RAR.EXE", "C:\\A\\") + line("WS2.EXE", "C:\\A\\"))) << table();
}

TEST_F(Paths, InterruptedSearchLeavesTheTable) {
    const std::string before = installed("WS.EXE", "C:\\W\\"), second = session.newFolder();
    setTable(before);
    support::writeHostFile(second + "/ARJ.EXE", "x");
    // Esc is pressed as soon as the search announces itself. The same search left to finish,
    // further below, does find ARJ.EXE, so the unchanged table is due to the interruption.
    const auto run =
        session.run(openDialog + "key Shift+F9\nuntil Attendere\nnow Esc", {"--drive", "D=" + second});
    EXPECT_TRUE(run.said("Interruzione.")) << run;
    EXPECT_EQ(table(), before);
    session.run(openDialog + "key Shift+F9", {"--drive", "D=" + second});
    EXPECT_TRUE(table().starts_with(line("ARJ.EXE", "D:\\")));

    session.remove(pathsTable);
    session.run("until Attendere\nnow Esc");
    // When there was no table, an interrupted search still leaves one with its header alone.
    EXPECT_EQ(session.readFile(pathsTable), IntestazioneFileRighe());
}

TEST_F(Paths, TypedFolderIsCheckedAndInsertedInOrder) {
    const std::string others = installed("EDIT.COM", "C:\\DOS\\");
    setTable(others);
    install("C:\\TOOLS\\ARJ.EXE");
    // Three answers are typed: a folder that does not exist, one that exists without the program,
    // and a relative one, which is stored in full as C:\TOOLS\. The new line goes before EDIT.COM,
    // in order of name.
    const auto run = session.run(openDialog + "key Shift+F5 Enter\n" + enterText("c:\\nulla") +
                                 enterText("c:\\dos") + enterText("dos\\..\\tools"));
    EXPECT_TRUE(run.saidInOrder(
        {"Il percòrso: C, NULLA, non esìste.", "Nel percòrso: C, DOS, non esìste il programma: ARJ,EXE."}))
        << run;
    EXPECT_EQ(table(), line("ARJ.EXE", "C:\\TOOLS\\") + others);
}

TEST_F(Paths, EmptyTableCanBeFilledAndEmptiedAgain) {
    install("C:\\NEW\\ARJ.EXE");
    install("C:\\OLD\\ARJ.EXE", 9);
    auto run = session.run(openDialog + "key Enter Shift+F9 Enter");
    EXPECT_TRUE(run.said("Sono stati trovàti: 2 percòrsi.")) << run;
    // The copy chosen from the two offered is stored although it is nine days older; here the date
    // does not decide, as it does in a full search.
    EXPECT_EQ(table(), line("ARJ.EXE", "C:\\OLD\\"));

    // Ctrl+Y empties the folder, which asks whether to delete the line. The n refuses, so the
    // question has to come again before s confirms.
    run = session.run(openDialog + "key Enter Ctrl+Y Enter n Enter s Esc");
    EXPECT_TRUE(run.saidInOrder({"Vuoi eliminàre", "Vuoi eliminàre", "Configuraziòne:"})) << run;
    EXPECT_EQ(table(), "");
}

TEST_F(Paths, SearchForAnotherProgram) {
    const auto search = [&](const std::string& name) {
        // The chain leads to ZELDOMAR, which starts whether or not the program was found, so it
        // must be stopped beforehand.
        return session.enter({"NAVROMEN", CodiceMenu::CercaProgramma, 0, name, "ZELDOMAR,"}, "");
    };
    stopAt("ZELDOMAR");
    const std::string player = installed("PLANY.EXE", "C:\\P\\"), last = installed("WS2.EXE", "C:\\W\\");
    setTable(player + line("PKZIP.EXE", "C:\\GONE\\") + last);
    const auto run = search("RAR.EXE");
    EXPECT_TRUE(run.said("Non trovàto il progràmma: RAR,EXE") && ran(run, "ZELDOMAR")) << run;
    install("C:\\W\\WS.EXE");
    search("WS.EXE");
    search("PKZIP.EXE");
    // WS.EXE was inserted in its place, and PKZIP.EXE, whose folder did not exist, had its line
    // corrected rather than doubled.
    const std::string filled = player + line("PKZIP.EXE", "C:\\DOS\\") + line("WS.EXE", "C:\\W\\") + last;
    EXPECT_EQ(table(), filled);

    // With the table read-only the failure is announced and the old contents stay whole.
    makeReadOnly(pathsTable);
    EXPECT_TRUE(search("FIND.EXE").said("Non è stato possìbile scrìvere"));
    EXPECT_EQ(table(), filled);
}

TEST_F(Paths, IdleCheckWarnsOnceOfAMissingProgram) {
    // DBASE.COM has no folder, and that is no reason to warn; EDIT.COM names a folder where it is
    // not found. The second wait shows that the warning is not repeated.
    setTable(installed("ARJ.EXE", "C:\\A\\") + line("DBASE.COM", "") + line("EDIT.COM", "C:\\DOS\\"));
    EXPECT_EQ(session.run("wait 60\nkey Down\nwait 60").spoken(),
              "Agènda.\nAttenzione. Non esiste il fàil: C, DOS, EDIT,COM. Controllare la configurazione dei "
              "percorsi programmi.\nRubrìca.\n");
}
