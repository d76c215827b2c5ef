/*
 * Tests the voucher filter dialog as a round trip: the presenter is opened on a filter, its rows
 * and choices are changed as a user would change them, and Store writes them into a filter again.
 * The mode given on opening decides which conditions can be edited, and Store leaves the voucher
 * types and the year as they were where they are out of reach. Typed dates and amounts keep both
 * their text and their value, and CheckValues, called before Store, throws with the row's name
 * when a needed value is unusable.
 */
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Expression.h"
#include "screens/presenters/vouchers/u_prs_VoucherFilter.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

using TOp = TExpressionOperator;

// Supplies a filter with a condition in each row and a comparison of two filters, the two halves
// of the round-trip test.
class VoucherFilterPresenter : public TVoucherScreensFixture {
protected:
    // Every condition the dialog shows, as a dialog would have built them.
    static std::unique_ptr<TFilter_Voucher> FullFilter() {
        auto filter = std::make_unique<TFilter_Voucher>();
        filter->AddType(vtShortTermLoan);
        filter->AddType(vtLongTermLoan);
        filter->ToolCribId = 1;
        filter->WorkerId = 2;
        filter->UserId = 1;
        filter->ArticleId = kArticleDrill;
        filter->SetNumberCriterion(IntegerExpression(TOp::Between(), 24100000, 24199999));
        filter->SetYearCriterion(IntegerExpression(TOp::Equal(), 2024));
        // The operator needs one value, but ExpectSameFilter compares second operands as well, so
        // the extra 1 is part of what is checked.
        filter->SetMonthCriterion(IntegerExpression(TOp::GreaterOrEqual(), 3, 1));
        // Dates are held in expressions as day numbers, which is why a float expression carries
        // them.
        filter->SetDateCriterion(FloatExpression(TOp::Less(), TDateTime::EncodeDate(2024, 3, 1).Value()));
        filter->SetDueDateCriterion(FloatExpression(TOp::Between(), TDateTime::EncodeDate(2024, 1, 1).Value(),
                                                    TDateTime::EncodeDate(2024, 12, 31).Value()));
        filter->SetAmountInCriterion(FloatExpression(TOp::NotEqual(), 2.5));
        filter->SetAmountOutCriterion(FloatExpression(TOp::Greater(), 1.125));
        filter->SetAmountReturnedCriterion(FloatExpression(TOp::LessOrEqual(), 4));
        filter->SetNoteCriterion(TextExpression(TOp::BeginsWith(), "Šroub "));
        // This operator takes no operand. Together with ExpiredOnly it makes the loan state
        // "overdue and not returned" that the opening test expects.
        filter->SetReturnDateCriterion(std::make_unique<TExpression>(TOp::NotGiven()));
        filter->ExpiredOnly = true;
        auto articles = std::make_unique<TFilter_Article>();
        articles->SetNameCriterion(TextExpression(TOp::Contains(), "vrt"));
        filter->SetArticleFilter(std::move(articles));
        return filter;
    }

