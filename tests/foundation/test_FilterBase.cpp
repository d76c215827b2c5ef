/*
 * Checks the base for search filters: copying and comparing the filter object, testing a row's
 * values against conditions, and describing the conditions as text. A small sample filter combines
 * them, holding optional expressions that are null when the user set no condition. The matching
 * functions let a value pass when a condition is absent or unusable, so a filter narrows the
 * result only where it can be applied. The description skips null conditions and joins the others
 * with semicolons.
 */
#include "foundation/u_FilterBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/u_FormatSettings.h"

namespace tulma {
namespace {

using Op = TExpressionOperator;

// A filter class as the managers write them: one id and two expression conditions, its own description but
// no own Assign, so copies carry only the base flags.
class TFilter_Sample : public TFiltr_Base {
public:
    // Creates an object of this class and fills it through Assign, which here is the inherited
    // one.
    std::unique_ptr<TObjectEx> Clone() const override { return CreateCopyOf(*this); }
    std::string GetDescription() const override {
        TFilterDescription d;
        // The label carries its own trailing blank, since the operator's name follows it directly.
        d.Add("Číslo ", Number.get(), IntegerOperandText);
        d.Add("Název ", Name.get(), QuotedTextOperand);
        return d.Text();
    }
    // All conditions must hold. The sample row belongs to tool crib 3, and -1 in the filter means
    // no restriction.
    bool RowMatches(int64_t number, std::string_view name) const {
        return (ToolCribId == -1 || ToolCribId == 3) && MatchesInteger(Number.get(), number) &&
               MatchesText(Name.get(), name);
    }

