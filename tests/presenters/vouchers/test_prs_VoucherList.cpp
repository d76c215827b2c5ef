#include <gtest/gtest.h>

#include <set>

#include "foundation/u_NumberFormats.h"
#include "screens/presenters/vouchers/u_prs_VoucherList.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

// Vouchers of every type in 2023 and 2024, in both cribs; now is 15.03.2024.
class VoucherListPresenter : public TVoucherScreensFixture {
protected:
    VoucherListPresenter() {
        SetNow(TDateTime::EncodeDateTime(2023, 6, 1, 9, 0, 0));
        MakeOneOfEach(1);
        SetNow(TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0));
        MakeOneOfEach(1);
        MakeOneOfEach(2);
    }

    // A receipt, a usage, both loans, a return of the long-term loan and a discard in the crib.
    void MakeOneOfEach(int32_t crib) {
        const int32_t place = crib == 1 ? kPlaceUnplaced : kPlaceCrib2;
        Receive(20, place, crib);
        AddToCart(kArticleGloves, 2, place, -1, crib);
        IssueCart(kWorkerNovak, crib);
        AddToCart(kArticleGloves, 1, place, -1, crib);
        LendShortCart(kWorkerNovak, {}, crib);
        AddToCart(kArticleGloves, 3, place, -1, crib);
        const int32_t loan = LendLongCart(kWorkerNovak, crib);
        Return(loan, 1);
        AddToCart(kArticleGloves, 1, place, -1, crib);
        DiscardCart(crib);
    }

    // (type letter, year, crib number) of every row of a page's listing.
    static std::set<std::string> RowsOf(const TVoucherListPresenter& list, TVoucherListPage page) {
        std::set<std::string> rows;
        TMemTable* listing = list.Listing(page);
        if (listing == nullptr) return rows;
        for (listing->First(); !listing->Eof(); listing->Next())
            rows.insert(listing->FieldByName("vouc_type").AsString() + " " +
                        listing->FieldByName("vouc_eff_year").AsString() + " " +
                        listing->FieldByName("tocr_no").AsString());
        listing->First();
        return rows;
    }
};

TEST_F(VoucherListPresenter, StartsOnTheCurrentYearAllCribsAndTheNumberOrder) {
    TVoucherListPresenter list;
    EXPECT_EQ(list.Year(), 2024);
    EXPECT_EQ(list.ToolCribChoices(), (std::vector<std::string>{"* vše *", "1"}));
    EXPECT_EQ(list.OrderIndex(), 0);
    EXPECT_EQ(TVoucherListPresenter::OrderNames(),
              (std::vector<std::string>{"Číslo dokladu", "Datum vystavení - od nejnovějšího",
                                        "Datum vystavení - od nejstaršího", "Číslo materiálu"}));
    EXPECT_EQ(list.Filter().ToolCribId, -1);
    EXPECT_EQ(list.FilterDescription(), "Typy dokladů: všechny; Rok rovná se 2024");
    EXPECT_EQ(list.Listing(vlpEntries), nullptr);
}

// Early in January the new year has no voucher yet: the window opens on the newest vouchers' year, and on
// the current one again once it has a voucher.
TEST_F(VoucherListPresenter, AnEmptyCurrentYearOpensOnTheNewestVouchersYear) {
    SetNow(TDateTime::EncodeDateTime(2026, 1, 4, 8, 0, 0));
    EXPECT_EQ(TVoucherListPresenter().Year(), 2024);
    Receive(1);
    EXPECT_EQ(TVoucherListPresenter().Year(), 2026);
}

TEST_F(VoucherListPresenter, EachPageListsOnlyItsTypesOfTheChosenYear) {
    TVoucherListPresenter list;
    list.ShowFilter();
    const std::vector<std::pair<TVoucherListPage, std::set<std::string>>> expected{
        {vlpEntries, {"P 2024 1", "P 2024 2"}},
        {vlpLoans, {"K 2024 1", "K 2024 2", "D 2024 1", "D 2024 2"}},
        {vlpUsages, {"S 2024 1", "S 2024 2"}},
        {vlpReturns, {"N 2024 1", "N 2024 2"}},
        {vlpDiscards, {"L 2024 1", "L 2024 2"}},
    };
    for (const auto& [page, rows] : expected) {
        list.ShowPage(page);
        EXPECT_EQ(RowsOf(list, page), rows) << page;
    }
    list.SetYear(2023);
    EXPECT_EQ(RowsOf(list, vlpDiscards), (std::set<std::string>{"L 2023 1"}));
}

