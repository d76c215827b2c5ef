// The alerts through the widgets: the window the login opens when there is something to show, its double
// clicks into the worker's card and the stock card, the status bar panel, the menu item, and the red line
// under the worker in the posting dialogs.
#include <gtest/gtest.h>

#include <set>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QAbstractButton>
#include <QKeySequence>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>

#include "managers/u_mgr_ArticleMinimum.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/main/u_frm_Alerts.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "screens/stockcard/u_frm_CartPostingForm.h"
#include "screens/main/u_frm_Main.h"
#include "screens/workers/u_frm_WorkersCard.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

class AlertsScreens : public TVoucherScreensFixture {
protected:
    // A short-term loan of gloves to Novák due tomorrow with the clock then two days on (one day overdue), and
    // a drill piece whose revision falls within its days of warning.
    void MakeAlerts() {
        Receive(5);
        AddToCart(kArticleGloves, 1);
        LendShortCart(kWorkerNovak, Now().AddDays(1));
        piece_ = ReceivePiece();
        std::unique_ptr<TModel_Piece> piece = TmgrPiece::Instance().GetById(piece_);
        piece->ExpiryDate = Now().DatePart().AddDays(5);
        piece->ExpiryWarningDays = 14;
        TmgrPiece::Instance().Update(*piece);
        SetNow(Now().AddDays(2));
    }
    void FocusOut(QWidget* field) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(field, &out);
    }
    TfrmAlerts* AlertsWindow(TfrmMain& main) {
        return qobject_cast<TfrmAlerts*>(main.DocumentWindows().Find(kAlertsScreenId));
    }
    int32_t piece_ = -1;
};

// Every posting presenter touches the vouchers once the posting is committed; the status bar's count follows
// that touch at once, not the next activation of a window.
TEST_F(AlertsScreens, TheOverdueCountFollowsThePostingsTouchAtOnce) {
    TfrmMain main;
    main.show();
    main.UpdateOverdueStatus();
    auto* overdue = main.findChild<QLabel*>("lblOverdue");
    EXPECT_EQ(overdue->text(), "Po termínu: 0");
    MakeAlerts();
    GetWindowsSyncer().Touch(TSyncCategory::Storage);
    EXPECT_EQ(overdue->text(), "Po termínu: 0");
    GetWindowsSyncer().Touch(TSyncCategory::Vouchers);
    EXPECT_EQ(overdue->text(), "Po termínu: 1");
}

TEST_F(AlertsScreens, TheLoginOpensTheWindowOnlyWhenThereIsSomethingToShow) {
    TfrmMain quiet;
    quiet.ShowAlertsIfAny();
    EXPECT_EQ(AlertsWindow(quiet), nullptr);
    quiet.UpdateOverdueStatus();
    EXPECT_EQ(quiet.findChild<QLabel*>("lblOverdue")->text(), "Po termínu: 0");

    MakeAlerts();
    TfrmMain main;
    main.show();
    main.ShowAlertsIfAny();
    TfrmAlerts* alerts = AlertsWindow(main);
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(alerts->windowTitle(), "Upozornění – výpůjčky a kusy");
    auto* pages = alerts->findChild<QTabWidget*>("pcAlerts");
    EXPECT_EQ(pages->tabText(0), "Výpůjčky po termínu (1)");
    EXPECT_EQ(pages->tabText(1), "Kusy k revizi a expiraci (1)");
    EXPECT_EQ(alerts->Grid(TAlertsPage::OverdueLoans)->Model().rowCount(), 1);
    main.UpdateOverdueStatus();
    EXPECT_EQ(main.findChild<QLabel*>("lblOverdue")->text(), "Po termínu: 1");
    auto* menuItem = main.findChild<QAction*>("miAlerts");
    ASSERT_NE(menuItem, nullptr);
    EXPECT_EQ(menuItem->text(), "&Upozornění...");
}

