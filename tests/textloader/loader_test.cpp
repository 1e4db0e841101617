/*
 * Tests the program LUXTORRA by entering it in a session with prepared files, a code for what has
 * happened and a script of keys, then comparing what it said, which program came next and what is
 * left on the disk. The lists of loaded texts and archives are compared byte for byte with ones
 * built by slot() and list(). A first code of 3 concerns texts here, and 4 archives. Work files
 * such as PARAG2.TMP carry the number of the slot they belong to, so removing a slot must also
 * renumber the files behind it.
 */
#include <gtest/gtest.h>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/support/session.h"
#include "tests/textloader/loaded_list.h"

namespace {

const std::string texts = "C:\\NAVRO\\TEMP\\TALPVAR.TMP", archives = "C:\\NAVRO\\TEMP\\ARCHVAR.TMP";

using loaded::list;
using loaded::slot;

class Loader : public testing::Test {
protected:
    // The programs that come next just end, leaving what they were handed.
    Loader() {
        for (const std::string next : {"TALPIERO", "ARCHIVI", "VOLPENTA"}) {
            session.writeProgram("C:\\NAVRO\\PROG\\" + next + ".EXE", "exit 0");
        }
    }

    support::Run run(int code, int second, const std::string& text, std::string_view script) {
        return session.enter({"LUXTORRA", code, second, text}, script);
    }
    // "ARCHIVI 407".
    std::string exit(const support::Run& run) {
        // No blank is put in here: the one in "ARCHIVI 407" comes from the first line of
        // VARIAB.DAT, of which only the end is trimmed.
        return run.programs().back() +
               SenzaSpaziFinali(RigheDelTesto(file("C:\\NAVRO\\DATI\\VARIAB.DAT")).at(0));
    }
    std::string file(const std::string& path) {
        return session.exists(path) ? session.readFile(path) : "(none)";
    }

    // The text was "old", in format 2 and 3 bytes long; the reader has made it "new".
    support::Run convert(const std::string& path, int format, std::string_view script,
                         const std::string& other = "") {
        // The slot describes the converted text: the format first, 9 as the fourth number and 50
        // as the eighth. LUXTORRA.TMP below holds the same three for the old text: 3, 2 and 1 are
        // its eighth, first and fourth numbers.
        std::vector<std::string> slots{slot(path, "Lettera", {format, 0, 0, 9, 0, 0, 0, 50})};
        if (!other.empty()) slots.push_back(other);
        session.writeFile(texts, list(1, slots));
        session.writeFile(path, "old");
        session.writeFile("C:\\TMP\\AUSILIO.TMP", "new");
        session.writeFile("C:\\TMP\\PARAG.TMP", "paragraphs");
        session.writeFile("C:\\TMP\\LUXTORRA.TMP", " 3 , 2  1\r\n 0  0  0 \r\nWS\r\nASCII\r\n");
        return run(CodiceCaricatore::Conversione, CodiceCaricatore::Cancellato, "", script);
    }
    // What the slot becomes when the old file stays the loaded text, with its three numbers taken
    // back from LUXTORRA.TMP.
    const std::string original = slot("C:\\T\\L.WS", "Lettera", {2, 0, 0, 1, 0, 0, 0, 3});

    support::Run writeBlock(const std::string& target, std::string_view script) {
        session.writeFile("C:\\TMP\\DEFESP.TMP", "del blocco\r\nIl blocco\r\n");
        session.writeFile("C:\\TMP\\BLOCCO.TMP", "block");
        return session.enter({"LUXTORRA", CodiceCaricatore::ScritturaBlocco, 0, target, "SWAP,"}, script);
    }

    support::Session session;
};

}  // namespace

TEST_F(Loader, RenameKeepsOnlyATitleThatTheUserSet) {
    // The first title is just the path "C:\DATI\A.DBF" spelled with commas, so it follows the file
    // to its new name; "Clienti" is the user's own and stays.
    for (const auto& [before, after] :
         {std::pair{"C, DATI, A,DBF", "C, DATI, B,DBF"}, {"Clienti", "Clienti"}}) {
        session.writeFile(archives, list(1, {slot("C:\\DATI\\A.DBF", before, {101})}));
        EXPECT_EQ(exit(run(4, CodiceCaricatore::Spostato, "C:\\DATI\\B.DBF", "")), "ARCHIVI 407");
        EXPECT_EQ(file(archives), list(1, {slot("C:\\DATI\\B.DBF", after, {101})}));
    }
}

