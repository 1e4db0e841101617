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

// Keys typed in one burst at an ordinary speed, while the suite speaks. A key that a dialog drops takes the
// rest of its burst with it, and no key of a burst begun before a question answers it.
class Bursts : public testing::TestWithParam<int> {
protected:
    std::string paced(const std::string& keys) const {
        return "pace " + std::to_string(GetParam()) + " " + keys + "\n";
    }

    Session session;
};

// The Enter typed while the folder menu opens is dropped, and the rest would otherwise move every folder.
TEST_P(Bursts, WhatAMenuDropsTakesTheRestOfItsBurst) {
    const std::vector<std::string> files = {"C:\\UNO\\X.TXT", "C:\\DUE\\X.TXT", "C:\\TRE\\X.TXT",
                                            "C:\\C.TXT"};
    for (const auto& file : files) session.writeFile(file, "x");
    const auto run = session.enter(
        {"ZELDOMAR"}, "key Enter\nwait 2\n" +
                          paced("{Enter}{Enter}t{Enter}{Down}{Down}{Enter}{Down}{Down}{Enter}{Enter}") +
                          "wait 3\nkey Esc Esc Esc Esc\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_TRUE(run.saidInOrder({"disco: C, radice.", "Cartèlle."})) << run;
    EXPECT_FALSE(run.said("Tutte le cart")) << run;
    EXPECT_FALSE(run.said("Spostare")) << run;
    for (const auto& file : files) EXPECT_EQ(session.readFile(file), "x") << file << run;
}

// A record changed, and the archive left with keys typed in one go: the closing question waits for an
// answer given after a pause.
TEST_P(Bursts, AQuestionTakesNoKeyOfABurstBegunBeforeIt) {
    prepare(session, true);
    const std::string change =
        "key PageUp Down Enter\ntype Zede\nkey Enter\nkey Esc\nuntil Modìfica\nwait 1\n";
    struct Answer {
        const char* what;
        std::string keys;
        const char* record;
    };
    const Answer answers[] = {
        {"a burst, then yes after a pause", paced("{Esc}nn") + "pace 800 s\n", "Zedeo"},
        {"no after a pause", "pace 800 {Esc}\npace 900 n\n", "Rosso"},
    };
    for (const auto& [what, keys, record] : answers) {
        session.writeFile(archive, dbf({{"NOME", 'C', 10}, {"NOTE", 'M', 10}, {"TELEFONO", 'C', 8}},
                                       {" Rosso" + Spazi(15) + "1"}));
        session.writeFile("C:\\NAVRO\\TEMP\\ARCHVAR.TMP", loadedList({archive}));
        const auto run = session.enter({"ARCHIVI", 4}, change + keys + "wait 5\n");
        EXPECT_EQ(run.status, support::Run::userLeft) << what << run;
        EXPECT_TRUE(run.said("Salvare le modifiche all'archivio?")) << what << run;
        EXPECT_THAT(session.readFile(archive), HasSubstr(record)) << what << run;
    }
}

// The calculator chosen and its first item confirmed at once: the Enter that comes while the calculator
// starts is dropped with the digits after it, and the calculator waits on its first item.
TEST_P(Bursts, DigitsAfterADroppedEnterAreNoMenuKeys) {
    Session atLevelOne(1);
    const auto run = atLevelOne.run("key s\nuntil Menù principale\n" + paced("c{Enter}{Enter}12+30=") +
                                    "wait 3\nkey Esc Esc s\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_TRUE(run.saidInOrder({"Menù calcolatore", "Calcoli semplici."})) << run;
    EXPECT_FALSE(run.said("Seleziòne estesa non consentita.")) << run;
    EXPECT_FALSE(run.said("Immétti")) << run;
}

// The README's first road, typed at once once the reminder has begun.
TEST_P(Bursts, TheFirstRoadTypedAtOnceGivesTheResult) {
    Session firstStart(0);
    const auto run = firstStart.run("until Conférmi\nwait 1\nkey s\nuntil Ricòrdati\nwait 1\n" +
                                    paced("c{Enter}1{Enter}12+30=") + "wait 3\nkey Esc Esc Esc s\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_TRUE(run.said("Risultàto: 12 più 30 uguale: 42.")) << run;
}

// The first question answered, and the README's road typed on in the same breath: the reminder that follows
// drops what was typed before it began, and what comes after it reaches the main menu.
TEST(TypingAheadWithSpeech, KeysTypedOnAfterTheFirstAnswerReachTheMainMenu) {
    for (const int pace : {250, 400}) {
        Session firstStart(0);
        const auto run = firstStart.run("until Conférmi\nwait 1\npace " + std::to_string(pace) +
                                        " sc{Enter}1{Enter}12+30=\nwait 3\nkey Esc Esc Esc s\n");
        EXPECT_EQ(run.status, support::Run::userLeft) << pace << run;
        EXPECT_TRUE(run.saidInOrder({"Ricòrdati", "Risultàto: 12 più 30 uguale: 42."})) << pace << run;
    }
}

// A key typed on after Esc cuts the question short as it begins: it is dropped, and the question is heard
// again whole before it waits for the answer.
TEST(TypingAheadWithSpeech, AQuestionCutShortByADroppedKeyIsHeardAgain) {
    for (const int pace : {250, 400}) {
        Session session;
        const auto run = session.run("until Agènda\nwait 1\npace " + std::to_string(pace) +
                                     " {Esc}s\nwait 3\nkey n\nkey Esc\nkey s\n");
        EXPECT_EQ(run.status, support::Run::userLeft) << pace << run;
        EXPECT_TRUE(run.saidInOrder({"uscire dal programma?", "uscire dal programma?", "Agènda."}))
            << pace << run;
    }
}

// At level 1 a later start reminds of the help keys and opens the main menu on the item chosen last. PageUp
// and a letter typed during the reminder reach the item that they name from the top.
TEST_P(Bursts, PageUpAndALetterTypedDuringTheReminderFindTheItem) {
    Session atLevelOne(1);
    ASSERT_EQ(atLevelOne.run("key s\nkey c Enter\nkey Esc\nkey Esc s\n").status, support::Run::userLeft);
    const auto run = atLevelOne.run("key s\nuntil Ricòrdati\nwait 1\n" + paced("{PageUp}c{Enter}") +
                                    "wait 3\nkey Esc\nkey Esc s\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_THAT(run.programs(), testing::Contains("CALCOLO")) << run;
    EXPECT_FALSE(run.said("Calendàrio")) << run;
}

// The services program dies while the user goes on typing: what was typed for it does nothing in the main
// menu, which still answers a key pressed after a pause.
TEST_P(Bursts, KeysTypedWhileAProgramDiesActInNoOther) {
    session.writeProgram("C:\\NAVRO\\PROG\\SERVIZI.EXE", "sleep 0.2; kill -9 $$");
    const auto run = session.run("until Agènda\nkey Ctrl+F3\n" + paced("{Down}c{Enter}{Down}{Enter}") +
                                 "wait 2\nkey c Enter\nkey Esc Esc\nkey Esc s\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_TRUE(run.saidInOrder({"SERVIZI, si è interrótto senza rispóndere.", "Calcoli semplici."})) << run;
    EXPECT_THAT(run.programs(), testing::ElementsAre("NAVROMEN", "SERVIZI", "CALCOLO", "NAVROMEN")) << run;
}

INSTANTIATE_TEST_SUITE_P(Paces, Bursts, testing::Values(150, 250, 400));

}  // namespace