    int ToolCribId = -1;
    std::unique_ptr<TExpression> Number;
    std::unique_ptr<TExpression> Name;
};

// Two filters that differ just in SecondFlag count as equal, so equality does not prove that a
// copy is complete. Another class or null is unequal.
TEST(FilterBase, FlagsAreCopiedButOnlyTheFirstIsCompared) {
    TFiltr_Base a;
    EXPECT_TRUE(a.FirstFlag);
    EXPECT_FALSE(a.SecondFlag);
    a.FirstFlag = false;
    a.SecondFlag = true;
    TFiltr_Base b;
    b.Assign(a);
    EXPECT_FALSE(b.FirstFlag);
    EXPECT_TRUE(b.SecondFlag);

    TFiltr_Base c;
    c.FirstFlag = false;
    EXPECT_TRUE(a.Equals(&c));  // second flags differ
    EXPECT_TRUE(a.SameAs(c));
    c.FirstFlag = true;
    EXPECT_FALSE(a.Equals(&c));
    TInteger notAFilter(1);
    EXPECT_FALSE(a.Equals(&notAFilter));
    EXPECT_FALSE(a.Equals(nullptr));
}

// The copy has the right class and the base flags, but members added by the subclass keep their
// defaults: ToolCribId is -1 again and Name is null. A filter that must survive copying needs its
// own Assign.
TEST(FilterBase, ACopyWithoutOwnAssignHasNoConditions) {
    TFilter_Sample source;
    source.SecondFlag = true;
    source.ToolCribId = 3;
    source.Name = TextExpression(Op::Equal(), "x");
    auto copy = CreateCopyOf(source);
    EXPECT_TRUE(copy->SecondFlag);
    EXPECT_EQ(copy->ToolCribId, -1);
    EXPECT_EQ(copy->Name, nullptr);
    auto clone = source.Clone();
    EXPECT_NE(dynamic_cast<TFilter_Sample*>(clone.get()), nullptr);
}

// Null conditions hold for any value, and ToString gives the same empty text as the description.
TEST(FilterBase, AnEmptyFilterPassesEverythingAndDescribesItselfAsNothing) {
    TFilter_Sample filter;
    EXPECT_TRUE(filter.RowMatches(0, ""));
    EXPECT_TRUE(filter.RowMatches(-5, "cokoli"));
    EXPECT_EQ(filter.GetDescription(), "");
    EXPECT_EQ(filter.ToString(), "");
}

TEST(FilterBase, WithoutOwnDescriptionTheGenericTextIsShown) {
    TFiltr_Base plain;
    // Just the start is compared, because the rest of the generic text is not fixed by this test.
    EXPECT_EQ(plain.GetDescription().rfind("TFiltr_Base@", 0), 0u);
}

// Both limits of Between belong to the range: 5 and 10 pass, 4 and 11 fail. Operators that have no
// meaning for numbers let the value through, and so does NotEqual unless the caller switches it on
// with the third argument.
TEST(FilterMatching, WholeNumbers) {
    struct Case { const TExpressionOperator& op; int64_t v1; int64_t v2; int64_t value; bool passes; };
    const Case cases[] = {
        {Op::Between(), 5, 10, 5, true},   {Op::Between(), 5, 10, 10, true},  {Op::Between(), 5, 10, 4, false},
        {Op::Between(), 5, 10, 11, false}, {Op::Equal(), 5, 0, 5, true},      {Op::Equal(), 5, 0, 6, false},
        {Op::NotEqual(), 5, 0, 5, true},  // no effect on whole numbers
        {Op::Greater(), 5, 0, 5, false},   {Op::GreaterOrEqual(), 5, 0, 5, true}, {Op::Less(), 5, 0, 5, false},
        {Op::LessOrEqual(), 5, 0, 5, true}, {Op::NotGiven(), 5, 0, 1, true},  {Op::Given(), 5, 0, 1, true},
        {Op::Contains(), 5, 0, 1, true},
    };
    for (const auto& c : cases) {
        auto e = Int64Expression(c.op, c.v1, c.v2);
        EXPECT_EQ(MatchesInteger(e.get(), c.value), c.passes) << c.op.Name() << " " << c.value;
        // The same condition is built again with 32-bit operands, since the matching must accept
        // either class. The table's numbers are small enough for the narrowing.
        auto narrow = IntegerExpression(c.op, static_cast<int32_t>(c.v1), static_cast<int32_t>(c.v2));
        EXPECT_EQ(MatchesInteger(narrow.get(), c.value), c.passes) << c.op.Name() << " " << c.value;
    }
    // With NotEqual switched on, 5 fails against 5 and 6 passes.
    EXPECT_FALSE(MatchesInteger(Int64Expression(Op::NotEqual(), 5).get(), 5, true));
    EXPECT_TRUE(MatchesInteger(Int64Expression(Op::NotEqual(), 5).get(), 6, true));
}

// A condition that cannot be evaluated must not hide rows. That covers a null expression, one
// without an operator, one without its value, and one whose operand has the wrong class.
TEST(FilterMatching, AbsentOrUnusableConditionsHold) {
    EXPECT_TRUE(MatchesInteger(nullptr, 1));
    EXPECT_TRUE(MatchesFloat(nullptr, 1, true));
    EXPECT_TRUE(MatchesText(nullptr, "x"));
    EXPECT_TRUE(MatchesDate(nullptr, TDateTime(1)));
    TExpression noOperator;
    EXPECT_TRUE(MatchesInteger(&noOperator, 1));
    TExpression noValue(Op::Equal());
    EXPECT_TRUE(MatchesInteger(&noValue, 1));
    EXPECT_TRUE(MatchesText(&noValue, "x"));
    // The text 5 is not read as a number, so the value 1 passes although it differs.
    EXPECT_TRUE(MatchesInteger(TextExpression(Op::Equal(), "5").get(), 1));
    // Between needs both limits; with just the lower one the condition is ignored, and 1 passes
    // although it is below 5.
    TExpression halfBetween(Op::Between(), std::make_unique<TInteger>(5));
    EXPECT_TRUE(MatchesInteger(&halfBetween, 1));
}

// Against 2.5, the value 2.5004 still counts as equal and 2.5005 does not. Ordering is exact, so
// 2.4999 is less than 2.5 and fails GreaterOrEqual. NotEqual uses the same tolerance, but only
// where the caller lets it apply.
TEST(FilterMatching, AmountsUseTheToleranceOnlyForEquality) {
    struct Case { const TExpressionOperator& op; double v1; double value; bool notEqualApplies; bool passes; };
    const Case cases[] = {
        {Op::Equal(), 2.5, 2.5004, false, true},       {Op::Equal(), 2.5, 2.5005, false, false},
        {Op::Equal(), 2.5, 2.4996, false, true},       {Op::Less(), 2.5, 2.5, false, false},
        {Op::Less(), 2.5, 2.4999, false, true},        {Op::Greater(), 2.5, 2.5001, false, true},
        {Op::GreaterOrEqual(), 2.5, 2.4999, false, false}, {Op::LessOrEqual(), 2.5, 2.5, false, true},
        {Op::NotEqual(), 2.5, 2.5, false, true},       {Op::NotEqual(), 2.5, 2.5004, true, false},
        {Op::NotEqual(), 2.5, 2.5005, true, true},     {Op::BeginsWith(), 2.5, 1, false, true},
    };
    for (const auto& c : cases) {
        auto e = FloatExpression(c.op, c.v1, 0);
        EXPECT_EQ(MatchesFloat(e.get(), c.value, c.notEqualApplies), c.passes) << c.op.Name() << " " << c.value;
    }
    auto between = FloatExpression(Op::Between(), 1.0, 2.0);
    EXPECT_TRUE(MatchesFloat(between.get(), 2.0, false));
    // The upper limit gets no tolerance either, so 2.0001 is outside.
    EXPECT_FALSE(MatchesFloat(between.get(), 2.0001, false));
}

// Case and diacritics are ignored, so sroub is found in Šroub M8. An empty wanted text behaves
// differently by operator: Equal accepts just an empty value, BeginsWith accepts anything, and
// Contains accepts nothing, not even an empty value. Ordering operators have no effect on texts.
TEST(FilterMatching, TextsCompareInTheirSearchForms) {
    struct Case { const TExpressionOperator& op; const char* wanted; const char* value; bool passes; };
    const Case cases[] = {
        {Op::Equal(), "ŠROUB", "šroub", true},     {Op::Equal(), "sroub", "Šroub M8", false},
        {Op::Equal(), "", "", true},               {Op::Equal(), "", "x", false},
        {Op::BeginsWith(), "srou", "Šroub M8", true}, {Op::BeginsWith(), "m8", "Šroub M8", false},
        {Op::BeginsWith(), "", "cokoli", true},    {Op::BeginsWith(), "", "", true},
        {Op::Contains(), "sroub", "Šroub M8", true}, {Op::Contains(), "UB M", "Šroub M8", true},
        {Op::Contains(), "", "cokoli", false},     {Op::Contains(), "", "", false},
        {Op::Contains(), "matice", "Šroub M8", false}, {Op::Greater(), "a", "b", true},
        {Op::NotGiven(), "a", "b", true},
    };
    for (const auto& c : cases) {
        auto e = TextExpression(c.op, c.wanted);
        EXPECT_EQ(MatchesText(e.get(), c.value), c.passes) << c.op.Name() << " '" << c.wanted << "' " << c.value;
    }
}

// The time of day is dropped before comparing, so noon equals its day and is not greater than it.
// Operands are day numbers held as floats.
TEST(FilterMatching, DatesCompareWholeDays) {
    const double day = TDateTime::EncodeDate(2024, 3, 5).Value();
    const TDateTime noon(day + 0.5);
    const TDateTime zero;
    struct Case { const TExpressionOperator& op; TDateTime value; TDateMatchRules rules; bool passes; };
    const TDateMatchRules plain;
    // With all three rules on, NotGiven and Given test for the zero date, and a zero date passes
    // the ordering comparisons. Under the plain rules NotGiven has no effect, and zero is compared
    // as an ordinary, very early day.
    const TDateMatchRules loanEnd{true, true, true};
    const Case cases[] = {
        {Op::Equal(), noon, plain, true},          {Op::Greater(), noon, plain, false},
        {Op::LessOrEqual(), noon, plain, true},    {Op::Less(), TDateTime(day - 0.5), plain, true},
        {Op::NotEqual(), noon, plain, false},      {Op::NotEqual(), TDateTime(day + 1), plain, true},
        {Op::NotGiven(), noon, plain, true},       {Op::NotGiven(), noon, loanEnd, false},
        {Op::NotGiven(), zero, loanEnd, true},     {Op::Given(), zero, loanEnd, false},
        {Op::Given(), noon, loanEnd, true},        {Op::Greater(), zero, plain, false},
        {Op::Greater(), zero, loanEnd, true},      {Op::GreaterOrEqual(), zero, loanEnd, true},
        {Op::Less(), zero, loanEnd, true},
    };
    for (const auto& c : cases) {
        // The second limit is ignored by the operators in this table; Between is checked
        // separately below.
        auto e = FloatExpression(c.op, day, day + 10);
        EXPECT_EQ(MatchesDate(e.get(), c.value, c.rules), c.passes) << c.op.Name() << " " << c.value.Value();
    }
    auto between = FloatExpression(Op::Between(), day, day + 1);
    // 1.99 days after the start is still the last day of the range; at 2 the next day begins.
    EXPECT_TRUE(MatchesDate(between.get(), TDateTime(day + 1.99)));
    EXPECT_FALSE(MatchesDate(between.get(), TDateTime(day + 2)));
}

TEST(FilterDescription, SectionsAreJoinedBySemicolons) {
    TFilter_Sample filter;
    filter.Number = Int64Expression(Op::Between(), 5, 10);
    EXPECT_EQ(filter.GetDescription(), "Číslo je mezi 5 a 10");
    filter.Name = TextExpression(Op::Contains(), "šroub");
    EXPECT_EQ(filter.GetDescription(), "Číslo je mezi 5 a 10; Název obsahuje \"šroub\"");
    // Removing the first condition must also remove the separator in front of the second.
    filter.Number.reset();
    EXPECT_EQ(filter.GetDescription(), "Název obsahuje \"šroub\"");
}

// Given takes no operand, so by default its section adds no text, yet it counts as a section. The
// next one therefore starts with a semicolon even though nothing stands before it.
TEST(FilterDescription, AnOperatorWithoutValuesStillSetsTheSeparator) {
    TFilter_Sample filter;
    filter.Number = Int64Expression(Op::Given(), 0);
    EXPECT_EQ(filter.GetDescription(), "");
    filter.Name = TextExpression(Op::Equal(), "a");
    EXPECT_EQ(filter.GetDescription(), "; Název rovná se \"a\"");

    // With LabelAndOperator the section is written even without a value, so the separator has text
    // on both sides.
    TFilterDescription d;
    d.Add("Datum vrácení ", FloatExpression(Op::NotGiven(), 0).get(), DateOperandText,
          TFilterDescription::TNoValueSection::LabelAndOperator);
    d.AddSection("Jen propadlé");
    EXPECT_EQ(d.Text(), "Datum vrácení není uvedeno; Jen propadlé");
}

TEST(FilterDescription, StandardValueTexts) {
    // The format settings are global, so they are saved here and put back before the test ends, or
    // later tests would format with the changed separator.
    TFormatSettings saved = FormatSettings();
    TFormatSettings settings = saved;
    settings.ThousandSeparator = " ";
    SetFormatSettings(settings);
    const double day = TDateTime::EncodeDate(2024, 3, 5).Value();
    TFilterDescription d;
    d.Add("Množství ", FloatExpression(Op::Between(), 1234.5, 2000).get(), FloatOperandFormat(",0.000"));
    d.Add("Datum ", FloatExpression(Op::Less(), day).get(), DateOperandText);
    // Between joins its two values with the word a, and the operand formatter is applied to both,
    // so each gets its own quotes.
    TExpression texts(Op::Between(), std::make_unique<TString>("a"), std::make_unique<TString>("b"));
    d.Add("Text ", &texts, QuotedTextOperand);
    SetFormatSettings(saved);
    EXPECT_EQ(d.Text(), "Množství je mezi 1 234.500 a 2 000.000; Datum < 05.03.2024; Text je mezi \"a\" a \"b\"");
}

}  // namespace
}  // namespace tulma
