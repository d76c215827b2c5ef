// The voucher list, its filter and detail dialogs and the worker's card as a clerk uses them, on the
// offscreen platform with scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "reports/framework/u_FilterDialogs.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/kit/u_UpDown_Rok.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/vouchers/u_frm_VoucherDetail.h"
#include "screens/vouchers/u_frm_VoucherFilter.h"
#include "screens/vouchers/u_frm_VoucherList.h"
#include "screens/workers/u_frm_WorkersCard.h"
#include "screens/main/u_frm_Main.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

template <class T>
T* Child(QWidget* parent, const char* name) {
    // The search is recursive, so a widget is found by its object name however deep it sits in
    // pages and group boxes. The object names are therefore part of what these tests rely on. A
    // missing widget is recorded under its name, and null is returned.
    T* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QString LabelText(QWidget* parent, const char* name) {
    QLabel* label = Child<QLabel>(parent, name);
    // A missing label has already been recorded by Child; the empty text lets the comparison at
    // the caller fail in the ordinary way.
    return label ? label->text() : QString();
}

// Shows a window and makes it the active one, so that its keys reach it.
void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // Activation is asynchronous, so the helper waits for it. Without an active window
    // QApplication::focusWidget would give the tab order tests nothing to follow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

bool IsLightRed(QWidget* field) { return BackgroundColour(field) == kLightRed; }

class VoucherScreens : public TVoucherScreensFixture {
protected:
    // The order of the steps is the data: each voucher takes the time set last. The result is one
    // receipt in 2023, then two receipts, two loans and one usage in 2024, and the row counts in
    // the tests are these numbers.
    VoucherScreens() {
        // A receipt, a short-term loan of a piece, a long-term loan and a usage, in 2024 and one receipt in 2023.
        SetNow(TDateTime::EncodeDateTime(2023, 5, 2, 8, 0, 0));
        Receive(10);
        SetNow(TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0));
        Receive(20);
        // Receiving the piece creates a voucher too, which is why the entries page of 2024 shows
        // two rows and not one.
        const int32_t piece = ReceivePiece();
        AddToCart(kArticleDrill, 1, kPlaceUnplaced, piece);
        // The loan is due one day before the current time and so is overdue from the start. The
        // colouring test and the detail dialog test depend on this.
        shortLoan = LendShortCart(kWorkerNovak, Now().AddDays(-1));
        AddToCart(kArticleGloves, 4);
        longLoan = LendLongCart();
        AddToCart(kArticleGloves, 2);
        usage = IssueCart();
        // Messages raised while the data was built are dropped, because the tests compare the
        // complete list of messages with what they expect.
        Interaction().ClearMessages();
    }
    ~VoucherScreens() override {
        // Both hooks are global and may hold lambdas that refer to locals of the finished test, so
        // they are cleared even when a test left early through an ASSERT.
        SetModalRunner({});
        InstallScreenDialogs({});
    }

    // Voucher ids, not voucher numbers; the tests read the stored voucher by id to get the number
    // a clerk would type.
    int32_t shortLoan = 0, longLoan = 0, usage = 0;
};

TEST_F(VoucherScreens, VoucherListPagesShowTheirVouchersOfTheYear) {
    TfrmVoucherList list;
    ShowActive(list);
    // The list starts with the year of the time set by the fixture, not with the oldest or newest
    // voucher found.
    EXPECT_EQ(Child<QLineEdit>(&list, "edFilterYear")->text(), "2024");
    EXPECT_EQ(list.Grid(vlpEntries)->model()->rowCount(), 2);
    EXPECT_EQ(LabelText(&list, "lblVoucherType_Entry"), "Příjemka");

    // The page keys are sent to the grid because that is where the focus is while a clerk works;
    // F3 brings up the loans and F2, further below, the entries.
    QTest::keyClick(list.Grid(vlpEntries), Qt::Key_F3);
    EXPECT_EQ(Child<QTabWidget>(&list, "pcVouchers")->currentIndex(), vlpLoans);
    EXPECT_EQ(list.Grid(vlpLoans)->model()->rowCount(), 2);
    Child<QTabWidget>(&list, "pcVouchers")->setCurrentIndex(vlpUsages);
    EXPECT_EQ(list.Grid(vlpUsages)->model()->rowCount(), 1);

    // Stepping from 2024 to 2023 refills the visible usages page at once, from one row to none.
    // The hidden entries page keeps its old two rows.
    list.udFilterYear()->StepDown();
    EXPECT_EQ(Child<QLineEdit>(&list, "edFilterYear")->text(), "2023");
    EXPECT_EQ(list.Grid(vlpUsages)->model()->rowCount(), 0);
    EXPECT_EQ(list.Grid(vlpEntries)->model()->rowCount(), 2);  // refilled only when shown again
    QTest::keyClick(list.Grid(vlpUsages), Qt::Key_F2);
    // Showing the page again is what refills it: the two receipts of 2024 give way to the single
    // one of 2023.
    EXPECT_EQ(list.Grid(vlpEntries)->model()->rowCount(), 1);
    EXPECT_TRUE(Child<QPlainTextEdit>(&list, "mmVoucherFilter")->toPlainText().contains("Rok rovná se 2023"));
}