    // Whether two filters hold the same conditions, shown field by field.
    static void ExpectSameFilter(const TFilter_Voucher& actual, const TFilter_Voucher& expected) {
        EXPECT_EQ(actual.GetDescription(), expected.GetDescription());
        EXPECT_EQ(actual.VoucherTypes, expected.VoucherTypes);
        EXPECT_EQ(actual.ToolCribId, expected.ToolCribId);
        EXPECT_EQ(actual.WorkerId, expected.WorkerId);
        EXPECT_EQ(actual.UserId, expected.UserId);
        EXPECT_EQ(actual.ArticleId, expected.ArticleId);
        EXPECT_EQ(actual.ExpiredOnly, expected.ExpiredOnly);
        // Two missing criteria are equal, one missing is a difference. Operators are compared by
        // address, as they are shared objects, and an absent operand counts as 0 or an empty text.
        const auto same = [](const TExpression* a, const TExpression* b) {
            return (a == nullptr && b == nullptr) ||
                   (a != nullptr && b != nullptr && a->Operator() == b->Operator() &&
                    a->FloatOperand(1, 0) == b->FloatOperand(1, 0) && a->FloatOperand(2, 0) == b->FloatOperand(2, 0) &&
                    a->IntegerOperand(1, 0) == b->IntegerOperand(1, 0) &&
                    a->IntegerOperand(2, 0) == b->IntegerOperand(2, 0) && a->TextOperand(1, "") == b->TextOperand(1, ""));
        };
        EXPECT_TRUE(same(actual.NumberCriterion(), expected.NumberCriterion()));
        EXPECT_TRUE(same(actual.YearCriterion(), expected.YearCriterion()));
        EXPECT_TRUE(same(actual.MonthCriterion(), expected.MonthCriterion()));
        EXPECT_TRUE(same(actual.DateCriterion(), expected.DateCriterion()));
        EXPECT_TRUE(same(actual.DueDateCriterion(), expected.DueDateCriterion()));
        EXPECT_TRUE(same(actual.AmountInCriterion(), expected.AmountInCriterion()));
        EXPECT_TRUE(same(actual.AmountOutCriterion(), expected.AmountOutCriterion()));
        EXPECT_TRUE(same(actual.AmountReturnedCriterion(), expected.AmountReturnedCriterion()));
        EXPECT_TRUE(same(actual.NoteCriterion(), expected.NoteCriterion()));
        EXPECT_TRUE(same(actual.ReturnDateCriterion(), expected.ReturnDateCriterion()));
        // ASSERT leaves this helper at once when just one side has an article filter; otherwise
        // the lines below would use a null pointer. It does not end the calling test.
        ASSERT_EQ(actual.ArticleFilter() == nullptr, expected.ArticleFilter() == nullptr);
        if (actual.ArticleFilter() != nullptr) {
            EXPECT_EQ(actual.ArticleFilter()->GetDescription(), expected.ArticleFilter()->GetDescription());
        }
    }
};

TEST_F(VoucherFilterPresenter, ConfirmingUnchangedGivesTheSameFilterInEveryMode) {
    const std::unique_ptr<TFilter_Voucher> original = FullFilter();
    for (TVoucherFilterMode mode :
         {TVoucherFilterMode::List, TVoucherFilterMode::ReportWithTypes, TVoucherFilterMode::ReportWithoutTypes}) {
        TVoucherFilterPresenter dialog(*original, mode);
        TFilter_Voucher edited;
        // The target starts as a copy because Store does not write what the mode keeps out of
        // reach. In list mode the voucher types would otherwise be missing from the result.
        edited.Assign(*original);
        dialog.Store(edited);
        ExpectSameFilter(edited, *original);
    }
    // The opposite case: a dialog opened on an empty filter and confirmed must not add a condition
    // of its own, such as a row's default value.
    TFilter_Voucher empty;
    TVoucherFilterPresenter dialog(empty, TVoucherFilterMode::ReportWithTypes);
    TFilter_Voucher edited;
    dialog.Store(edited);
    ExpectSameFilter(edited, empty);
}

TEST_F(VoucherFilterPresenter, OpeningShowsEveryCondition) {
    const std::unique_ptr<TFilter_Voucher> original = FullFilter();
    TVoucherFilterPresenter dialog(*original, TVoucherFilterMode::ReportWithTypes);
    // Index 0 stands for type 1, so the two loan types of the filter appear at positions 1 and 2.
    EXPECT_EQ(dialog.Types, (std::array<bool, 6>{false, true, true, false, false, false}));
    EXPECT_EQ(dialog.ToolCribText, "1");
    EXPECT_EQ(dialog.LoanState, lscOverdueNotReturned);
    const TVoucherFilterRowState& number = dialog.Rows[vfrNumber];
    EXPECT_TRUE(number.Checked);
    // The address is compared, since the presenter hands out the shared operator object and not a
    // copy.
    EXPECT_EQ(&dialog.OperatorOf(vfrNumber), &TOp::Between());
    EXPECT_EQ(number.Value1, 24100000);
    EXPECT_EQ(number.Value2, 24199999);
    EXPECT_EQ(dialog.Rows[vfrMonth].Value1, 3);
    EXPECT_EQ(dialog.Rows[vfrNote].Text1, "Šroub ");
    EXPECT_TRUE(dialog.ArticleById);
    EXPECT_EQ(dialog.ArticleNumber(), 102);
    EXPECT_EQ(dialog.ArticleLookup(), TFieldColour::Found);
    EXPECT_TRUE(dialog.ArticleByFilter);
    EXPECT_EQ(dialog.ArticleFilterDescription(), "Název obsahuje \"vrt\"");
}

