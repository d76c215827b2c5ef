// Filter dialog rows: operator orders, enabling, and round trips of the worker, article and stock card
// filters through their dialogs.
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Article.h"
#include "screens/presenters/catalog/u_prs_ArticleFilter.h"
#include "screens/presenters/stockcard/u_prs_ArticleRecordFilter.h"
#include "screens/presenters/common/u_prs_FilterRows.h"
#include "screens/presenters/workers/u_prs_WorkerFilter.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using Op = TExpressionOperator;
using testsupport::TCatalogFixture;

// Neither row sets Operator, so the checks also pin the defaults: Equal for number rows and
// BeginsWith for the workers' text rows.
TEST(FilterRows, NumberRowsCarryBothValuesAndTextRowsTheUntrimmedText) {
    TFilterRow number(NumberOperators());
    number.Ticked = true;
    number.Value1 = "12";
    number.Value2 = "";
    auto condition = number.IntegerCondition();
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->Operator(), &Op::Equal());
    EXPECT_EQ(condition->IntegerOperand(1, -1), 12);
    // The empty second field is carried as 0. The -1 passed in differs from 0 on purpose, so a
    // missing operand handed back as -1 would fail here.
    EXPECT_EQ(condition->IntegerOperand(2, -1), 0);

    TFilterRow text(WorkerTextOperators());
    text.Ticked = true;
    text.Value1 = " nov ";
    auto textCondition = text.TextCondition();
    EXPECT_EQ(textCondition->Operator(), &Op::BeginsWith());
    EXPECT_EQ(textCondition->TextOperand(1, ""), " nov ");
    // Unlike a number row, a text condition has no second operand at all.
    EXPECT_EQ(textCondition->Operand(2), nullptr);

    // Value1 still holds " nov "; the tick alone decides whether a condition comes out.
    text.Ticked = false;
    EXPECT_FALSE(text.TextCondition());
}

TEST(FilterRows, ANumberFieldThatIsNoNumberIsRefused) {
    TFilterRow row(NumberOperators());
    row.Ticked = true;
    row.Value1 = "12a";
    // The message is part of what is checked, so the exception is caught by hand; FAIL() leaves
    // the test at once if nothing was thrown.
    try {
        row.IntegerCondition();
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "'12a' není platné celé číslo");
    }
    // All digits, but above 2147483647, the largest 32-bit integer: such a value is refused too,
    // not wrapped or cut.
    row.Value1 = "99999999999";
    EXPECT_THROW(row.IntegerCondition(), Exception);
}

class CatalogFilters : public TCatalogFixture {};

TEST_F(CatalogFilters, WorkerFilterRoundTripsEveryCondition) {
    TFilter_Worker filter;
    filter.SetNumberCriterion(IntegerExpression(Op::Between(), 3, 8));
    filter.SetLastNameCriterion(TextExpression(Op::Contains(), "ová"));
    filter.DepartmentId = 2;
    filter.Validity = TFilter_Worker::vfInvalidOnly;

    // Building the dialog translates the filter into rows: a criterion that is set ticks its row
    // and fills operator and values, one that is not set leaves the row unticked.
    TprsWorkerFilter dialog(filter);
    EXPECT_TRUE(dialog.Number.Ticked);
    EXPECT_EQ(dialog.Number.Operator, &Op::Between());
    EXPECT_EQ(dialog.Number.Value1, "3");
    EXPECT_EQ(dialog.Number.Value2, "8");
    EXPECT_FALSE(dialog.FirstName.Ticked);
    EXPECT_TRUE(dialog.LastName.Ticked);
    EXPECT_EQ(dialog.LastName.Operator, &Op::Contains());
    EXPECT_TRUE(dialog.Department.Ticked);
    // Index is a position in Departments(), not the department's id, so the test looks the entry
    // up and compares its text.
    EXPECT_EQ(dialog.Departments()[static_cast<size_t>(dialog.Department.Index)].Text, "SKL: Sklad");
    EXPECT_TRUE(dialog.Validity.Ticked);
    EXPECT_EQ(TprsWorkerFilter::ValidityNames()[static_cast<size_t>(dialog.Validity.Index)], "Ne");

    // A fresh filter is the target, so whatever it holds after Apply must have come out of the
    // dialog's rows.
    TFilter_Worker confirmed;
    dialog.Apply(confirmed);
    EXPECT_TRUE(confirmed.NumberCriterion()->SameContent(*filter.NumberCriterion()));
    EXPECT_TRUE(confirmed.LastNameCriterion()->SameContent(*filter.LastNameCriterion()));
    EXPECT_EQ(confirmed.FirstNameCriterion(), nullptr);
    EXPECT_EQ(confirmed.DepartmentId, 2);
    EXPECT_EQ(confirmed.Validity, TFilter_Worker::vfInvalidOnly);
}

