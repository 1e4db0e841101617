/*
 * Checks the calculator's expression evaluator, its chain of single operations and its rounding.
 * Fixed tables pin down values and error codes, while random trees and random text cover
 * combinations no table lists; both generators have fixed seeds, so a failure repeats. The chain
 * test joins the two halves: the expression a chain writes for itself must evaluate to the chain's
 * own result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calculator/CATENA.h"
#include "calculator/NUMERI.h"
#include "calculator/SUBCALC.h"
#include "speech/TESTO.h"

namespace {

// Takes a copy because ValutaEspressione rewrites the text it is given; this also lets callers
// pass literals.
Valutazione evaluate(std::string expression) {
    return ValutaEspressione(expression);
}

// An expression built as a tree, whose value is known without parsing it.
struct Built {
    std::string text;
    long double value;
    int binding;  // 0 sum, 1 product, 2 power, 3 number
};

Built build(std::mt19937& random, int depth) {
    if (depth == 0 || random() % 5 == 0) {
        // Leaves run from 0.25 to 10 in quarters, which are exact in binary and short in decimal,
        // so text and value agree.
        const int quarters = 1 + random() % 40;
        return {NumeroSenzaSpazi(quarters / 4.0), quarters / 4.0L, 3};
    }
    // Adds brackets only where the position needs a tighter binding. Subtracting 3+4 from 2 must
    // give "2-(3+4)", since "2-3+4" would be 3.
    const auto atLeast = [](const Built& part, int binding) {
        return part.binding >= binding ? part.text : "(" + part.text + ")";
    };
    // The left part is built before the right one. Making both calls as arguments of one function
    // would leave their order open, and one seed could then give different trees.
    const Built a = build(random, depth - 1), b = build(random, depth - 1);
    switch (random() % 6) {
        case 0: return {a.text + "+" + atLeast(b, 1), a.value + b.value, 0};
        case 1: return {a.text + "-" + atLeast(b, 1), a.value - b.value, 0};
        case 2: return {atLeast(a, 1) + "*" + atLeast(b, 2), a.value * b.value, 1};
        case 3:
            // A divisor near zero would give an error or a huge value, so the left part is
            // returned alone.
            return std::abs(b.value) < 0.01
                       ? a
                       : Built{atLeast(a, 1) + "/" + atLeast(b, 2), a.value / b.value, 1};
        case 4: return {atLeast(a, 2) + "^2", a.value * a.value, 2};
        // The outer brackets are needed because a sign straight after an operator is an error, the
        // inner ones because a sign touching a number belongs to it: "-2^2" is 4.
        default: return {"(-(" + a.text + "))", -a.value, 3};
    }
}

}  // namespace

TEST(Expression, Values) {
    // Powers group from the left, so "2^3^2" is 8^2 = 64. A sign before a bracket applies after
    // the power, hence -4 for "-(2)^2". Plain double arithmetic would leave about 5.6e-17 for
    // "0.1+0.2-0.3", and this comparison is exact.
    const std::pair<const char*, double> cases[] = {
        {"2+3*4", 14},      {"+ 1,5 * 2 =", 3}, {"-2^2", 4},
        {"-(2)^2", -4},     {"2^3^2", 64},      {"8/4/2", 1},
        {"2*(-3)", -6},     {"-(2+3)+1", -4},   {"1.2.3", 1.2},
        {"0.1+0.2-0.3", 0}, {"t(3;4;5)*2", 12}, {"-T(3;4;5)", -6},
        {"C(C=0;S=0)", 0},  {"T(,1;,2;,3)", 0}, {"c(s=2;c=4)", 6.283185307179586},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(evaluate(text).valore, value) << text;
    // The two results add up to 25π: a chord of 6 splits a circle of radius 5 into parts of height
    // 9 and 1, so the larger part must not be mistaken for the smaller.
    EXPECT_NEAR(*evaluate("C(C=6;S=9)").valore, 74.4522886, 1e-6);
    EXPECT_NEAR(*evaluate("C(C=6;S=1)").valore, 4.0875277, 1e-6);
    EXPECT_FALSE(evaluate("  ").valore);
    // Nesting this deep could exhaust the call stack of a parser that recurses for each bracket.
    EXPECT_EQ(evaluate(Ripeti('(', 15000) + "7" + Ripeti(')', 15000)).valore, 7);
}

TEST(Expression, FirstErrorIsReported) {
    // Texts with several mistakes fix which one wins: "2x+" reports the unknown character, not the
    // operator left at the end.
    const std::pair<std::string, int> cases[] = {
        {"2x+", 1},
        {"2*-3", 2},
        {"2--", 2},
        {"-*3", 2},
        {"(1)(2)", 3},
        {"()", 3},
        {"((1)", 4},
        {"2(3)", 5},
        {"(2)3", 5},
        {"2T(3;4;5)", 5},
        {"T(3;4;5)2", 5},
        {"1)+(2", 6},
        {"(*2)", 7},
        {"(2+)", 7},
        {"(-)", 7},
        {"1=2", 9},
        {"++1", 10},
        {"*2+", 11},
        {"=", 11},
        {"-", 11},
        {"1/(2-2)", 12},
        {"0^(-1)", 12},
        {"T(1;2)", 13},
        {"T(1;1;9)", 13},
        {"C(C=1)", 14},
        {"C(C=1;S=0)", 14},
        {"C(C=1;C=2)", 14},
        {"C(C=1;S", 14},
        {"9^999", 15},
        {"(-8)^.5", 15},
        {Ripeti('9', 400), 15},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(static_cast<int>(evaluate(text).errore), code) << text;

    // Even a failed evaluation tidies the text: blanks and the leading plus go, and an equals sign
    // is added.
    std::string shown = "+ 12 +";
    ValutaEspressione(shown);
    EXPECT_EQ(shown, "12+=");
}

TEST(Expression, RandomOnesAgreeWithTheirTree) {
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        const Built built = build(random, 4);
        const auto value = evaluate(built.text).valore;
        ASSERT_TRUE(value) << built.text;
        // The tolerance grows with the value but stays at 1e-8 near zero, where a purely relative
        // one would vanish.
        ASSERT_NEAR(*value, built.value, 1e-8 * (1 + std::abs(built.value))) << built.text;
    }
}

TEST(Expression, RandomTextGivesANumberOrAMessage) {
    // Brackets are listed twice to be drawn more often, and "è" brings in a character outside
    // ASCII.
    const std::vector<std::string> pieces = {"1", "99", "0", ".", "+", "-",  "*",  "/",  "^",  "(",
                                             "(", ")",  ")", "=", ";", "T(", "C(", "S=", "C=", "è"};
    std::mt19937 random(2);
    for (int round = 0; round < 30000; ++round) {
        std::string text;
        for (int left = 1 + random() % 9; left > 0; --left) text += pieces[random() % pieces.size()];
        const Valutazione result = evaluate(text);
        ASSERT_TRUE(result.valore ? std::isfinite(*result.valore)
                                  : !MessaggioErroreEspressione(result.errore).empty())
            << text;
    }
}

TEST(Chain, EquivalentExpressionGivesTheResultAndIsUndone) {
    using enum Operazione;
    const struct {
        double first;
        std::vector<std::pair<Operazione, double>> steps;
        const char* expression;
    } cases[] = {
        {2, {{Piu, 3}, {Per, 4}}, "(2+3)*4"},
        {2, {{Per, 3}, {Potenza, 2}}, "(2*3)^2"},
        {200, {{Meno, -5}, {Percento, 10}}, "(200-(-5))*10/100"},
        {8, {{Radice, 3}, {Diviso, 0.5}}, "8^(1/3)/.5"},
        {5, {{CambioSegno, 0}, {CambioSegno, 0}}, "-(-5)"},
        {2, {{Potenza, 3}, {CambioSegno, 0}, {Potenza, 2}}, "(-(2^3))^2"},
    };
    for (const auto& [first, steps, expression] : cases) {
        Catena chain{{.a = first}};
        for (const auto& [operation, b] : steps) {
            // The count, operation and second operand must be set before the call, which still
            // finds the old running value in a. For the first case a goes 2, 5, 20. A sign change
            // has no second operand, so its 0 never shows in the expression.
            ++chain.conta;
            chain.operazione = operation;
            chain.b = b;
            chain.a = EseguiOperazione(chain);
        }
        EXPECT_EQ(chain.espressione, expression);
        EXPECT_NEAR(*evaluate(expression).valore, chain.a, 1e-12) << expression;
        // One undo per step must bring back the starting value exactly, even after a root or a
        // division, and return the count to 1.
        for (auto left = steps.size(); left > 0; --left) AnnullaOperazione(chain);
        EXPECT_EQ(chain.a, first) << expression;
        EXPECT_EQ(chain.conta, 1) << expression;
    }
}

TEST(Rounding, FollowsTheDecimalDigits) {
    using enum Verso;
    // Halves go upwards, so -2.5 becomes -2. Scaling 0.29 by 100 in doubles gives slightly less
    // than 29, and rounding that down would yield 0.28. Scaling 1e307 by 1000 would overflow, so
    // it must come back unchanged.
    const std::tuple<double, int, Verso, double> cases[] = {
        {2.5, 0, PiuVicino, 3},     {-2.5, 0, PiuVicino, -2},     {2.7, 0, Inferiore, 2},
        {2.1, 0, Superiore, 3},     {5, 0, Superiore, 5},         {1250, -2, PiuVicino, 1300},
        {0.29, 2, Inferiore, 0.29}, {1.15, 2, Inferiore, 1.15},   {1.005, 2, PiuVicino, 1.01},
        {1.1, 2, Superiore, 1.1},   {1e-60, 3, Superiore, 0.001}, {1e307, 3, Inferiore, 1e307},
    };
    for (const auto& [x, decimals, way, rounded] : cases)
        EXPECT_EQ(Arrotondato(x, decimals, way), rounded) << x;
}
