// Another desk's commit reaching the stock card screen in front of the main window: the store's tables are
// changed directly (as applying the other desk's change set does) and the main window's watcher is driven
// with an injected poll that names the changed tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_Worker.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/main/u_ScreenCatalog.h"
#include "screens/stockcard/u_frm_CartPostingForm.h"
#include "screens/stockcard/u_frm_MaterialEntryForm.h"
#include "store/postgresql/u_PgConnection.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/main/u_frm_Main.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "store/u_dmDatabase.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

// Plays another desk's commit: a test changes the store, names the changed tables in changed_ and
// calls PollOtherDesks, then looks at the stock card screen open in the main window. A text in
// failure_ stands for a lost connection. The second fixture needs no main window and covers
// confirmations that fail: the posting function handed to a dialog throws at the first attempt and
// posts at the second, and the dialog has to keep its entries in between.
class StockCardOtherDesks : public TStockCardFixture {
protected:
    StockCardOtherDesks() {
        // Both receipts come before the screen is opened, so its first listing already contains
        // the two cards.
        Receive(kGloves, kShelfA, 10);
        Receive(kScrews, kShelfA, 5);
        // The syncer is reached through a global function, so its state is reset before the
        // windows start using it.
        GetWindowsSyncer().Reset();
        main_.resize(1280, 900);
        main_.show();
        // std::exchange empties changed_ as it hands the list over, so a change is delivered once,
        // and a list that is still filled proves that no poll has asked for it.
        main_.FollowOtherDesks(TOtherDesksSource{[this] { return std::exchange(changed_, {}); },
                                                 [this] { return failure_; }, {}});
        main_.OpenScreen(ScreenId::ArticleRecordList);
        screen_ = qobject_cast<TfrmArticleRecordList*>(main_.DocumentWindows().Find(ScreenId::ArticleRecordList));
        QApplication::processEvents();
    }
    // The document windows are closed while the main window and the other members still exist.
    ~StockCardOtherDesks() override { main_.DocumentWindows().CloseAll(); }

    TDBGrid& Records() { return *screen_->findChild<TDBGrid*>("dbgRecords"); }
    QString Amount(const char* name) { return screen_->findChild<QLineEdit*>(name)->text(); }
    // Gives the grid row of an article: records count from 1 and grid rows from 0, hence row - 1.
    // The result is -1 when the article is not listed.
    int RowOf(int32_t article) {
        TMemTable& listed = screen_->Presenter().Records();
        for (int row = 1; row <= listed.RecordCount(); ++row)
            if (listed.AsInt64At(row, listed.FieldByName("artc_id").Index()) == article) return row - 1;
        return -1;
    }
    void SelectRow(int row) {
        Records().setCurrentIndex(Records().model()->index(row, 0));
        // Pending events are run so that the screen has caught up with the new selection before
        // the test reads it.
        QApplication::processEvents();
    }
    // What another desk's receipt leaves in this desk's table once applied: the card's new amounts.
    void OtherDeskSetsCard(int32_t article, double total, double available) {
        TMemTable& cards = GetDatabase().mdArticleRecord();
        for (int row = 1; row <= cards.RecordCount(); ++row) {
            // Edit and the field setters work on the current record, so the table is moved to each
            // row before its article is compared.
            cards.SetRecNo(row);
            if (cards.FieldByName("artc_id").AsInteger() != article) continue;
            cards.Edit();
            cards.FieldByName("artr_total_am").SetAsFloat(total);
            cards.FieldByName("artr_avail_am").SetAsFloat(available);
            cards.Post();
        }
        // Posting the edit must not leave the table marked as changed by this desk, since the
        // change is meant to come from another one.
        cards.Changed = false;
    }
    QString CellOf(int row, const char* field) {
        return Records().Model().CellText(row, Records().Model().ColumnOf(field));
    }

    // changed_ and failure_ are declared before main_ and so destroyed after it; the source given
    // to main_ reads both.
    std::vector<TTableId> changed_;
    std::string failure_;
    TfrmMain main_;
    TfrmArticleRecordList* screen_ = nullptr;
};

