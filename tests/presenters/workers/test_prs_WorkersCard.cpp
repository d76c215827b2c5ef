#include <gtest/gtest.h>

#include <set>

#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/workers/u_prs_WorkersCard.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

// The return dialog as a clerk answers it: the proposed quantity (what is still out) or a set one, onto
// the first place, optionally discarding; it records what it was shown.
class TScriptedReturn : public TWorkersCardActions {
public:
    bool ExecuteLoanReturn(TModel_ReturnVoucher& returnVoucher, const TModel_LoanVoucher& loan, bool& discard,
                           int32_t& discardSubtypeId, std::string& discardReason,
                           const std::function<void()>& post) override {
        ++Opened;
        Proposed = loan.AmountOut - loan.AmountReturned;
        if (!Confirm) return false;
        Fill(returnVoucher);
        discard = Discard;
        discardSubtypeId = Discard ? static_cast<int32_t>(vtDiscard) : -1;
        discardReason = Discard ? "Prasklé" : "";
        post();  // as the dialog's confirmation does
        return true;
    }
    bool ExecuteUsageReturn(TModel_ReturnVoucher& returnVoucher, const TModel_UsageVoucher& usage,
                            const std::function<void()>& post) override {
        ++Opened;
        Proposed = usage.AmountOut - usage.AmountReturned;
        if (!Confirm) return false;
        Fill(returnVoucher);
        post();
        return true;
    }
    void SetBusy(bool busy) override { Busy += busy ? 1 : -1; }

    bool Confirm = true;
    bool Discard = false;
    double Amount = 0;  // 0 = the proposed quantity
    int Opened = 0;
    int Busy = 0;
    double Proposed = 0;

private:
    void Fill(TModel_ReturnVoucher& returnVoucher) const {
        returnVoucher.AmountIn = Amount > 0 ? Amount : Proposed;
        returnVoucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
        returnVoucher.StoragePlaceId = Discard ? -1 : kPlaceUnplaced;
    }
};

class WorkersCardPresenter : public TVoucherScreensFixture {
protected:
    WorkersCardPresenter() : card(&dialog) { GetWindowsSyncer().Reset(); }
    ~WorkersCardPresenter() override { GetWindowsSyncer().Reset(); }
    static bool Touched(TSyncCategory category) { return !GetWindowsSyncer().Stamp(category).IsZero(); }

    // The vouc_id of every row of a page, in listing order.
    std::vector<int32_t> IdsOn(TWorkersCardPage page) {
        std::vector<int32_t> ids;
        TMemTable* listing = card.Listing(page);
        if (listing == nullptr) return ids;
        for (int recNo = 1; recNo <= listing->RecordCount(); ++recNo)
            ids.push_back(static_cast<int32_t>(listing->CellInteger(recNo - 1, listing->FieldByName("vouc_id").Index())));
        return ids;
    }
    // The row of a voucher on a page (1-based), 0 when it is not listed.
    int RowOf(TWorkersCardPage page, int32_t voucherId) {
        const std::vector<int32_t> ids = IdsOn(page);
        for (size_t index = 0; index < ids.size(); ++index)
            if (ids[index] == voucherId) return static_cast<int>(index) + 1;
        return 0;
    }
    // Selects the voucher on the page shown and presses F5.
    void ReturnFrom(TWorkersCardPage page, int32_t voucherId) {
        card.ShowPage(page);
        card.SelectRow(page, RowOf(page, voucherId));
        ASSERT_NE(card.Current(page), nullptr);
        ASSERT_EQ(card.Current(page)->Id, voucherId);
        card.Return(page);
    }
    // The loans the tests return from; the postings' own messages are not what the tests look at.
    int32_t LendPieceShort(TDateTime due = {}) {
        const int32_t piece = ReceivePiece();
        AddToCart(kArticleDrill, 1, kPlaceUnplaced, piece);
        const int32_t loan = LendShortCart(kWorkerNovak, due);
        Interaction().ClearMessages();
        return loan;
    }
    int32_t LendGlovesLong(double amount) {
        Receive(amount);
        AddToCart(kArticleGloves, amount);
        const int32_t loan = LendLongCart();
        Interaction().ClearMessages();
        return loan;
    }

    TScriptedReturn dialog;
    TWorkersCardPresenter card;
};