TEST_F(VoucherListPresenter, ChangingTheYearOrCribRefillsOnlyThePageShown) {
    TVoucherListPresenter list;
    list.ShowFilter();
    list.ShowPage(vlpLoans);
    list.SetYear(2023);
    EXPECT_TRUE(list.IsFilled(vlpLoans));
    EXPECT_FALSE(list.IsFilled(vlpEntries));
    EXPECT_EQ(RowsOf(list, vlpLoans), (std::set<std::string>{"K 2023 1", "D 2023 1"}));
    EXPECT_EQ(RowsOf(list, vlpEntries), (std::set<std::string>{"P 2024 1", "P 2024 2"}));  // shown when next shown

    list.ShowPage(vlpEntries);
    EXPECT_EQ(RowsOf(list, vlpEntries), (std::set<std::string>{"P 2023 1"}));

    list.SetYear(2024);
    list.SetToolCribIndex(1);
    EXPECT_EQ(list.FilterDescription(), "Typy dokladů: všechny; Výdejna 1; Rok rovná se 2024");
    EXPECT_EQ(RowsOf(list, vlpEntries), (std::set<std::string>{"P 2024 1"}));
}

TEST_F(VoucherListPresenter, YearStaysWithinItsRange) {
    TVoucherListPresenter list;
    list.SetYear(1989);
    EXPECT_EQ(list.Year(), 1990);
    list.SetYear(3000);
    EXPECT_EQ(list.Year(), 2999);
}

TEST_F(VoucherListPresenter, OrdersMapToTheListingOrders) {
    EXPECT_EQ(TVoucherListPresenter::ListingOrderOf(0), 3);
    EXPECT_EQ(TVoucherListPresenter::ListingOrderOf(1), 2);
    EXPECT_EQ(TVoucherListPresenter::ListingOrderOf(2), 1);
    EXPECT_EQ(TVoucherListPresenter::ListingOrderOf(3), 4);

    TVoucherListPresenter list;
    list.ShowFilter();
    list.SetOrderIndex(1);  // newest first: crib 2's receipt was made last
    EXPECT_EQ(list.Listing(vlpEntries)->FieldByName("tocr_no").AsInteger(), 2);
    list.SetOrderIndex(2);
    EXPECT_EQ(list.Listing(vlpEntries)->FieldByName("tocr_no").AsInteger(), 1);
}

TEST_F(VoucherListPresenter, NumberSearchMovesToTheVoucherOfThePageShown) {
    TVoucherListPresenter list;
    list.ShowFilter();
    list.ShowPage(vlpLoans);
    TMemTable& loans = *list.Listing(vlpLoans);
    loans.Last();
    const int32_t number = loans.FieldByName("vouc_no").AsInteger();
    const int lastRecNo = loans.RecNo();
    loans.First();
    list.SelectRow(vlpLoans, 1);

    EXPECT_TRUE(list.FindNumber(FormatVoucherNo(number)));
    EXPECT_EQ(loans.RecNo(), lastRecNo);
    ASSERT_NE(list.Current(vlpLoans), nullptr);
    EXPECT_EQ(list.Current(vlpLoans)->Number, number);

    const int32_t receipt = list.Listing(vlpEntries)->FieldByName("vouc_no").AsInteger();
    EXPECT_FALSE(list.FindNumber(std::to_string(receipt)));  // not on the page shown
    EXPECT_FALSE(list.FindNumber("abc"));
    EXPECT_EQ(list.Current(vlpLoans)->Number, number);
}

// A label code scanned into the search names no voucher: it is refused with a message, the row stays.
TEST_F(VoucherListPresenter, NumberSearchRefusesScannedCodes) {
    TVoucherListPresenter list;
    list.ShowFilter();
    list.ShowPage(vlpLoans);
    ASSERT_NE(list.Current(vlpLoans), nullptr);
    const int32_t number = list.Current(vlpLoans)->Number;
    const std::string digits = std::to_string(number);
    struct TScan {
        std::string Code;
        std::string Warning;
    };
    for (const TScan& scan : std::vector<TScan>{
             {"M:" + digits, "Načtený kód \"M:" + digits + "\" označuje místo uložení, zde se zadává číslo dokladu."},
             {"a:" + digits, "Načtený kód \"a:" + digits + "\" označuje materiál, zde se zadává číslo dokladu."},
             {"P:" + digits + "/1", "Načtený kód \"P:" + digits + "/1\" označuje kus materiálu, zde se zadává číslo dokladu."},
             {"P:x", "Načtený kód \"P:x\" není platný kód TULMA."}}) {
        Interaction().ClearMessages();
        EXPECT_FALSE(list.FindNumber(scan.Code)) << scan.Code;
        EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning), std::vector<std::string>{scan.Warning}) << scan.Code;
        EXPECT_EQ(list.Current(vlpLoans)->Number, number) << scan.Code;
    }
}