TEST_F(Loader, DeletedArchiveTakesOnlyItsOwnWorkFiles) {
    const std::string second = slot("C:\\B.DBF", "B", {101, 0, 2, 1, 1, 1});
    session.writeFile(archives, list(1, {slot("C:\\A.DBF", "A", {101, 0, 2, 1, 1, 1}), second}));
    for (const std::string n : {"1", "2"}) {
        session.writeFile("C:\\TMP\\EDITNAVR.00" + n, "backup " + n);
        session.writeFile("C:\\NAVRO\\TEMP\\PUNT" + n + ".TMP", "order " + n);
        session.writeFile("C:\\NAVRO\\TEMP\\PARAG" + n + ".TMP", "text " + n);
    }
    const auto first = run(4, CodiceCaricatore::Cancellato, "", "key n");
    EXPECT_TRUE(first.said("L'archivio: A, è stato cancellato. Vuoi riscriverlo?")) << first;
    EXPECT_EQ(file(archives), list(1, {second}));
    // The files of slot 2 move down to number 1 with their archive, while PARAG1.TMP belongs to
    // the first loaded text and stays.
    EXPECT_EQ(file("C:\\TMP\\EDITNAVR.001"), "backup 2");
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\PUNT1.TMP"), "order 2");
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\PARAG1.TMP"), "text 1");

    // This run and the next go on from what the one before left: "s" keeps the slot and turns its
    // third number from 2 into 3, and "n" removes the last slot and with it the list itself.
    run(4, CodiceCaricatore::Cancellato, "", "key s");
    EXPECT_EQ(file(archives), list(1, {slot("C:\\B.DBF", "B", {101, 0, 3, 1, 1, 1})}));
    EXPECT_EQ(exit(run(4, CodiceCaricatore::Cancellato, "", "key n")), "VOLPENTA 4");
    EXPECT_EQ(file(archives), "(none)");
}

TEST_F(Loader, ChoicesAfterACopy) {
    const std::string changed = slot("C:\\T\\A.TXT", "A", {1, 7, 0, 5, 0, 1});
    const std::string copy = "C:\\T\\B.TXT", title = "C, T, B,TXT";
    // The first choice gives the slot to the copy and clears the sixth number, which marks unsaved
    // changes. Esc and Shift+Esc leave the slot as it was and differ in where they lead. The third
    // choice keeps both texts, and the copy's slot starts with 0 as its second number.
    const struct {
        const char* script;
        std::string list;
        const char* exit;
    } cases[] = {
        {"key Enter", list(1, {slot(copy, title, {1, 7, 0, 5})}), "TALPIERO 3000"},
        {"key Esc", list(1, {changed}), "TALPIERO 3000"},
        {"key Shift+Esc", list(1, {changed}), "TALPIERO 324"},
        {"key Down Down Enter", list(2, {changed, slot(copy, title, {1, 0, 0, 5})}), "TALPIERO 3000"},
    };
    session.writeFile("C:\\NAVRO\\TEMP\\PARAG1.TMP", "paragraphs");
    for (const auto& expected : cases) {
        session.writeFile(texts, list(1, {changed}));
        EXPECT_EQ(exit(run(3, CodiceCaricatore::Copiato, copy, expected.script)), expected.exit)
            << expected.script;
        EXPECT_EQ(file(texts), expected.list) << expected.script;
    }
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\PARAG2.TMP"), "paragraphs");
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\INDIC2.TMP"), "(none)");
}

TEST_F(Loader, CopyOverAnotherLoadedTextLeavesOneSlotThatDescribesTheCopy) {
    const std::string a = slot("C:\\T\\A.TXT", "A", {1, 7, 0, 5, 0, 1, 0, 30, 2, 4});
    const std::string copy = "C:\\T\\B.TXT";
    const std::string b = slot(copy, "Bozza", {2, 7, 0, 80, 1, 1, 0, 90, 60, 70});
    // The title stays that of the slot, while the numbers come from A, except the second and the
    // sixth, which are 0.
    const std::string rebuilt = slot(copy, "Bozza", {1, 0, 0, 5, 0, 0, 0, 30, 2, 4});
    const struct {
        const char* script;
        int current;
        const char* exit;
    } cases[] = {
        {"key Enter", 2, "TALPIERO 3000"},
        {"key Down Enter", 1, "TALPIERO 3000"},
        {"key Down Down Enter", 1, "TALPIERO 324"},  // not "Entrambi", which is not offered
    };
    for (const auto& [script, current, exitTo] : cases) {
        session.writeFile(texts, list(1, {a, b}));
        session.writeFile("C:\\NAVRO\\TEMP\\PARAG1.TMP", "paragraphs of A");
        session.writeFile("C:\\NAVRO\\TEMP\\PARAG2.TMP", "paragraphs of B");
        session.writeFile("C:\\NAVRO\\TEMP\\INDIC2.TMP", "index of B");
        EXPECT_EQ(exit(run(3, CodiceCaricatore::Copiato, copy, script)), exitTo) << script;
        EXPECT_EQ(file(texts), list(current, {a, rebuilt})) << script;
        EXPECT_EQ(file("C:\\NAVRO\\TEMP\\PARAG2.TMP"), "paragraphs of A");
        EXPECT_EQ(file("C:\\NAVRO\\TEMP\\INDIC2.TMP"), "(none)");
    }
}