TEST_F(WorkersCardPresenter, StartsWithoutWorkerOnTheShortTermPageIncludingReturned) {
    EXPECT_EQ(card.Worker(), nullptr);
    EXPECT_EQ(card.ShownPage(), wcpShortTermLoans);
    EXPECT_EQ(card.LoanState(wcpShortTermLoans), wclIncludingReturnedYear);
    EXPECT_EQ(card.LoanState(wcpLongTermLoans), wclIncludingReturnedYear);
    EXPECT_EQ(TWorkersCardPresenter::LoanStateNames().at(1), "Včetně vrácených za posl. 12 měsíců");
}

TEST_F(WorkersCardPresenter, WorkerByNumberShowsHisVouchersByPage) {
    const int32_t shortLoan = LendPieceShort();
    const int32_t longLoan = LendGlovesLong(2);
    Receive(3);
    AddToCart(kArticleGloves, 3);
    const int32_t usage = IssueCart();
    Receive(1);
    AddToCart(kArticleGloves, 1);
    LendLongCart(kWorkerDvorak);

    EXPECT_TRUE(card.LookUpWorkerNumber(" 12"));
    EXPECT_EQ(card.WorkerProperties().TextOf("WorkerCombinedName"), "Novák Jan");
    EXPECT_EQ(card.WorkerProperties().TextOf("DepartmentName"), "Dílna");
    EXPECT_EQ(IdsOn(wcpShortTermLoans), std::vector<int32_t>{shortLoan});
    EXPECT_FALSE(card.IsFilled(wcpLongTermLoans));
    card.ShowPage(wcpLongTermLoans);
    EXPECT_EQ(IdsOn(wcpLongTermLoans), std::vector<int32_t>{longLoan});
    card.ShowPage(wcpUsages);
    EXPECT_EQ(IdsOn(wcpUsages), std::vector<int32_t>{usage});
    EXPECT_EQ(card.ArticleProperties(wcpUsages).TextOf("ArticleNumber"), FormatArticleNo(101));
    EXPECT_EQ(card.PieceProperties(wcpUsages).Count(), 0);
    EXPECT_EQ(dialog.Busy, 0);
}

TEST_F(WorkersCardPresenter, AnUnknownNumberLeavesNoWorkerAndEmptyLists) {
    LendPieceShort();
    ASSERT_TRUE(card.LookUpWorkerNumber("12"));
    ASSERT_FALSE(IdsOn(wcpShortTermLoans).empty());
    for (const char* text : {"999", "", "abc"}) {
        EXPECT_FALSE(card.LookUpWorkerNumber(text)) << text;
        EXPECT_EQ(card.Worker(), nullptr);
        EXPECT_EQ(card.WorkerProperties().Count(), 0);
        EXPECT_EQ(card.Listing(wcpShortTermLoans), nullptr);
        EXPECT_EQ(card.Current(wcpShortTermLoans), nullptr);
        EXPECT_EQ(card.VoucherProperties(wcpShortTermLoans).Count(), 0);
    }
}

TEST_F(WorkersCardPresenter, AChosenWorkerShowsHisNumberAndStaysOnLeavingTheField) {
    card.SetWorker(TmgrWorker::Instance().GetById(kWorkerNovak));
    EXPECT_EQ(card.WorkerNumberText(), "12");
    EXPECT_TRUE(card.LookUpWorkerNumber(card.WorkerNumberText()));
    EXPECT_EQ(card.Worker()->Id, kWorkerNovak);
}

TEST_F(WorkersCardPresenter, AFullyReturnedLoanLeavesNotReturnedAndStaysWithinTheYear) {
    const int32_t loan = LendPieceShort();
    card.LookUpWorkerNumber("12");
    ReturnFrom(wcpShortTermLoans, loan);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Info).size(), 1u);

    const int recNo = RowOf(wcpShortTermLoans, loan);
    ASSERT_NE(recNo, 0);
    const TMemTable& listing = *card.Listing(wcpShortTermLoans);
    EXPECT_EQ(listing.DisplayTextAt(recNo, listing.FieldByName("vouc_end_dt").Index()), Now().ShortDateText());
    EXPECT_EQ(TControllerVoucher::Instance().LoanStateCellPicture(TGridCell{listing, recNo - 1, "#vouc_end_dt"}),
              "LOANSTATE_RETURNED");

    card.SetLoanState(wcpShortTermLoans, wclNotReturned);
    EXPECT_TRUE(IdsOn(wcpShortTermLoans).empty());
}

