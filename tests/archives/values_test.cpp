/*
 * Checks how typed text becomes stored field text, how stored values are compared, tested against
 * conditions and converted, and how dates, memo files and saved temporary folders behave. The
 * tests on values and dates run tables of independent cases. The memo and folder tests each work
 * on a TestMachine and inspect its files; their statements build on what earlier ones left on
 * disk, so order matters there.
 */
#include <gtest/gtest.h>

#include "archives/CONDIZ.h"
#include "archives/CONVERTE.h"
#include "archives/DATE.h"
#include "archives/FILEMEMO.h"
#include "archives/SALVATMP.h"
#include "archives/VALORI.h"
#include "dialogs/SUBNAVRO.h"
#include "speech/TESTO.h"
#include "tests/support/test_machine.h"

namespace {

CampoArchivio field(char type, int length, int decimals = 0) {
    return {"F", static_cast<TipoCampo>(type), length, decimals, 1};
}

}  // namespace

TEST(Values, StoredForms) {
    // The width of 6 includes sign and point. "999.995" would round to 1000.00 and "-100" would
    // become -100.00, both seven characters, so both are refused instead of cut. Halves round on
    // the typed digits, away from zero: "1.005" gives 1.01, although the nearest double lies below
    // it, and "-.005" gives -0.01. A result of zero loses its minus.
    const auto money = field('N', 6, 2);
    const std::tuple<CampoArchivio, std::string, std::string> cases[] = {
        {money, "3.14159", "  3.14"},      {money, "2.996", "  3.00"},
        {money, "007.5", "  7.50"},        {money, "", "      "},
        {money, "-.005", " -0.01"},        {money, "-0.001", "  0.00"},
        {money, "1.005", "  1.01"},        {money, "999.995", "refused"},
        {money, "-100", "refused"},        {money, "1.2.3", "refused"},
        {money, "-", "refused"},           {field('N', 3), "12.5", " 13"},
        {field('L', 1), "t", "Y"},         {field('L', 1), "f", "N"},
        {field('L', 1), "?", " "},         {field('M', 10), " 3", "         3"},
        {field('C', 3), "abcd", "refused"}};
    for (const auto& [definition, typed, stored] : cases)
        EXPECT_EQ(FormattaPerRegistrazione(definition, typed).value_or("refused"), stored) << typed;
}

TEST(Values, NumbersCompareByValue) {
    const auto key = [](const char* value) { return ChiaveDiConfronto(field('N', 30), value); };
    // Blank sorts below every number. The last two entries differ only in the twentieth digit,
    // which a double cannot hold, so a key built from one would make them equal.
    const char* ascending[] = {" ",
                               "-100",
                               "-5.25",
                               "-5.2",
                               "-5",
                               "-.5",
                               "0",
                               ".5",
                               "3",
                               "20",
                               "12345678901234567890",
                               "12345678901234567891"};
    for (std::size_t i = 1; i < std::size(ascending); ++i)
        EXPECT_LT(key(ascending[i - 1]), key(ascending[i])) << i;
    // Padding and trailing zeros must not enter the key, or equal numbers would count as
    // different.
    EXPECT_EQ(key("  7.00"), key("7"));
}

TEST(Values, Conditions) {
    using enum TipoCondizione;
    // Text matches regardless of case and leading blanks, and ranges include their bounds. As text
    // "10.00" would sort before "9"; as a number it is greater. A blank number is not equal to 0,
    // while a memo field holding 0 counts as empty.
    const std::tuple<char, TipoCondizione, std::string, std::string, std::string, bool> cases[] = {
        {'C', Uguale, "ugo", "", " UGO", true},
        {'C', Minore, "ugo", "", "Ugo", false},
        {'C', Compreso, "anna", "ugo", "Anna", true},
        {'C', NonContenente, "ros", "", "Ferrosi", false},
        {'C', LunghezzaCompresa, "3", "5", "Ugo", true},
        {'C', LunghezzaCompresa, "3", "5", "Francesca", false},
        {'N', Maggiore, "9", "", "10.00", true},
        {'N', Uguale, "0", "", "", false},
        {'L', Vero, "", "", "t", true},
        {'M', Pieno, "", "", "0", false}};
    for (const auto& [type, kind, first, second, value, met] : cases)
        EXPECT_EQ(
            Condizione(field(type, 10), kind, first, second).Soddisfatta(" " + AllineaSinistra(value, 10)),
            met)
            << value;
}

