/*
 * Checks the conversion of spaced number templates into file format codes, and the text
 * measurements from which column widths are derived. The length tests take codes in the converted
 * form, such as #,##0.00, not the spaced templates.
 */
#include <gtest/gtest.h>

#include "reports/spreadsheet/u_rastor_CellMetrics.h"
#include "reports/spreadsheet/u_rastor_NumberFormat.h"

namespace tulma {
namespace {

TEST(XlsxNumberFormat, TemplatesBecomeFileFormatCodes) {
    // Spaces between digit places collapse into one grouping comma, in both sections around a
    // semicolon. Spaces inside quotes are literal text and stay, as in "a b".
    const std::pair<const char*, const char*> cases[] = {
        {"### ### ### ##0", "#,##0"},
        {"### ### ### ##0.0", "#,##0.0"},
        {"### ### ### ##0.00", "#,##0.00"},
        {"### ### ### ##0.000", "#,##0.000"},
        {"# #00.00", "#,#00.00"},
        {"0.000", "0.000"},
        {"@", "@"},
        {"", ""},
        {"dd.mm.yyyy", "dd.mm.yyyy"},
        {"### ##0.00 \"Kč\"", "#,##0.00 \"Kč\""},
        {"### ##0;-### ##0", "#,##0;-#,##0"},
        {"\"a b\" 0", "\"a b\" 0"},
    };
    for (const auto& [formatTemplate, code] : cases) EXPECT_EQ(XlsxNumberFormat(formatTemplate), code) << formatTemplate;
}

TEST(CellMetrics, NumberLengthFollowsTheFormat) {
    // Seven digits, two group separators, the point and three decimals make 13.
    EXPECT_EQ(NumberDisplayLength(1234567.891, "#,##0.000"), 13);  // 1 234 567.891
    EXPECT_EQ(NumberDisplayLength(-12.5, "#,##0.00"), 6);          // -12.50
    EXPECT_EQ(NumberDisplayLength(0.4, "#,##0"), 1);
    EXPECT_EQ(NumberDisplayLength(999.9996, "0.000"), 8);          // rounds up to 1000.000
    EXPECT_EQ(NumberDisplayLength(40000, "dd.mm.yyyy"), 10);
    EXPECT_EQ(NumberDisplayLength(2.5, ""), 3);
}

TEST(CellMetrics, LongestLineCountsCharactersNotBytes) {
    EXPECT_EQ(LongestLineLength("Číslo dokladu"), 13);
    // The middle line decides with 7 characters, though it takes 14 bytes in UTF-8.
    EXPECT_EQ(LongestLineLength("ab\nčřžýáíé\nc"), 7);
    EXPECT_GT(FittingWidth(10, 14, false), FittingWidth(10, 8, false));
    EXPECT_GT(FittingWidth(10, 11, true), FittingWidth(10, 11, false));
    // However long the text, the width stops at MaxColumnWidth.
    EXPECT_LE(FittingWidth(100000, 11, false), MaxColumnWidth);
}

}  // namespace
}  // namespace tulma