// Tab walks the window from the search field through the toolbar, the grid and the detail button to the
// bottom buttons; it does not stay in the grid.
TEST_F(VoucherScreens, VoucherListTabOrderLeadsThroughTheWholeWindow) {
    TfrmVoucherList list;
    ShowActive(list);
    Child<QLineEdit>(&list, "edFindNumber")->setFocus();
    std::vector<std::string> chain;
    // The name is recorded before Tab is pressed, so 13 passes give the start field and the 12
    // stops after it. Where the last Tab leads is not checked.
    for (int step = 0; step < 13; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        chain.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // "qt_tabwidget_tabbar" is the name Qt itself gives to the tab bar inside a QTabWidget. The
    // filter description is a stop too, so Tab has to leave that text field and not be typed into
    // it.
    EXPECT_EQ(chain, (std::vector<std::string>{"edFindNumber", "btFindNumber", "cbToolCrib", "edFilterYear", "cbOrderBy",
                                               "btFilter", "btFilterClear", "mmVoucherFilter", "qt_tabwidget_tabbar",
                                               "dbgEntryVouchers", "btEntryDetail", "btPrint", "btClose"}));
}

// The year is changed from the keyboard as well: Up and Down in the read-only year field step it.
TEST_F(VoucherScreens, VoucherListYearStepsWithTheArrowKeys) {
    TfrmVoucherList list;
    ShowActive(list);
    auto* year = Child<QLineEdit>(&list, "edFilterYear");
    QTest::keyClick(year, Qt::Key_Down);
    EXPECT_EQ(year->text(), "2023");
    EXPECT_EQ(list.Presenter().Year(), 2023);
    // The entries page is the visible one here, so unlike a hidden page it is refilled with each
    // step of the year.
    EXPECT_EQ(list.Grid(vlpEntries)->model()->rowCount(), 1);
    QTest::keyClick(year, Qt::Key_Up);
    QTest::keyClick(year, Qt::Key_Up);
    EXPECT_EQ(year->text(), "2025");
    EXPECT_TRUE(Child<QPlainTextEdit>(&list, "mmVoucherFilter")->toPlainText().contains("Rok rovná se 2025"));
    // From 2025 the value would reach 3025 after 1000 steps. It arrives at 2999 after 974 of them,
    // and the remaining 26 change nothing.
    for (int step = 0; step < 1000; ++step) QTest::keyClick(year, Qt::Key_Up);
    EXPECT_EQ(year->text(), "2999");
}

// The filter description runs across the window below the controls, wide enough to be read at 1280 pixels.
TEST_F(VoucherScreens, VoucherListFilterDescriptionSpansTheWindow) {
    TfrmVoucherList list;
    list.resize(1260, 700);
    ShowActive(list);
    auto* description = Child<QPlainTextEdit>(&list, "mmVoucherFilter");
    auto* pages = Child<QTabWidget>(&list, "pcVouchers");
    // Two pixels of difference are tolerated for frames; the description is measured against the
    // pages because those fill the width of the window.
    EXPECT_GE(description->width(), pages->width() - 2);
    EXPECT_GE(description->height(), 2 * description->fontMetrics().lineSpacing());
    EXPECT_GT(description->geometry().top(), Child<QLineEdit>(&list, "edFindNumber")->geometry().bottom());
}

TEST_F(VoucherScreens, VoucherListNumberSearchFindsOrTurnsRed) {
    TfrmVoucherList list;
    ShowActive(list);
    QTest::keyClick(list.Grid(vlpEntries), Qt::Key_F3);
    QLineEdit* number = Child<QLineEdit>(&list, "edFindNumber");
    // The number is read back from the stored voucher and formatted like the screen does, so the
    // test does not depend on how numbers are assigned.
    const std::string longNumber = FormatVoucherNo(StoredVoucher(longLoan)->Number);
    QTest::keyClicks(number, QString::fromStdString(longNumber));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_FALSE(IsLightRed(number));
    EXPECT_EQ(LabelText(&list, "lblVoucherNumber_Loan").toStdString(), longNumber);
    // The view counts rows from 0 and the listing's RecNo from 1, hence the added one. The check
    // ties the marked row of the grid to the record the labels describe.
    EXPECT_EQ(list.Grid(vlpLoans)->currentIndex().row() + 1, list.Presenter().Listing(vlpLoans)->RecNo());

    number->clear();
    QTest::keyClicks(number, "99999999");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(IsLightRed(number));
    // The red colour marks the last lookup and not the text, so the first edit of the number takes
    // it away before a new search is made.
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_FALSE(IsLightRed(number));
}

TEST_F(VoucherScreens, FilterDialogFromTheListHidesTypesAndKeepsTheFilter) {
    TfrmVoucherList list;
    ShowActive(list);
    const QString before = Child<QPlainTextEdit>(&list, "mmVoucherFilter")->toPlainText();
    // The flag proves that the runner was entered. Without it the test would also pass if the
    // button opened no dialog, as the description would be unchanged then too.
    bool checked = false;
    SetModalRunner([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Filtr dokladů");
        // isVisibleTo asks whether the group would appear together with the dialog, so the answer
        // does not depend on the dialog being on the screen.
        EXPECT_FALSE(Child<QGroupBox>(&dialog, "gbVoucherTypes")->isVisibleTo(&dialog));
        // The year and the crib are set in the list window itself, so in this mode the dialog
        // shows them but does not let them be changed.
        EXPECT_FALSE(Child<QCheckBox>(&dialog, "chbYearFilter")->isEnabled());
        EXPECT_TRUE(Child<QCheckBox>(&dialog, "chbYearFilter")->isChecked());
        EXPECT_FALSE(Child<QComboBox>(&dialog, "cbToolCrib")->isEnabled());
        Child<QPushButton>(&dialog, "btOk")->click();
        checked = true;
        // The runner returns what the dialog's own confirmation left as its result, just as a
        // modal loop would.
        return dialog.result();
    });
    Child<QPushButton>(&list, "btFilter")->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(Child<QPlainTextEdit>(&list, "mmVoucherFilter")->toPlainText(), before);
}

// The article number field takes the lookup colours only while "Konkrétní materiál" is checked.
TEST_F(VoucherScreens, FilterDialogArticleNumberLooksDisabledUntilChecked) {
    TFilter_Voucher filter;
    TfrmVoucherFilter dialog(filter, TVoucherFilterMode::List, nullptr);
    auto* number = Child<QLineEdit>(&dialog, "edArticleNumber");
    auto* byId = Child<QCheckBox>(&dialog, "chbFilterArticleByID");
    EXPECT_FALSE(number->isEnabled());
    EXPECT_EQ(BackgroundColour(number), ButtonFaceColour());
    // click is used because it acts like the user, emitting clicked as well as toggled; setChecked
    // would emit toggled alone.
    byId->click();
    EXPECT_TRUE(number->isEnabled());
    EXPECT_EQ(BackgroundColour(number), WindowColour());
    number->setText("999999");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(IsLightRed(number));
    byId->click();
    // Unticking has to win over the failed lookup: the field goes from light red back to the
    // disabled colour.
    EXPECT_EQ(BackgroundColour(number), ButtonFaceColour());
}

// A clerk types a whole date over the one shown; a text that is no date turns light red and "Filtrovat"
// then names it and keeps the dialog open with the filter untouched.
TEST_F(VoucherScreens, FilterDialogTakesATypedDateWhole) {
    TFilter_Voucher filter;
    // Dates are held in the filter as floating-point values, so the criterion is an ordinary
    // number expression on the value of the date.
    filter.SetDateCriterion(FloatExpression(TExpressionOperator::Equal(), TDateTime::EncodeDate(2024, 1, 2).Value()));
    TfrmVoucherFilter dialog(filter, TVoucherFilterMode::List, nullptr);
    auto* date = Child<QLineEdit>(&dialog, "edDateParam1");
    auto* second = Child<QLineEdit>(&dialog, "edDateParam2");
    EXPECT_EQ(date->text(), "02.01.2024");
    // "Equal" takes one operand, so the second date is closed; choosing the range further below
    // opens it.
    EXPECT_FALSE(second->isEnabled());
    date->selectAll();
    // February has no 31st day, so the text has the shape of a date but is none. The colour
    // changes while typing, before any confirmation.
    QTest::keyClicks(date, "31.2.2025");
    EXPECT_TRUE(IsLightRed(date));
    Child<QPushButton>(&dialog, "btOk")->click();
    // A QDialog that was not accepted has the result 0, which is Rejected. This therefore shows
    // that the click did not confirm, and the error list shows why.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Datum vystavení: '31.2.2025' není platné datum"}));

    date->selectAll();
    QTest::keyClicks(date, "15.3.2025");
    EXPECT_FALSE(IsLightRed(date));
    Child<QComboBox>(&dialog, "cbDateExp")->setCurrentIndex(5);  // "je mezi"
    EXPECT_TRUE(second->isEnabled());
    QTest::keyClicks(second, "1.4.2025");
    Child<QPushButton>(&dialog, "btOk")->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog is driven directly here and not through Execute, so the test itself asks the
    // presenter to write the accepted conditions into the filter.
    dialog.Presenter().Store(filter);
    // Operands are counted from 1: the first is the lower bound, 15 March, and the second the
    // upper one, 1 April.
    EXPECT_EQ(filter.DateCriterion()->FloatOperand(1, 0), TDateTime::EncodeDate(2025, 3, 15).Value());
    EXPECT_EQ(filter.DateCriterion()->FloatOperand(2, 0), TDateTime::EncodeDate(2025, 4, 1).Value());
}

// An amount that is no number is refused on "Filtrovat" with its row named, not while the clerk goes on
// ticking other conditions.
TEST_F(VoucherScreens, FilterDialogRefusesAnAmountThatIsNoNumberOnConfirming) {
    TFilter_Voucher filter;
    TfrmVoucherFilter dialog(filter, TVoucherFilterMode::List, nullptr);
    Child<QCheckBox>(&dialog, "chbAmountOutFilter")->setChecked(true);
    auto* amount = Child<QLineEdit>(&dialog, "edAmountOutParam1");
    amount->selectAll();
    QTest::keyClicks(amount, "1,5x");
    // Ticking another condition refreshes the controls while the bad amount is still in its field.
    // The new row has to open and no error may appear yet.
    Child<QCheckBox>(&dialog, "chbNoteFilter")->setChecked(true);
    EXPECT_TRUE(Child<QComboBox>(&dialog, "cbNoteExp")->isEnabled());
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Error).empty());
    Child<QPushButton>(&dialog, "btOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Vydané množství: '1,5x' není platné číslo"}));
}

