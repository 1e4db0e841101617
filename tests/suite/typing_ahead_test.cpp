// Keys typed ahead at a practised user's speed, while the suite speaks, echoes and goes from field to field.

#include <gmock/gmock.h>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/archives/fixture.h"
#include "tests/support/session.h"

namespace {

using support::Session;
using testing::HasSubstr;

const std::string configuration = "C:\\NAVRO\\DATI\\CONFIG.DAT", answers = "C:\\NAVRO\\DATI\\VARIAB.DAT",
                  archive = "C:\\DATI\\P.DBF";

struct Case {
    const char* what;
    Session::Entry entry;
    std::string before;
    std::string keys;   // typed at 50 ms a key
    std::string after;  // waits for the program, to take the user out
    std::string file;
    std::string holds;
};

// clang-format off
const Case cases[] = {
    {"a calculation", {"CALCOLO", CodiceCalcolo::Menu}, "key Enter", "12+30=", "key Esc Esc",
     answers, "\r\n42\r\n"},
    {"an expression after a menu letter", {"CALCOLO", CodiceCalcolo::Menu}, "", "e{Enter}(2+3)*4={Enter}",
     "key Esc Esc", answers, "\r\n20\r\n"},
    {"the fields after a menu letter", {"CALCOLO", CodiceCalcolo::Menu}, "", "r{Enter}7{Enter}Zeta{Enter}",
     "key Esc Esc", "C:\\NAVRO\\DATI\\NUMERI.DAT", "zeta"},
    {"a record", {"ARCHIVI", 4}, "key PageUp Down Down Enter", "Dario{Enter}0123{Enter}", "key s n\n" + keep,
     archive, " Dario     0123    \x1A"},
    {"two command lines", {.program = "QUIRDA", .code = CodiceGestioneFile::Normale}, "",
     "echo a> a.txt{Enter}echo b> b.txt{Enter}", "key Esc", "C:\\B.TXT", "B"},
};
// clang-format on

class TypingAhead : public testing::TestWithParam<bool> {
protected:
    TypingAhead() {
        session.writeFile(archive, dbf({{"NOME", 'C', 10}, {"TELEFONO", 'C', 8}}, {" Rosso     1"}));
        session.writeFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP", loadedList({archive}));
        if (GetParam()) return;
        auto settings = RigheDelTesto(session.readFile(configuration));
        settings.at(1) = NumeroPerFile(0);  // speech off
        session.writeFile(configuration, TestoDelleRighe(settings));
    }

    Session session;
};

TEST_P(TypingAhead, EveryKeyCounts) {
    for (const auto& [what, entry, before, keys, after, file, holds] : cases) {
        const auto run = session.enter(entry, before + "\npace 50 " + keys + "\n" + after);
        EXPECT_EQ(run.status, support::Run::userLeft) << what << run;
        EXPECT_THAT(session.readFile(file), HasSubstr(holds)) << what << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Speech, TypingAhead, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