TEST(Values, Conversions) {
    // The flag reports lost content, not a narrower field: 12.50 rounded to 13 sets it, "12" moved
    // into fewer characters does not. Typed dates put the day first, so "5/13/95" has no month 13
    // and gives no value, yet leaves the flag false.
    const std::tuple<CampoArchivio, CampoArchivio, std::string, std::string, bool> cases[] = {
        {field('C', 10), field('N', 5), "12        ", "   12", false},
        {field('N', 5, 2), field('N', 3), "12.50", " 13", true},
        {field('N', 8), field('C', 4), "      12", "12  ", false},
        {field('D', 8), field('C', 8), "19951231", "31/12/95", false},
        {field('C', 8), field('D', 8), "5/3/95  ", "19950305", false},
        {field('C', 8), field('D', 8), "5/13/95 ", "no date", false},
        {field('N', 3), field('M', 10), "  2", Spazi(10), true}};
    for (const auto& [from, to, value, converted, lossy] : cases) {
        EXPECT_EQ(ConvertiValore(from, to, value).valore.value_or("no date"), converted) << value;
        EXPECT_EQ(ConvertiValore(from, to, value).troncato, lossy) << value;
    }
}

TEST(Dates, LeapYearsAndWeekdays) {
    for (const char* date : {"29/2/1996", "29/02/2000", "31/5/95"})
        EXPECT_TRUE(ConverteDataDigitata(date)) << date;
    for (const char* date : {"29/2/1900", "31/4/95", "1/1/995", "1/1", ""})
        EXPECT_FALSE(ConverteDataDigitata(date)) << date;
    // Days run from 1 for Monday to 7 for Sunday, with 0 for an empty date. The 1900 case falls
    // just after the February that has no 29th, so a wrong leap rule would shift it.
    for (const auto& [date, day] :
         {std::pair{"20240101", 1}, {"20000229", 2}, {"19000301", 4}, {"20251228", 7}, {"", 0}})
        EXPECT_EQ(GiornoDellaSettimana(date), day) << date;
}

TEST(MemoFile, TextsMoveOnlyWhenTheyGrowAndOnlyTheLastIsFreed) {
    support::TestMachine machine;
    const std::string path = "C:\\M.DBT";
    const auto read = [&](int block) { return LeggiTestoMemo(path, block).value(); };
    EXPECT_EQ(ScriviTestoMemo(path, {}, "one"), 1);
    EXPECT_EQ(ScriviTestoMemo(path, {}, "two"), 2);
    // 511 characters still fit block 1, but 512 do not: the text moves to block 3 and takes two
    // blocks, which makes 5 the next free one.
    EXPECT_EQ(ScriviTestoMemo(path, read(1), Ripeti('a', 511)), 1);
    EXPECT_EQ(ScriviTestoMemo(path, read(1), Ripeti('b', 512)), 3);
    EXPECT_EQ(read(3).testo, Ripeti('b', 512));
    // Block 1 is not the last text, so freeing it leaves the next free block at 5. Freeing block 3
    // does shorten the file, and the following new text gets number 3 again.
    LiberaTestoMemo(path, read(1));
    EXPECT_EQ(Leggi32(machine.readFile(path)), 5u);
    LiberaTestoMemo(path, read(3));
    EXPECT_EQ(machine.readFile(path).size(), 3u * 512 + 1);
    EXPECT_EQ(ScriviTestoMemo(path, {}, "three"), 3);

    // The cut leaves two characters of block 2. The next text still goes to block 4, so its place
    // does not come from the shortened size, and block 2 ends after "tw" even though the file has
    // grown past it.
    machine.writeFile(path, machine.readFile(path).substr(0, 2 * 512 + 2));
    EXPECT_EQ(ScriviTestoMemo(path, {}, "after the cut"), 4);
    EXPECT_EQ(read(2).testo, "tw");
}

TEST(FolderStack, PopDropsWhatTheChildLeftButNeverTheLiveFolder) {
    support::TestMachine machine;
    AvviaProgramma("ARCHIVI");
    const std::string list = "C:\\NAVRO\\TEMP\\LIST.TMP";
    for (const char* content : {"outer", "inner"}) {
        machine.writeFile(list, content);
        SalvaCartellaTemp("TEMP");
        EXPECT_FALSE(machine.exists(list));
    }
    // A leftover in a subfolder means the first restore meets a folder that is not empty. Contents
    // then come back in reverse order of saving, "inner" before "outer".
    machine.writeFile("C:\\NAVRO\\TEMP\\SUB\\LEFT.TMP", "x");
    for (const char* content : {"inner", "outer"}) {
        RipristinaCartellaTemp("TEMP");
        EXPECT_EQ(machine.readFile(list), content);
    }
    // Nothing is saved any more at this point. The call may end the program, which the handler
    // absorbs so that the live folder can still be checked.
    try {
        RipristinaCartellaTemp("TEMP");
    } catch (const support::ProgramEnded&) {
    }
    EXPECT_EQ(machine.readFile(list), "outer");
}