TEST_F(VoucherScreens, FilterDialogWritesTheOverdueNotReturnedChoice) {
    TFilter_Voucher filter;
    // The runner plays the clerk inside the call to Execute below. The checks are ordered by
    // action: the operator is closed until the row is ticked, and the second operand stays closed
    // because a single comparison needs one.
    SetModalRunner([&](QDialog& dialog) {
        EXPECT_TRUE(Child<QGroupBox>(&dialog, "gbVoucherTypes")->isVisibleTo(&dialog));
        Child<QComboBox>(&dialog, "cbLoanState")->setCurrentIndex(lscOverdueNotReturned);
        QCheckBox* amount = Child<QCheckBox>(&dialog, "chbAmountOutFilter");
        EXPECT_FALSE(Child<QComboBox>(&dialog, "cbAmountOutExp")->isEnabled());
        amount->setChecked(true);
        EXPECT_TRUE(Child<QComboBox>(&dialog, "cbAmountOutExp")->isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(&dialog, "edAmountOutParam2")->isEnabled());
        Child<QComboBox>(&dialog, "cbAmountOutExp")->setCurrentIndex(4);  // ">"
        // The clerk types a decimal comma. The filter's description then shows the same value as
        // 1.500, with a point and three decimals.
        Child<QLineEdit>(&dialog, "edAmountOutParam1")->setText("1,5");
        Child<QPushButton>(&dialog, "btOk")->click();
        return dialog.result();
    });
    ASSERT_TRUE(TfrmVoucherFilter::Execute(filter, TVoucherFilterMode::ReportWithTypes));
    // The single choice "overdue, not returned" becomes two separate conditions at the end of the
    // text: no return date, and the return term having passed.
    EXPECT_EQ(filter.GetDescription(),
              "Typy dokladů: všechny; Vydané množství > 1.500; Datum vrácení není uvedeno; Termín pro vrácení vypršel");

    // The second run changes the choice and then cancels. Execute has to give false and leave the
    // filter alone, so ExpiredOnly from the first run is still set.
    SetModalRunner([](QDialog& dialog) {
        Child<QComboBox>(&dialog, "cbLoanState")->setCurrentIndex(lscAny);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(TfrmVoucherFilter::Execute(filter, TVoucherFilterMode::ReportWithTypes));
    EXPECT_TRUE(filter.ExpiredOnly);
}

// The article with its combined name and the piece are read whole, not cut at the field's edge.
TEST_F(VoucherScreens, DetailDialogShowsTheArticleAndPieceUncut) {
    const std::unique_ptr<TModel_Voucher> loan = StoredVoucher(shortLoan);
    TfrmShortTermLoanDetail dialog(*loan);
    // The dialog has to be shown before measuring, as the fields get their real widths from the
    // layout.
    dialog.show();
    for (const char* name : {"edVoucherArticle", "edVoucherPiece"}) {
        QLineEdit* field = Child<QLineEdit>(&dialog, name);
        // "---" is what an empty field shows. It would fit into any width, so its presence would
        // make the measurement below worthless.
        ASSERT_NE(field->text(), "---") << name;
        EXPECT_LT(field->fontMetrics().horizontalAdvance(field->text()), field->contentsRect().width() - 8) << name;
    }
}

TEST_F(VoucherScreens, DetailDialogClearsAndTurnsRedForANumberOfAnotherKind) {
    const std::unique_ptr<TModel_Voucher> loan = StoredVoucher(shortLoan);
    TfrmShortTermLoanDetail dialog(*loan);
    EXPECT_EQ(dialog.windowTitle(), "Krátkodobá výpůjčka - detail");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edShortTermLoanExpires")->text().toStdString(),
              Now().AddDays(-1).ShortDateText());
    EXPECT_EQ(LabelText(&dialog, "lblWorkerCombinedName"), "Novák Jan");
    QLineEdit* number = Child<QLineEdit>(&dialog, "edVoucherNumber");
    // The number exists but belongs to a usage, so this tests the kind of the voucher and not
    // merely an unknown number.
    number->setText(QString::fromStdString(FormatVoucherNo(StoredVoucher(usage)->Number)));
    // The dialog is not shown here and so receives no focus events; the handler for leaving the
    // field is called by hand.
    dialog.edVoucherNumberExit();
    EXPECT_TRUE(IsLightRed(number));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edVoucherDate")->text(), "---");
    EXPECT_EQ(LabelText(&dialog, "lblArticleName"), "---");
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_FALSE(IsLightRed(number));
}

TEST_F(VoucherScreens, WorkersCardUnknownNumberTurnsRedAndEmptiesTheLists) {
    TfrmWorkersCard card;
    ShowActive(card);
    QLineEdit* number = Child<QLineEdit>(&card, "edWorkerNumber");
    QTest::keyClicks(number, QString::number(kNovakNumber));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(LabelText(&card, "lblWorkerCombinedName"), "Novák Jan");
    EXPECT_TRUE(Child<QCheckBox>(&card, "chbWorkerForeman")->isChecked());
    // The valid lookup comes first so that there is something to empty: a name, a ticked foreman
    // box and one loan.
    EXPECT_EQ(card.Grid(wcpShortTermLoans)->model()->rowCount(), 1);

    number->setText("999");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_TRUE(IsLightRed(number));
    EXPECT_EQ(LabelText(&card, "lblWorkerCombinedName"), "---");
    EXPECT_FALSE(Child<QCheckBox>(&card, "chbWorkerForeman")->isChecked());
    EXPECT_EQ(card.Grid(wcpShortTermLoans)->model()->rowCount(), 0);
    EXPECT_EQ(LabelText(&card, "lblVoucherNumber_ShortLoan"), "---");
    QTest::keyClick(card.Grid(wcpShortTermLoans), Qt::Key_F3);
    // The long-term page is shown here for the first time since the failed lookup. It must not
    // bring back the loan of the worker who was looked up before.
    EXPECT_EQ(card.Grid(wcpLongTermLoans)->model()->rowCount(), 0);
}

// Tab on the worker's card: the number, the pages, on the page the state list, the table and then the return
// button acting on it, printing and closing; the chooser button beside the number is reached by F4, not Tab.
TEST_F(VoucherScreens, WorkersCardTabGoesThroughTheTableBeforeItsReturnButton) {
    TfrmWorkersCard card;
    ShowActive(card);
    QLineEdit* number = Child<QLineEdit>(&card, "edWorkerNumber");
    QTest::keyClicks(number, QString::number(kNovakNumber));
    QTest::keyClick(number, Qt::Key_Return);
    std::vector<std::string> chain;
    // Seven stops and one more pass: the eighth name is the number field again, which proves that
    // the order closes into a circle.
    for (int step = 0; step < 8; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        chain.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(chain, (std::vector<std::string>{"edWorkerNumber", "qt_tabwidget_tabbar", "cbLoanState_ShortLoan",
                                               "dbgShortTermLoans", "btReturnShortTermLoan", "btPrint", "btClose",
                                               "edWorkerNumber"}));
}

// Every lookup builds the page's listing anew; the grid shows the new worker's rows even when the new
// listing takes the place in memory the previous one left.
TEST_F(VoucherScreens, WorkersCardAnotherWorkerShowsHisOwnRows) {
    // Dvořák gets two short-term loans against Novák's one, so a grid still showing the previous
    // worker is recognised by its row count.
    const int32_t piece = ReceivePiece();
    AddToCart(kArticleDrill, 1, kPlaceUnplaced, piece);
    LendShortCart(kWorkerDvorak, Now().AddDays(3));
    AddToCart(kArticleGloves, 1);
    const int32_t latest = LendShortCart(kWorkerDvorak, Now().AddDays(5));
    TfrmWorkersCard card;
    ShowActive(card);
    QLineEdit* number = Child<QLineEdit>(&card, "edWorkerNumber");
    TDBGrid* grid = card.Grid(wcpShortTermLoans);
    // 7 is Dvořák's worker number. Going to him and back makes the count change in both
    // directions, 1 to 2 and 2 to 1, on the same grid object.
    for (const auto& [worker, rows] : std::vector<std::pair<int32_t, int>>{{kNovakNumber, 1}, {7, 2}, {kNovakNumber, 1}}) {
        number->setText(QString::number(worker));
        QTest::keyClick(number, Qt::Key_Return);
        // The view's own row count follows only the model's reset signals.
        ASSERT_EQ(grid->verticalHeader()->count(), rows) << worker;
        // The first row and the label describe the same voucher, which shows that the cells too
        // come from the new listing and not just the count.
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), LabelText(&card, "lblVoucherNumber_ShortLoan"));
    }
    number->setText("7");
    QTest::keyClick(number, Qt::Key_Return);
    // The newest loan stands first: of Dvořák's two, the one lent last is in row 0.
    EXPECT_EQ(grid->model()->index(0, 1).data().toString().toStdString(),
              FormatVoucherNo(StoredVoucher(latest)->Number));
}

