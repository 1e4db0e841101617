// The dialogs in the real programs: the main menu, the calculator and the services program together.

#include <gmock/gmock.h>

#include "dialogs/FILESEQ.h"
#include "speech/TESTO.h"
#include "tests/support/session.h"

namespace {

using support::Session;
using testing::AllOf, testing::Contains, testing::ElementsAre, testing::EndsWith, testing::HasSubstr,
    testing::Not;

const std::string dataFolder = "C:\\NAVRO\\DATI\\";

// Starts the main menu on its first item, past the greetings. Script lines are separated by ";".
support::Run fromMainMenu(Session& session, const std::string& script) {
    // Session files outlast the run, so a later call finds the macro or settings that an earlier
    // one saved. The expected status means that the program was still waiting for keys when the
    // script ended, and had not left on its own.
    auto run = session.enter({.program = "NAVROMEN", .code = 1, .chain = ""}, Sostituisci(script, ";", "\n"));
    EXPECT_EQ(run.status, support::Run::scriptRanOut) << run;
    return run;
}

// What followed each press of the key, up to the next key: one text a press.
std::vector<std::string> answersTo(const support::Run& run, const std::string& key) {
    // A press that got no answer still adds an empty text, so the number of entries equals the
    // number of presses. Lines before the first press, or after another key, are left out.
    std::vector<std::string> answers;
    bool inside = false;
    for (const std::string& line : run.transcript) {
        if (line.starts_with("key ")) {
            inside = line == "key " + key;
            if (inside) answers.emplace_back();
        } else if (inside) {
            answers.back() += line + "\n";
        }
    }
    return answers;
}

// Lines are counted from 1. The file must already hold line n, since at() throws instead of adding
// lines.
void setConfigurationLine(Session& session, int n, int value) {
    auto lines = RigheDelTesto(session.readFile(dataFolder + "CONFIG.DAT"));
    lines.at(n - 1) = NumeroPerFile(value);
    session.writeFile(dataFolder + "CONFIG.DAT", TestoDelleRighe(lines));
}

// At level 1 the services program runs between any two answers, and must neither take nor add one.
TEST(AcrossPrograms, AMacroIsRecordedAndReplayed) {
    for (const int level : {1, 2}) {
        Session session(level);
        fromMainMenu(session, "key Ctrl+Shift+F4 c Enter F2 Down Enter;type 2*3;key F1 Enter Ctrl+Shift+F4");
        // Only answers are recorded, each closed by the byte 1: item 6 of the main menu, item 2 of
        // the calculator, then the expression. Moves and help keys leave nothing. The literals are
        // split because a hexadecimal escape takes every hex digit that follows, so "\x01" and "2"
        // would merge.
        EXPECT_EQ(session.readFile(dataFolder + "MACRO.DAT"),
                  "6\x01"
                  "2\x01"
                  "2*3\x01\r\n")
            << level;
        // Replaying the recorded answers must compute 2*3 again, hence the 6.
        const auto replay = fromMainMenu(session, "key Ctrl+Shift+F3");
        EXPECT_TRUE(replay.saidInOrder({"Esecuziòne macro", "Risultàto: 6."})) << replay;
    }
}

TEST(AcrossPrograms, ReplayingWithoutAMacroSaysSoAndRunsNothing) {
    // "missing" is not file content but stands for no file at all. An empty file and one with a
    // single blank line must count as no macro too. The Down after the refusal shows that the menu
    // still works.
    for (const std::string macro : {"", "\r\n", "missing"}) {
        Session session;
        if (macro != "missing") session.writeFile(dataFolder + "MACRO.DAT", macro);
        const auto run = fromMainMenu(session, "key Ctrl+Shift+F3 Down");
        EXPECT_TRUE(run.saidInOrder({"Nessuna macro registrata.", "Rubrìca"})) << run;
        EXPECT_FALSE(run.said("Esecuziòne macro")) << run;
    }
}

TEST(AcrossPrograms, ARecordingStartedInTheServicesGoesOnAfterThem) {
    Session session;
    fromMainMenu(session, "key Ctrl+F3 Ctrl+Shift+F4 Esc c Enter Ctrl+Shift+F4");
    // The Esc that leaves the services is not an answer, so the menu choice made after returning
    // is the only entry.
    EXPECT_EQ(session.readFile(dataFolder + "MACRO.DAT"), "6\x01\r\n");
}

TEST(AcrossPrograms, AbsentProgramsAreAnnouncedAndChangeNothing) {
    Session session(1);
    // An empty file in the program's place counts as a program that is not available.
    session.writeFile("C:\\NAVRO\\PROG\\SERVIZI.EXE", "");
    session.writeFile("C:\\NAVRO\\PROG\\RUBRICA.EXE", "");
    const auto run = fromMainMenu(
        session,
        "key F2 PageDown PageUp Down Enter c Enter Down Down Enter;type 12;key F7 Shift+F3 F4 Esc Esc");
    // Every failed start must bring back the place it was made from. The typed 12 is still in the
    // field when F4 rereads it after F7 and Shift+F3, and the two Esc then go back through the
    // calculator's menu to the main one.
    EXPECT_TRUE(run.saidInOrder({"Errore n°", "Menù principale", "Uscìta", "RUBRICA, non è disponìbile",
                                 "Menù principale", "2, Rubrìca", "Immétti Nùmero", "F 4.", "12.",
                                 "Menù calcolatore", "Menù principale", "6, Calcolatore"}))
        << run;
}

TEST(AcrossPrograms, AFieldTakesWhatTheCalculatorAndTheServicesAnswer) {
    Session session(2);
    const auto run = fromMainMenu(
        session, "key c Enter Down Down Enter;type 12+3;key Enter Shift+F3 Down Enter Ctrl+A 5 5 Enter F4");
    // The calculator turns 12+3 into 15. The function chosen from the services moves left onto the
    // 5, and character code 55 is the digit 7, which is typed over it: 17.
    EXPECT_TRUE(run.saidInOrder({"12+3.", "15.", "funziòni per il campo", "Sinìstra", "\n17."})) << run;
}

TEST(AcrossPrograms, TheMouseChoosesAnswersAndLeaves) {
    Session session;
    // Clicks are the only input, so entering the calculator and leaving the program must both work
    // without a key.
    const auto run = session.run("click 8 5\nclick 20 70\nclick 21 5\nclick 4 18");
    EXPECT_THAT(run.programs(), Contains("CALCOLO"));
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
}

TEST(AcrossPrograms, ANarrowMagnifiedScreenComesBackAfterTheServices) {
    Session session;
    setConfigurationLine(session, 11, 40);
    setConfigurationLine(session, 12, 1);
    const auto screenAfter = [&](const std::string& keys) {
        auto lines = fromMainMenu(session, "key PageDown " + keys + ";screen").transcript;
        // Only the picture is compared. What was spoken differs between the two runs, because one
        // of them passes through the services.
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("screen "); });
        return lines;
    };
    const auto before = screenAfter("");
    EXPECT_THAT(before, Contains(HasSubstr("│ Uscita")));
    EXPECT_THAT(before, Contains(HasSubstr("██")));
    EXPECT_THAT(before, Contains("screen " + Ripeti('─', 40)));
    EXPECT_EQ(screenAfter("F2 Ctrl+F1 F1"), before);
}

