// The stand-ins for the text selection and the text reader.

#include <gtest/gtest.h>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/support/session.h"

namespace {

class Documents : public testing::Test {
protected:
    // Lines count from 1. If the program handed over fewer, at() throws and the test fails there.
    std::string handedOver(int line) {
        return RigheDelTesto(session.readFile("C:\\NAVRO\\DATI\\VARIAB.DAT")).at(line - 1);
    }
    support::Run edit(const std::string& content, std::string_view script) {
        session.writeFile("C:\\A.BAT", content);
        session.writeFile(
            "C:\\NAVRO\\TEMP\\TALPVAR.TMP",
            std::string("\12\1\0\1\0\r\n", 7) +
                TestoDelleRighe({"C:\\A.BAT", "Prova", "", " 1  0  3  0  0  0 -1  0  0  0 ", ""}));
        return session.enter({"TALPIERO", CodiceLettore::Memo, 0, "", "SWAP,"}, script);
    }

    support::Session session;
};

}  // namespace

TEST_F(Documents, NewTextIsWrittenAndThenRead) {
    const support::Session::Entry named{"VOLPENTA", -CodiceSelezioneTesti::Testi, 0, "C:\\NOTA.TXT"};
    // The file does not exist yet, so the lines typed become the new text, which s then saves. The
    // second run finds the file and reads it out instead.
    auto run = session.enter(named, "type prima\nkey Enter\ntype però\nkey Enter Enter Enter s");
    EXPECT_EQ(session.readFile("C:\\NOTA.TXT"), "prima\r\nperò\r\n") << run;
    EXPECT_EQ(handedOver(1), " 300 ");

    run = session.enter(named, "key Esc");
    EXPECT_TRUE(run.saidInOrder({"NOTA,TXT", "prima", "però"})) << run;
}

TEST_F(Documents, ATextThatCouldNeverBeSavedIsNotAskedFor) {
    // The folder C:\NO was never made, so the file could not be written there. The script is
    // empty: the program must say so and leave without waiting for a text.
    const auto run = session.enter({"VOLPENTA", -CodiceSelezioneTesti::Testi, 0, "C:\\NO\\NOTA.TXT"}, "");
    EXPECT_TRUE(run.said("Non è stato possìbile scrìvere")) << run;
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
}

TEST_F(Documents, EditingChangesOnlyWhatWasAskedAndSaved) {
    // Only the line that was edited may change: the blank after "a" stays, and so do line ends
    // made of "\n" alone. A last line without an end gains one on saving. Answering n leaves the
    // file as it was, and so does content that begins with "MZ", for which no key is scripted.
    const struct {
        std::string before, script, after;
    } cases[] = {
        {"a \r\nb\r\nc", "key Down Shift+F9 Shift+F5 x Enter Esc s", "a \r\nx\r\nc\r\n"},
        {"a\nb\n", "key Enter z Enter Esc s", "z\nb\n"},
        {"a\r\n", "key Shift+F9 Shift+Esc n", "a\r\n"},
        {std::string("MZ\0\0", 4), "", std::string("MZ\0\0", 4)},
    };
    for (const auto& [before, script, after] : cases) {
        const auto run = edit(before, script);
        EXPECT_EQ(run.status, support::Run::userLeft) << run;
        EXPECT_EQ(session.readFile("C:\\A.BAT"), after) << run;
    }
}

TEST_F(Documents, AnotherNameIsConfirmedBeforeItOverwrites) {
    session.writeFile("C:\\DATI\\B.DBF", "other");
    const support::Session::Entry request{"VOLPENTA", CodiceSelezioneTesti::AltroNome, 0, "C:\\DATI\\A.DBF",
                                          "SWAP,"};
    // Only "b" is typed: the folder and the extension come from the name that was handed in, which
    // gives C:\DATI\B.DBF. That file exists, so n must leave the fourth line empty and s must fill
    // it.
    auto run = session.enter(request, "key b Enter n Esc");
    EXPECT_EQ(handedOver(4), "") << run;
    run = session.enter(request, "key b Enter s");
    EXPECT_EQ(handedOver(4), "C:\\DATI\\B.DBF") << run;
}

