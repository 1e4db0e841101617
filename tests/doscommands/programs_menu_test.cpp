/*
 * Tests the menu of the user's own programs: building it, checking its entries, running, moving,
 * changing and deleting them, and editing an entry's batch in the reader. Tests usually write the
 * menu file directly with entry() or entries(), drive the program through open() and compare the
 * file afterwards. Editing also involves the reader's temporary folder, so those tests follow the
 * loaded documents as well.
 */
#include "dialogs/VOCEMENU.h"
#include "tests/doscommands/fixture.h"

namespace {

const std::string menuFile = "C:\\NAVRO\\DATI\\PROGRAM.DAT", archives = "C:\\NAVRO\\TEMP\\ARCHVAR.TMP";

// Builds one line as the menu file stores it. The command is followed directly by two digits, so
// CLS00 is the command CLS with 00, and 2G01 the command 2G with 01.
std::string entry(const std::string& text, const std::string& commandAndAid,
                  const std::string& details = "") {
    return text + Parte::Dettagli + details + Parte::Tipo + commandAndAid + FineRiga;
}

class ProgramsMenu : public DosCommands {
protected:
    support::Run open(const std::string& script) { return run(CodiceComandi::MenuProgrammi, script); }

    // One entry for each letter.
    static std::string entries(std::string_view letters) {
        std::string lines;
        for (const char letter : letters) lines += entry({letter}, "CLS00");
        return lines;
    }
    // Skips the header at the start of the file. The tests write the menu without one, and the
    // program has added it by the time this is read.
    std::string stored() { return Porzione(session.readFile(menuFile), LunghezzaIntestazione + 1); }