TEST(AcrossPrograms, TheFixedKeysAreShownByName) {
    Session session;
    const auto run = fromMainMenu(session, "key Ctrl+F2;until Guida;now Down;screen");
    EXPECT_THAT(run.transcript, Contains(HasSubstr("Control, F 3: Livello di assistenza"))) << run;
}

TEST(AcrossPrograms, AClipboardThatCannotBeWrittenIsNotCalledCopied) {
    Session session;
    // Writing a file below APPUNTI.DAT makes that name a folder, so the clipboard file cannot be
    // written there.
    session.writeFile(dataFolder + "APPUNTI.DAT\\OCCUPATO", "");
    const auto run = fromMainMenu(session, "key Ctrl+B");
    EXPECT_TRUE(run.said("Non è stato possìbile scrìvere")) << run;
    EXPECT_THAT(run.spoken(), Not(HasSubstr("Copiàto")));
}

// Undo with nothing to undo, and rereading an empty field, would otherwise be silence or a bare key name.
TEST(AcrossPrograms, AFieldKeyThatFindsNothingToDoSaysSo) {
    Session session(1);
    // In the expression field both undo presses give just the tone, and the 5 typed between them
    // is still there when F4 rereads it. In the number field the first press gives the tone, while
    // the second takes back the typed 2, so that F4 reads 1.
    const std::string expression = "key c Enter Down Enter;key Ctrl+z F4;type 5;key Ctrl+z F4 Esc Esc";
    const std::string digits = "key PageDown Up Up Enter Down Enter;key Ctrl+z;type 2;key Ctrl+z F4 Esc";
    const auto run = fromMainMenu(session, expression + ";" + digits);
    // ElementsAre also fixes the number of presses, so a press that is lost or counted twice fails
    // as well as a wrong answer.
    EXPECT_THAT(answersTo(run, "Ctrl+z"),
                ElementsAre("tone 800\n", "tone 800\n", "tone 800\n", HasSubstr("Modìfiche annullàte")))
        << run;
    EXPECT_THAT(answersTo(run, "F4"),
                ElementsAre(AllOf(HasSubstr(" F 4."), HasSubstr("tone 800\nsay Campo vuoto.")),
                            EndsWith("say 5.\n"), EndsWith("say 1.\n")))
        << run;
}

}  // namespace