TEST_F(StockCardOtherDesks, TheAmountsOfTheSelectedCardRefreshInPlace) {
    ASSERT_NE(screen_, nullptr);
    const int screws = RowOf(kScrews);
    ASSERT_GE(screws, 0);
    SelectRow(screws);
    screen_->findChild<QTabWidget*>("pcRecordDetail")->setCurrentIndex(int(TStockCardPage::ArticleRecord));
    ASSERT_EQ(Amount("edArticleRecordAvailableQuantity"), "5.000");
    // The listing's version is noted before the poll, so that an edit in place can be told from a
    // listing read again.
    const int listings = screen_->Presenter().RecordsVersion();

    OtherDeskSetsCard(kScrews, 12, 12);
    changed_ = {TTableId::ArticleRecord, TTableId::Voucher, TTableId::Storage};
    main_.PollOtherDesks();

    EXPECT_EQ(Amount("edArticleRecordAvailableQuantity"), "12.000");
    EXPECT_EQ(Amount("edArticleRecordTotalQuantity"), "12.000");
    EXPECT_EQ(CellOf(screws, "artr_avail_am"), "12.000");
    EXPECT_EQ(screen_->Presenter().RecordsVersion(), listings);  // the same listing, edited in place
    EXPECT_EQ(Records().currentIndex().row(), screws);
    ASSERT_NE(screen_->Presenter().Card(), nullptr);
    EXPECT_EQ(screen_->Presenter().Card()->Article()->Id, kScrews);
}

TEST_F(StockCardOtherDesks, AnotherCardsChangeKeepsTheSelectionAndTheCurrentCard) {
    const int gloves = RowOf(kGloves);
    SelectRow(gloves);
    screen_->findChild<QTabWidget*>("pcRecordDetail")->setCurrentIndex(int(TStockCardPage::ArticleRecord));
    // The screws get a total of 3 with 1 available; the two numbers differ, so the cell check
    // below shows which one was taken.
    OtherDeskSetsCard(kScrews, 3, 1);
    changed_ = {TTableId::ArticleRecord};
    main_.PollOtherDesks();
    EXPECT_EQ(CellOf(RowOf(kScrews), "artr_avail_am"), "1.000");
    EXPECT_EQ(Records().currentIndex().row(), gloves);
    EXPECT_EQ(Amount("edArticleRecordAvailableQuantity"), "10.000");
}

// A card that another desk created is a new row: the listing is read again, the clerk's card stays current.
TEST_F(StockCardOtherDesks, ANewCardReplacesTheListingKeepingTheCard) {
    SelectRow(RowOf(kScrews));
    const int listings = screen_->Presenter().RecordsVersion();
    Receive(kGoggles, kShelfB, 4);  // as if committed elsewhere
    changed_ = {TTableId::ArticleRecord};
    main_.PollOtherDesks();
    EXPECT_GT(screen_->Presenter().RecordsVersion(), listings);
    EXPECT_GE(RowOf(kGoggles), 0);
    EXPECT_EQ(screen_->Presenter().Card()->Article()->Id, kScrews);
    // The row is worked out again, because the new listing may put the screws in another place
    // than before.
    EXPECT_EQ(Records().currentIndex().row(), RowOf(kScrews));
}

TEST_F(StockCardOtherDesks, NothingMovesWhileADialogIsOpenAndTheChangeFollowsAfterwards) {
    SelectRow(RowOf(kScrews));
    screen_->findChild<QTabWidget*>("pcRecordDetail")->setCurrentIndex(int(TStockCardPage::ArticleRecord));
    OtherDeskSetsCard(kScrews, 9, 9);
    changed_ = {TTableId::ArticleRecord};
    {
        QDialog dialog(&main_);
        dialog.setModal(true);
        dialog.show();
        QApplication::processEvents();
        // The poll is held back only by an active modal dialog, so the test first makes sure that
        // Qt really reports one.
        ASSERT_NE(QApplication::activeModalWidget(), nullptr);
        main_.PollOtherDesks();
        EXPECT_EQ(Amount("edArticleRecordAvailableQuantity"), "5.000");
        EXPECT_FALSE(changed_.empty());  // the store was not even asked
    }
    QApplication::processEvents();
    // Nothing is named again here: changed_ is still filled from before, and this poll, with the
    // dialog gone, picks it up.
    main_.PollOtherDesks();
    EXPECT_EQ(Amount("edArticleRecordAvailableQuantity"), "9.000");
}

TEST_F(StockCardOtherDesks, TheStatusBarShowsALostConnectionUntilTheServerIsBack) {
    auto* label = main_.findChild<QLabel*>("lblConnection");
    ASSERT_NE(label, nullptr);
    // isHidden() tells whether the label itself was hidden, whatever the state of the windows
    // around it.
    EXPECT_TRUE(label->isHidden());
    failure_ = "Nelze se připojit k databázi „tulma“ na serveru /run/postgresql:5432";
    main_.PollOtherDesks();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->toolTip().toStdString(), failure_);
    // A text longer than the status bar's room ends in "…"; the whole text stays in the tool tip.
    label->resize(label->fontMetrics().horizontalAdvance(QString::fromStdString(failure_)) / 3, label->height());
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("…"))) << label->text().toStdString();
    // chopped(1) takes off the ellipsis, which is one character, and the rest must be an exact
    // beginning of the message.
    EXPECT_TRUE(QString::fromStdString(failure_).startsWith(label->text().chopped(1)));
    // With twice the room needed, the whole text must come back, so the label has to keep the full
    // message and not just the shortened one.
    label->resize(label->fontMetrics().horizontalAdvance(QString::fromStdString(failure_)) * 2, label->height());
    EXPECT_EQ(label->text().toStdString(), failure_);
    // An empty failure text means that the server answers again, and the next poll must hide the
    // label.
    failure_.clear();
    main_.PollOtherDesks();
    EXPECT_TRUE(label->isHidden());
}