    // Ends in a space and not in a line end, so that more keys can be appended to the same key
    // line.
    const std::string toEntries = "key Shift+F5 Down Enter ";
};

TEST_F(ProgramsMenu, IsBuiltAndChecked) {
    session.writeFile("C:\\ED\\ED.EXE", "x");
    open("key Esc");
    // Declining to build a menu must not leave an empty file behind, or the next start would take
    // it for a menu.
    EXPECT_FALSE(session.exists(menuFile));

    const auto built = open("key s\n" + enter("c:\\ed\\ed.exe") + "key Enter\n" + enter("Editor") +
                            enter("Testi") + "key Enter s\n" + enter("nonce") + enter("Gioco") +
                            "key Enter Ctrl+End Enter n\n" + "key Enter Enter Enter Enter s n");
    const std::string lines = entry("Editor", "C:\\ED\\ED.EXE01", "Testi") + entry("Gioco", "NONCE00");
    // The commands are stored in capitals and the texts as typed. A command that cannot be found
    // is only warned about, and NONCE is kept once the user insists.
    EXPECT_EQ(session.readFile(menuFile), lines) << built;
    EXPECT_TRUE(built.saidInOrder({"NONCE, potrébbe èssere erràto", "NONCE, potrébbe èssere erràto"}))
        << built;

    const auto checked = open("key Shift+F5 Down Down Enter Space Esc Esc");
    EXPECT_TRUE(checked.saidInOrder({"una voce irregolare", "Gioco.", "risolverla"})) << checked;
    // The check reports and changes no entry.
    EXPECT_EQ(stored(), lines);
}

TEST_F(ProgramsMenu, CheckLooksAlongThePathAndStartsAfreshEachTime) {
    session.writeFile("C:\\DOS\\MOUSE.COM", "x");
    session.writeFile("C:\\DOS\\VUOTO.EXE", "");
    // Both entries are regular although neither names a file outright: MOUSE is found in C:\DOS
    // once LH is passed over, and DIR/W is an internal command with its option attached.
    const std::string sound = entry("Topo", "LH MOUSE00") + entry("Lista", "DIR/W00");
    session.writeFile(menuFile, sound);
    const auto regular = open("key Shift+F5 Down Down Enter Enter Esc");
    EXPECT_TRUE(regular.saidInOrder({"è regolare", "Ritorno"})) << regular;

    session.writeFile(menuFile, entry("Vuoto", "VUOTO00") + sound + entry("Assente", "LH NONCE00"));
    // The check is run twice in one session. The second count must again be 2, not 4, so the
    // findings of the first run have to be dropped. VUOTO.EXE exists but is empty, which counts as
    // irregular.
    const auto result = open("key Shift+F5 Down Down Enter Space Enter Space Esc Esc");
    EXPECT_TRUE(
        result.saidInOrder({"individuate: 2 voci", "1. Vuoto.", "2. Assente.", "individuate: 2 voci"}))
        << result;
}

TEST_F(ProgramsMenu, RunsAnEntryWithItsAidAndLeadsToTheMainMenu) {
    session.writeFile("C:\\NAVRO\\DATI\\PERCORSI.DAT",
                      IntestazioneFileRighe() + "PARLA.BAT  \2C:\\DOS\\\r\n");
    session.writeFile("C:\\G\\2G.BAT", "ECHO Buon divertimento\r\nECHO x > QUI.TXT\r\n");
    session.writeFile(menuFile, entry("Compitato", "2G00") + entry("Gioco", "C:\\G\\2G01"));
    const auto result = open("key Down Enter Space");
    EXPECT_TRUE(result.saidInOrder({"Compitato", "Gioco", "Buon divertimento"})) << result;
    // The batch writes QUI.TXT without a path, so finding it in C:\G shows that the program was
    // started in its own folder.
    EXPECT_TRUE(session.exists("C:\\G\\QUI.TXT"));
    // The menu is not started again after the program; control goes on to the main menu.
    EXPECT_EQ(std::ranges::count(result.programs(), "QUIRDA"), 1) << result;
    EXPECT_EQ(result.programs().back(), "NAVROMEN");
}

TEST_F(ProgramsMenu, EntriesAreMovedChangedAndDeleted) {
    const struct {
        std::string script, after, standsOn;
    } cases[] = {
        {"Down Down Enter Down Enter Ctrl+Home Enter", entries("CABDE"), "C"},
        {"Down Enter Down Enter Down Enter", entries("ACBDE"), "B"},
        {"Enter Down Enter Ctrl+End Enter", entries("BCDEA"), "A"},
        {"Down Enter Down Enter Enter", entries("ABCDE"), "B"},
        {"Space Down Down Space Ctrl+End Space Enter Enter", entries("BD")},
        {"Ctrl+End Enter Enter Enter End x Enter Enter Up Enter", entries("ABCD") + entry("Ex", "CLS02")},
        {"Ctrl+End Enter Enter Enter x Enter Esc", entries("ABCDE")},
    };
    for (const auto& [script, after, standsOn] : cases) {
        session.writeFile(menuFile, entries("ABCDE"));
        const auto result = open(toEntries + script + " Esc");
        EXPECT_EQ(stored(), after) << script << result;
        if (standsOn.empty()) continue;
        EXPECT_THAT(result.spoken(), testing::EndsWith(standsOn + ".\n")) << script;
    }
}

TEST_F(ProgramsMenu, EndsWhenItsLastEntryGoes) {
    session.writeFile(menuFile, entries("A"));
    // A move is tried on the only entry before it is deleted. With the list empty the menu itself
    // is gone, so the next opening offers to prepare one again.
    const auto result = open(toEntries + "Enter Down Enter\n" + toEntries + "Enter Ctrl+End Enter");
    EXPECT_TRUE(result.said("completaménte cancellàto")) << result;
    EXPECT_TRUE(open("key n").said("non è stato preparàto"));
}

TEST_F(ProgramsMenu, ACommandBecomesABatchThatTheReaderEdits) {
    session.writeFile(archives, "loaded");
    session.writeFile(menuFile, entry("Gioco", "C:\\G\\G.EXE00") + entry("Altro", "CLS01", "Note"));
    const auto result = open("key Shift+F6 s Down Down Enter\n" + enter("PAUSE") + "key Enter Esc s\n" +
                             "key Shift+F6 Esc Down Shift+F6 n Shift+F6 s Esc Esc");
    // The old command becomes a line of the new batch, and the line added in the reader follows
    // it.
    EXPECT_EQ(session.readFile("C:\\NAVRO\\DATI\\~0.BAT"), "@ ECHO OFF\r\nC:\\G\\G.EXE\r\nPAUSE\r\n")
        << result;
    // Only the command is replaced: the two digits and the details survive. The second batch takes
    // the next number because ~0.BAT is in use.
    EXPECT_EQ(stored(), entry("Gioco", "C:\\NAVRO\\DATI\\~0.BAT00") +
                            entry("Altro", "C:\\NAVRO\\DATI\\~1.BAT01", "Note"));
    // The documents loaded before the editing must be back, with neither the folder TEMP.000 nor
    // the reader's request left over.
    EXPECT_EQ(session.readFile(archives), "loaded");
    EXPECT_FALSE(session.exists("C:\\NAVRO\\TEMP.000") || session.exists("C:\\NAVRO\\TEMP\\TALPVAR.TMP"));
}

TEST_F(ProgramsMenu, TheReaderGetsTheBatchAloneByItsFullPath) {
    session.writeFile(archives, "loaded");
    session.writeFile("C:\\GIOCO.BAT", "CLS");
    session.writeFile(menuFile, entry("Gioco", "GIOCO00"));
    // An empty file stands for a reader that cannot be started. The refusal has to come before the
    // loaded documents are touched.
    session.writeFile("C:\\NAVRO\\PROG\\TALPIERO.EXE", "");
    EXPECT_TRUE(open("key Shift+F6 Esc").said("TALPIERO, non è disponìbile"));
    EXPECT_TRUE(session.exists(archives));

    // A reader that ends at once leaves its request unread, so the test can inspect it. The entry
    // says only GIOCO, and the request must carry the full path with the extension.
    session.writeProgram("C:\\NAVRO\\PROG\\TALPIERO.EXE", "exit 0");
    open("key Shift+F6");
    EXPECT_EQ(session.readFile("C:\\NAVRO\\TEMP\\TALPVAR.TMP"),
              TestoDelleRighe({"\n" + Byte16(1) + Byte16(1), "C:\\GIOCO.BAT", "Gioco", "",
                               " 1  0  3  0  0  0 -1  0  0  0 ", ""}));
    EXPECT_FALSE(session.exists(archives));
}

TEST_F(ProgramsMenu, ABatchIsEditedWhateverTheUserDidWithTheDocumentsFolder) {
    session.writeFile("C:\\GIOCO.BAT", "CLS");
    session.writeFile(menuFile, entry("Gioco", "C:\\GIOCO00"));
    const std::string toCommandLine = "key Ctrl+Home Down Down Down Down Enter Ctrl+End Enter\n";
    // The first script removes the folder of the loaded documents, the second makes it the current
    // one. Editing must work in both situations and leave no TEMP.000.
    for (const std::string& script :
         {enter("rd \\navro\\temp"),
          std::string("key Ctrl+D Down Enter n Enter Down Enter t Enter Enter\n")}) {
        const auto result = session.run(toCommandLine + script + "key Esc Esc m m Enter Shift+F6 Esc");
        // This session starts from the main menu through session.run and stops inside the programs
        // menu, so the script running out is the expected end.
        EXPECT_EQ(result.status, support::Run::scriptRanOut) << result;
        EXPECT_TRUE(result.saidInOrder({"Testo: Gioco", "CLS", "Gioco."})) << result;
        EXPECT_FALSE(session.exists("C:\\NAVRO\\TEMP.000"));
    }
}

TEST_F(ProgramsMenu, WithNothingSetAsideTheLoadedDocumentsStay) {
    session.writeFile(archives, "loaded");
    session.writeFile(menuFile, entry("Gioco", "CLS00"));
    // Asking for a restore when nothing was set aside must not replace the documents that are
    // there.
    EXPECT_TRUE(run(CodiceComandi::RipristinoTemp, "key Esc").said("Gioco"));
    EXPECT_EQ(session.readFile(archives), "loaded");
}

}  // namespace
