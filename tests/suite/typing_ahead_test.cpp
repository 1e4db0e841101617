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
    {"a calculation", {"CALCOLO", CodiceCalcolo::Menu}, "key Enter", "12+30=*2=", "key Esc Esc",
     answers, "\r\n84\r\n"},
    {"an expression after a menu letter", {"CALCOLO", CodiceCalcolo::Menu}, "", "e{Enter}(2+3)*4={Enter}",
     "key Esc Esc", answers, "\r\n20\r\n"},
    {"the fields after a menu letter", {"CALCOLO", CodiceCalcolo::Menu}, "", "r{Enter}7{Enter}Zeta{Enter}",
     "key Esc Esc", "C:\\NAVRO\\DATI\\NUMERI.DAT", "zeta"},
    {"a record", {"ARCHIVI", 4}, "key PageUp Down Down Enter", "Dario{Down}{Down}0123{Enter}", "key s n\n" + keep,
     archive, " Dario" + Spazi(15) + "0123    \x1A"},
    {"two command lines", {.program = "QUIRDA", .code = CodiceGestioneFile::Normale}, "",
     "echo a> a.txt{Enter}echo b> b.txx{Backspace}t{Enter}", "key Esc", "C:\\B.TXT", "B"},
};
// clang-format on

// An archive with a memo and a telephone field, loaded, and speech as asked.
void prepare(Session& session, bool speech) {
    session.writeFile(archive, dbf({{"NOME", 'C', 10}, {"NOTE", 'M', 10}, {"TELEFONO", 'C', 8}},
                                   {" Rosso" + Spazi(15) + "1"}));
    session.writeFile("C:\\DATI\\P.DBT", Byte32(1) + Spazi(508) + "\x1A");
    session.writeFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP", loadedList({archive}));
    if (speech) return;
    auto settings = RigheDelTesto(session.readFile(configuration));
    settings.at(1) = NumeroPerFile(0);
    session.writeFile(configuration, TestoDelleRighe(settings));
}

// Speech on or off, and the milliseconds from key to key: 0 for keys that come together, as they do when the
// machine is busy.
class TypingAhead : public testing::TestWithParam<std::tuple<bool, int>> {
protected:
    TypingAhead() { prepare(session, std::get<0>(GetParam())); }

    Session session;
};

TEST_P(TypingAhead, EveryKeyCounts) {
    const std::string pace = "\npace " + std::to_string(std::get<1>(GetParam())) + " ";
    for (const auto& [what, entry, before, keys, after, file, holds] : cases) {
        const auto run = session.enter(entry, before + pace + keys + "\n" + after);
        EXPECT_EQ(run.status, support::Run::userLeft) << what << run;
        EXPECT_THAT(session.readFile(file), HasSubstr(holds)) << what << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Speech, TypingAhead, testing::Combine(testing::Bool(), testing::Values(50, 0)),
                         [](const auto& info) {
                             return (std::get<0>(info.param) ? "On" : "Off") +
                                    std::to_string(std::get<1>(info.param));
                         });

// A key typed before a question was heard does not answer it.
TEST(TypingAheadWithSpeech, AQuestionTakesNoKeyTypedBeforeIt) {
    Session session;
    prepare(session, true);
    const auto run =
        session.enter({"ARCHIVI", 4},
                      "key PageUp Down Down Enter\npace 50 Dario{Down}{Down}0123{Enter}s\nkey s n\n" + keep);
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_TRUE(run.saidInOrder({"0;1;2;3", "Confermi e registri?", "Vuoi effettuàre un'altra immissione?"}))
        << run;
    EXPECT_THAT(session.readFile(archive), testing::EndsWith(" Dario" + Spazi(15) + "0123    \x1A")) << run;
}

}  // namespace