TEST_F(VoucherFilterPresenter, AllTypesOrNoneCheckedMeanEveryType) {
    TFilter_Voucher filter;
    TVoucherFilterPresenter dialog(filter, TVoucherFilterMode::ReportWithTypes);
    // A filter without types restricts nothing, so it is shown with all six boxes ticked.
    EXPECT_EQ(dialog.Types, (std::array<bool, 6>{true, true, true, true, true, true}));
    dialog.Types = {true, false, false, false, false, true};
    dialog.Store(filter);
    // Box i sets the bit of type i + 1: the first and last boxes give bits 1 and 6.
    EXPECT_EQ(filter.VoucherTypes, TFilter_Voucher::TypeBit(1) | TFilter_Voucher::TypeBit(6));
    dialog.Types.fill(true);
    dialog.Store(filter);
    // All boxes ticked are stored as 0, the same value as an untouched filter, and not as six
    // separate bits.
    EXPECT_EQ(filter.VoucherTypes, 0u);
}

TEST_F(VoucherFilterPresenter, ListModeHidesTheTypesAndKeepsYearAndCribOutOfReach) {
    TFilter_Voucher filter;
    filter.AddType(vtUsage);
    filter.SetYearCriterion(IntegerExpression(TOp::Equal(), 2024));
    TVoucherFilterPresenter dialog(filter, TVoucherFilterMode::List);
    EXPECT_FALSE(dialog.TypesVisible());
    EXPECT_FALSE(dialog.YearEditable());
    EXPECT_FALSE(dialog.ToolCribEditable());
    // The year has a criterion, so its row is ticked, but list mode still keeps it disabled.
    EXPECT_FALSE(dialog.OperatorEnabled(vfrYear));
    // Changing the hidden boxes must have no effect: Store keeps the type and the year the filter
    // came with.
    dialog.Types.fill(true);
    dialog.Store(filter);
    EXPECT_EQ(filter.VoucherTypes, TFilter_Voucher::TypeBit(vtUsage));
    EXPECT_EQ(filter.YearCriterion()->IntegerOperand(1, 0), 2024);

    TVoucherFilterPresenter report(filter, TVoucherFilterMode::ReportWithoutTypes);
    EXPECT_FALSE(report.TypesVisible());
    EXPECT_TRUE(report.OperatorEnabled(vfrYear));
}

TEST_F(VoucherFilterPresenter, LoanStateChoicesMapToReturnDateAndOverdue) {
    struct TCase {
        int State;
        // Null means the state sets no condition on the return date.
        const TOp* ReturnOperator;
        bool ExpiredOnly;
        const char* DescriptionEnd;
    };
    const std::vector<TCase> cases{
        {lscAny, nullptr, false, "Typy dokladů: všechny"},
        {lscNotReturned, &TOp::NotGiven(), false, "Datum vrácení není uvedeno"},
        {lscReturned, &TOp::Given(), false, "Datum vrácení je uvedeno"},
        {lscOverdue, nullptr, true, "Termín pro vrácení vypršel"},
        {lscOverdueNotReturned, &TOp::NotGiven(), true, "Datum vrácení není uvedeno; Termín pro vrácení vypršel"},
    };
    for (const TCase& c : cases) {
        TFilter_Voucher filter;
        TVoucherFilterPresenter dialog(filter, TVoucherFilterMode::List);
        dialog.LoanState = c.State;
        dialog.Store(filter);
        const TExpression* returned = filter.ReturnDateCriterion();
        EXPECT_EQ(returned ? returned->Operator() : nullptr, c.ReturnOperator) << c.State;
        EXPECT_EQ(filter.ExpiredOnly, c.ExpiredOnly) << c.State;
        const std::string description = filter.GetDescription();
        // Just the end of the description is compared, since other conditions may be listed before
        // the loan state.
        EXPECT_EQ(description.substr(description.size() - std::string(c.DescriptionEnd).size()), c.DescriptionEnd);
        // Opening a new dialog on the stored filter must lead back to the same choice, so the five
        // states stay distinct once they are split into return date and overdue flag.
        EXPECT_EQ(TVoucherFilterPresenter(filter, TVoucherFilterMode::List).LoanState, c.State) << c.State;
    }
}

