/*
 * Pins down the basic text helpers: numbers to text and back, and cutting parts out of a string.
 * Odd input gives a plain result, such as 0 or an empty text, not an error.
 */
#include <gtest/gtest.h>

#include "speech/TESTO.h"

TEST(Text, NumbersAreWrittenShortestWithTheirSignColumn) {
    const std::pair<double, const char*> cases[] = {
        {0, " 0"},        {-0.0, " 0"},           {5, " 5"},
        {-3, "-3"},       {0.5, " .5"},           {-0.05, "-.05"},
        {9.95, " 9.95"},  {0.1 + 0.2, " .3"},     {1200, " 1200"},
        {1e60, " 1E+60"}, {-1.5e-70, "-1.5E-70"}, {1e20, " 100000000000000000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(TestoNumero(value), text);
}

TEST(Text, AnyTextReadsAsANumber) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},       {"abc", 0}, {" 5 ", 5},  {"- 6", -6}, {"1.2.3", 1.2}, {".5", 0.5},  {"212: x", 212},
        {"1E+3", 1e3}, {"2E", 2},  {"0x10", 0}, {"inf", 0},  {"nan", 0},     {"1E999", 0}, {"-", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Valore(text), value) << text;
    EXPECT_EQ(ValoreIntero("2.5"), 2);
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(ValoreIntero("3.5"), 4);
    EXPECT_EQ(ValoreIntero("1E30"), 2147483647);
}

TEST(Text, PartsOutOfRangeAreEmpty) {
    EXPECT_EQ(Porzione("abc", 2), "bc");
    // Covers places 0 and 1, and just 1 exists.
    EXPECT_EQ(Porzione("abc", 0, 2), "a");
    EXPECT_EQ(Porzione("abc", 4), "");
    EXPECT_EQ(Destra("abc", 5), "abc");
    EXPECT_EQ(Destra("abc", -1), "");
    EXPECT_EQ(Sinistra("abc", -1), "");
    // Lowest byte first; the two absent bytes count as zero.
    EXPECT_EQ(Leggi32("\xFF\x01"), 0x1FFu);
}
