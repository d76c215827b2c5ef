// The catalog list windows as the user sees them: their keys, delete questions, activation, the number
// search, the stock page, the storage place list's name condition and the unit list's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Worker.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/catalog/u_frm_ArticleList.h"
#include "screens/workers/u_frm_DepartmentList.h"
#include "screens/catalog/u_frm_ToolCribList.h"
#include "screens/catalog/u_frm_UnitOfMeasureList.h"
#include "screens/catalog/u_frm_StoragePlaceList.h"
#include "screens/workers/u_frm_WorkerList.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

// Fixture for the list windows. The runners that tests install capture locals of the test body by
// reference, so the destructor puts an empty runner back; one left in place would write to
// variables that are gone as soon as a later test opened a dialog.
class CatalogWindows : public testsupport::TCatalogFixture {
protected:
    // The syncer is reached through a free function and outlives the fixture, so touches left by
    // an earlier test are dropped before a window is built.
    CatalogWindows() { GetWindowsSyncer().Reset(); }
    ~CatalogWindows() override { SetModalRunner({}); }
    // Moves the test clock on by 0.01 of a day, which is 14.4 minutes, so that what follows
    // carries a later time than what was loaded before.
    void Later() { SetNow(TDateTime(Now().Value() + 0.01)); }
};

TEST_F(CatalogWindows, TheFunctionKeysPressTheListButtons) {
    TfrmWorkerList window;
    std::vector<QString> opened;
    // The runner stands in for showing the dialog: it notes the title and answers as if the user
    // had cancelled. F5 and F6 can therefore each open a card without blocking the test, and
    // neither leaves a change behind.
    SetModalRunner([&opened](QDialog& dialog) {
        opened.push_back(dialog.windowTitle());
        return int(QDialog::Rejected);
    });
    auto* grid = window.findChild<TDBGrid*>(QStringLiteral("dbgWorkers"));
    QTest::keyClick(grid, Qt::Key_F5);
    QTest::keyClick(grid, Qt::Key_F6);
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("Karta pracovníka"), QStringLiteral("Karta pracovníka")}));
    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is being handled. False declines it, which is why all three workers remain at
    // the end.
    Interaction().QueueAnswer(false);
    QTest::keyClick(grid, Qt::Key_F8);
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    EXPECT_EQ(Interaction().Messages()[0].Kind, TMessageKind::Confirm);
    EXPECT_EQ(Interaction().Messages()[0].Text, "Opravdu chcete zrušit pracovníka č.: 0007 - \"Novák Jan\" ?");
    EXPECT_TRUE(Interaction().Messages()[0].Flag);
    EXPECT_EQ(grid->ResultTable()->RecordCount(), 3);
}

TEST_F(CatalogWindows, TheWorkerListReloadsOnActivationOnlyAfterATouch) {
    TfrmWorkerList window;
    auto* grid = window.findChild<TDBGrid*>(QStringLiteral("dbgWorkers"));
    TModel_Worker worker;
    worker.LastName = "Adamec";
    // The manager stores the worker without touching the syncer, so the first activation finds no
    // reason to reload and the grid stays at three rows although the database holds four.
    TmgrWorker::Instance().Insert(worker);
    window.FormActivate();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // The clock moves before the touch, so that the touch is dated after the list was loaded and
    // not at the same instant.
    Later();
    GetWindowsSyncer().Touch(TSyncCategory::Workers);
    window.FormActivate();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    // Record numbers count from 1 and grid rows from 0, hence the minus one. A reload must leave
    // the two in step.
    EXPECT_EQ(grid->currentIndex().row(), grid->ResultTable()->RecNo() - 1);
}