// Three ways to lose a condition: an unticked text row gives a null criterion, an unticked
// validity row gives vfAll, and a department row that stays ticked on entry 0 gives -1.
TEST_F(CatalogFilters, WorkerFilterUntickedRowsClearTheirConditions) {
    TFilter_Worker filter;
    filter.SetFirstNameCriterion(TextExpression(Op::Equal(), "Jan"));
    filter.DepartmentId = 1;
    filter.Validity = TFilter_Worker::vfValidOnly;
    TprsWorkerFilter dialog(filter);
    dialog.FirstName.Ticked = false;
    dialog.Validity.Ticked = false;
    dialog.Department.Index = 0;  // ticked, but "--- neuvedeno ---"
    // The target already holds the old values, so Apply has to overwrite them; skipping unticked
    // rows would leave "Jan" and vfValidOnly in place.
    dialog.Apply(filter);
    EXPECT_EQ(filter.FirstNameCriterion(), nullptr);
    EXPECT_EQ(filter.Validity, TFilter_Worker::vfAll);
    EXPECT_EQ(filter.DepartmentId, -1);
}

// Apply is all or nothing. Unticking LastName would clear "Novák", but "x" in the number row makes
// Apply throw, and neither edit may show in the filter afterwards.
TEST_F(CatalogFilters, ARefusedValueLeavesTheWorkerFilterAsItWas) {
    TFilter_Worker filter;
    filter.SetLastNameCriterion(TextExpression(Op::Equal(), "Novák"));
    TprsWorkerFilter dialog(filter);
    dialog.LastName.Ticked = false;
    dialog.Number.Ticked = true;
    dialog.Number.Value1 = "x";
    EXPECT_THROW(dialog.Apply(filter), Exception);
    ASSERT_NE(filter.LastNameCriterion(), nullptr);
    EXPECT_EQ(filter.NumberCriterion(), nullptr);
}

TEST_F(CatalogFilters, ArticleFilterRoundTripsItsRowsKeepsTheNoteAndClearsTheLifespan) {
    TFilter_Article filter;
    filter.SetNameCriterion(TextExpression(Op::BeginsWith(), "vrt"));
    // Entry and stored value run opposite ways in the registration row: 0 is shown as entry 1
    // here, and entry 0 chosen below is written back as 1. The sort row has no such turn, 3 being
    // entry 3.
    filter.SetRegistrationCriterion(IntegerExpression(Op::Equal(), 0, 0));
    filter.SetSortCriterion(IntegerExpression(Op::Equal(), 3, 3));
    filter.SetPriceCriterion(FloatExpression(Op::Greater(), 12.5, 0));
    filter.SetNoteCriterion(TextExpression(Op::Contains(), "pozn"));
    filter.SetLifespanCriterion(FloatExpression(Op::Less(), 10, 0));

    TprsArticleFilter dialog(filter);
    EXPECT_EQ(dialog.Rows.Name.Operator, &Op::BeginsWith());
    EXPECT_EQ(dialog.Rows.Name.Value1, "vrt");
    EXPECT_TRUE(dialog.Rows.Registration.Ticked);
    EXPECT_EQ(dialog.Rows.Registration.Index, 1);  // "bez evidence jednotlivých kusů"
    EXPECT_EQ(dialog.Rows.Sort.Index, 3);
    // Prices are shown with two decimals and a point; the text must read back as 12.5 for the
    // price comparison after Apply to hold.
    EXPECT_EQ(dialog.Rows.Price.Value1, "12.50");

    dialog.Rows.Registration.Index = 0;
    TFilter_Article confirmed;
    // The target gets its own note and lifespan before Apply. Without them a kept note could not
    // be told from a lost one, nor a cleared lifespan from one that was not there.
    confirmed.SetNoteCriterion(TextExpression(Op::Contains(), "pozn"));
    confirmed.SetLifespanCriterion(FloatExpression(Op::Less(), 10, 0));
    dialog.Apply(confirmed);
    EXPECT_TRUE(confirmed.NameCriterion()->SameContent(*filter.NameCriterion()));
    EXPECT_TRUE(confirmed.PriceCriterion()->SameContent(*filter.PriceCriterion()));
    EXPECT_TRUE(confirmed.SortCriterion()->SameContent(*filter.SortCriterion()));
    EXPECT_EQ(confirmed.RegistrationCriterion()->IntegerOperand(1, -1), 1);
    // A chosen entry is stored as an Equal expression with the same value in both operands, as the
    // filter above was set up with 0, 0.
    EXPECT_EQ(confirmed.RegistrationCriterion()->IntegerOperand(2, -1), 1);
    EXPECT_NE(confirmed.NoteCriterion(), nullptr);
    EXPECT_EQ(confirmed.LifespanCriterion(), nullptr);
}

