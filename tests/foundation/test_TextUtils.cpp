/*
 * Pins down the text helpers by their exact results: trimming, number parsing and formatting,
 * padding, accent folding, UTF-8 decoding, date texts and Czech plurals. Most tests run a local
 * table of cases through one or two helpers and print the input on failure, so a new rule usually
 * means a new row. Separators are program-wide state, so a test that needs certain ones sets them
 * through a scoped object that restores them on leaving the block. UTF-8 cases matter beyond their
 * own tests, because padding, translating and lower-casing are expected to work on characters, not
 * bytes.
 */
#include "foundation/u_TextUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FormatSettings.h"

namespace tulma {
namespace {

// Runs a test with chosen separators and puts the previous formats back afterwards.
class ScopedFormatSettings {
public:
    // The current formats are saved in the initializer list, before the body replaces them.
    // Starting from that copy changes just the two separators and carries every other setting
    // over.
    explicit ScopedFormatSettings(char decimal, std::string thousands = " ") : saved_(FormatSettings()) {
        TFormatSettings settings = saved_;
        settings.DecimalSeparator = decimal;
        settings.ThousandSeparator = std::move(thousands);
        SetFormatSettings(settings);
    }
    // Runs on every way out of the test block, an exception included, so later tests see the
    // formats they expect.
    ~ScopedFormatSettings() { SetFormatSettings(saved_); }

private:
    // Held by value: a reference to the program-wide settings would already show the changed
    // separators when the destructor needs the old ones.
    TFormatSettings saved_;
};

TEST(TextUtils, TrimAndBlankTreatSpacesAndControlCharactersAlike) {
    // The control character at the end goes together with the blank before it, while the blank
    // between the words stays.
    EXPECT_EQ(Trim(" \t\r\n abc d \x01"), "abc d");
    EXPECT_EQ(Trim("  Žluť  "), "Žluť");
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\n"));
    EXPECT_FALSE(IsBlank(" x "));
}

// Trimming stops at the first byte above the space from either end. DEL (0x7F) is such a byte, so
// the line break in front of it survives as inner text.
TEST(TextUtils, TrimViewCutsEveryByteUpToTheSpaceAndKeepsTheRest) {
    const std::string text = "\x01\x1f \t x y\r\n\x7f";
    const std::string_view trimmed = TrimView(text);
    EXPECT_EQ(trimmed, "x y\r\n\x7f") << "DEL and bytes above the space stay";
    // Five bytes are cut in front: 0x01, 0x1F, a space, a tab and a space. The view is valid only
    // as long as the text it points into.
    EXPECT_EQ(trimmed.data(), text.data() + 5) << "a view into the text, not a copy";
    EXPECT_EQ(TrimView("\x02\x03"), "");
}

TEST(TextUtils, StrEqualsIsCaseSensitive) {
    EXPECT_TRUE(StrEquals("T", "T"));
    EXPECT_FALSE(StrEquals("t", "T"));
    EXPECT_EQ(IfThenStr(true, "a", "b"), "a");
    EXPECT_EQ(IfThenStr(false, "a", "b"), "b");
}

// The plain form refuses surrounding blanks and the trimming form accepts them: " 5" gives -1 in
// the first and 5 in the second. Both return the default for a value outside 32 bits, such as
// 2147483648, instead of wrapping or clamping it.
TEST(TextUtils, IntegerParsingFallsBackToTheDefault) {
    struct Case { const char* text; int expected; int trimmed; };
    const Case cases[] = {
        {"42", 42, 42},      {"-7", -7, -7},          {"+5", 5, 5},
        {" 5", -1, 5},       {"5 ", -1, 5},           {"", -1, -1},
        {"12a", -1, -1},     {"1.5", -1, -1},         {"2147483647", 2147483647, 2147483647},
        {"2147483648", -1, -1}, {"-2147483648", INT32_MIN, INT32_MIN}, {"+-3", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToIntDefault(c.text, -1), c.expected) << c.text;
        EXPECT_EQ(TrimStrToIntDefault(c.text, -1), c.trimmed) << c.text;
    }
    // Nine thousand million does not fit into 32 bits, so a parser narrowed to int would return
    // the default 0 here.
    EXPECT_EQ(StrToInt64Default("9000000000", 0), 9000000000LL);
}

TEST(TextUtils, TryParseIntegerTakesOneSignAndDigitsOnly) {
    struct Case { const char* text; bool parses; int64_t value; };
    const Case cases[] = {{"0", true, 0},         {"+17", true, 17},  {"-9000000000", true, -9000000000LL},
                          {"+-3", false, 0},      {"-+3", false, 0},  {"+", false, 0},
                          {" 1", false, 0},       {"1 ", false, 0},   {"9223372036854775808", false, 0}};
    for (const auto& c : cases) {
        // The start value 42 differs from every expected value, so a refused text that still wrote
        // a result would show. The last refused case is 2 to the power 63, one more than an
        // int64_t holds.
        int64_t value = 42;
        EXPECT_EQ(TryParseInteger(c.text, value), c.parses) << c.text;
        EXPECT_EQ(value, c.parses ? c.value : 42) << c.text << ": a refused text leaves the value";
    }
}

// Unlike ParseDecimal, this one neither trims nor takes a comma. "1e999" is refused because it
// exceeds the range of a double, so infinity never comes out as a parsed value.
TEST(TextUtils, TryParseDecimalIsThePlainGrammarWithAPoint) {
    struct Case { const char* text; bool parses; double value; };
    const Case cases[] = {{"12.5", true, 12.5}, {"-0.25", true, -0.25}, {"+3", true, 3.0}, {"1E20", true, 1e20},
                          {"1.5e-7", true, 1.5e-7}, {".5", true, 0.5}, {"7.", true, 7.0},
                          {"1,5", false, 0}, {" 1", false, 0}, {"+-1", false, 0}, {"1e999", false, 0},
                          {"inf", false, 0}, {"0x1p3", false, 0}, {"", false, 0}, {"1e", false, 0}};
    for (const auto& c : cases) {
        double value = 42.0;
        EXPECT_EQ(TryParseDecimal(c.text, value), c.parses) << c.text;
        // Compared exactly, not nearly: the parser must give the same double as the compiler does
        // for the literal.
        EXPECT_EQ(value, c.parses ? c.value : 42.0) << c.text;
    }
}

// Blank or empty text counts as 0 and does not raise, so a caller that must tell "nothing entered"
// from zero has to check before parsing.
TEST(TextUtils, ParseDecimalTakesEitherSeparator) {
    struct Case { const char* text; double expected; };
    const Case cases[] = {{"1.25", 1.25}, {"1,25", 1.25}, {"  ", 0.0}, {"", 0.0}, {" -3.5 ", -3.5},
                          {"+2", 2.0},    {".5", 0.5},    {"7.", 7.0},  {"1e3", 1000.0}, {"1,5E-2", 0.015}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.expected) << c.text;
}

// Blanks are dropped at the ends only, so "1 500" is refused, not read as 1500. Words and
// notations that C library parsers accept, such as "inf", "nan" and "0x10", are refused as well.
TEST(TextUtils, ParseDecimalRejectsWhatIsNotANumberNamingTheText) {
    for (const char* text : {"1.2.3", "1,2.3", "abc", "inf", "nan", "0x10", "1 500", "-", "1e", "5 kg"}) {
        try {
            ParseDecimal(text);
            // A non-fatal failure, so the remaining texts are still tried. EXPECT_THROW would not
            // do, because the message is checked too.
            ADD_FAILURE() << "accepted " << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' není platné číslo");
        }
    }
}

// With the comma as the program's separator, a point must still be accepted, and a second
// separator must still be an error.
TEST(TextUtils, ParseDecimalFollowsTheProgramSeparator) {
    ScopedFormatSettings comma(',');
    EXPECT_DOUBLE_EQ(ParseDecimal("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ParseDecimal("1,5"), 1.5);
    EXPECT_THROW(ParseDecimal("1,2,3"), Exception);
}

// The difference must be smaller than the tolerance; reaching it already makes the amounts differ.
// The cases place the default between 0.0004, which still counts as the same, and 0.0005, which
// does not.
TEST(TextUtils, SameAmountUsesAStrictTolerance) {
    EXPECT_TRUE(SameAmount(0.0004, 0));
    EXPECT_FALSE(SameAmount(0.0005, 0, AmountTolerance));
    EXPECT_TRUE(SameAmount(2.5004, 2.5));
    EXPECT_FALSE(SameAmount(2.5005, 2.5));
    EXPECT_TRUE(SameAmount(1.0, 1.4, 0.5));
}

// The width counts characters, so "Žák" at width 5 gets two blanks although it takes five bytes. A
// longer text is cut at its end by both functions: PadLeft of "12345" to 3 gives "123", not "345".
// A zero or negative width gives an empty text.
TEST(TextUtils, PaddingCutsAndFillsByCharacters) {
    struct Case { const char* text; int width; char32_t ch; const char* left; const char* right; };
    const Case cases[] = {
        {"12345", 3, U'0', "123", "123"},
        {"7", 3, U'0', "007", "700"},
        {"Žák", 5, U' ', "  Žák", "Žák  "},
        {"Žluťoučký", 4, U' ', "Žluť", "Žluť"},
        {"ab", 4, U'é', "ééab", "abéé"},
        {"abc", 0, U'0', "", ""},
        {"abc", -2, U'0', "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadLeft(c.text, c.width, c.ch), c.left) << c.text << " " << c.width;
        EXPECT_EQ(PadRight(c.text, c.width, c.ch), c.right) << c.text << " " << c.width;
    }
}

TEST(TextUtils, RemoveAndTranslateWorkOnCharacters) {
    // The second argument is a plain set of characters: the backslash and the hyphen stand for
    // themselves and form no escape or range.
    EXPECT_EQ(RemoveChars("0-12\\-3č", "\\-č"), "0123");
    // "é" occurs twice in from; the first position counts.
    EXPECT_EQ(TranslateChars("éa", "éxé", "12"), "1a");
    // From is longer than to: characters without a counterpart stay.
    EXPECT_EQ(TranslateChars("abcabc", "abc", "X"), "XbcXbc");
    // A two-byte character gives way to a one-byte one, so the result can be shorter in bytes than
    // the input.
    EXPECT_EQ(TranslateChars("čaj", "č", "c"), "caj");
}

// Folding also lower-cases, which lets a search compare folded forms directly. Only letters in the
// table are touched: the "Ö" below keeps both its accent and its case.
TEST(TextUtils, FoldedSearchFormIgnoresAccentsAndCase) {
    EXPECT_EQ(FoldDiacritics("ŽLUŤOUČKÝ Kůň"), "zlutoucky kun");
    EXPECT_EQ(FoldDiacritics("áéíóúůýčďěňřšťž ÁÉÍÓÚŮÝČĎĚŇŘŠŤŽ"), "aeiouuycdenrstz aeiouuycdenrstz");
    // Letters outside the Czech table stay as they are.
    EXPECT_EQ(FoldDiacritics("Öl ä"), "Öl ä");
    EXPECT_EQ(SearchForm("Šroub M8"), "sroub m8");
}

TEST(TextUtils, LowerCaseKeepsAccentsAndCoversTheLatinBlocks) {
    EXPECT_EQ(LowerCase("ŽLUŤOUČKÝ Kůň ĚŠČŘĎŇ"), "žluťoučký kůň ěščřďň");
    // "Ÿ" and "İ" have lower-case forms far from them in Unicode, and "×" lies among the capital
    // letters without being one, so a fixed offset over the block would get these wrong.
    EXPECT_EQ(LowerCase("ÖL Ä Ł Ÿ İ × ß"), "öl ä ł ÿ i × ß");
    // The literal is split because "B" is a hexadecimal digit and would otherwise become part of
    // the escape. The letter after the broken byte must still be lowered.
    EXPECT_EQ(LowerCase("a\xC3" "B"), "a\xC3" "b") << "an offending byte stays as it is";
    EXPECT_TRUE(StartsWithIgnoringCase("Šroubovák", "ŠROUB"));
    EXPECT_TRUE(StartsWithIgnoringCase("anything", ""));
    EXPECT_FALSE(StartsWithIgnoringCase("Šroub", "Sroub")) << "accents are not folded";
    EXPECT_FALSE(StartsWithIgnoringCase("Šr", "Šroub"));
    EXPECT_FALSE(StartsWithIgnoringCase("\xC0x", "àx")) << "a C0 byte is not the letter À";
}

TEST(TextUtils, JoinStringsWrapsAndSeparates) {
    // The wrapping goes around each item, not around the whole list, so an empty list gives no
    // stray quotes.
    EXPECT_EQ(JoinStrings({}, ", ", "'", "'"), "");
    EXPECT_EQ(JoinStrings({"a"}, ", ", "'", "'"), "'a'");
    EXPECT_EQ(JoinStrings({"a", "b", "c"}, ";"), "a;b;c");
}

// Zero means yes and one means no, the reverse of the usual conversion from int to bool, so a cast
// cannot replace this function.
TEST(TextUtils, ChoiceToBooleanAcceptsOnlyTheTwoAnswers) {
    EXPECT_TRUE(ChoiceToBoolean(0));
    EXPECT_FALSE(ChoiceToBoolean(1));
    for (int value : {-1, 2}) {
        try {
            ChoiceToBoolean(value);
            ADD_FAILURE() << value;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Neočekávaná hodnota");
        }
    }
}

TEST(TextUtils, DateTextsAreEmptyForTheZeroDateAndNeverRaise) {
    EXPECT_EQ(DateText(TDateTime()), "");
    EXPECT_EQ(DateTimeText(TDateTime()), "");
    EXPECT_EQ(DateText(TDateTime::EncodeDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(DateText(TDateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9)), "05.03.2024");
    EXPECT_EQ(DateTimeText(TDateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9)), "05.03.2024 14:07:09");
    // Numbers far beyond any calendar date, and those that are not finite, must give an empty
    // text; an exception from either function would fail the test.
    for (double odd : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(DateText(TDateTime(odd)), "");
        EXPECT_EQ(DateTimeText(TDateTime(odd)), "");
    }
}

TEST(TextUtils, Utf8RoutinesCountCodePoints) {
    // Thirteen characters in nineteen bytes, so a byte count would be noticed.
    EXPECT_EQ(Utf8Length("Žluťoučký kůň"), 13);
    EXPECT_EQ(Utf8Left("Žluťoučký", 4), "Žluť");
    EXPECT_EQ(Utf8Left("abc", 10), "abc");
    EXPECT_EQ(Utf8Left("abc", 0), "");
    // A byte that is not UTF-8 counts as one character and is kept, never split.
    EXPECT_EQ(Utf8Length("a\xff" "b"), 3);
    EXPECT_EQ(Utf8Left("a\xff" "b", 2), "a\xff");
    EXPECT_EQ(Utf8Length("\xc5"), 1);  // a cut-off sequence
}

// Each byte of an ill-formed sequence counts as one character of its own. The overlong "/" in two
// bytes therefore gives 2, and a sequence broken off after two bytes gives those two plus the "x".
TEST(TextUtils, OnlyWellFormedUtf8MakesACharacter) {
    struct Case { const char* text; int characters; };
    const Case cases[] = {
        {"\xC3\xA9", 1},          // é
        {"\xF0\x9F\x98\x80", 1},  // U+1F600
        {"\xC0\xAF", 2},          // overlong "/" with a C0 lead byte
        {"\xC1\xBF", 2},          // C1 lead byte
        {"\xE0\x80\xAF", 3},      // overlong three-byte form
        {"\xF0\x80\x80\xAF", 4},  // overlong four-byte form
        {"\xED\xA0\x80", 3},      // surrogate U+D800
        {"\xF4\x90\x80\x80", 4},  // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 4},  // F5 lead byte
        {"\x80", 1},              // a stray continuation byte
        {"\xE2\x82x", 3},         // a sequence broken off before x
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8Length(c.text), c.characters) << c.text;
        std::string copy;
        // The loop has no step of its own: DecodeUtf8 moves pos forward, and it must do so by at
        // least one byte or the loop would not end.
        for (size_t pos = 0; pos < std::string_view(c.text).size();) AppendUtf8(copy, DecodeUtf8(c.text, pos));
        EXPECT_EQ(copy, c.text) << "decoding and encoding again gives every byte back";
    }
    size_t pos = 0;
    // An offending byte decodes to a value offset by kOffendingByteBase, which keeps byte 0xC0
    // distinct from the letter U+00C0 and lets AppendUtf8 restore the byte.
    EXPECT_EQ(DecodeUtf8("\xC0", pos), kOffendingByteBase + 0xC0);
    EXPECT_EQ(pos, 1u);
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is slightly more than 0.3 as a double
// but prints as "0.3". Negative zero loses its sign, and a positive exponent is written without a
// plus.
TEST(TextUtils, FloatToTextIsTheShortestGeneralForm) {
    struct Case { double value; const char* text; };
    const Case cases[] = {{12.5, "12.5"},   {1.0 / 3.0, "0.333333333333333"}, {1500, "1500"}, {0, "0"},
                          {-0.0, "0"},      {-2.25, "-2.25"},  {0.1 + 0.2, "0.3"}, {1e20, "1E20"},
                          {1.5e-7, "1.5E-7"}, {123456789012345.0, "123456789012345"}, {0.0001, "0.0001"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
        // Fifteen digits read back to within the last digit.
        EXPECT_NEAR(ParseDecimal(FloatToText(c.value)), c.value, std::fabs(c.value) * 1e-14) << c.text;
    }
}

TEST(TextUtils, AppendingFormsGiveTheSameTexts) {
    for (double value : {12.5, 0.0, -2.25, 1e20, 1.5e-7, -1e-300, std::numeric_limits<double>::infinity()}) {
        // The leading "x" shows that the text is added to the string and does not replace its
        // content.
        std::string out = "x";
        AppendFloatText(out, value);
        EXPECT_EQ(out, "x" + FloatToText(value)) << value;
    }
    std::string out;
    AppendIntegerText(out, -9000000000LL);
    AppendIntegerText(out, 0);
    // Both numbers stand in one string with nothing between them: "-9000000000" followed by "0".
    EXPECT_EQ(out, "-90000000000");
}

// Semicolons separate the formats for positive, negative and zero values. A negative section gets
// the value without its sign, so -3.25 under "0.0;(0.0)" gives "(3.3)". Halves round away from
// zero as the decimal is written: 2.675 gives "2.68" although its double lies just below that.
// Rounding comes before grouping and the sign, so 999.999 becomes "1 000.00" and -0.001 loses its
// minus.
TEST(TextUtils, FormatFloatDisplayFormats) {
    ScopedFormatSettings separators('.', " ");
    struct Case { const char* format; double value; const char* text; };
    const Case cases[] = {
        {",0.000", 1234567.5, "1 234 567.500"},
        {",0.000", 0, "0.000"},
        {",0.000", -1234.0005, "-1 234.001"},
        {",0.00", 999.999, "1 000.00"},
        {",0.00", 2.675, "2.68"},
        {",0.00", -0.001, "0.00"},
        {"#,##0.00", 1234.5, "1 234.50"},
        {"#,##0.00", 0.5, "0.50"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 123456, "123456"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 1.0, "1"},
        {"000", 7, "007"},
        {"0.00 \"Kč\"", 12, "12.00 Kč"},
        {"0.0;(0.0)", -3.25, "(3.3)"},
        {"0.0;;nula", 0, "nula"},
        {",0", 1e6, "1 000 000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

// The settings are passed in, so the program-wide ones stay untouched. The thousands separator is
// a string because a no-break space takes two bytes in UTF-8.
TEST(TextUtils, FormatFloatUsesTheGivenThousandsSeparator) {
    TFormatSettings settings;
    settings.ThousandSeparator = "\u00a0";
    EXPECT_EQ(FormatFloat(",0.00", 12345.6, settings), "12\u00a0345.60");
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = ".";
    EXPECT_EQ(FormatFloat(",0.00", 12345.6, settings), "12.345,60");
}

// One, two to four, and the rest take different forms. The whole absolute value decides, not the
// last digit: 21 and 22 take the same form as 5, while -3 takes the form of 3 and keeps its sign.
TEST(CzechPlurals, OneFewAndManyForms) {
    const struct {
        long long Count;
        const char* Text;
    } cases[] = {{0, "0 položek"}, {1, "1 položka"}, {2, "2 položky"}, {4, "4 položky"}, {5, "5 položek"},
                 {11, "11 položek"}, {21, "21 položek"}, {22, "22 položek"}, {-1, "-1 položka"}, {-3, "-3 položky"}};
    for (const auto& c : cases) EXPECT_EQ(CzechCount(c.Count, "položka", "položky", "položek"), c.Text) << c.Count;
    // CzechPlural returns the chosen word alone, without the number that CzechCount puts in front.
    EXPECT_EQ(CzechPlural(3, "výpůjčku", "výpůjčky", "výpůjček"), "výpůjčky");
}

}  // namespace
}  // namespace tulma