TEST_F(CatalogWindows, TheArticleNumberSearchColoursItsField) {
    TfrmArticleList window;
    window.show();
    auto* find = window.findChild<QLineEdit*>(QStringLiteral("edFindNumber"));
    auto* grid = window.findChild<TDBGrid*>(QStringLiteral("dbgArticles"));
    find->setText(QStringLiteral("200"));
    window.findChild<QPushButton*>(QStringLiteral("btFindNumber"))->click();
    EXPECT_EQ(BackgroundColour(find), kLightGreen);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // The key is appended to the text, so the field now reads 2009. Any edit takes the colour back
    // to the window's own, since the old result no longer speaks for the new text.
    QTest::keyClicks(find, QStringLiteral("9"));
    EXPECT_EQ(BackgroundColour(find), WindowColour());
    // No article has the number 2009: the field turns red and the current row stays on the article
    // found before, at index 2.
    window.findChild<QPushButton*>(QStringLiteral("btFindNumber"))->click();
    EXPECT_EQ(BackgroundColour(find), kLightRed);
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

// The accelerator's click follows its key only after 100 ms; the field must take what is typed at once.
TEST_F(CatalogWindows, TheSearchAcceleratorsLeadIntoTheirFieldsAtOnceWithTheTextSelected) {
    TfrmArticleList articles;
    TfrmWorkerList workers;
    for (QWidget* window : {static_cast<QWidget*>(&articles), static_cast<QWidget*>(&workers)}) {
        window->show();
        window->activateWindow();
        // A widget reports the focus only inside the active window, so the focus checks below
        // would mean nothing without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* number = window->findChild<QLineEdit*>(QStringLiteral("edFindNumber"));
        auto* accelerator = window->findChild<QPushButton*>(QStringLiteral("btFindNumberAccelerator"));
        number->setText(QStringLiteral("100"));
        // The focus is parked on another button first; finding it in the number field afterwards
        // then proves that the accelerator moved it.
        window->findChild<QPushButton*>(QStringLiteral("btClose"))->setFocus();
        // No events are processed between this call and the checks, so only a reaction to the
        // press itself, not to the later click, can satisfy them.
        accelerator->animateClick();
        EXPECT_TRUE(number->hasFocus()) << window->objectName().toStdString();
        EXPECT_EQ(number->selectedText(), QStringLiteral("100"));
        window->hide();
    }
    // In the worker list a press in the number search moves on to the last-name search.
    TfrmWorkerList again;
    again.show();
    again.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    // The starting place decides the target: from the close button the press led to the number
    // field, from the number field it leads on to the last name.
    again.findChild<QLineEdit*>(QStringLiteral("edFindNumber"))->setFocus();
    again.findChild<QPushButton*>(QStringLiteral("btFindNumberAccelerator"))->animateClick();
    EXPECT_TRUE(again.findChild<QLineEdit*>(QStringLiteral("edFindLastname"))->hasFocus());
}

TEST_F(CatalogWindows, TheArticleListShowsALongCombinedNameWhole) {
    auto article = AddArticle("Rukavice pracovní máčené nitrilové", 400, 1);
    article->Manufacturer = "Ardon";
    article->TypeSpec = "nitril, vel. 10, zelené";
    TmgrArticle::Instance().Update(*article);
    TfrmArticleList window;
    auto* grid = window.findChild<TDBGrid*>(QStringLiteral("dbgArticles"));
    const int column = grid->Model().ColumnOf("_combined_nm");
    const QString longest = QString::fromStdString(article->CombinedName());
    // A plain TDBGrid caps a column at about forty average characters. The guard makes sure this
    // name is longer than that, so the width check shows that the article list widens the column
    // for it.
    ASSERT_GT(longest.size(), 40);
    EXPECT_GT(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(longest));
}

// On a 1024 x 768 screen the filter description keeps a line of its own across the list, not the few pixels
// the buttons beside it would leave.
TEST_F(CatalogWindows, TheArticleFilterDescriptionSpansTheListOnASmallScreen) {
    TfrmArticleList window;
    // Slightly less than the full screen, which leaves room for the window frame and a task bar.
    window.resize(1000, 640);
    window.show();
    auto* description = window.findChild<QPlainTextEdit*>(QStringLiteral("mmArticlesFilter"));
    auto* grid = window.findChild<TDBGrid*>(QStringLiteral("dbgArticles"));
    ASSERT_NE(description, nullptr);
    EXPECT_GE(description->width(), grid->width() - 2);
    EXPECT_GE(description->height(), 2 * description->fontMetrics().lineSpacing());
    // Both geometries are in the coordinates of the parent widget, so the comparison relies on the
    // two widgets having the same parent.
    EXPECT_GT(description->geometry().top(), window.findChild<QPushButton*>("btClose")->geometry().bottom());
}

TEST_F(CatalogWindows, TheStockPageLoadsWhenShown) {
    auto article = TmgrArticle::Instance().GetByNumber(100);
    AddCard(*article, 2, 2);
    TfrmArticleList window;
    auto* stock = window.findChild<TDBGrid*>(QStringLiteral("dbgStav"));
    // The stock grid has no table at all until its page is chosen; opening the window alone does
    // not list the stock.
    EXPECT_EQ(stock->ResultTable(), nullptr);
    // Index 1 is the stock page. Changing to it is what triggers the load, and the single row is
    // the card added above.
    window.findChild<QTabWidget*>(QStringLiteral("pcArticle"))->setCurrentIndex(1);
    ASSERT_NE(stock->ResultTable(), nullptr);
    EXPECT_EQ(stock->model()->rowCount(), 1);
}

TEST_F(CatalogWindows, TheArticleDeleteQuestionHasThreeLinesAndNoAsDefault) {
    TfrmArticleList window;
    Interaction().QueueAnswer(false);
    QTest::keyClick(window.findChild<TDBGrid*>(QStringLiteral("dbgArticles")), Qt::Key_F8);
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    // The lines are parted by CR LF, and the number is padded with zeros to ten digits, so 100
    // reads 0000000100. The worker question above pads to four digits instead.
    EXPECT_EQ(Interaction().Messages()[0].Text, "Opravdu chcete zrušit tento materiál ?\r\n0000000100\r\nVrták 8 mm");
    EXPECT_TRUE(Interaction().Messages()[0].Flag);
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(100) != nullptr, true);
}

