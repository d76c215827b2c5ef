// Writes the README's pictures of the stock card screen and two of its dialogs when TULMA_SCREENSHOT_DIR
// names a folder (skipped otherwise): the amounts page with its pie, the loans page with an overdue loan,
// the add-to-cart and the short-term loan dialogs.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "widgets/u_ModalRunner.h"
#include "screens/main/u_ScreenCatalog.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

// Books stock and loans as of a fixed date, drives the stock card screen through its widgets'
// object names and saves what it shows as PNG files. A modal dialog opened by a button goes to the
// modal runner, which fills it in, takes its picture and cancels it. The order counts: stock,
// loans and cart come before the article search, and a runner is set before the click that opens
// its dialog.
class StockCardScreenshots : public TStockCardFixture {
protected:
    void SetUp() override {
        folder_ = qEnvironmentVariable("TULMA_SCREENSHOT_DIR");
        // The skip leaves SetUp at once, so no folder is made and the test body does not run;
        // TearDown still does.
        if (folder_.isEmpty()) GTEST_SKIP() << "TULMA_SCREENSHOT_DIR not set";
        QDir().mkpath(folder_);
    }
    void TearDown() override {
        // The runners set by the test hold a pointer to this fixture, so they must be gone before
        // the fixture is.
        SetModalRunner({});
        InstallScreenDialogs(ProgramScreenDialogs());
    }
    void Save(QWidget& widget, const char* name) {
        // A failed assertion returns from this helper only, so the later pictures are still tried.
        ASSERT_TRUE(widget.grab().save(folder_ + "/" + name)) << name;
    }
    QString folder_;
};

TEST_F(StockCardScreenshots, StockCardScreenAndDialogs) {
    // The due dates are counted from this moment: 12.03.2024 for the overdue loan, 22.03.2024 for
    // the other.
    SetNow(TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0));
    Receive(kGloves, kShelfA, 40);
    Receive(kGloves, kShelfB, 12);
    Receive(kScrews, kUnplaced, 500);
    Receive(kGoggles, kShelfA, 15);
    for (int i = 0; i < 4; ++i) ReceivePiece(kDrill, kShelfB);
    // Two drills out on short-term loan: one overdue, one due next week; gloves lent long-term; six pairs
    // of gloves in the cart.
    const TDateTime dues[] = {Now().AddDays(-3), Now().AddDays(7)};
    for (int i = 0; i < 2; ++i) {
        // The last argument names the piece: 1 on the first pass and 2 on the second, so two of
        // the four drills stay on the shelf.
        PutInCart(kDrill, kShelfB, 1, i + 1);
        TModel_ShortTermLoanVoucher loan;
        loan.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtShortTermLoan));
        loan.SetWorker(TmgrWorker::Instance().GetById(kNovak));
        loan.ShortTermLoanExpires = dues[i];
        loan.Note = i == 0 ? "montáž hala 2" : "";
        TmgrVoucher::Instance().PostShortTermLoan(loan, TmgrCart::Instance().CurrentCart()->Id);
    }
    PutInCart(kGloves, kShelfA, 10);
    TModel_LongTermLoanVoucher longLoan;
    longLoan.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtLongTermLoan));
    longLoan.SetWorker(TmgrWorker::Instance().GetById(kNovak));
    TmgrVoucher::Instance().PostLongTermLoan(longLoan, TmgrCart::Instance().CurrentCart()->Id);
    // Filled after the last posting, because each posting above takes whatever the current cart
    // holds.
    PutInCart(kGloves, kShelfA, 6);

    TStockCardSync sync;
    sync.Touch = [](TSyncCategory) {};
    // The screen is told that nothing has changed, so no refresh from outside can come between a
    // search and its picture.
    sync.HasChanged = [](TSyncCategory, TDateTime&) { return false; };
    TfrmArticleRecordList screen(sync);
    screen.resize(1280, 820);
    screen.show();
    auto* pages = screen.findChild<QTabWidget*>("pcRecordDetail");
    screen.findChild<QLineEdit*>("edFindNumber")->setText("101");
    screen.findChild<QPushButton*>("btFindNumber")->click();
    pages->setCurrentIndex(int(TStockCardPage::ArticleRecord));
    Save(screen, "stockcard-amounts.png");
    screen.findChild<QLineEdit*>("edFindNumber")->setText("102");
    screen.findChild<QPushButton*>("btFindNumber")->click();
    pages->setCurrentIndex(int(TStockCardPage::Loans));
    screen.findChild<QTableView*>("dbgLoans")->selectRow(1);  // the overdue first row shows its colour
    Save(screen, "stockcard-loans.png");

    screen.findChild<QLineEdit*>("edFindNumber")->setText("101");
    screen.findChild<QPushButton*>("btFindNumber")->click();
    SetModalRunner([this](QDialog& dialog) {
        dialog.resize(620, 560);
        dialog.show();
        dialog.findChild<QLineEdit*>("edCartItemAmount")->setText("4");
        Save(dialog, "add-to-cart.png");
        // Rejected ends the click as a cancelled dialog, so the pictured entry is not booked.
        return int(QDialog::Rejected);
    });
    screen.findChild<QPushButton*>("btAddToCart")->click();
    // Answers the dialog's worker button straight away, with no chooser window to be run inside
    // the runner.
    ScreenDialogs().SelectWorker = [](QWidget*, int32_t) { return TmgrWorker::Instance().GetById(kNovak); };
    SetModalRunner([this](QDialog& dialog) {
        dialog.resize(760, 480);
        dialog.show();
        dialog.findChild<QToolButton*>("btSelectWorker")->click();
        dialog.findChild<QLineEdit*>("edLoanExpires")->setText("22.03.2024");
        dialog.findChild<QLineEdit*>("edVoucherNote")->setText("na opravu regálu");
        Save(dialog, "short-term-loan.png");
        return int(QDialog::Rejected);
    });
    screen.findChild<QPushButton*>("btShortLoanAdd")->click();
}

}  // namespace
}  // namespace tulma::testsupport
