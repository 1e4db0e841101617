/*
 * Checks the yes or no question and the messages that wait for a key, driven by scripted keys and
 * clicks. FaiDomanda returns the key that ended the question and leaves the answer in the Domanda,
 * while Conferma reduces it to true or false. AbbandonaMenu is shared with the menus, so its value
 * before and after a question is checked as well.
 */
#include "dialogs/AVVISI.h"
#include "dialogs/DOMANDA.h"
#include "platform/keyboard.h"
#include "tests/dialogs/dialog_fixture.h"

using namespace std::string_literals;
using testing::HasSubstr;

namespace {

using QuestionTest = DialogTest;
using enum Risposta;

TEST_F(QuestionTest, IsAnsweredByLetterArrowsOrMouse) {
    // Without Tutti among the answers, t is refused, and Enter and Esc answer nothing until one is
    // picked. The arrows go round: of two answers, the third Right is back on Si. The answers
    // stand on row 4, where column 3 falls on Si and column 8 on Tutti; a click elsewhere is
    // ignored.
    const struct {
        bool all;
        const char* script;
        Risposta answer;
    } cases[] = {
        {false, "key s", Si},
        {false, "key t Enter Esc 9 F2 N", No},
        {true, "key t", Tutti},
        {false, "key Right Right Right Enter", Si},
        {true, "key Left Up Enter", Tutti},
        {true, "click 10 40;click 4 8", Tutti},
        {true, "click 4 3", Si},
    };
    for (const auto& [all, script, answer] : cases) {
        Domanda question{.testo = "Vuoi", .conTutti = all, .tastiLocali = {{"9: conserva"}}};
        press(script);
        EXPECT_EQ(FaiDomanda(question), Tasto::Invio) << script;
        EXPECT_EQ(question.risposta, answer) << script;
        EXPECT_THAT(machine.spoken(), HasSubstr("Vuoi?"));
    }
}

TEST_F(QuestionTest, ShowsAndTakesTheProposedAnswer) {
    Domanda question{.testo = "Vuoi", .conTutti = true, .risposta = No, .proposta = Proposta::Data};
    press("screen;key Enter");
    FaiDomanda(question);
    EXPECT_EQ(question.risposta, No);
    EXPECT_THAT(machine.transcript(), testing::Contains("screen │ Si Tutti No │"));
}

TEST_F(QuestionTest, LeaveAllNeitherAnswersNorHangsIt) {
    press("key Shift+Esc s");
    EXPECT_TRUE(Conferma("Vuoi"));
    EXPECT_THAT(machine.spoken(), HasSubstr("èsse, per sì"));
    EXPECT_FALSE(AbbandonaMenu);

    AbbandonaMenu = true;
    press("key s");
    EXPECT_TRUE(Conferma("Vuoi", true));
    EXPECT_TRUE(AbbandonaMenu);
    // Esc counts as no here, and also clears the flag, which an answer given by letter left set.
    press("key Esc");
    EXPECT_FALSE(Conferma("Vuoi", true));
    EXPECT_FALSE(AbbandonaMenu);
}

// A key that was waiting before they were heard answers neither a question nor a message that waits for one.
TEST_F(QuestionTest, AndAMessageTakeNoKeyTypedBeforeThem) {
    press("key n");
    // The s that was waiting would answer yes, so the false below shows that it was dropped and
    // that n was the key taken.
    machine::keyboard::putBack({.character = 's'});
    EXPECT_FALSE(Conferma("Vuoi"));
    press("key Enter");
    machine::keyboard::putBack({.character = 'x'});
    EXPECT_EQ(MostraMessaggio("Inserisci il disco", Voce::Corrente, Attesa::Tasto), Tasto::Invio);
    EXPECT_THAT(machine.spoken(), HasSubstr("Inserisci il disco"));
}

// Nor one typed while the signal before them still sounds, and they cannot be heard yet.
TEST_F(QuestionTest, AndAMessageTakeNoKeyTypedWhileTheSignalBeforeThemSounds) {
    const ValoreTemporaneo suoni(EffettiSonori, true);
    press("pace 100 s;key n");
    SegnaleErrore();
    EXPECT_FALSE(Conferma("Vuoi"));
    press("pace 100 x;key Enter");
    SegnaleErrore();
    EXPECT_EQ(MostraMessaggio("Inserisci il disco", Voce::Corrente, Attesa::Tasto), Tasto::Invio);
}

TEST(QuestionText, MarksWhereTheQuestionBegins) {
    // The mark goes before the last sentence only. A full stop inside a name such as A.TXT, with
    // no space after it, does not end a sentence.
    EXPECT_EQ(TestoDomanda("Esiste. Sostituire?"), "Esiste. Domànda: Sostituire?");
    EXPECT_EQ(TestoDomanda("Cancellare A.TXT?"), "Domànda: Cancellare A.TXT?");
}

}  // namespace
