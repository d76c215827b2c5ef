/*
 * Checks the detail view of a single voucher, which is built from a voucher type and a stored
 * voucher and fills separate property lists for the voucher, its article, its piece and its
 * worker. The tests post real vouchers through the fixture and read them back before showing them.
 * A voucher of another type leaves the presenter empty instead of raising an error.
 */
#include <gtest/gtest.h>

#include "screens/presenters/vouchers/u_prs_VoucherDetail.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

class VoucherDetailPresenter : public TVoucherScreensFixture {};

TEST_F(VoucherDetailPresenter, ShowsTheVoucherWithItsArticlePieceAndWorker) {
    const int32_t piece = ReceivePiece();
    AddToCart(kArticleDrill, 1, kPlaceUnplaced, piece);
    const int32_t loan = LendLongCart();
    TVoucherDetailPresenter detail(vtLongTermLoan, StoredVoucher(loan));
    EXPECT_EQ(TVoucherDetailPresenter::CaptionOf(vtLongTermLoan), "Dlouhodobá výpůjčka - detail");
    EXPECT_EQ(detail.VoucherProperties().TextOf("LoanState"), "vypůjčeno");
    EXPECT_EQ(detail.ArticleProperties().TextOf("ArticleName"), "Vrtačka příklepová");
    EXPECT_EQ(detail.PieceProperties().TextOf("PieceNumber"), "001");
    EXPECT_EQ(detail.WorkerProperties().TextOf("WorkerCombinedName"), "Novák Jan");
    EXPECT_EQ(detail.WorkerProperties().TextOf("DepartmentAbbr"), "DIL");
}

TEST_F(VoucherDetailPresenter, ANumberOfAnotherKindClearsTheDialog) {
    const std::unique_ptr<TModel_EntryVoucher> first = Receive(5);
    const std::unique_ptr<TModel_EntryVoucher> second = Receive(3);
    AddToCart(kArticleGloves, 1);
    const int32_t usage = IssueCart();
    // The number exists, but it belongs to an issue, so a dialog opened for receipts must not find
    // it.
    const int32_t usageNumber = StoredVoucher(usage)->Number;

    TVoucherDetailPresenter detail(vtEntry, StoredVoucher(first->Id));
    EXPECT_TRUE(detail.LookUpNumber(std::to_string(second->Number)));
    EXPECT_EQ(detail.Voucher()->Id, second->Id);

    EXPECT_FALSE(detail.LookUpNumber(std::to_string(usageNumber)));
    EXPECT_EQ(detail.Voucher(), nullptr);
    EXPECT_EQ(detail.VoucherProperties().Count(), 0);
    EXPECT_EQ(detail.ArticleProperties().Count(), 0);

    EXPECT_FALSE(detail.LookUpNumber("x"));
    // A failed lookup leaves the dialog empty but usable; the type it was opened for still
    // applies.
    EXPECT_TRUE(detail.LookUpNumber(std::to_string(first->Number)));
}

TEST_F(VoucherDetailPresenter, AVoucherOfAnotherClassIsNotShown) {
    const std::unique_ptr<TModel_EntryVoucher> entry = Receive(5);
    TVoucherDetailPresenter detail(vtUsage, StoredVoucher(entry->Id));
    EXPECT_EQ(detail.Voucher(), nullptr);
}

}  // namespace
}  // namespace tulma::testsupport