TEST_F(Loader, KeepingTheNameNeverLosesTheOriginal) {
    // The old file goes to .BAK, or to .BK1 when the text itself is a .BAK. The dot in "C:\A.B\C"
    // belongs to the folder, so the extension is added to the name C. In the last case the offered
    // name, with .TXT, is the text's own, so a backup is needed there too.
    const struct {
        const char *path, *script, *backup;
    } cases[] = {
        {"C:\\T\\L.WS", "key s", "C:\\T\\L.BAK"},
        {"C:\\T\\M.BAK", "key s", "C:\\T\\M.BK1"},
        {"C:\\A.B\\C", "key s", "C:\\A.B\\C.BAK"},
        {"C:\\T\\N.TXT", "key n Enter", "C:\\T\\N.BAK"},
    };
    for (const auto& [path, script, backup] : cases) {
        EXPECT_EQ(exit(convert(path, 1, script)), "TALPIERO 3000") << path;
        EXPECT_EQ(file(path), "new");
        EXPECT_EQ(file(backup), "old") << backup;
    }
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\PARAG1.TMP"), "paragraphs");
    EXPECT_EQ(file("C:\\TMP\\LUXTORRA.TMP"), "(none)");
}

TEST_F(Loader, BadNamesAreAskedAgainAndEscKeepsBothFiles) {
    // A wildcard and a folder that does not exist are both refused, and the name is asked again.
    // The second Enter of the last line then takes the offered L.TXT, and Esc leaves the question
    // that follows.
    const auto run = convert("C:\\T\\L.WS", 1, R"(key n Ctrl+Y
type *.ws
key Enter Ctrl+Y
type \manca\l.txt
key Enter Enter Esc)");
    EXPECT_TRUE(run.saidInOrder(
        {"Non è stato possìbile scrìvere", "Non è stato possìbile scrìvere", "Proseguire con:"}))
        << run;
    EXPECT_EQ(file("C:\\T\\L.WS"), "old");
    EXPECT_EQ(file("C:\\T\\L.TXT"), "new");
    EXPECT_EQ(file(texts), list(1, {original}));
}

TEST_F(Loader, ConvertedTextTakesOverAnotherLoadedOne) {
    session.writeFile("C:\\T\\L.TXT", "other");
    // The keys refuse the old name, accept L.TXT, agree to overwrite it and take the first choice
    // after that.
    const auto run =
        convert("C:\\T\\L.WS", 1, "key n Enter s Enter", slot("C:\\T\\L.TXT", "Altro", {9, 0, 0, 2, 0, 1}));
    EXPECT_TRUE(run.saidInOrder({"intitolàto: Altro", "non è ancora stato salvàto"})) << run;
    EXPECT_EQ(file("C:\\T\\L.TXT"), "new");
    // The slot keeps its place and title but describes the converted text: 9 and 50 come from
    // there, in place of 2 and 0.
    EXPECT_EQ(file(texts), list(2, {original, slot("C:\\T\\L.TXT", "Altro", {1, 0, 0, 9, 0, 0, 0, 50})}));
}

TEST_F(Loader, WordIsReportedOnlyWhenItRan) {
    session.writeFile("C:\\NAVRO\\DATI\\PERCORSI.DAT",
                      IntestazioneFileRighe() + "WIN.COM    \2C:\\WIN\\\r\nWINWORD.EXE\2C:\\WORD\\\r\n");
    // WIN.COM is not on the disk yet, so nothing has run, even though convert() has laid out an
    // AUSILIO.TMP.
    auto run = convert("C:\\T\\L.WS", 8, "key s s");
    EXPECT_TRUE(run.said("Errore n°") && !run.said("Conversiòne completàta")) << run;

    // Leaves as the converted text what it was handed: the contents of CNVWORD.TMP and then each
    // argument with a blank behind it, hence the blank at the end of the expected text.
    session.writeProgram(
        "C:\\WIN\\WIN.COM",
        "cd '" + session.hostPath("C:\\") + "'; { cat CNVWORD.TMP; printf '%s ' \"$@\"; } > TMP/AUSILIO.TMP");
    run = convert("C:\\T\\L.WS", 8, "key s s");
    EXPECT_TRUE(run.said("Conversiòne completàta")) << run;
    EXPECT_EQ(file("C:\\T\\L.WS"),
              "C:\\TMP\\AUSILIO.TMP\r\nC:\\WORD\\WINWORD C:\\NAVRO\\NAVRO.DOT /MConverteTestoInWord ");
    EXPECT_EQ(file("C:\\CNVWORD.TMP"), "(none)");
}

