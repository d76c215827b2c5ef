// The voucher data sets and per-row values the voucher reports and their spreadsheet twins share.
#include <gtest/gtest.h>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Voucher.h"
#include "model/u_model_VoucherTypes.h"
#include "report_data/u_ReportDataFixture.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/data/u_rd_VoucherSets.h"
#include "reports/data/u_rd_VoucherValues.h"

namespace tulma {
namespace {

using testsupport::TReportDataFixture;

// Builds voucher sets from a filter or a worker selection, moves to a voucher by its id and
// compares the fields, and the texts made from the current row, with literal values. The row
// helpers read whichever row the table stands on, so each check comes after a move. The expected
// counts, sums and orders rest on the rows the shared fixture loads, so a changed row there shows
// up here. The tests at the end cover the date helpers and the filter, crib and order texts, which
// take no data set.
class VoucherSets : public TReportDataFixture {};

// Moves table to the row whose vouc_id is id.
void MoveToVoucher(TMemTable& table, int id) { ASSERT_TRUE(table.Locate("vouc_id", int64_t{id})) << id; }

TEST_F(VoucherSets, PricedSetTotalsEachVoucherAtItsArticlePrice) {
    // No type is added to the filter, so entries, discards, loans and usages all arrive together,
    // eight vouchers in one set.
    auto set = BuildPricedVoucherSet(TFilter_Voucher(), vloSystemId);
    ASSERT_EQ(set->RecordCount(), 8);
    struct TCase {
        int Voucher;
        double Total;
        std::string Text;
    };
    // 2.5 received at 10; 1 discarded; loans and usages count what is still out.
    const std::vector<TCase> cases = {{1, 25.0, "25.00"}, {2, -10.0, "-10.00"}, {3, -1500.0, "-1500.00"},
                                      {4, -25.0, "-25.00"}, {5, 0.0, "0.00"}, {6, -7.5, "-7.50"}};
    // The sign tells the direction: only the entry is positive. Voucher 4 still has 2.5 out, so it
    // counts -2.5 * 10 = -25, while voucher 5 is fully returned and counts 0 although it was once
    // lent.
    for (const auto& c : cases) {
        MoveToVoucher(*set, c.Voucher);
        EXPECT_DOUBLE_EQ(set->FieldByName("_sum_value").AsFloat(), c.Total) << c.Voucher;
        EXPECT_EQ(PriceTotalText(*set), c.Text) << c.Voucher;
    }
    // The listing's own columns and display formats come along.
    MoveToVoucher(*set, 1);
    EXPECT_EQ(set->FieldByName("_voucherno").AsString(), "24-100000");
    // The stored amount is 2.5; the three decimals come from the field's display format, which the
    // priced set has to keep.
    EXPECT_EQ(set->FieldByName("vouc_in_am").DisplayText(), "2.500");
}

TEST_F(VoucherSets, LoanSetMarksReturnedLoansAndTheAmountStillOut) {
    TFilter_Voucher filter;
    filter.AddType(vtShortTermLoan);
    filter.AddType(vtLongTermLoan);
    // Types added to one filter widen it: both kinds of loan pass, five of the eight vouchers.
    auto set = BuildLoanSet(filter, vloSystemId);
    ASSERT_EQ(set->RecordCount(), 5);
    MoveToVoucher(*set, 4);
    // In this set an open loan has a null end mark, not a "Ne" text. The worker card fills the
    // same field name with the full state text, so the two sets must not be mixed up.
    EXPECT_TRUE(set->FieldByName("_vouc_end").IsNull());
    EXPECT_DOUBLE_EQ(set->FieldByName("_pending_amount").AsFloat(), 2.5);
    EXPECT_EQ(set->FieldByName("_worker").AsString(), "Novák Jan");
    MoveToVoucher(*set, 5);
    EXPECT_EQ(set->FieldByName("_vouc_end").AsString(), "Ano");
    EXPECT_DOUBLE_EQ(set->FieldByName("_pending_amount").AsFloat(), 0.0);
}

TEST_F(VoucherSets, WorkerNameIsNotTrimmedWithoutFirstName) {
    TFilter_Voucher filter;
    filter.AddType(vtUsage);
    // BuildLoanSet accepts a type that is not a loan too; the filter alone decides which vouchers
    // come in.
    auto set = BuildLoanSet(filter, vloSystemId);
    ASSERT_EQ(set->RecordCount(), 1);
    // The space between surname and first name stays when the first name is empty. The trailing
    // space is part of the expected value, so trimming it in the builder would fail here.
    EXPECT_EQ(set->FieldByName("_worker").AsString(), "Dvořák ");
}

TEST_F(VoucherSets, LoanEndStateFollowsReturnAndDueDate) {
    // A fixed moment keeps the due date comparison independent of the day the test runs. Voucher 3
    // is five days late at this time, and voucher 8 is due on this very day, which does not count
    // as overdue.
    const TDateTime now = TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0);
    auto listing = TmgrVoucher::Instance().GetVoucherListing(TFilter_Voucher(), vloSystemId);
    struct TCase {
        int Voucher;
        std::string Text;
        bool Overdue;
    };
    // 3: due 10.3., out; 4: long-term, no due date; 5: returned; 8: due today.
    for (const TCase& c : std::vector<TCase>{{3, "Ne - po výpůjční době !!!", true}, {4, "Ne", false},
                                             {5, "Ano", false}, {8, "", false}}) {
        MoveToVoucher(*listing, c.Voucher);
        EXPECT_EQ(LoanEndStateText(*listing, now), c.Text) << c.Voucher;
        EXPECT_EQ(IsLoanOverdue(*listing, now), c.Overdue) << c.Voucher;
    }
}

TEST_F(VoucherSets, WorkerCardListsOpenLoansAndThoseBackWithinAYear) {
    TWorkerCardSelection selection;
    selection.WorkerId = 1;
    selection.Now = Now();
    selection.UsagesSince = TDateTime::EncodeDate(2024, 3, 1);
    // Collects the ids in the order of the set, so the comparisons below check the sorting as well
    // as the choice of rows. The walk leaves the table past its last row.
    auto ids = [](TMemTable& table) {
        std::vector<int> result;
        for (table.First(); !table.Eof(); table.Next()) result.push_back(table.FieldByName("vouc_id").AsInteger());
        return result;
    };
    selection.OnlyNotReturned = true;
    auto open = BuildWorkerCardBlock(selection, TWorkerCardBlock::ShortTermLoans);
    EXPECT_EQ(ids(*open), (std::vector<int>{8, 3}));
    // Without the restriction, returned loans join the open ones if they came back within a year
    // before Now: 5 appears between 8 and 3.
    selection.OnlyNotReturned = false;
    auto lastYear = BuildWorkerCardBlock(selection, TWorkerCardBlock::ShortTermLoans);
    EXPECT_EQ(ids(*lastYear), (std::vector<int>{8, 5, 3}));  // 7 came back in 2022
    // The ids walk above ended past the last row, so the table needs a row again before its fields
    // are read.
    lastYear->Locate("vouc_id", int64_t{3});
    EXPECT_EQ(lastYear->FieldByName("_art_cname").AsString(), "Vrtačka;Bosch");
    EXPECT_EQ(lastYear->FieldByName("_vouc_type_for_xls").AsString(), "Krátkodobá výpůjčka");
    EXPECT_EQ(lastYear->FieldByName("_vouc_end").AsString(), "Ne - po výpůjční době !!!");
}

TEST_F(VoucherSets, WorkerCardSetMergesTheBlocksInOrder) {
    TWorkerCardSelection selection;
    selection.WorkerId = 2;
    selection.Now = Now();
    selection.UsagesSince = TDateTime::EncodeDate(2024, 3, 1);
    auto set = BuildWorkerCardSet(selection);
    ASSERT_EQ(set->RecordCount(), 1);
    // The text for a usage begins with a space, and its pending amount is null rather than 0,
    // because nothing is expected back.
    EXPECT_EQ(set->FieldByName("_vouc_end").AsString(), " Nevrací se");
    EXPECT_TRUE(set->FieldByName("_pending_amount").IsNull());
    EXPECT_EQ(set->FieldByName("_vouc_type_for_xls").AsString(), "Výdej do spotřeby");
    // UsagesSince alone decides here: the same usage passes with 1 March and drops out with 7
    // March.
    selection.UsagesSince = TDateTime::EncodeDate(2024, 3, 7);
    EXPECT_EQ(BuildWorkerCardSet(selection)->RecordCount(), 0);
    selection.IncludeUsages = false;
    // The date goes back to the value that let the usage through, so the empty result can only
    // come from IncludeUsages.
    selection.UsagesSince = TDateTime::EncodeDate(2024, 3, 1);
    EXPECT_EQ(BuildWorkerCardSet(selection)->RecordCount(), 0);

    // IncludeUsages is still false from above, so only loans can appear: the three short-term ones
    // first, then the long-term one.
    selection.WorkerId = 1;
    selection.OnlyNotReturned = false;
    auto card = BuildWorkerCardSet(selection);
    std::vector<std::string> kinds;
    for (card->First(); !card->Eof(); card->Next()) kinds.push_back(card->FieldByName("_vouc_type_for_xls").AsString());
    EXPECT_EQ(kinds, (std::vector<std::string>{"Krátkodobá výpůjčka", "Krátkodobá výpůjčka", "Krátkodobá výpůjčka",
                                               "Dlouhodobá výpůjčka"}));
}

TEST(ReportDates, OneYearBeforeClampsTheDayAndKeepsTheTime) {
    struct TCase {
        TDateTime From, To;
    };
    // The middle case is the clamp: 29 February 2024 has no counterpart in 2023 and becomes 28
    // February, still at 8:00.
    const std::vector<TCase> cases = {
        {TDateTime::EncodeDateTime(2024, 3, 15, 10, 30, 0), TDateTime::EncodeDateTime(2023, 3, 15, 10, 30, 0)},
        {TDateTime::EncodeDateTime(2024, 2, 29, 8, 0, 0), TDateTime::EncodeDateTime(2023, 2, 28, 8, 0, 0)},
        {TDateTime::EncodeDate(2024, 1, 1), TDateTime::EncodeDate(2023, 1, 1)},
    };
    for (const auto& c : cases) EXPECT_NEAR(OneYearBefore(c.From).Value(), c.To.Value(), 1e-9) << c.From.DateTimeText();
    // Unlike OneYearBefore, this drops the time of day: 15 March 10:00 gives plain 1 March.
    EXPECT_EQ(FirstDayOfMonth(TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0)), TDateTime::EncodeDate(2024, 3, 1));
}

