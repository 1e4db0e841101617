/*
 * Drives single input fields with scripted keys and compares the key that ended the input, the
 * final value and what was spoken. Most tests hand rows of edits to check(), which builds a new
 * field for each row, presses the keys plus Enter and runs ImmettiCampo. The field is new each
 * time but the machine is not: history and clipboard files carry over from row to row, so the
 * order of rows matters in those tests. Other programs are replaced by canned answers, whose
 * requests are kept by entry code. Tests that end a field with another key call ImmettiCampo
 * directly.
 */
#include "dialogs/APPUNTI.h"
#include "dialogs/FILESEQ.h"
#include "dialogs/SUBCAMPO.h"
#include "tests/dialogs/dialog_fixture.h"

using namespace std::string_literals;
using testing::ContainsRegex, testing::ElementsAre, testing::Not;

namespace {

// The definition is a five-character prefix put before the name: "  5N " is a number field of
// width 5. "said" is a regular expression for the speech, and when left empty it only requires the
// field's name to be heard.
struct Edit {
    const char *definition, *before, *keys, *after, *said = "";
};

class FieldTest : public DialogTest {
protected:
    // Each field is confirmed with Enter.
    void check(std::initializer_list<Edit> edits, const std::string& history = "") {
        for (const auto& [definition, before, keys, after, said] : edits) {
            Campo field{.definizione = definition + "Nome"s, .valore = before, .storico = history};
            press("key "s + keys + " Enter");
            EXPECT_EQ(ImmettiCampo(field), Tasto::Invio) << keys;
            EXPECT_EQ(field.valore, after) << keys;
            EXPECT_THAT(machine.spoken(), ContainsRegex(*said ? said : "Nome")) << keys;
        }
    }
};

// Typing replaces the character under the cursor, which starts at the left, so x turns "abc" into
// "xbc"; Insert switches to inserting. Width is enforced while typing: in two columns the c of "a
// b c" is refused, Backspace then removes the b, and d gives "ad". Confirming also tidies the
// value, as when extra blanks are reduced to one, but fields marked X keep their blanks.
TEST_F(FieldTest, EditsText) {
    check({
        {"  9  ", "abc", "x", "xbc", "Nome:.*abc"},
        {"  9  ", "abc", "Insert x", "xabc", "Inserimento"},
        {"  3  ", "abc", "Insert x", "abc", "Campo pieno"},
        {"  2  ", "", "a b c Backspace d", "ad", "Fine campo"},
        {"  9  ", "abc", "End d Home Left Delete", "bcd", "Fine scrìtto.*Inìzio campo"},
        {"  9  ", "abc", "Backspace Right Ctrl+Delete", "a", "Inizio campo"},
        {"  9  ", "ab cd", "Ctrl+Right Ctrl+Backspace F9", "cd", "Posiziòne: 1"},
        {"  9  ", "abc", "Ctrl+y z Ctrl+z", "abc", "Campo cancellato.*Modìfiche annullàte"},
        {"  3  ", "abcdef", "F4", "abc"},
        {" 20  ", " a   b ", "F5", "a b"},
        {" 20X ", " a   b", "F4", " a   b"},
        {" 20X ", "ab   c   d", "Right Ctrl+f", "ab c d"},
        {" 20NP", "è mario  DE rossi", "F4", "E' Mario De Rossi"},
        {" 20NP", "rossi S.p.A.", "F4", "Rossi S.p.A."},
    });
}

// As when the machine was busy while they were typed.
TEST_F(FieldTest, KeysThatWaitTogetherAreAllTakenByTheFieldsInTurn) {
    // All keys are ready at once. The first field must stop reading at its own Enter and leave
    // "45" for the second; taking more would lose those keys.
    Campo first{.definizione = "  9  Nome"}, second{.definizione = "  9  Cognome"};
    press("pace 0 12{Backspace}3{Enter}45{Enter}");
    EXPECT_EQ(ImmettiCampo(first), Tasto::Invio);
    EXPECT_EQ(ImmettiCampo(second), Tasto::Invio);
    EXPECT_EQ(first.valore, "13");
    EXPECT_EQ(second.valore, "45");
}

TEST_F(FieldTest, TheKeyThatStopsTheSpellingIsTyped) {
    Campo field{.definizione = "  9  Nome", .valore = "abcd"};
    // The x arrives as soon as "b" has been spelt. It must cut the spelling before "c" and still
    // be typed at the end, not be used up as a mere interruption.
    press("key End F5;until b;now x;key Enter");
    EXPECT_EQ(ImmettiCampo(field), Tasto::Invio);
    EXPECT_EQ(field.valore, "abcdx");
    EXPECT_THAT(machine.spoken(), Not(ContainsRegex("c,"))) << machine.spoken();
}

// A comma is stored as a point, and ".5" gains its zero. An operator in an empty field is refused
// with a message, and so is a plus after a digit that the calculator cannot take: "5 + 3 x" leaves
// 53.
TEST_F(FieldTest, ANumberFieldTakesOnlyNumbers) {
    check({
        {"  5N ", "", "- 1 , 5", "-1.5"},
        {"  5N ", "  .5", "F4", "0.5"},
        {"  5N ", "", "* 1", "1", "operatore aritmètico"},
        {"  5N ", "", "5 + 3 x", "53", "solo nùmeri"},
        {"  2N ", "12", "Insert 3", "12", "Campo pieno"},
    });
}

TEST_F(FieldTest, AnswersOfOtherProgramsAreMadeToFit) {
    // A result is rounded to the width of five: 3.14159 becomes 3.142. If even the rounded number
    // is too long, as 99999.6 is when it becomes 100000, the old 12 stays, as it does after an
    // empty answer.
    const std::pair<const char*, const char*> numbers[] = {
        {"3.14159", "3.142"}, {"12345.6", "12346"}, {"99999.6", "12"}, {"123456", "12"}, {"", "12"}};
    for (const auto& [result, value] : numbers) {
        answer("CALCOLO", result);
        check({{"  5N ", "12", "End +", value}});
    }
    EXPECT_EQ(requests[CodiceCalcolo::Espressione], " 4,12+");

    // In text the answer goes in at the cursor and is cut to the width: after the a, 1234 gives
    // "a123" in four columns. For Ctrl+a the answer is a character code, so 65 types an A over the
    // x.
    answer("CALCOLO", "1234");
    answer("SERVIZI", "65");
    check({
        {"  4  ", "a-b", "Right Ctrl+n", "a123", "Troncamento"},
        {"  5N ", "12", "F7", "65"},
        {"  5  ", "xy", "Ctrl+a", "Ay"},
    });
    // The services get the width and the current value of the field.
    EXPECT_EQ(requests[CodiceServizi::CampoNumerico], "5 12");
}

// No program is provided here, so both F7 and the plus fail to start one. The later F1 and Enter
// show that the field goes on working.
TEST_F(FieldTest, KeepsItsValueWhenTheOtherProgramIsAbsent) {
    check({{"  5N ", "12", "F7 End + F1", "12", "Campo: Nome, 5 caràtteri"}});
}

// Choices made in lists and questions must come back to the same field. A refused repeat count,
// such as 0, is asked again instead of ending the command, while Esc leaves the value untouched.
TEST_F(FieldTest, WordCommands) {
    check({
        {" 20  ", "uno due tre", "Ctrl+Right Ctrl+t", "uno tre", "Cancellàto"},
        {" 20X ", "a   b", "Right Ctrl+t", "ab", "Cancellati 3 spazi"},
        {" 20  ", "uno", "End Ctrl+t", "uno", "Fine riga"},
        {" 20  ", "lala", "Ctrl+r 0 Enter 3 Enter", "lalala", "maggiore di zero"},
        {"  5  ", "lala", "Ctrl+r 9 Enter", "lalal", "Troncamento"},
        {" 20  ", "uno due", "Ctrl+s Shift+F9 End x Enter D", "unox Due"},
        {" 20  ", "uno due", "Ctrl+s z Esc", "uno due"},
        {" 20  ", "uno due", "Ctrl+x Enter", "UNO due", "Tutta maiùscola"},
        {" 20  ", "usa", "Ctrl+x PageDown Up Enter", "u.s.a."},
        {" 20  ", "usa", "Ctrl+x Esc", "usa", "Puntàta"},
    });
}

TEST_F(FieldTest, HistoryKeepsTheLastTwentyDifferentValues) {
    const std::string file = FileStorico("PROVA");
    for (const char* text : {" uno ", "uno", "due"}) AggiungiAStorico(file, text);
    // Blanks around a value are dropped before comparing, so " uno " and "uno" are stored once.
    // The file begins with a line of two zero bytes, which LeggiFileRighe does not return among
    // the values.
    EXPECT_EQ(machine.readFile(file), "\0\0\r\nuno\r\ndue\r\n"s);
    // Up starts from the newest value and goes round: with two stored, three presses give due,
    // uno, due. Confirming "due" again adds no second copy, but "tr" is new and becomes the last
    // entry.
    check({{"  9  ", "", "Up", "due"},
           {"  9  ", "", "Up Up Up", "due"},
           {"  9  ", "", "Up Down d u e", "due", "Campo vuoto"},
           {"  9  ", "", "t Up Down End r PageUp PageDown", "tr"}},
          "PROVA");
    EXPECT_THAT(LeggiFileRighe(file).righe, ElementsAre("uno", "due", "tr"));
    // Three values plus eighteen make 21, so the oldest, "uno", has to go.
    for (int n = 1; n <= 18; ++n) AggiungiAStorico(file, Cifre(n));
    EXPECT_THAT(LeggiFileRighe(file).righe,
                testing::AllOf(testing::SizeIs(20), testing::Not(testing::Contains("uno"))));
}

// The rows build on each other: "uno" and "due" are copied first, and the later rows fetch them
// back. In the last one, "uno" goes in after the a, and four columns leave no room for the b.
TEST_F(FieldTest, ExchangesWithTheClipboard) {
    check({
        {"  9  ", "", "Ctrl+b", "", "entrambi vuoti"},
        {"  9  ", "uno", "Ctrl+b PageDown Enter", "uno", "Copiàre il campo"},
        {"  9  ", "due", "Ctrl+b Enter", "due", "Aggiùngere"},
        {"  9  ", "", "Ctrl+b Enter Enter", "due"},
        {"  4  ", "ab", "Right Ctrl+b PageDown Enter Enter Up Enter", "auno", "Troncamento"},
    });
}

TEST_F(FieldTest, LocalKeysWinOverItsCommandsOnlyWhenNamed) {
    // Ctrl+r and Ctrl+a are named as local keys, so they end the input with the value intact.
    // Ctrl+y is not named and still clears the field. The 5 is typed after the blank although it
    // is named, and the plus then ends the input.
    const std::tuple<const char*, CodiceTasto, const char*> cases[] = {
        {"Ctrl+r", Tasto::ControlCarattere, "ab"},
        {"Ctrl+a", Tasto::ControlCarattere, "ab"},
        {"Ctrl+y Shift+F5", Tasto::F5, ""},
        {"Space 5 +", Tasto::Carattere, " 5"},
        {"x Esc", Tasto::Esc, "xb"}};
    for (const auto& [keys, result, value] : cases) {
        Campo field{.definizione = "  9  Nome",
                    .valore = "ab",
                    .tastiLocali = {{"^R: cerca", "^A: annulla", "5: cinque", "+: somma"}, true}};
        press("key "s + keys);
        EXPECT_EQ(ImmettiCampo(field), result) << keys;
        EXPECT_EQ(field.valore, value) << keys;
    }
}

// Arrows move inside the value first and leave only at its edges: Left at the start, Right after
// the last character. The trailing blanks of "ab  " are dropped, and that alone must not mark the
// field as changed, which is why the flag is compared with "ab".
TEST_F(FieldTest, InAFormMovementKeysLeaveIt) {
    const std::tuple<const char*, CodiceTasto, const char*> cases[] = {
        {"Left", Tasto::Sinistra, "ab"},
        {"Right Right c Down", Tasto::Sotto, "abc"},
        {"End Right", Tasto::Destra, "ab"},
        {"Delete Tab", Tasto::Tab, "b"},
        {"Ctrl+End", 230, "ab"},
        {"End Backspace Shift+Enter", 100, "a"}};
    for (const auto& [keys, result, value] : cases) {
        Campo field{.definizione = "  9  Nome", .valore = "ab  ", .modulo = ModoModulo::Modulo};
        press("key "s + keys);
        EXPECT_EQ(ImmettiCampo(field), result) << keys;
        EXPECT_EQ(field.valore, value) << keys;
        EXPECT_EQ(field.cambiato, field.valore != "ab") << keys;
    }
}

// The value has 104 characters, and at its end the window shows the last 77 plus a blank for the
// cursor. With the border in column 1, a click on column 78 hits the final e, and x replaces it.
TEST_F(FieldTest, ALongValueScrollsUnderTheCursor) {
    Campo field{.definizione = DefinizioneCampo(0, "", "Testo"), .valore = Ripeti('a', 100) + "fine"};
    press("key End;screen;click 3 78;key x Enter");
    ImmettiCampo(field);
    EXPECT_THAT(machine.transcript(), testing::Contains("screen │" + Ripeti('a', 73) + "fine │"));
    EXPECT_EQ(field.valore, Ripeti('a', 100) + "finx");
}

}  // namespace