TEST_F(Loader, BlockGoesWhereTheUserSays) {
    const std::pair<const char*, const char*> cases[] = {{"key Enter", "blockold"},
                                                         {"key Down Enter", "oldblock"},
                                                         {"key Up Enter", "block"},
                                                         {"key Esc", "old"},
                                                         // typed before the file was found to exist
                                                         {"pace 0 s{Enter}\nkey Enter", "blockold"}};
    for (const auto& [script, content] : cases) {
        session.writeFile("C:\\D.TXT", "old");
        const auto run = writeBlock("C:\\D.TXT", script);
        EXPECT_EQ(file("C:\\D.TXT"), content);
        // The block's file is deleted exactly when the copy is announced; after Esc it must still
        // be there.
        EXPECT_EQ(run.said("Il blocco è stato copiato"), !session.exists("C:\\TMP\\BLOCCO.TMP")) << run;
    }
    // An empty file has nothing to lose, so no question is expected and the script has no keys.
    session.writeFile("C:\\D.TXT", "");
    writeBlock("C:\\D.TXT", "");
    EXPECT_EQ(file("C:\\D.TXT"), "block");
}

TEST_F(Loader, BlockThatWasNotWrittenIsNotAnnounced) {
    auto run = writeBlock("C:\\MANCA\\D.TXT", "");
    EXPECT_TRUE(run.said("Non è stato possìbile scrìvere") && !run.said("è stato copiato")) << run;
    EXPECT_EQ(file("C:\\TMP\\BLOCCO.TMP"), "block");

    session.writeFile(texts, list(1, {original}));
    run = writeBlock("C:\\T\\L.WS", "key s Up Enter");
    EXPECT_TRUE(run.said("lo stesso di provenienza del blocco") && !run.said("è stato copiato")) << run;
    EXPECT_EQ(file("C:\\TMP\\MERGEVA0.TMP"), " 1  3 \r\n");
}

TEST_F(Loader, MoveOverAnotherLoadedTextLeavesOnlyTheMovedOne) {
    const std::string replaced = slot("C:\\T\\B.TXT", "Bozza", {2, 7, 0, 80, 1, 1, 0, 90, 60, 70});
    const std::string moved = slot("C:\\T\\A.TXT", "A", {1, 7, 0, 5, 0, 1, 0, 30, 2, 4});
    // The moved slot is third and replaces the first: C becomes 1 and the moved one 2, with its
    // title and numbers, and their PARAG files are renumbered likewise. INDIC1.TMP belonged to the
    // replaced slot and goes with it.
    session.writeFile(texts, list(3, {replaced, slot("C:\\T\\C.TXT", "C", {1}), moved}));
    for (const std::string n : {"1", "2", "3"})
        session.writeFile("C:\\NAVRO\\TEMP\\PARAG" + n + ".TMP", "text " + n);
    session.writeFile("C:\\NAVRO\\TEMP\\INDIC1.TMP", "index 1");
    EXPECT_EQ(exit(run(3, CodiceCaricatore::Spostato, "C:\\T\\B.TXT", "")), "TALPIERO 3000");
    EXPECT_EQ(file(texts), list(2, {slot("C:\\T\\C.TXT", "C", {1}),
                                    slot("C:\\T\\B.TXT", "A", {1, 7, 0, 5, 0, 1, 0, 30, 2, 4})}));
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\PARAG1.TMP") + file("C:\\NAVRO\\TEMP\\PARAG2.TMP"), "text 2text 3");
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\INDIC1.TMP") + file("C:\\NAVRO\\TEMP\\PARAG3.TMP"), "(none)(none)");

    // An archive too, and the order of its records goes with it.
    session.writeFile(archives,
                      list(2, {slot("C:\\B.DBF", "B", {101, 0, 2}), slot("C:\\A.DBF", "A", {101, 0, 3})}));
    session.writeFile("C:\\NAVRO\\TEMP\\PUNT1.TMP", "order 1");
    session.writeFile("C:\\NAVRO\\TEMP\\PUNT2.TMP", "order 2");
    EXPECT_EQ(exit(run(4, CodiceCaricatore::Spostato, "C:\\B.DBF", "")), "ARCHIVI 407");
    EXPECT_EQ(file(archives), list(1, {slot("C:\\B.DBF", "A", {101, 0, 3})}));
    EXPECT_EQ(file("C:\\NAVRO\\TEMP\\PUNT1.TMP") + file("C:\\NAVRO\\TEMP\\PUNT2.TMP"), "order 2(none)");
}