// The folder menu's items that give several files, or that search.
TEST_F(Documents, TheChooserLoadsEveryFileItGivesAndSearchesWithTheCommandsProgram) {
    // Ctrl+End comes before the letters, which pick an item of the folder menu by its initial;
    // "rr" goes on to the second item that begins with r.
    const auto item = [](const std::string& letters) {
        return "key Enter Enter Ctrl+End\ntype " + letters + "\nkey Enter\n";
    };
    // The files in "chosen" must be in the list, and the one in "left" must not. The searches look
    // for a name, b.txt, and for a word, "zebrato", that only A.TXT contains.
    const struct {
        int code;
        std::string script, chosen, left;
    } cases[] = {
        {CodiceSelezioneTesti::Testi, item("t"), "C:\\A.TXT|C:\\B.TXT", ""},
        {CodiceSelezioneTesti::Archivi, item("t"), "C:\\A.DBF|C:\\B.DBF", ""},
        {CodiceSelezioneTesti::Testi, item("r") + "type b.txt\nkey Enter s", "C:\\B.TXT", "C:\\A.TXT"},
        {CodiceSelezioneTesti::Testi, item("rr") + "type zebrato\nkey Enter s", "C:\\A.TXT", "C:\\B.TXT"},
        {CodiceSelezioneTesti::Archivi, item("r") + "key Down Enter", "C:\\B.DBF", "C:\\A.DBF"},
    };
    for (const std::string name : {"B.TXT", "A.DBF", "B.DBF"}) session.writeFile("C:\\" + name, name);
    session.writeFile("C:\\A.TXT", "un cavallo zebrato");
    for (const std::string program : {"TALPIERO", "ARCHIVI"})
        session.writeProgram("C:\\NAVRO\\PROG\\" + program + ".EXE", "exit 0");
    for (const auto& [code, script, chosen, left] : cases) {
        const bool archives = code == CodiceSelezioneTesti::Archivi;
        const std::string list = archives ? "C:\\NAVRO\\TEMP\\ARCHVAR.TMP" : "C:\\NAVRO\\TEMP\\TALPVAR.TMP";
        // Removed before each run, so that what is read afterwards was written by that run.
        session.remove(list);
        const auto run = session.enter({"VOLPENTA", code, 0, "", "NAVROMEN,"}, script);
        const std::string loaded = session.readFile(list);
        for (const std::string& path : Dividi(chosen, "|"))
            EXPECT_NE(loaded.find(path + "\r\n"), std::string::npos) << path << run;
        if (!left.empty()) {
            EXPECT_EQ(loaded.find(left), std::string::npos) << run;
        }
        EXPECT_EQ(run.programs().back(), archives ? "ARCHIVI" : "TALPIERO") << run;
    }

    // The archives program asks for one more: those already loaded stay, and the first new one is current.
    const auto run = session.enter({"VOLPENTA", CodiceSelezioneTesti::AltroArchivio, 0, "", "SWAP,"},
                                   "key Enter Enter Ctrl+End\ntype t\nkey Enter");
    const std::string loaded = session.readFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP");
    // B.DBF keeps the first place, and both numbers in the header are 2: two files in the list,
    // with the second, A.DBF, current. The 17 bytes are 7 of header, 8 of name and 2 of line end.
    EXPECT_TRUE(loaded.starts_with(std::string("\0\2\0\2\0\r\nC:\\B.DBF\r\n", 17))) << run;
    EXPECT_NE(loaded.find("C:\\A.DBF\r\n"), std::string::npos) << run;
}

TEST_F(Documents, TheFileManagerTakesAFileOfTheList) {
    session.writeFile("C:\\A.TXT", "alfa");
    session.writeFile("C:\\B.TXT", "beta");
    const auto run = session.enter({"VOLPENTA", CodiceSelezioneTesti::Testi, 0, "", "NAVROMEN,"},
                                   "key Enter Enter PageUp Down Down Enter Shift+F9 Esc Esc Esc Esc Esc");
    // The file manager first names the file it was given, and after it is left the list is heard
    // again on the same file, its name padded to eight letters before the extension.
    EXPECT_TRUE(run.saidInOrder({"Selezionato il fàil: C, radice,A,TXT.", "A        TXT."})) << run;
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
}

TEST_F(Documents, AFileThatTheFileManagerDeletedLeavesTheList) {
    session.writeFile("C:\\A.TXT", "alfa");
    session.writeFile("C:\\B.TXT", "beta");
    session.writeProgram("C:\\NAVRO\\PROG\\TALPIERO.EXE", "exit 0");
    // The second line of keys is for the file manager: it deletes A.TXT, confirmed with s. The
    // last Enter is for the list, which now stands on B.TXT and loads it.
    const auto run = session.enter({"VOLPENTA", CodiceSelezioneTesti::Testi, 0, "", "NAVROMEN,"},
                                   "key Enter Enter PageUp Down Down Enter Shift+F9\n"
                                   "key Home Down Down Down Enter s Enter");
    EXPECT_TRUE(run.saidInOrder({"fàil cancellato.", "B        TXT."})) << run;
    EXPECT_FALSE(session.exists("C:\\A.TXT"));
    const std::string loaded = session.readFile("C:\\NAVRO\\TEMP\\TALPVAR.TMP");
    EXPECT_NE(loaded.find("C:\\B.TXT\r\n"), std::string::npos) << run;
    EXPECT_EQ(loaded.find("C:\\A.TXT"), std::string::npos) << run;
}

// Only the chooser gives lists: a name from the command line is one file, whatever it holds.
TEST_F(Documents, TheNameFromTheCommandLineIsOneFile) {
    session.writeProgram("C:\\NAVRO\\PROG\\TALPIERO.EXE", "exit 0");
    const auto run = session.enter({"VOLPENTA", -CodiceSelezioneTesti::Testi, 0, "C:\\A;B.TXT"}, "");
    const std::string loaded = session.readFile("C:\\NAVRO\\TEMP\\TALPVAR.TMP");
    // The semicolon stays part of the name: the header counts one file, and the whole name follows
    // on a single line. The 19 bytes are 7 of header, 10 of name and 2 of line end.
    EXPECT_TRUE(loaded.starts_with(std::string("\0\1\0\1\0\r\nC:\\A;B.TXT\r\n", 19))) << run;
}