// The dialogs are created directly by the tests. Choosing a worker gives Novák without showing a
// list, and the destructor installs the program's own functions again.
class PostingDialogConflict : public TStockCardFixture {
protected:
    PostingDialogConflict() {
        ScreenDialogs().SelectWorker = [](QWidget*, int32_t) { return TmgrWorker::Instance().GetById(kNovak); };
    }
    ~PostingDialogConflict() override { InstallScreenDialogs(ProgramScreenDialogs()); }
};

// Another desk changed the cart's card between the clerk's entries and the confirmation: the clerk reads the
// one message, finds the dialog as left, and confirms again.
TEST_F(PostingDialogConflict, TheDialogStaysOpenWithItsEntriesAndTheSecondConfirmationPosts) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    const int32_t cartId = TmgrCart::Instance().GetByUser(kClerk)->Id;
    const int vouchers = VoucherCount();  // the receipt
    int attempts = 0;
    TfrmCartPostingForm usage(vtUsage, TmgrCart::Instance().GetByUser(kClerk).get(), nullptr);
    usage.SetPosting([&attempts, cartId](TModel_Voucher& voucher) {
        // The exception is thrown before anything is posted, so the voucher count can grow only
        // through the second attempt.
        if (++attempts == 1) throw EConcurrentChange();
        TmgrVoucher::Instance().PostCart(vtUsage, voucher, cartId);
    });
    // show() does not block as exec() would, so the test can go on to look at the dialog between
    // the two confirmations.
    usage.show();
    auto* worker = usage.findChild<QLineEdit*>("edWorkerNumber");
    worker->setFocus();
    // F4 in the number field calls the worker selection replaced in the fixture, which fills in
    // Novák.
    QTest::keyClick(worker, Qt::Key_F4);
    usage.findChild<QLineEdit*>("edVoucherNote")->setText("pro dílnu 3");
    auto* ok = usage.findChild<QPushButton*>("btOk");
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(usage.isVisible());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Data mezitím změnilo jiné pracoviště; zkontrolujte údaje a akci opakujte."});
    EXPECT_EQ(usage.findChild<QLineEdit*>("edVoucherNote")->text(), "pro dílnu 3");
    EXPECT_EQ(usage.findChild<QLineEdit*>("edWorkerName")->text(), "Novák Jan");
    EXPECT_EQ(VoucherCount(), vouchers);
    ok->click();
    // OK was pressed twice without any entry being made again, so the kept entries alone were
    // enough to post exactly one voucher.
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(usage.result(), QDialog::Accepted);
    EXPECT_EQ(VoucherCount(), vouchers + 1);
}

// The server went away while the clerk confirmed a receipt: the message alone, the entries kept; once it
// is back the same confirmation posts.
TEST_F(PostingDialogConflict, AReceiptKeepsItsDialogThroughALostConnection) {
    Receive(kGloves, kShelfA, 5);
    const std::string lost = "Spojení s databází „tulma“ na serveru /run/postgresql:5432 bylo přerušeno";
    int attempts = 0;
    TfrmMaterialEntryForm entry(45.5, 1, kGloves, nullptr);
    entry.SetPosting([&attempts, &lost](TMaterialEntryResult& result) {
        // The database error's own text is expected in the message, unlike the concurrent change
        // above, which is thrown without a text and shown with a fixed one.
        if (++attempts == 1) throw EDatabaseError(lost, "");
        TmgrVoucher::Instance().PostMaterialEntry(*result.Voucher, result.UnitPrice);
        // Returning true tells the form that the receipt is posted, after which it closes as
        // accepted.
        return true;
    });
    entry.show();
    entry.findChild<QLineEdit*>("edMaterialEntryAmountIn")->setText("3");
    auto* ok = entry.findChild<QPushButton*>("btOk");
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error), std::vector<std::string>{lost});
    EXPECT_EQ(entry.findChild<QLineEdit*>("edMaterialEntryAmountIn")->text(), "3");
    EXPECT_DOUBLE_EQ(CardOf(kGloves)->Total, 5);
    ok->click();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(entry.result(), QDialog::Accepted);
    // The card goes from 5 to 8, so the 3 typed in were added once and the failed attempt added
    // nothing.
    EXPECT_DOUBLE_EQ(CardOf(kGloves)->Total, 8);
}

}  // namespace
}  // namespace tulma::testsupport
