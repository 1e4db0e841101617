/*
 * Drives the calculator with key scripts and checks both what it says and what it leaves in its
 * data files. The fixture starts the program at its menu and reads back the answer and the
 * registered numbers; a test may also enter at another point. One session lasts for a whole test,
 * so a later run finds the files left by an earlier one, and some checks depend on that.
 */
#include <gtest/gtest.h>

#include "dialogs/CODICI.h"
#include "dialogs/FILESEQ.h"
#include "tests/support/session.h"

namespace {

class Calculator : public testing::Test {
protected:
    support::Run menu(std::string_view script) {
        return session.enter({"CALCOLO", CodiceCalcolo::Menu}, script);
    }
    // The answer is the fourth row of the file; at() throws when there are fewer rows.
    std::string answer() { return RigheDelTesto(session.readFile("C:\\NAVRO\\DATI\\VARIAB.DAT")).at(3); }
    std::string registered() { return session.readFile("C:\\NAVRO\\DATI\\NUMERI.DAT"); }

    support::Session session;
};

}  // namespace

TEST_F(Calculator, ChainWithMemoryAndEquivalentExpression) {
    const auto run = menu(R"(key Enter
type 2+3
key Enter
type *4=
key Down Enter
key Up Enter End
type +
key Enter Esc Down Enter Esc Down Enter Esc)");
    EXPECT_TRUE(run.saidInOrder({"prìmo nùmero", "Risultàto: 5", "tèrzo nùmero", "Risultàto: 20", "Continua",
                                 "Espressione equivalente", "(2+3)*4", "DEVE TERMINARE", "Risultàto: 20"}))
        << run;
    EXPECT_EQ(session.readFile("C:\\NAVRO\\DATI\\NUMMEM.DAT"), IntestazioneFileRighe() + "3\r\n20\r\n");
    EXPECT_EQ(run.status, support::Run::userLeft) << run;
    EXPECT_EQ(answer(), "20");
}

TEST_F(Calculator, RefusedOperationsKeepTheChain) {
    // 5/0 is refused and leaves 5, +3 gives 8, and ^999 is refused and leaves 8. Undoing the sum
    // brings back 5, so *2 ends at 10.
    const auto run = menu(R"(key Enter
type 5/0+3^999=
key PageDown Up Enter Esc Enter
type *2=
key PageUp Down Down Enter)");
    EXPECT_TRUE(run.saidInOrder({"Non si può dividere", "Risultàto: 5", "Risultàto: 8", "non calcolàbile",
                                 "Risultàto: 8", "Annulla ultima operazione", "Risultàto: 10", "5*2"}))
        << run;
}

TEST_F(Calculator, ExpressionForAnotherProgram) {
    const support::Session::Entry request{"CALCOLO", CodiceCalcolo::Espressione, 0, " 4,12+"};
    session.enter(request, "type 3\nkey Enter");
    EXPECT_EQ(answer(), "15");
    // Leaving with Esc has to blank the answer, or the 15 of the run before would pass for a new
    // one.
    session.enter(request, "key Esc");
    EXPECT_EQ(answer(), "");
}

TEST_F(Calculator, NumberFieldAsksANestedCalculator) {
    const auto run = menu(R"(key Down Down Enter
type 12+
key Enter
type 3
key Enter Esc Esc)");
    EXPECT_TRUE(run.saidInOrder({"Espressiòne", "DEVE TERMINARE", "12+=", "15"})) << run;
    EXPECT_EQ(answer(), "15");
}

TEST_F(Calculator, RegisteredNumbersStayInOrder) {
    const auto add = [](const std::string& value, const std::string& name) {
        return "key Enter\ntype " + value + "\nkey Enter\ntype " + name + "\nkey Enter\n";
    };
    auto run = menu("key Down Down\n" + add("7", "Zeta") + add("1,5", "alfa") + add("9", "ZETA") + "key s");
    EXPECT_TRUE(run.said("zeta, già uguale a: 7. Sovrapporre il nuovo valore: 9")) << run;
    // A record has 48 bytes: the name filled with blanks to 40, then the double 1.5, lowest byte
    // first. The explicit length 8 keeps the zero bytes.
    const std::string alfa = "alfa" + std::string(36, ' ') + std::string("\0\0\0\0\0\0\xF8\x3F", 8);
    EXPECT_EQ(registered().substr(0, 52), alfa + "zeta");

    run = menu(R"(key Down Down Down Enter Down Shift+F9 Ctrl+Y
type ALFA
key Enter Shift+F9 Ctrl+Y
type Aa
key Enter Esc PageUp Down Enter Shift+F5 Enter
type *2
key Enter)");
    EXPECT_TRUE(run.saidInOrder({"Nome già in uso", "Risultàto: 18"})) << run;
    // Once zeta is renamed, aa sorts before alfa and takes the first 48 bytes.
    EXPECT_EQ(registered().substr(48), alfa);

    menu("key PageDown Up Enter");
    EXPECT_EQ(registered(), "");
}

TEST_F(Calculator, RegistrationKeysStartAnotherCalculation) {
    const auto run = menu(R"(key Enter
type 4*5=
key Enter Shift+F5
type *3=
key Enter Shift+F7
type +1,26
key Enter Shift+F10 Up Enter Enter Esc Esc)");
    EXPECT_TRUE(
        run.saidInOrder({"Risultàto: 20", "Registrare come", "Registrare come", "secòndo nùmero",
                         "Risultàto: 60", "Espressiòne", "Risultàto: 61 virgola 26", "Decimo più vicino"}))
        << run;
    // 4*5*3+1,26 makes 61.26, and the nearest tenth is 61.3; numbers are typed with a comma but
    // stored with a point.
    EXPECT_EQ(answer(), "61.3");
    EXPECT_EQ(registered(), "");
}