TEST_F(VoucherListPresenter, CurrentVoucherFollowsTheRowAndChoosesItsDetailDialog) {
    TVoucherListPresenter list;
    list.ShowFilter();
    ASSERT_NE(list.Current(vlpEntries), nullptr);
    EXPECT_EQ(list.DetailKindOf(vlpEntries), TVoucherDetailKind::Entry);
    EXPECT_EQ(list.CurrentProperties(vlpEntries).TextOf("VoucherType"), "Příjemka");

    list.ShowPage(vlpLoans);
    std::set<TVoucherDetailKind> kinds;
    for (int recNo = 1; recNo <= list.Listing(vlpLoans)->RecordCount(); ++recNo) {
        list.SelectRow(vlpLoans, recNo);
        kinds.insert(list.DetailKindOf(vlpLoans));
    }
    EXPECT_EQ(kinds, (std::set<TVoucherDetailKind>{TVoucherDetailKind::ShortTermLoan, TVoucherDetailKind::LongTermLoan}));

    list.ShowPage(vlpReturns);
    EXPECT_EQ(list.DetailKindOf(vlpReturns), TVoucherDetailKind::None);
}

TEST_F(VoucherListPresenter, ClearingTheFilterKeepsYearAndCrib) {
    TVoucherListPresenter list;
    list.SetToolCribIndex(1);
    list.EditableFilter().ExpiredOnly = true;
    list.FilterEdited();
    EXPECT_EQ(list.FilterDescription(), "Typy dokladů: všechny; Výdejna 1; Rok rovná se 2024; Termín pro vrácení vypršel");
    list.ClearFilter();
    EXPECT_EQ(list.FilterDescription(), "Typy dokladů: všechny; Výdejna 1; Rok rovná se 2024");
}

TEST_F(VoucherListPresenter, ActivationRefillsOnlyWhenDataChanged) {
    TVoucherListPresenter list;
    list.ShowFilter();
    const int before = list.Listing(vlpEntries)->RecordCount();
    Receive(5);
    list.Activate(false, false);
    EXPECT_EQ(list.Listing(vlpEntries)->RecordCount(), before);
    list.Activate(true, false);
    EXPECT_EQ(list.Listing(vlpEntries)->RecordCount(), before + 1);
}

TEST_F(VoucherListPresenter, ReportsGetTheWindowFilterWithTheirTypesAndOrder) {
    TVoucherListPresenter list;
    list.SetToolCribIndex(1);
    list.SetOrderIndex(3);
    struct TCase {
        const char* Id;
        uint32_t Types;
        int Order;
    };
    const auto bits = [](std::initializer_list<int> types) {
        uint32_t result = 0;
        for (int type : types) result |= TFilter_Voucher::TypeBit(type);
        return result;
    };
    const std::vector<TCase> cases{{"TUL-200-dkl", 0, -1},
                                   {"TUL-250-lik", bits({6}), 4},
                                   {"TUL-210-prj", bits({1}), 4},
                                   {"TUL-220-vyp", bits({2, 3}), 4},
                                   {"TUL-230-vyd", bits({4}), 4}};
    EXPECT_EQ(TVoucherListPresenter::ReportIds().size(), cases.size());
    for (const TCase& c : cases) {
        TVoucherReportPreset preset = list.ReportPreset(c.Id);
        ASSERT_NE(preset.Filter, nullptr) << c.Id;
        EXPECT_EQ(preset.Filter->VoucherTypes, c.Types) << c.Id;
        EXPECT_EQ(preset.OrderBy, c.Order) << c.Id;
        EXPECT_EQ(preset.Filter->ToolCribId, list.Filter().ToolCribId) << c.Id;
        ASSERT_NE(preset.Filter->YearCriterion(), nullptr) << c.Id;
    }
    EXPECT_EQ(list.ReportPreset("TUL-110-kpr").Filter, nullptr);
}

TEST(VoucherNumberText, ReadsTheDisplayFormAndRefusesTheRest) {
    EXPECT_EQ(ParseVoucherNumberText("24-100001"), 24100001);
    EXPECT_EQ(ParseVoucherNumberText(" 24100001 "), 24100001);
    EXPECT_EQ(ParseVoucherNumberText("24-1x0001"), 0);
    EXPECT_EQ(ParseVoucherNumberText(""), 0);
    EXPECT_EQ(ParseVoucherNumberText("99999999999"), 0);
}

}  // namespace
}  // namespace tulma::testsupport