TEST_F(VoucherFilterPresenter, ValuesAreEnabledByTheBoxAndTheOperatorsOperandCount) {
    TFilter_Voucher filter;
    TVoucherFilterPresenter dialog(filter, TVoucherFilterMode::ReportWithTypes);
    EXPECT_FALSE(dialog.OperatorEnabled(vfrAmountIn));
    EXPECT_FALSE(dialog.Value1Enabled(vfrAmountIn));
    // Ticking the box enables the operator's first value only; the second waits for an operator
    // with two operands.
    dialog.Rows[vfrAmountIn].Checked = true;
    EXPECT_TRUE(dialog.Value1Enabled(vfrAmountIn));
    EXPECT_FALSE(dialog.Value2Enabled(vfrAmountIn));
    // The index is a position in the row's own operator list, so it cannot be carried over to
    // another row: a date row has six operators and no index 6.
    dialog.Rows[vfrAmountIn].OperatorIndex = 6;  // "je mezi"
    EXPECT_TRUE(dialog.Value2Enabled(vfrAmountIn));

    EXPECT_EQ(TVoucherFilterPresenter::OperatorsOf(vfrDate).size(), 6u);
    EXPECT_EQ(TVoucherFilterPresenter::OperatorsOf(vfrNumber).size(), 7u);
    EXPECT_EQ(TVoucherFilterPresenter::OperatorsOf(vfrNote).front(), &TOp::Contains());
}

// A date is typed whole as day, month and year; a text that is no date is light red and stops confirming
// with the row named, while a date the operator does not use is not checked.
TEST_F(VoucherFilterPresenter, TypedDatesSetTheDayNumberOrAreRefused) {
    struct TCase {
        const char* text;
        double day;  // 0: no date
        TEntryColour colour;
        const char* error;  // "" when the row is accepted
    };
    const TCase cases[] = {
        {"15.3.2025", TDateTime::EncodeDate(2025, 3, 15).Value(), TEntryColour::Normal, ""},
        {" 01.12.2024 ", TDateTime::EncodeDate(2024, 12, 1).Value(), TEntryColour::Normal, ""},
        {"31.2.2025", 0, TEntryColour::NotFound, "Datum vystavení: '31.2.2025' není platné datum"},
        {"15.3.", 0, TEntryColour::NotFound, "Datum vystavení: '15.3.' není platné datum"},
        {"", 0, TEntryColour::Normal, "Datum vystavení: zadejte datum"},
    };
    for (const TCase& c : cases) {
        TFilter_Voucher filter;
        TVoucherFilterPresenter dialog(filter, TVoucherFilterMode::List);
        dialog.Rows[vfrDate].Checked = true;
        dialog.SetDateText(vfrDate, 1, c.text);
        // The bad text is still coloured as not found, but CheckValues passes over it because the
        // chosen operator takes one value.
        dialog.SetDateText(vfrDate, 2, "no date");  // the second value is not used by "rovná se"
        // A refused or empty text leaves 0, so no value is half taken over. "15.3." without a year
        // is refused rather than completed, and an empty text keeps its normal colour but is
        // stopped with a message of its own.
        EXPECT_EQ(dialog.Rows[vfrDate].Value1, c.day) << c.text;
        EXPECT_EQ(dialog.DateColour(vfrDate, 1), c.colour) << c.text;
        EXPECT_EQ(dialog.DateColour(vfrDate, 2), TEntryColour::NotFound);
        // An empty error text marks the cases that must pass; these are also stored, to see that
        // the day number reaches the criterion.
        if (*c.error == 0) {
            EXPECT_NO_THROW(dialog.CheckValues()) << c.text;
            dialog.Store(filter);
            EXPECT_EQ(filter.DateCriterion()->FloatOperand(1, 0), c.day);
        } else {
            try {
                dialog.CheckValues();
                // Reached only if CheckValues did not throw, which is a failure for these cases.
                ADD_FAILURE() << c.text << " accepted";
            } catch (const Exception& error) {
                EXPECT_STREQ(error.what(), c.error);
            }
        }
    }
}

// "je mezi" needs both dates; the dates of a stored filter are shown in the display form.
TEST_F(VoucherFilterPresenter, BetweenDatesNeedTheSecondDateAndShowStoredDates) {
    std::unique_ptr<TFilter_Voucher> filter = FullFilter();
    TVoucherFilterPresenter dialog(*filter, TVoucherFilterMode::ReportWithTypes);
    // Stored day numbers are turned back into day, month and year with leading zeros. The second
    // field stays empty where the operator has one operand.
    EXPECT_EQ(dialog.Rows[vfrExpires].Typed, (std::array<std::string, 2>{"01.01.2024", "31.12.2024"}));
    EXPECT_EQ(dialog.Rows[vfrDate].Typed, (std::array<std::string, 2>{"01.03.2024", ""}));
    EXPECT_NO_THROW(dialog.CheckValues());
    dialog.SetDateText(vfrExpires, 2, "");
    EXPECT_THROW(dialog.CheckValues(), Exception);
    // An unticked row is not checked, so the missing second date no longer stops confirming.
    dialog.Rows[vfrExpires].Checked = false;
    EXPECT_NO_THROW(dialog.CheckValues());
}