TEST_F(CatalogWindows, ANewArticleRefusedOnceIsStoredWithOneStockCardOnTheSecondAttempt) {
    TfrmArticleList window;
    std::vector<QString> namesShown;
    // Runs once for each attempt. The first time the name is empty, a name is entered and commits
    // are made to fail; the second time the card must still show that name, commits work again and
    // only OK is pressed. The size of namesShown tells the two attempts apart.
    SetModalRunner([this, &namesShown](QDialog& dialog) {
        auto* name = dialog.findChild<QComboBox*>(QStringLiteral("cbName"));
        namesShown.push_back(name->currentText());
        auto* cribs = dialog.findChild<QListWidget*>(QStringLiteral("chlbToolcribs"));
        // The first tool crib must be ticked on both attempts, since the ticked crib is what
        // yields the stock card counted below.
        EXPECT_EQ(cribs->item(0)->checkState(), Qt::Checked);
        if (namesShown.size() == 1) {
            name->setEditText(QStringLiteral("Pilník plochý"));
            FailCommits();
        } else {
            RestoreCommits();
        }
        dialog.findChild<QPushButton*>(QStringLiteral("btOk"))->click();
        // Hands back the result that the OK button set, as running the dialog for real would.
        return dialog.result();
    });
    window.findChild<QPushButton*>(QStringLiteral("btArticleAdd"))->click();
    EXPECT_EQ(namesShown, (std::vector<QString>{QString(), QStringLiteral("Pilník plochý")}));
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error).size(), 1u);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Info), (std::vector<std::string>{"Karta byla úspěšně založena."}));
    // One record, not two: the refused attempt must leave nothing behind that the second would add
    // to.
    EXPECT_EQ(CountRows(TTableId::ArticleRecord), 1);
    auto* grid = window.findChild<TDBGrid*>(QStringLiteral("dbgArticles"));
    EXPECT_EQ(grid->model()->rowCount(), 5);
    // The list must also have moved to the new article, not merely counted it.
    ASSERT_NE(window.Presenter().Current(), nullptr);
    EXPECT_EQ(window.Presenter().Current()->Name, "Pilník plochý");
}