TEST_F(WorkersCardPresenter, TheYearChoiceReachesBackOneCalendarYear) {
    // A year without 29 February in it, so that 366 days are one year and one day.
    const TDateTime now = TDateTime::EncodeDateTime(2025, 3, 15, 10, 0, 0);
    SetNow(now.AddDays(-400));
    const int32_t returned364 = LendGlovesLong(1);
    const int32_t returned366 = LendGlovesLong(1);
    const int32_t open = LendGlovesLong(1);
    SetNow(now.AddDays(-366));
    Return(returned366, 1);
    SetNow(now.AddDays(-364));
    Return(returned364, 1);
    SetNow(now);

    card.ShowPage(wcpLongTermLoans);
    card.LookUpWorkerNumber("12");
    const std::vector<int32_t> ids = IdsOn(wcpLongTermLoans);
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{returned364, open}));
    card.SetLoanState(wcpLongTermLoans, wclNotReturned);
    EXPECT_EQ(IdsOn(wcpLongTermLoans), std::vector<int32_t>{open});
}

TEST(WorkersCardYearBack, KeepsTheTimeOfDayAndTurnsLeapDayIntoTheLastOfFebruary) {
    EXPECT_EQ(TWorkersCardPresenter::OneCalendarYearBack(TDateTime::EncodeDateTime(2024, 3, 15, 10, 30, 0)),
              TDateTime::EncodeDateTime(2023, 3, 15, 10, 30, 0));
    EXPECT_EQ(TWorkersCardPresenter::OneCalendarYearBack(TDateTime::EncodeDateTime(2024, 2, 29, 8, 0, 0)),
              TDateTime::EncodeDateTime(2023, 2, 28, 8, 0, 0));
    EXPECT_EQ(TWorkersCardPresenter::OneCalendarYearBack(TDateTime::EncodeDate(2025, 1, 1)),
              TDateTime::EncodeDate(2024, 1, 1));
}

TEST_F(WorkersCardPresenter, APartialReturnStaysOutAndTheNextProposesTheRest) {
    const int32_t loan = LendGlovesLong(5);
    card.ShowPage(wcpLongTermLoans);
    card.LookUpWorkerNumber("12");
    card.SetLoanState(wcpLongTermLoans, wclNotReturned);
    dialog.Amount = 2;
    ReturnFrom(wcpLongTermLoans, loan);
    EXPECT_DOUBLE_EQ(dialog.Proposed, 5);
    ASSERT_NE(RowOf(wcpLongTermLoans, loan), 0);
    card.SelectRow(wcpLongTermLoans, RowOf(wcpLongTermLoans, loan));
    EXPECT_EQ(card.VoucherProperties(wcpLongTermLoans).TextOf("VoucherAmountReturned"), "2.000");

    dialog.Amount = 0;
    ReturnFrom(wcpLongTermLoans, loan);
    EXPECT_DOUBLE_EQ(dialog.Proposed, 3);
    EXPECT_EQ(RowOf(wcpLongTermLoans, loan), 0);
    for (TSyncCategory category : {TSyncCategory::ArticleRecords, TSyncCategory::Storage, TSyncCategory::Pieces,
                                   TSyncCategory::Vouchers})
        EXPECT_TRUE(Touched(category));
    EXPECT_FALSE(Touched(TSyncCategory::Workers));
    EXPECT_EQ(dialog.Busy, 0);
}

TEST_F(WorkersCardPresenter, AReturnWithDiscardMakesBothVouchersAndReportsTheReturnNumber) {
    const int32_t loan = LendPieceShort();
    card.LookUpWorkerNumber("12");
    const int before = VoucherCount();
    dialog.Discard = true;
    ReturnFrom(wcpShortTermLoans, loan);
    ASSERT_EQ(VoucherCount(), before + 2);
    const std::unique_ptr<TModel_Voucher> returned = StoredVoucher(LastVoucherId() - 1);
    const std::unique_ptr<TModel_Voucher> discarded = StoredVoucher(LastVoucherId());
    EXPECT_EQ(returned->VoucherType(), vtReturn);
    EXPECT_EQ(discarded->VoucherType(), vtDiscard);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Info),
              std::vector<std::string>{"Vrácenka byla založena s číslem " + FormatVoucherNo(returned->Number)});
}