TEST_F(AlertsScreens, DoubleClicksOpenTheWorkersCardAndTheStockCardAtThePiece) {
    MakeAlerts();
    TfrmMain main;
    main.show();
    main.findChild<QAction*>("miAlerts")->trigger();
    TfrmAlerts* alerts = AlertsWindow(main);
    ASSERT_NE(alerts, nullptr);

    alerts->Grid(TAlertsPage::OverdueLoans)->OnDoubleClick();
    auto* card = qobject_cast<TfrmWorkersCard*>(main.DocumentWindows().Find(ScreenId::WorkersCard));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Presenter().Worker(), nullptr);
    EXPECT_EQ(card->Presenter().Worker()->Id, kWorkerNovak);

    alerts->Grid(TAlertsPage::ExpiringPieces)->OnDoubleClick();
    auto* stock = qobject_cast<TfrmArticleRecordList*>(main.DocumentWindows().Find(ScreenId::ArticleRecordList));
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->Presenter().Page(), TStockCardPage::Pieces);
    ASSERT_NE(stock->Presenter().Piece(), nullptr);
    EXPECT_EQ(stock->Presenter().Piece()->Id, piece_);
    EXPECT_EQ(stock->findChild<QTabWidget*>("pcRecordDetail")->currentIndex(), int(TStockCardPage::Pieces));
}

// The card shows the overdue loan itself: its page current and its row selected, though the card was left
// on another page and the worker holds a newer loan.
TEST_F(AlertsScreens, AnOverdueLoanOpensTheWorkersCardAtThatLoan) {
    MakeAlerts();
    const std::unique_ptr<TModel_Voucher> overdue = StoredVoucher(LastVoucherId() - 1);
    ASSERT_EQ(overdue->VoucherType(), vtShortTermLoan);
    Receive(5);
    AddToCart(kArticleGloves, 1);
    LendShortCart(kWorkerNovak, Now().AddDays(7));
    TfrmMain main;
    main.show();
    main.OpenScreen(ScreenId::WorkersCard);
    auto* card = qobject_cast<TfrmWorkersCard*>(main.DocumentWindows().Find(ScreenId::WorkersCard));
    ASSERT_NE(card, nullptr);
    card->SelectPage(wcpLongTermLoans);

    main.findChild<QAction*>("miAlerts")->trigger();
    TfrmAlerts* alerts = AlertsWindow(main);
    ASSERT_NE(alerts, nullptr);
    alerts->Grid(TAlertsPage::OverdueLoans)->OnDoubleClick();
    EXPECT_EQ(card->findChild<QTabWidget*>("pcVouchers")->currentIndex(), int(wcpShortTermLoans));
    EXPECT_EQ(card->Presenter().ShownPage(), wcpShortTermLoans);
    ASSERT_EQ(card->Grid(wcpShortTermLoans)->model()->rowCount(), 2);
    ASSERT_NE(card->Presenter().Current(wcpShortTermLoans), nullptr);
    EXPECT_EQ(card->Presenter().Current(wcpShortTermLoans)->Number, overdue->Number);
    EXPECT_EQ(card->Grid(wcpShortTermLoans)->currentIndex().row(), 1);
}

TEST_F(AlertsScreens, EnterOnARowOpensItsScreen) {
    MakeAlerts();
    TfrmMain main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.findChild<QAction*>("miAlerts")->trigger();
    TfrmAlerts* alerts = AlertsWindow(main);
    ASSERT_NE(alerts, nullptr);
    TDBGrid* loans = alerts->Grid(TAlertsPage::OverdueLoans);
    loans->setFocus();
    QTest::keyClick(loans, Qt::Key_Return);
    auto* card = qobject_cast<TfrmWorkersCard*>(main.DocumentWindows().Find(ScreenId::WorkersCard));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Presenter().Worker(), nullptr);
    EXPECT_EQ(card->Presenter().Worker()->Id, kWorkerNovak);
}

