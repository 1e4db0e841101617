// The stand-ins for the text selection and the text reader.

#include <gtest/gtest.h>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "tests/support/session.h"

namespace {

class Documents : public testing::Test {
protected:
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
    auto run = session.enter(named, "type prima\nkey Enter\ntype però\nkey Enter Enter Enter s");
    EXPECT_EQ(session.readFile("C:\\NOTA.TXT"), "prima\r\nperò\r\n") << run;
    EXPECT_EQ(handedOver(1), " 300 ");

    run = session.enter(named, "key Esc");
    EXPECT_TRUE(run.saidInOrder({"NOTA,TXT", "prima", "però"})) << run;
}

TEST_F(Documents, ATextThatCouldNeverBeSavedIsNotAskedFor) {
    const auto run = session.enter({"VOLPENTA", -CodiceSelezioneTesti::Testi, 0, "C:\\NO\\NOTA.TXT"}, "");
    EXPECT_TRUE(run.said("Non è stato possìbile scrìvere")) << run;
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
}

TEST_F(Documents, EditingChangesOnlyWhatWasAskedAndSaved) {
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
    auto run = session.enter(request, "key b Enter n Esc");
    EXPECT_EQ(handedOver(4), "") << run;
    run = session.enter(request, "key b Enter s");
    EXPECT_EQ(handedOver(4), "C:\\DATI\\B.DBF") << run;
}