// An amount is typed with "," or "."; a text that is no number stops confirming with the row named, so a
// clerk never meets a half-read dialog.
TEST_F(VoucherFilterPresenter, TypedAmountsSetTheAmountOrAreRefused) {
    std::unique_ptr<TFilter_Voucher> filter = FullFilter();
    TVoucherFilterPresenter dialog(*filter, TVoucherFilterMode::ReportWithTypes);
    // Amounts are shown with three decimals, and an unused second amount reads 0.000, where an
    // unused date is left empty.
    EXPECT_EQ(dialog.Rows[vfrAmountOut].Typed, (std::array<std::string, 2>{"1.125", "0.000"}));
    for (const char* text : {"1,5", " 1.5 "}) {
        dialog.SetAmountText(vfrAmountOut, 1, text);
        EXPECT_EQ(dialog.Rows[vfrAmountOut].Value1, 1.5) << text;
        EXPECT_NO_THROW(dialog.CheckValues()) << text;
    }
    dialog.SetAmountText(vfrAmountOut, 1, "1,5x");
    // The bad text resets the value, so the 1.5 accepted just before does not linger behind it.
    EXPECT_EQ(dialog.Rows[vfrAmountOut].Value1, 0);
    try {
        dialog.CheckValues();
        ADD_FAILURE() << "1,5x accepted";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Vydané množství: '1,5x' není platné číslo");
    }
}

TEST_F(VoucherFilterPresenter, CheckedRowsBecomeExpressionsAndUncheckedRowsClearThem) {
    std::unique_ptr<TFilter_Voucher> filter = FullFilter();
    TVoucherFilterPresenter dialog(*filter, TVoucherFilterMode::ReportWithTypes);
    dialog.Rows[vfrNumber].Checked = false;
    // Position 0 is "equals" in this row, as the description checked at the end shows. It replaces
    // the stored "at least 3".
    dialog.Rows[vfrMonth].OperatorIndex = 0;
    dialog.Rows[vfrMonth].Value1 = 12;
    dialog.ArticleById = false;
    dialog.ArticleByFilter = false;
    // Store writes into the filter the dialog was opened on, so an unticked row has to remove the
    // old criterion and not just skip it.
    dialog.Store(*filter);
    EXPECT_EQ(filter->NumberCriterion(), nullptr);
    EXPECT_EQ(filter->MonthCriterion()->IntegerOperand(1, 0), 12);
    EXPECT_EQ(filter->ArticleId, -1);
    EXPECT_EQ(filter->ArticleFilter(), nullptr);
    // The description names the month instead of giving its number: 12 appears as Prosinec.
    EXPECT_NE(filter->GetDescription().find("Měsíc rovná se Prosinec"), std::string::npos);
}

TEST_F(VoucherFilterPresenter, ArticleNumberLookupRemembersTheFoundArticle) {
    TFilter_Voucher filter;
    TVoucherFilterPresenter dialog(filter, TVoucherFilterMode::List);
    dialog.ArticleById = true;
    // Blanks around the number are ignored. What is remembered for the filter is the article's id,
    // not the number typed.
    EXPECT_TRUE(dialog.LookUpArticleNumber(" 101 "));
    EXPECT_EQ(dialog.ArticleId(), kArticleGloves);
    EXPECT_EQ(dialog.ArticleLookup(), TFieldColour::Found);
    // A number without an article also forgets the one found before, so the dialog cannot go on
    // filtering by gloves under the number 999.
    EXPECT_FALSE(dialog.LookUpArticleNumber("999"));
    EXPECT_EQ(dialog.ArticleId(), -1);
    EXPECT_EQ(dialog.ArticleNumber(), 0);
    EXPECT_EQ(dialog.ArticleLookup(), TFieldColour::NotFound);
    // The article box is still ticked, yet without a found article Store writes -1, which sets no
    // article condition.
    dialog.Store(filter);
    EXPECT_EQ(filter.ArticleId, -1);
}

}  // namespace
}  // namespace tulma::testsupport