TEST_F(WorkersCardPresenter, AReturnedLongTermLoanIsNotReturnedAgain) {
    const int32_t loan = LendGlovesLong(1);
    Return(loan, 1);
    card.ShowPage(wcpLongTermLoans);
    card.LookUpWorkerNumber("12");
    ReturnFrom(wcpLongTermLoans, loan);
    EXPECT_EQ(dialog.Opened, 0);
}

TEST_F(WorkersCardPresenter, ACancelledDialogPostsNothing) {
    const int32_t loan = LendPieceShort();
    card.LookUpWorkerNumber("12");
    dialog.Confirm = false;
    const int before = VoucherCount();
    ReturnFrom(wcpShortTermLoans, loan);
    EXPECT_EQ(dialog.Opened, 1);
    EXPECT_EQ(VoucherCount(), before);
    EXPECT_FALSE(Touched(TSyncCategory::Vouchers));
    EXPECT_TRUE(Interaction().Messages().empty());
}

TEST_F(WorkersCardPresenter, ARefusedReturnShowsTheReasonAndListsThePageAgain) {
    const int32_t loan = LendGlovesLong(2);
    card.ShowPage(wcpLongTermLoans);
    card.LookUpWorkerNumber("12");
    dialog.Amount = 3;
    const int before = VoucherCount();
    ReturnFrom(wcpLongTermLoans, loan);
    EXPECT_EQ(VoucherCount(), before);
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    EXPECT_EQ(Interaction().Messages()[0].Kind, TMessageKind::Error);
    EXPECT_EQ(Interaction().Messages()[0].Text, "Nelze vrátit více, než bylo půjčeno!");
    EXPECT_TRUE(Interaction().Messages()[0].Flag);
    EXPECT_FALSE(Touched(TSyncCategory::ArticleRecords));
    EXPECT_EQ(dialog.Busy, 0);
    EXPECT_NE(RowOf(wcpLongTermLoans, loan), 0);
}

TEST_F(WorkersCardPresenter, AUsageIsReturnedWithoutDiscard) {
    Receive(4);
    AddToCart(kArticleGloves, 4);
    const int32_t usage = IssueCart();
    card.ShowPage(wcpUsages);
    card.LookUpWorkerNumber("12");
    dialog.Amount = 1;
    ReturnFrom(wcpUsages, usage);
    EXPECT_DOUBLE_EQ(dialog.Proposed, 4);
    EXPECT_EQ(StoredVoucher(LastVoucherId())->VoucherType(), vtReturn);
    card.SelectRow(wcpUsages, RowOf(wcpUsages, usage));
    EXPECT_EQ(card.VoucherProperties(wcpUsages).TextOf("VoucherAmountReturned"), "1.000");
}

TEST_F(WorkersCardPresenter, DueDatesPastAreRedAndTodayYellow) {
    const int32_t yesterday = LendPieceShort(Now().AddDays(-1));
    const int32_t today = LendPieceShort(Now().DatePart());
    const int32_t returned = LendPieceShort(Now().AddDays(-3));
    Return(returned, 1);
    card.LookUpWorkerNumber("12");
    EXPECT_EQ(card.DueDateColour(RowOf(wcpShortTermLoans, yesterday)), TDueDateColour::Overdue);
    EXPECT_EQ(card.DueDateColour(RowOf(wcpShortTermLoans, today)), TDueDateColour::Due);
    EXPECT_EQ(card.DueDateColour(RowOf(wcpShortTermLoans, returned)), TDueDateColour::None);
}

TEST_F(WorkersCardPresenter, ActivationRefillsThePageShownWhenVouchersChanged) {
    card.LookUpWorkerNumber("12");
    EXPECT_TRUE(IdsOn(wcpShortTermLoans).empty());
    const int32_t loan = LendPieceShort();
    EXPECT_FALSE(card.Activate(false, false));
    EXPECT_TRUE(IdsOn(wcpShortTermLoans).empty());
    EXPECT_TRUE(card.Activate(true, true));
    EXPECT_EQ(IdsOn(wcpShortTermLoans), std::vector<int32_t>{loan});
}

}  // namespace
}  // namespace tulma::testsupport