TEST_F(CatalogFilters, StockCardFilterShowsAnArticleNumberRangeAgain) {
    TFilter_ArticleRecord filter;
    filter.ToolCribId = 1;
    filter.ArticleId = 4;
    {
        // The block ends the first dialog before the second is built, so the reopened one can know
        // the entries through the filter alone.
        TprsArticleRecordFilter dialog(filter);
        dialog.Material.Number.Ticked = true;
        dialog.Material.Number.Operator = &Op::Between();
        dialog.Material.Number.Value1 = "100";
        dialog.Material.Number.Value2 = "200";
        dialog.Available.Ticked = true;
        dialog.Available.Operator = &Op::Greater();
        // A decimal comma is accepted on input; the reopened dialog shows the same amount as
        // "1.500", with a point and three decimals.
        dialog.Available.Value1 = "1,5";
        dialog.Apply(filter);
    }
    // The filter began without an article filter; Apply makes one because a material row is
    // ticked. ToolCribId and ArticleId, set beforehand, must come through unchanged.
    ASSERT_NE(filter.ArticleFilter(), nullptr);
    EXPECT_EQ(filter.ArticleFilter()->NumberCriterion()->Int64Operand(2, 0), 200);
    EXPECT_EQ(filter.ToolCribId, 1);
    EXPECT_EQ(filter.ArticleId, 4);

    TprsArticleRecordFilter reopened(filter);
    EXPECT_TRUE(reopened.Material.Number.Ticked);
    EXPECT_EQ(reopened.Material.Number.Operator, &Op::Between());
    EXPECT_EQ(reopened.Material.Number.Value1, "100");
    EXPECT_EQ(reopened.Material.Number.Value2, "200");
    EXPECT_EQ(reopened.Available.Operator, &Op::Greater());
    EXPECT_EQ(reopened.Available.Value1, "1.500");
    EXPECT_FALSE(reopened.Total.Ticked);

    // The listing takes the range: articles 100, 150 and 200.
    EXPECT_EQ(TmgrArticle::Instance().List(*filter.ArticleFilter(), 1)->RecordCount(), 3);
}

TEST_F(CatalogFilters, StockCardFilterWithoutMaterialRowsDropsItsArticleFilter) {
    TFilter_ArticleRecord filter;
    auto articles = std::make_unique<TFilter_Article>();
    articles->SetNameCriterion(TextExpression(Op::Contains(), "x"));
    // Ownership of the article filter passes to the stock card filter here, and `articles` is
    // empty from then on.
    filter.SetArticleFilter(std::move(articles));
    TprsArticleRecordFilter dialog(filter);
    EXPECT_TRUE(dialog.Material.Name.Ticked);
    // The name was the one article condition. With no material row ticked, Apply removes the
    // nested filter as a whole, so callers see null and not a filter without conditions.
    dialog.Material.Name.Ticked = false;
    dialog.Apply(filter);
    EXPECT_EQ(filter.ArticleFilter(), nullptr);
}

}  // namespace
}  // namespace tulma
