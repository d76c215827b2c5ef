/*
 * Checks the text by which a voucher filter describes its conditions, and that a copied filter is
 * independent of its source. FillEverything sets the conditions and kEverything holds the matching
 * text; the first test compares the two, and the copy test uses them again to show that nothing
 * was lost. The table of cases covers single sections, ids without a record and conditions that
 * have an operator but no value. Names and numbers in the text come from the records that the
 * fixture provides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/u_Expression.h"
#include "test_VoucherFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

using TFilterSetup = std::function<void(TFilter_Voucher&)>;

const TExpressionOperator& Eq() { return TExpressionOperator::Equal(); }
// Makes a condition from an operator alone, as needed for "is given" and "is not given", which
// compare with no value.
std::unique_ptr<TExpression> NoValue(const TExpressionOperator& op) { return std::make_unique<TExpression>(op); }
// Date criteria are compared as floating-point day numbers, so a calendar date has to be converted
// first.
double DayNumber(int year, int month, int day) { return Day(year, month, day).Value(); }

// Everything a filter can hold, for the order of the description and for copies.
void FillEverything(TFilter_Voucher& f) {
    f.AddType(vtUsage);
    f.ToolCribId = 1;
    // Worker and user are part of the filter but have no section in the description. The copy test
    // therefore checks them separately.
    f.WorkerId = 2;
    f.UserId = 1;
    f.SetYearCriterion(IntegerExpression(Eq(), 2005));
    f.SetMonthCriterion(IntegerExpression(Eq(), 12));
    f.SetDateCriterion(FloatExpression(TExpressionOperator::GreaterOrEqual(), DayNumber(2005, 1, 2)));
    f.SetNumberCriterion(IntegerExpression(Eq(), 5200001));
    f.SetAmountInCriterion(FloatExpression(TExpressionOperator::Less(), 2.5));
    f.SetAmountOutCriterion(FloatExpression(Eq(), 1));
    // Zero is a value like any other and must appear as 0.000, not be taken for a missing one.
    f.SetAmountReturnedCriterion(FloatExpression(Eq(), 0));
    f.SetReturnDateCriterion(NoValue(TExpressionOperator::NotGiven()));
    f.SetDueDateCriterion(FloatExpression(TExpressionOperator::Less(), DayNumber(2024, 3, 1)));
    f.SetNoteCriterion(TextExpression(TExpressionOperator::Contains(), "šroub"));
    f.ExpiredOnly = true;
    f.ArticleId = 1;
    f.SetArticleFilter(std::make_unique<TFilter_Article>());
}

// The values appear formatted: month 12 as its name, number 5200001 as 05-200001 with the year
// split off and its zero restored, and amounts with three decimals. Article id 1 is shown by its
// article number.
const char* const kEverything =
    "Typy dokladů: Výdejka; Výdejna 7; Rok rovná se 2005; Měsíc rovná se Prosinec; Datum vystavení >= 02.01.2005; "
    "Číslo dokladu rovná se 05-200001; Přijaté množství < 2.500; Vydané množství rovná se 1.000; "
    "Vrácené množství rovná se 0.000; Datum vrácení není uvedeno; Termín pro vrácení < 01.03.2024; "
    "Poznámka obsahuje \"šroub\"; Termín pro vrácení vypršel; Materiál 0000000100; Materiál dle filtru";

class VoucherFilter : public TVoucherStoreTest {};

}  // namespace

TEST_F(VoucherFilter, DescriptionListsEveryConditionInItsOrder) {
    TFilter_Voucher filter;
    FillEverything(filter);
    EXPECT_EQ(filter.GetDescription(), kEverything);
}

TEST_F(VoucherFilter, DescriptionSections) {
    struct Case { TFilterSetup setup; std::string text; };
    const std::string all = "Typy dokladů: všechny";
    // Types are listed in a fixed order, whatever the order in which they were added: discard,
    // receipt and short loan come out as receipt, short loan, discard. Crib 9 and article 99 have
    // no record, so their sections read ERR and are not dropped. A range with just one bound shows
    // the other as empty quotes.
    const std::vector<Case> cases = {
        {[](TFilter_Voucher&) {}, all},
        {[](TFilter_Voucher& f) { f.AddType(vtDiscard); f.AddType(vtEntry); f.AddType(vtShortTermLoan); },
         "Typy dokladů: Příjemka, Kr. výpůjčka, Likvidace"},
        {[](TFilter_Voucher& f) { f.ToolCribId = 9; }, all + "; Výdejna ERR"},
        {[](TFilter_Voucher& f) { f.ArticleId = 99; }, all + "; Materiál ERR"},
        {[](TFilter_Voucher& f) { f.WorkerId = 1; f.UserId = 1; }, all},
        {[](TFilter_Voucher& f) { f.SetMonthCriterion(IntegerExpression(TExpressionOperator::Between(), 1, 3)); },
         all + "; Měsíc je mezi Leden a Březen"},
        {[](TFilter_Voucher& f) {
             f.SetDueDateCriterion(FloatExpression(TExpressionOperator::Between(), DayNumber(2024, 3, 1), DayNumber(2024, 3, 31)));
         },
         all + "; Termín pro vrácení je mezi 01.03.2024 a 31.03.2024"},
        {[](TFilter_Voucher& f) { f.SetNoteCriterion(TextExpression(TExpressionOperator::Between(), "a")); },
         all + "; Poznámka je mezi \"a\" a \"\""},
        // Without a value the dates and the issued and returned amounts still name their condition ...
        {[](TFilter_Voucher& f) {
             f.SetDateCriterion(NoValue(TExpressionOperator::Given()));
             f.SetAmountOutCriterion(NoValue(TExpressionOperator::Given()));
             f.SetAmountReturnedCriterion(NoValue(TExpressionOperator::NotGiven()));
             f.SetDueDateCriterion(NoValue(TExpressionOperator::Given()));
         },
         all + "; Datum vystavení je uvedeno; Vydané množství je uvedeno; Vrácené množství není uvedeno; "
               "Termín pro vrácení je uvedeno"},
        // ... the others leave their section out.
        {[](TFilter_Voucher& f) {
             f.SetYearCriterion(NoValue(TExpressionOperator::Given()));
             f.SetAmountInCriterion(NoValue(TExpressionOperator::Given()));
             f.SetNoteCriterion(NoValue(TExpressionOperator::NotGiven()));
             f.ExpiredOnly = true;
         },
         all + "; Termín pro vrácení vypršel"},
    };
    for (const Case& c : cases) {
        // Each case starts with a new filter, so no condition carries over from the case before.
        TFilter_Voucher filter;
        c.setup(filter);
        EXPECT_EQ(filter.GetDescription(), c.text);
    }
}

TEST_F(VoucherFilter, ACopyOwnsCopiesOfEverything) {
    TFilter_Voucher source;
    FillEverything(source);
    auto cloned = source.Clone();
    // Clone returns a base type, so the cast also proves that the copy is a voucher filter.
    auto* copy = dynamic_cast<TFilter_Voucher*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    // Equal pointers would mean that both filters share one criterion, and a change or deletion
    // through one would then reach the other.
    EXPECT_NE(copy->NoteCriterion(), source.NoteCriterion());
    EXPECT_NE(copy->ArticleFilter(), source.ArticleFilter());
    EXPECT_EQ(copy->WorkerId, 2);
    EXPECT_EQ(copy->UserId, 1);

    // Clearing the source leaves the copy whole.
    source.Assign(TFilter_Voucher());
    // Assigning an empty filter removes the conditions of the source. The copy must still give the
    // full text, which it could not do if it relied on criteria held by the source.
    EXPECT_EQ(source.GetDescription(), "Typy dokladů: všechny");
    EXPECT_EQ(copy->GetDescription(), kEverything);
}