// A label code scanned into the worker number is refused whole; the digits in it never name a worker (the
// storage place code "M:12" carries Novák's number).
TEST_F(VoucherScreens, WorkersCardRefusesScannedCodesInTheWorkerNumber) {
    TfrmWorkersCard card;
    ShowActive(card);
    QLineEdit* number = Child<QLineEdit>(&card, "edWorkerNumber");
    // A valid worker is loaded first, because the point is that a refused code leaves him in
    // place.
    QTest::keyClicks(number, "7");
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_NE(card.Presenter().Worker(), nullptr);
    struct TScan {
        const char* Code;
        const char* Warning;
    };
    // The prefix decides the wording: M names a storage place, A an article and P a piece. A piece
    // code needs the part after the slash, so "P:12" is reported as no valid code at all.
    for (const TScan& scan : {TScan{"M:12", "Načtený kód \"M:12\" označuje místo uložení, zde se zadává číslo pracovníka."},
                              TScan{"A:12", "Načtený kód \"A:12\" označuje materiál, zde se zadává číslo pracovníka."},
                              TScan{"P:12/1", "Načtený kód \"P:12/1\" označuje kus materiálu, zde se zadává číslo pracovníka."},
                              TScan{"P:12", "Načtený kód \"P:12\" není platný kód TULMA."}}) {
        // The messages are cleared in each pass, since the comparison expects exactly one warning
        // for the scanned code.
        Interaction().ClearMessages();
        number->clear();
        QTest::keyClicks(number, scan.Code);
        // The field has to take the code in full, even the six characters of "P:12/1", though
        // plain digits are limited to four. A shortened code could not be recognised and named in
        // the warning.
        EXPECT_EQ(number->text(), scan.Code);
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning), std::vector<std::string>{scan.Warning}) << scan.Code;
        ASSERT_NE(card.Presenter().Worker(), nullptr) << scan.Code;
        EXPECT_EQ(card.Presenter().Worker()->Id, kWorkerDvorak) << scan.Code;
        // After the refusal the field shows the number of the worker still loaded, so number and
        // card agree again.
        EXPECT_EQ(number->text(), "7") << scan.Code;
    }
    number->clear();
    QTest::keyClicks(number, "123456");  // typed numbers keep their four digits
    EXPECT_EQ(number->text(), "1234");
}