// A card below its minimum alone opens the window at the login; its page lists it, the status bar counts
// it, and Enter on it opens the stock card screen with that card current.
TEST_F(AlertsScreens, AShortCardHasItsPageAndStatusPanelAndOpensItsStockCard) {
    Receive(5);
    const int32_t cardId = TmgrArticleRecord::Instance().GetByCribAndArticle(1, kArticleGloves)->Id;
    TmgrArticleMinimum::Instance().SetMinimum({cardId, 8, 20.0});
    TfrmMain main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.ShowAlertsIfAny();
    TfrmAlerts* alerts = AlertsWindow(main);
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(alerts->findChild<QTabWidget*>("pcAlerts")->tabText(2), "Pod minimem (1)");
    TDBGrid* cards = alerts->Grid(TAlertsPage::ShortCards);
    ASSERT_EQ(cards->objectName(), "dbgShortCards");
    ASSERT_EQ(cards->Model().rowCount(), 1);
    main.UpdateOverdueStatus();
    EXPECT_EQ(main.findChild<QLabel*>("lblShortCards")->text(), "Pod minimem: 1");

    alerts->findChild<QTabWidget*>("pcAlerts")->setCurrentIndex(2);
    cards->setFocus();
    QTest::keyClick(cards, Qt::Key_Return);
    auto* stock = qobject_cast<TfrmArticleRecordList*>(main.DocumentWindows().Find(ScreenId::ArticleRecordList));
    ASSERT_NE(stock, nullptr);
    ASSERT_NE(stock->Presenter().Card(), nullptr);
    EXPECT_EQ(stock->Presenter().Card()->Id, cardId);
}

// An access key that a button of the window shares with a main menu is ambiguous: Alt and the letter then
// only moves the focus between them and the menu never opens.
TEST_F(AlertsScreens, NoButtonTakesAnAccessKeyOfTheMainMenu) {
    MakeAlerts();
    TfrmMain main;
    main.show();
    main.findChild<QAction*>("miAlerts")->trigger();
    TfrmAlerts* alerts = AlertsWindow(main);
    ASSERT_NE(alerts, nullptr);
    std::set<QKeySequence> menuKeys;
    for (QAction* menu : main.menuBar()->actions()) menuKeys.insert(QKeySequence::mnemonic(menu->text()));
    ASSERT_EQ(menuKeys.size(), main.menuBar()->actions().size());
    for (QAbstractButton* button : alerts->findChildren<QAbstractButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        EXPECT_TRUE(key.isEmpty() || menuKeys.count(key) == 0) << button->text().toStdString();
    }
}

TEST_F(AlertsScreens, ThePostingDialogsWarnOfTheWorkersOverdueLoansInRed) {
    MakeAlerts();
    Receive(5);
    AddToCart(kArticleGloves, 1);
    const TModel_Cart* cart = &TmgrCart::Instance().GetCurrentCart(1, 1);
    for (TVoucherType type : {vtShortTermLoan, vtLongTermLoan, vtUsage}) {
        TfrmCartPostingForm dialog(type, cart, nullptr);
        dialog.show();
        auto* number = dialog.findChild<QLineEdit*>("edWorkerNumber");
        auto* warning = dialog.findChild<QLabel*>("lblWorkerOverdue");
        ASSERT_NE(warning, nullptr);
        EXPECT_FALSE(warning->isVisible());
        number->setText("12");
        FocusOut(number);
        EXPECT_TRUE(warning->isVisible()) << type;
        EXPECT_EQ(warning->text(), "Pracovník má 1 výpůjčku po termínu");
        number->setText("7");
        FocusOut(number);
        EXPECT_FALSE(warning->isVisible()) << type;
    }
}

// The README's picture of the alerts window: written only when TULMA_SCREENSHOT_DIR names a folder.
TEST_F(AlertsScreens, Screenshot) {
    const QString dir = qEnvironmentVariable("TULMA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "TULMA_SCREENSHOT_DIR is not set";
    MakeAlerts();
    Receive(2);
    AddToCart(kArticleGloves, 2);
    LendShortCart(kWorkerDvorak, Now().AddDays(1));
    SetNow(Now().AddDays(4));
    TfrmAlerts alerts;
    alerts.resize(1100, 330);
    alerts.show();
    QApplication::processEvents();
    EXPECT_TRUE(alerts.grab().save(dir + "/alerts.png"));
}

}  // namespace
}  // namespace tulma::testsupport
