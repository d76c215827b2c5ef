/*
 * Pins down how dates are stored, written and read. A date is a count of days with the time of day
 * as its fraction, and the tests go from that number to the fixed texts, the display patterns and
 * back through the two parsers. Both parsers answer an empty optional for text they refuse. The
 * cases are tables, and most failures print the input concerned.
 */
#include <gtest/gtest.h>

#include "foundation/u_DateTime.h"

#include <string>

using tulma::TDateTime;

// Day 0 is 30.12.1899, so 1.1.1900 is 2 and the day before the start is -1. The calendar parts
// must come back from the number on both sides of zero.
TEST(DateTime, DayNumbersCountFromThirtiethDecember1899) {
    struct Case { int y, m, d; double days; };
    const Case cases[] = {{1899, 12, 30, 0}, {1900, 1, 1, 2}, {2000, 2, 29, 36585}, {2050, 1, 1, 54789}, {1899, 12, 29, -1}};
    for (const auto& c : cases) {
        TDateTime date = TDateTime::EncodeDate(c.y, c.m, c.d);
        EXPECT_EQ(date.Value(), c.days) << c.d << "." << c.m << "." << c.y;
        EXPECT_EQ(date.Year(), c.y);
        EXPECT_EQ(date.Month(), c.m);
        EXPECT_EQ(date.Day(), c.d);
    }
}

TEST(DateTime, TextsUseTheProgramFormats) {
    TDateTime moment = TDateTime::EncodeDateTime(2009, 2, 3, 14, 5, 9);
    EXPECT_EQ(moment.ShortDateText(), "03.02.2009");
    EXPECT_EQ(moment.ShortTimeText(), "14:05");
    EXPECT_EQ(moment.LongTimeText(), "14:05:09");
    EXPECT_EQ(moment.DateTimeText(), "03.02.2009 14:05:09");
    EXPECT_EQ(moment.DatePart(), TDateTime::EncodeDate(2009, 2, 3));
}

TEST(DateTime, AppendedShortDateMatchesTheText) {
    for (TDateTime date : {TDateTime::EncodeDate(2009, 2, 3), TDateTime::EncodeDate(1, 1, 1),
                           TDateTime::EncodeDate(999, 12, 31), TDateTime::EncodeDate(9999, 12, 31), TDateTime()}) {
        // The leading mark shows that the text is appended and does not replace what the string
        // held.
        std::string out = "<";
        date.AppendShortDateText(out);
        EXPECT_EQ(out, "<" + date.ShortDateText());
    }
    // Years are padded to four digits, so 999 becomes 0999.
    EXPECT_EQ(TDateTime::EncodeDate(999, 12, 31).ShortDateText(), "31.12.0999");
}

// The run length picks the form: d gives 5 and dd gives 05. The letters mm mean minutes after an
// hour and the month elsewhere, so one pattern can hold both, as in dd.mm. hh:mm; nn gives minutes
// without that dependence. Other characters are copied as they are.
TEST(DateTime, DisplayPatternsReadLetterRuns) {
    const TDateTime moment = TDateTime::EncodeDateTime(2024, 3, 5, 7, 8, 9);
    struct Case { const char* pattern; const char* text; };
    const Case cases[] = {{"d.M.yy", "5.3.24"},        {"dd.MM.yyyy", "05.03.2024"}, {"hh:mm:ss", "07:08:09"},
                          {"h:nn", "7:08"},            {"mm/yyyy", "03/2024"},       {"dd.mm. hh:mm", "05.03. 07:08"},
                          {"y", "24"},                 {"[d]", "[5]"}};
    for (const auto& c : cases) EXPECT_EQ(tulma::FormatDateTime(c.pattern, moment), c.text) << c.pattern;
}

TEST(DateTime, ShortDateParsingAcceptsOptionalZerosAndRejectsImpossibleDates) {
    EXPECT_EQ(TDateTime::TryParseShortDate("1.1.2050"), TDateTime::EncodeDate(2050, 1, 1));
    EXPECT_EQ(TDateTime::TryParseShortDate(" 01.01.2050 "), TDateTime::EncodeDate(2050, 1, 1));
    // The literal is split because a hex escape takes in all hex digits that follow, and would
    // swallow the day.
    EXPECT_EQ(TDateTime::TryParseShortDate("\x01" "1.1.2050\x1f"), TDateTime::EncodeDate(2050, 1, 1))
        << "blanks are trimmed as everywhere else";
    for (const char* bad : {"", "31.2.2050", "1.1", "1..2050", "1.1.2050x", "a.b.c", "1/1/2050"})
        EXPECT_FALSE(TDateTime::TryParseShortDate(bad).has_value()) << bad;
}

// The window runs from 50 years before the reference to 49 after it. For 2026 that is 1976 to
// 2075, so 75 becomes 2075 but 76 becomes 1976. Four digits are taken literally, even 0001, and
// three are refused. The leap day is checked after the century is chosen: 29.2.27 means 2027,
// which has none.
TEST(DateTime, ATypedYearOfTwoDigitsLiesInTheHundredYearsAroundTheReferenceYear) {
    struct Case { const char* text; int reference; TDateTime date; };  // zero date: refused
    const Case cases[] = {
        {"1.2.27", 2026, TDateTime::EncodeDate(2027, 2, 1)},    {"1.2.75", 2026, TDateTime::EncodeDate(2075, 2, 1)},
        {"1.2.76", 2026, TDateTime::EncodeDate(1976, 2, 1)},    {"1.2.5", 2026, TDateTime::EncodeDate(2005, 2, 1)},
        {"1.2.00", 2040, TDateTime::EncodeDate(2000, 2, 1)},    {"1.2.99", 2060, TDateTime::EncodeDate(2099, 2, 1)},
        {"01.02.2027", 2026, TDateTime::EncodeDate(2027, 2, 1)}, {"1.1.0001", 2026, TDateTime::EncodeDate(1, 1, 1)},
        {"1.2.202", 2026, {}},                                  {"29.2.27", 2026, {}},
        {"1.2.", 2026, {}},
    };
    for (const Case& c : cases) {
        const std::optional<TDateTime> parsed = TDateTime::TryParseTypedDate(c.text, c.reference);
        // A refused text becomes the zero date here, which matches the empty date in the table.
        EXPECT_EQ(parsed.value_or(TDateTime()), c.date) << c.text << " in " << c.reference;
    }
}

TEST(DateTime, TimeOfDayRoundsToTheMillisecond) {
    TDateTime ten = TDateTime::EncodeDateTime(2020, 5, 1, 10, 0, 0);
    EXPECT_EQ(ten.LongTimeText(), "10:00:00");
    // 125 seconds as a fraction of a day has no exact binary form, so the sum can fall just short
    // of 10:02:05; cutting off instead of rounding would then show 10:02:04.
    EXPECT_EQ(TDateTime(ten.Value() + 125.0 / 86400).LongTimeText(), "10:02:05");
}