// Opening the window moves the focus about by itself; that is no leaving of the number field by the clerk.
TEST_F(VoucherScreens, WorkersCardOpensWithAnUncolouredNumberField) {
    // The card is opened through the main window because that is where the focus moves about on
    // opening; a card shown alone would not go through the same steps.
    TfrmMain main;
    ShowActive(main);
    main.OpenScreen(ScreenId::WorkersCard);
    // The main window keeps its screens as general windows, so the cast gives null both for a
    // screen that was not opened and for one of another class.
    auto* card = qobject_cast<TfrmWorkersCard*>(main.DocumentWindows().Find(ScreenId::WorkersCard));
    ASSERT_NE(card, nullptr);
    // Focus changes may still be queued after opening; they have to be delivered before the colour
    // means anything.
    QApplication::processEvents();
    QLineEdit* number = Child<QLineEdit>(card, "edWorkerNumber");
    EXPECT_FALSE(IsLightRed(number));
    EXPECT_TRUE(number->hasFocus());
    // Leaving the empty field by the clerk's own Tab still looks the number up.
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_TRUE(IsLightRed(number));
}

TEST_F(VoucherScreens, WorkersCardColoursNumbersIssuedAndOverdueCells) {
    TfrmWorkersCard card;
    ShowActive(card);
    card.Presenter().LookUpWorkerNumber(std::to_string(kNovakNumber));
    // Setting the page that is already current emits no signal in Qt, so the test goes to the
    // long-term loans first. The way back then really shows the short-term page with the worker
    // looked up through the presenter.
    Child<QTabWidget>(&card, "pcVouchers")->setCurrentIndex(wcpLongTermLoans);
    Child<QTabWidget>(&card, "pcVouchers")->setCurrentIndex(wcpShortTermLoans);
    QAbstractItemModel* model = card.Grid(wcpShortTermLoans)->model();
    ASSERT_EQ(model->rowCount(), 1);
    // The colours are read from the model by role and not from the painted grid, so the selection
    // and the style have no influence on them.
    const auto background = [&](int column) { return model->index(0, column).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(background(0), QColor(204, 255, 255));   // "Výd."
    EXPECT_EQ(background(5), QColor(153, 255, 153));   // "Vydáno"
    EXPECT_EQ(background(7), QColor(255, 153, 153));   // "Vrátit do", due yesterday
    EXPECT_FALSE(model->index(0, 8).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The column exists in the model but is kept out of the clerk's sight.
    EXPECT_TRUE(card.Grid(wcpShortTermLoans)->isColumnHidden(13));
}

TEST_F(VoucherScreens, WorkersCardReturnWithDiscardReportsOnlyTheReturnNumber) {
    TScreenDialogs services;
    services.ExecuteLoanReturn = [](QWidget*, TModel_ReturnVoucher& voucher, const TModel_LoanVoucher& loan,
                                    bool& discard, int32_t& subtype, std::string& reason) {
        voucher.AmountIn = loan.AmountOut - loan.AmountReturned;
        voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
        voucher.StoragePlaceId = -1;
        discard = true;
        subtype = vtDiscard;
        reason = "Prasklé";
        return true;
    };
    InstallScreenDialogs(std::move(services));

    TfrmWorkersCard card;
    ShowActive(card);
    card.Presenter().LookUpWorkerNumber(std::to_string(kNovakNumber));
    // With the list limited to loans not yet returned, a completed return has to make the row
    // disappear, which the row count at the end checks.
    card.Presenter().SetLoanState(wcpShortTermLoans, wclNotReturned);
    QTest::keyClick(card.Grid(wcpShortTermLoans), Qt::Key_F5);
    // One key press stores two vouchers, first the return and then the discard. The discard
    // therefore has the last id and the return the one before it.
    const std::unique_ptr<TModel_Voucher> returned = StoredVoucher(LastVoucherId() - 1);
    EXPECT_EQ(StoredVoucher(LastVoucherId())->VoucherType(), vtDiscard);
    // The complete list of information messages is compared, so a second message about the discard
    // would fail here.
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Info),
              std::vector<std::string>{"Vrácenka byla založena s číslem " + FormatVoucherNo(returned->Number)});
    EXPECT_EQ(card.Grid(wcpShortTermLoans)->model()->rowCount(), 0);
    // A set stamp for the vouchers category is how other windows learn that their lists are out of
    // date.
    EXPECT_FALSE(GetWindowsSyncer().Stamp(TSyncCategory::Vouchers).IsZero());
}