TEST_F(CatalogWindows, ThePlaceNameConditionWaitsForLoadData) {
    TfrmStoragePlaceList window;
    auto* places = window.findChild<TDBGrid*>(QStringLiteral("dbgPlaces"));
    EXPECT_EQ(places->model()->rowCount(), 4);
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("chbStoragePlaceNameFilter"));
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("edStoragePlaceNameParam1"));
    auto* operators = window.findChild<QComboBox*>(QStringLiteral("cbStoragePlaceNameExp"));
    // The operator box stays disabled until the condition is ticked.
    EXPECT_FALSE(operators->isEnabled());
    box->setChecked(true);
    EXPECT_TRUE(operators->isEnabled());
    EXPECT_EQ(operators->currentText(), QStringLiteral("začíná na"));
    QTest::keyClicks(name, QStringLiteral("R"));
    // Ticking the box and typing change only the condition. The four places stay listed until the
    // button applies it, and then the two whose names begin with R remain.
    EXPECT_EQ(places->model()->rowCount(), 4);
    window.findChild<QPushButton*>(QStringLiteral("btRefreshPlaces"))->click();
    EXPECT_EQ(places->model()->rowCount(), 2);
}

TEST_F(CatalogWindows, EnterInThePlaceNameConditionPressesLoadData) {
    TfrmStoragePlaceList window;
    window.show();
    auto* places = window.findChild<TDBGrid*>(QStringLiteral("dbgPlaces"));
    window.findChild<QCheckBox*>(QStringLiteral("chbStoragePlaceNameFilter"))->setChecked(true);
    auto* name = window.findChild<QLineEdit*>(QStringLiteral("edStoragePlaceNameParam1"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("R"));
    // No button is clicked here; the drop to two rows can only come from the Return key.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(places->model()->rowCount(), 2);
}

TEST_F(CatalogWindows, TheNewArticleCardIsFilledUnderTheNormalCursor) {
    TfrmArticleList window;
    std::vector<bool> busyWhileOpen;
    // Looks at the cursor at the moment the card would appear. A null override cursor means that
    // no busy cursor is in force.
    SetModalRunner([&busyWhileOpen](QDialog&) {
        busyWhileOpen.push_back(QApplication::overrideCursor() != nullptr);
        return int(QDialog::Rejected);
    });
    window.findChild<QPushButton*>(QStringLiteral("btArticleAdd"))->click();
    // Comparing with a list of one element also proves that the card was opened exactly once; had
    // it never opened, the list would be empty and the test would fail.
    EXPECT_EQ(busyWhileOpen, std::vector<bool>{false});
}

TEST_F(CatalogWindows, ADoubleClickInTheManagementListsOpensTheCardOfTheRow) {
    std::vector<QString> opened;
    SetModalRunner([&opened](QDialog& dialog) {
        opened.push_back(dialog.windowTitle());
        return int(QDialog::Rejected);
    });
    TfrmDepartmentList departments;
    TfrmToolCribList cribs;
    for (QDialog* window : {static_cast<QDialog*>(&departments), static_cast<QDialog*>(&cribs)}) {
        window->show();
        auto* grid = window->findChild<TDBGrid*>(QStringLiteral("dbgList"));
        ASSERT_GT(grid->model()->rowCount(), 0);
        // The rectangle is in viewport coordinates, so the mouse events below go to the viewport
        // and not to the grid itself.
        const QPoint row = grid->visualRect(grid->model()->index(0, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row);  // a double click follows a press
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row);
    }
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("Karta org. jednotky"), QStringLiteral("Karta výdejny")}));
}

TEST_F(CatalogWindows, SetDefaultIsDisabledOnTheDefaultUnit) {
    TfrmUnitOfMeasureList window;
    auto* setDefault = window.findChild<QPushButton*>(QStringLiteral("btSetDefaultUnit"));
    auto* grid = window.findChild<TDBGrid*>(QStringLiteral("dbgList"));
    // The list opens on its first row, the default unit, where the button would have nothing to
    // change. Moving to row 1 enables it.
    EXPECT_FALSE(setDefault->isEnabled());
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_TRUE(setDefault->isEnabled());
}

}  // namespace
}  // namespace tulma
