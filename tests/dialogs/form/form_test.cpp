// The dialogs as parts of a form, in a program with hooks of its own.

#include "dialogs/DOMANDA.h"
#include "dialogs/GANCI.h"
#include "dialogs/MENU.h"
#include "dialogs/SUBCAMPO.h"
#include "speech/SUBSCHER.h"
#include "speech/VIDEO.h"
#include "tests/dialogs/dialog_fixture.h"

// Every dialog stands at row 5, column 10.
Intestazione AnalizzaIntestazione(std::string_view definizione, TipoIntestazione tipo) {
    return {.testo = IntestazioneSemplice(definizione, tipo).testo, .riga = 5, .colonna = 10};
}

// No question mark is allowed, and the cursor is sent to it.
bool GancioVerificaCampo(std::string& valore, std::string_view, int& cursore) {
    if (!Contiene(valore, '?')) return true;
    cursore = Posizione(valore, "?");
    return false;
}

namespace {

class FormTest : public DialogTest {
protected:
    // The label's six letters and three blanks fill columns 1 to 9, so a dialog's text at column
    // 10 gives rows such as "Scheda   abc".
    FormTest() { ScriviSchermo("Scheda", 5, 1, Colore::Normale); }

    // A member is built before the constructor's body runs, so the label is written with the form
    // already open.
    const FinestraDialogo form;
};

TEST_F(FormTest, AFieldIsEditedInPlaceUntilTheProgramAcceptsIt) {
    Campo field{.definizione = "  5F Nome", .valore = "a?c", .modulo = ModoModulo::ConCaratteri};
    // Down cannot leave while the hook refuses the "?": the cursor goes there, b takes its place,
    // and Tab then finds "abc" accepted.
    press("key Down b Tab");
    EXPECT_EQ(ImmettiCampo(field), Tasto::Tab);
    EXPECT_EQ(machine.screenRow(5), "Scheda   abc");

    // The field starts at column 10, so column 12 is its third letter and x replaces the c.
    press("click 5 12;key x Ctrl+Alt+Shift+n");
    EXPECT_EQ(ImmettiCampo(field), Tasto::AltGrMaiuscoloCarattere);
    EXPECT_EQ(field.testoTasto, "N");
    EXPECT_EQ(field.valore, "abx");
}

TEST_F(FormTest, AMenuOpensBelowItsRowAndLeavesNoTrace) {
    Menu menu{.titolo = "Mese", .voci = {"maggio", "giugno"}};
    press("screen;click 2 40;click 20 40");
    // Read before the menu opens, to be compared with the same row once it has closed.
    const std::string before = machine.screenRow(7);
    EXPECT_EQ(ScegliVoceMenu(menu), Tasto::MouseRilasciato);
    EXPECT_THAT(machine.transcript(), testing::Contains("screen │ Maggio │"));
    EXPECT_EQ(machine.screenRow(7), before);
    EXPECT_EQ(machine.screenRow(5), "Scheda");
}

TEST_F(FormTest, AQuestionKeepsItsAnswerWhenAMovementKeyLeavesIt) {
    Domanda question{.testo = "Socio", .tastiLocali = {.tutti = true}};
    press("key Right Tab");
    EXPECT_EQ(FaiDomanda(question), Tasto::Tab);
    EXPECT_EQ(question.risposta, Risposta::Si);
    EXPECT_EQ(machine.screenRow(5), "Scheda   Si");

    // No new key is scripted: the flag ends the question as Enter would, with the Si it already
    // holds.
    RispostaAutomatica = true;
    EXPECT_EQ(FaiDomanda(question), Tasto::Invio);
    EXPECT_EQ(question.risposta, Risposta::Si);
}

}  // namespace