TEST_F(VoucherScreens, WorkersCardSelectedWorkerShowsHisNumber) {
    TScreenDialogs services;
    services.SelectWorker = [](QWidget*, int32_t) { return TmgrWorker::Instance().GetById(kWorkerDvorak); };
    InstallScreenDialogs(std::move(services));
    TfrmWorkersCard card;
    ShowActive(card);
    card.btSelectWorkerClick();
    EXPECT_EQ(Child<QLineEdit>(&card, "edWorkerNumber")->text(), "7");
    // Leaving the field looks up the number shown in it, so the chosen worker stays loaded only
    // because the field was filled with his number, 7.
    card.edWorkerNumberExit();
    EXPECT_EQ(card.Presenter().Worker()->Id, kWorkerDvorak);
}

TEST_F(VoucherScreens, ReportOptionsDialogsOpenTheVoucherFilterWithOrWithoutTypes) {
    // The installed filter dialogs are global and the fixture's destructor does not restore them,
    // so this test keeps a copy and puts it back at the end.
    const TFilterDialogs before = FilterDialogs();
    TfrmVoucherFilter::InstallForReports();
    ASSERT_TRUE(FilterDialogs().VoucherFilter);
    std::vector<bool> typesShown;
    SetModalRunner([&](QDialog& dialog) {
        typesShown.push_back(Child<QGroupBox>(&dialog, "gbVoucherTypes")->isVisibleTo(&dialog));
        // For a report the year is an ordinary condition open to change, in contrast to the dialog
        // opened from the list, where it is locked.
        EXPECT_TRUE(Child<QCheckBox>(&dialog, "chbYearFilter")->isEnabled());
        return int(QDialog::Rejected);
    });
    TFilter_Voucher filter;
    EXPECT_FALSE(FilterDialogs().VoucherFilter(nullptr, filter, TVoucherTypeGroup::Shown));
    EXPECT_FALSE(FilterDialogs().VoucherFilter(nullptr, filter, TVoucherTypeGroup::Hidden));
    // The order follows the two calls above: Shown gives true, Hidden gives false. The length of
    // two also shows that each call opened one dialog.
    EXPECT_EQ(typesShown, (std::vector<bool>{true, false}));
    InstallFilterDialogs(before);
}

