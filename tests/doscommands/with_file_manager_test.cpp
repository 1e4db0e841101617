// The whole way from the main menu, with the real file manager as the caller.

#include "tests/doscommands/fixture.h"

namespace {

using testing::ElementsAre;

class WithFileManager : public DosCommands {
protected:
    // UNO.TXT lies in C:\DOC itself and the other two one level down in V, so a search has to go
    // into the subfolder to find them. ALTRO is there so that C:\DEST exists as a folder.
    WithFileManager() {
        session.writeFile("C:\\DOC\\UNO.TXT", "il primo");
        session.writeFile("C:\\DOC\\V\\DUE.TXT", "due");
        session.writeFile("C:\\DOC\\V\\TRE.DOC", "il terzo file");
        session.writeFile("C:\\DEST\\ALTRO", "");
    }

    const std::string toManager = "key Down Down Down Down Enter\n";
    const std::string toDoc = "key Enter Enter Enter Down Enter\n";
    // In the choice of a destination, which starts from C:\DOC.
    const std::string toDest = "key Enter Up Up Enter Down Enter Enter Enter\n";
};

TEST_F(WithFileManager, FoundFilesAreCopied) {
    // The fragments are pressed in the order in which they are joined, so toManager comes first
    // and toDest only after Shift+F6 has been pressed. The pattern *.txt matches UNO.TXT and
    // DUE.TXT but not TRE.DOC.
    const auto result = session.run(toManager + toDoc + "key r Enter\n" + enter("*.txt") +
                                    "key Shift+F6 + Enter Enter Enter\n" + toDest + "key Esc Esc");
    EXPECT_EQ(session.readFile("C:\\DEST\\UNO.TXT"), "il primo") << result;
    EXPECT_EQ(session.readFile("C:\\DEST\\DUE.TXT"), "due");
    EXPECT_FALSE(session.exists("C:\\DEST\\TRE.DOC") || session.exists("C:\\TMP\\FILESEL.DAT"));
    EXPECT_THAT(result.programs(), ElementsAre("NAVROMEN", "ZELDOMAR", "QUIRDA", "QUIRDA", "NAVROMEN"));
    EXPECT_THAT(result.spoken(), testing::EndsWith("Gestione fàil.\n"));
}

TEST_F(WithFileManager, FilesFoundInAnArchiveAreExtracted) {
    const auto result =
        session.run(toManager + "key Up Enter\n" + enter("pkzip -rp doc\\l.zip doc\\*.*") +
                    "key Esc Ctrl+Home\n" + toDoc + "key m Enter Enter Ctrl+Home Down Down Enter r Enter\n" +
                    enter("*.*") + "key Shift+F6 Space Ctrl+End Space Enter\n" + toDest + "key s");
    // The archive holds paths, and these are rebuilt under C:\DEST. Space marked two entries, so
    // UNO.TXT, though packed with them, is not extracted.
    EXPECT_EQ(session.readFile("C:\\DEST\\DOC\\V\\DUE.TXT"), "due") << result;
    EXPECT_EQ(session.readFile("C:\\DEST\\DOC\\V\\TRE.DOC"), "il terzo file");
    EXPECT_FALSE(session.exists("C:\\DEST\\DOC\\UNO.TXT"));
}

}  // namespace
