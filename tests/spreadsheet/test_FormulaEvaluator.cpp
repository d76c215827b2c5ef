/*
 * Checks the three outcomes of EvaluateFormula over a small fixed sheet: a number, a joined text,
 * or no value at all. Lookup plays the sheet and is handed to the evaluator, which reads cells
 * through it by row and column. A formula outside what the evaluator can settle must give an empty
 * optional, not a guessed number.
 */
#include <gtest/gtest.h>

#include <map>

#include "reports/spreadsheet/u_rastor_FormulaEvaluator.h"

namespace tulma::test {
namespace {

// A1..A3 hold 1.5, 2, 0.25; B1 a text; B2 blank; C1 a date serial; D9 is not written yet.
std::optional<TRastor_FormulaValue> Lookup(int row, int column) {
    // Keys are {row, column}, both counted from 1: {1, 2} is B1 and {3, 1} is A3.
    static const std::map<std::pair<int, int>, TRastor_FormulaValue> cells = {
        {{1, 1}, 1.5}, {{2, 1}, 2.0}, {{3, 1}, 0.25}, {{1, 2}, std::string("Kleště")},
        {{2, 2}, TRastor_FormulaValue()}, {{1, 3}, 40000.0}, {{2, 3}, 40100.0}};
    // No value is not the same as blank: =D9+1 must fail, while =B2+1 takes the blank as 0 and
    // gives 1.
    if (row == 9 && column == 4) return std::nullopt;
    const auto found = cells.find({row, column});
    return found == cells.end() ? TRastor_FormulaValue() : found->second;
}

TEST(FormulaEvaluator, ComputesWhatTheRendererWrites) {
    struct Case {
        const char* Formula;
        double Expected;
    };
    // COUNTA(A1:B3) is 4 because the text in B1 joins the three numbers while the blanks B2 and B3
    // do not; -A2^2+10/4 is (-2)^2 + 2.5 = 6.5.
    const Case cases[] = {
        {"=($A1-$A3)*2", 2.5},        {"=SUM($A$1:$A$3)", 3.75},   {"=COUNT(A1:B3)", 3.0},
        {"=COUNTA(A1:B3)", 4.0},      {"=AVERAGE(A1:A3)", 3.75 / 3}, {"=MIN(A1:A3)", 0.25},
        {"=MAX($C$1:$C$3)", 40100.0}, {"=ROWS($A$1:$A$3)", 3.0},    {"=-A2^2+10/4", 6.5} /* the sign binds before the power, as in a spreadsheet */,
        {"=B2+1", 1.0},               {"=SUM(A1, 2, A2:A3)", 5.75}, {"=sum(a1:a2)", 3.5},
        {"=MAX(B1:B2)", 0.0},         {"=B2", 0.0},
    };
    for (const Case& c : cases) {
        const auto value = EvaluateFormula(c.Formula, Lookup);
        ASSERT_TRUE(value.has_value()) << c.Formula;
        ASSERT_TRUE(std::holds_alternative<double>(*value)) << c.Formula;
        EXPECT_DOUBLE_EQ(std::get<double>(*value), c.Expected) << c.Formula;
    }
}

TEST(FormulaEvaluator, JoinsTexts) {
    const auto value = EvaluateFormula("=\"Položek: \"&ROWS($A$1:$A$3)&\" \"\"x\"\"\"&A1", Lookup);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::get<std::string>(*value), "Položek: 3 \"x\"1.5");
}

TEST(FormulaEvaluator, GivesUpRatherThanGuess) {
    // AVERAGE(B1:B2) has no number to divide by, whereas MAX over the same cells gives 0; 12.5
    // lacks the leading equals sign.
    for (const char* formula : {"=TODAY()", "=B1*2", "=A1/B2", "=AVERAGE(B1:B2)", "=D9+1", "=SUM(A1:A3",
                                "=A1:A3", "=IF(A1>1,1,0)", "12.5", "=A1 A2", "=A0"}) {
        EXPECT_FALSE(EvaluateFormula(formula, Lookup).has_value()) << formula;
    }
}

}  // namespace
}  // namespace tulma::test