// With TULMA_SCREENSHOT_DIR set, the two windows are rendered into that folder.
TEST_F(VoucherScreens, Screenshots) {
    const QString folder = qEnvironmentVariable("TULMA_SCREENSHOT_DIR");
    // GTEST_SKIP leaves the test at once and marks it as skipped, so an ordinary run writes no
    // files.
    if (folder.isEmpty()) GTEST_SKIP() << "TULMA_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    TfrmVoucherList list;
    list.resize(1280, 640);
    ShowActive(list);
    QTest::keyClick(list.Grid(vlpEntries), Qt::Key_F3);
    // The save is checked because QPixmap reports an unwritable folder through its return value
    // and not by an exception.
    EXPECT_TRUE(list.grab().save(folder + "/voucher-list.png"));
    TfrmWorkersCard card;
    card.resize(1280, 640);
    ShowActive(card);
    card.Presenter().LookUpWorkerNumber(std::to_string(kNovakNumber));
    card.Presenter().ShowPage(wcpShortTermLoans);
    // The lookup through the presenter is not relied on to fill the number field, so the number is
    // set and confirmed here, and the picture shows it together with the worker.
    Child<QLineEdit>(&card, "edWorkerNumber")->setText(QString::number(kNovakNumber));
    card.edWorkerNumberExit();
    EXPECT_TRUE(card.grab().save(folder + "/workers-card.png"));
}

}  // namespace
}  // namespace tulma::testsupport