class ReportTexts : public TReportDataFixture {};

TEST_F(ReportTexts, FilterTextsAppendTheArticleFilterAndCribsShowNumberAndDescription) {
    TFilter_Voucher filter;
    filter.AddType(vtEntry);
    EXPECT_EQ(VoucherFilterText(filter), "Typy dokladů: Příjemka");
    auto articles = std::make_unique<TFilter_Article>();
    articles->SetNameCriterion(TextExpression(TExpressionOperator::Contains(), "šroub"));
    // The description is read before the filter is moved away, since the unique_ptr is empty
    // afterwards.
    const std::string articleText = articles->GetDescription();
    ASSERT_FALSE(articleText.empty());
    filter.SetArticleFilter(std::move(articles));
    EXPECT_EQ(VoucherFilterText(filter), filter.GetDescription() + ": " + articleText);
    // The argument is the crib's id, while the text shows its number: id 1 is crib 7. Both -1 and
    // an unknown id give an empty text, not an error.
    EXPECT_EQ(ToolCribText(1), "7 - Hlavní výdejna");
    EXPECT_EQ(ToolCribText(-1), "");
    EXPECT_EQ(ToolCribText(42), "");
    EXPECT_EQ(VoucherOrderName(2), "Datum vystavení - od nejnovějšího");
    EXPECT_EQ(VoucherOrderName(9), "");
}

}  // namespace
}  // namespace tulma
