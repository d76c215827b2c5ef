// The catalog selection, filter and card dialogs as the user sees them: scripted answers through the modal
// runner, keys typed into the widgets, the type-ahead timer fired by hand.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_Worker.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/catalog/u_frm_ArticleFilter.h"
#include "screens/catalog/u_frm_ArticleForm.h"
#include "screens/stockcard/u_frm_ArticleRecordFilter.h"
#include "screens/stockcard/u_frm_ArticleRecordForm.h"
#include "screens/catalog/u_frm_StoragePlaceForm.h"
#include "screens/catalog/u_frm_StoragePlaceSelection.h"
#include "screens/workers/u_frm_WorkerFilter.h"
#include "screens/workers/u_frm_WorkerForm.h"
#include "screens/workers/u_frm_WorkerSelection.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

// Searches the dialog's children at any depth for a widget that is a T and bears that object name.
// A miss is recorded as a failure with the name, but it doesn't stop the test, and null is still
// returned. ASSERT_NE can't be used here because it returns no value from the function. The names
// passed in must therefore match the object names set by the dialogs exactly.
template <class T>
T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Types text character by character as key events carrying the text (also letters beyond ASCII).
void TypeText(QWidget* widget, const QString& text) {
    // One press and one release per UTF-16 unit, so "šro" makes six events. The key code is
    // Key_unknown because a line edit inserts the text an event carries. sendEvent delivers
    // synchronously, so the events may live on the stack, and the widget has already reacted when
    // this returns.
    for (QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

class CatalogDialogs : public testsupport::TCatalogFixture {
protected:
    // The modal runner is set globally and outlives a test body, while a runner may hold
    // references to locals of that body. Clearing it in the destructor also covers tests that an
    // ASSERT ended early.
    ~CatalogDialogs() override { SetModalRunner({}); }
};

TEST_F(CatalogDialogs, WorkerSelectionHandsBackTheWorkerFoundByLastName) {
    // The runner stands in for the modal loop: Execute hands it the finished dialog, the lambda
    // acts as the user, and its return value is taken as the dialog's result. The runner must be
    // set before Execute is called.
    SetModalRunner([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Výběr pracovníka"));
        EXPECT_TRUE(Child<QPushButton>(dialog, "btOk")->isEnabled());
        // Lower-case "svo" has to find "Svoboda", so the search ignores letter case and takes the
        // beginning of a name.
        QTest::keyClicks(Child<QLineEdit>(dialog, "edFindLastname"), QStringLiteral("svo"));
        Child<QPushButton>(dialog, "btFindLastname")->click();
        EXPECT_EQ(Child<QLabel>(dialog, "lblWorkerCombinedName")->text(), QStringLiteral("Svoboda Petr"));
        // Accepted is answered without clicking btOk, so the worker handed back is the one current
        // at this moment.
        return int(QDialog::Accepted);
    });
    auto worker = TfrmWorkerSelection::Execute();
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->Number, 3);
}

TEST_F(CatalogDialogs, WorkerSelectionOnAnEmptyDepartmentCannotBeConfirmed) {
    // Inserted before the dialog is built so that its department list already offers a department
    // nobody belongs to.
    TModel_Department empty;
    empty.Abbreviation = "ZZZ";
    TmgrDepartment::Instance().Insert(empty);
    SetModalRunner([](QDialog& dialog) {
        auto* departments = Child<QComboBox>(dialog, "cbFilterDepartment");
        departments->setCurrentIndex(3);
        // Qt emits activated just for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to make the dialog reload its workers. Index 3 must be the department
        // inserted above; another department added to the fixture's data can shift it.
        emit departments->activated(3);
        EXPECT_FALSE(Child<QPushButton>(dialog, "btOk")->isEnabled());
        EXPECT_EQ(Child<QLabel>(dialog, "lblWorkerNumber")->text(), QStringLiteral("---"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(TfrmWorkerSelection::Execute(), nullptr);
}

TEST_F(CatalogDialogs, WorkerFilterShowsItsConditionsAndWritesThemBack) {
    TFilter_Worker filter;
    // The condition is 3 to 8 inclusive of both operands as shown: the second one, 8, must appear
    // in edNumberParam2, and that field must be enabled because "je mezi" takes two values.
    filter.SetNumberCriterion(IntegerExpression(TExpressionOperator::Between(), 3, 8));
    filter.Validity = TFilter_Worker::vfValidOnly;
    SetModalRunner([](QDialog& dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chbNumber")->isChecked());
        EXPECT_EQ(Child<QComboBox>(dialog, "cbNumberExp")->currentText(), QStringLiteral("je mezi"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "edNumberParam2")->text(), QStringLiteral("8"));
        EXPECT_TRUE(Child<QLineEdit>(dialog, "edNumberParam2")->isEnabled());
        // The filter holds no first name condition, so its box is unticked and its value field is
        // locked.
        EXPECT_FALSE(Child<QLineEdit>(dialog, "edFirstNameParam1")->isEnabled());
        EXPECT_EQ(Child<QComboBox>(dialog, "cbValid")->currentText(), QStringLiteral("Ano"));
        // The box is ticked before typing because the value fields of an unticked condition are
        // disabled and would take no keys.
        Child<QCheckBox>(dialog, "chbLastName")->setChecked(true);
        QTest::keyClicks(Child<QLineEdit>(dialog, "edLastNameParam1"), QStringLiteral("Nov"));
        // Clicking the button runs the dialog's own confirmation, and result() then reports what
        // it decided. Returning Accepted directly would hide a dialog that refused to close.
        Child<QPushButton>(dialog, "btOk")->click();
        return dialog.result();
    });
    ASSERT_TRUE(TfrmWorkerFilter::Execute(nullptr, filter));
    ASSERT_NE(filter.LastNameCriterion(), nullptr);
    // The operator list was not touched, so this also fixes the default for a text condition.
    // Operators are compared by address, as each is a shared instance returned by reference.
    EXPECT_EQ(filter.LastNameCriterion()->Operator(), &TExpressionOperator::BeginsWith());
    // Operands count from 1, so operand 2 of the range 3 to 8 is 8. The number condition wasn't
    // edited and must survive the round trip through the dialog.
    EXPECT_EQ(filter.NumberCriterion()->IntegerOperand(2, 0), 8);
    EXPECT_EQ(filter.Validity, TFilter_Worker::vfValidOnly);
}

// Two dialogs run in turn on the same filter: the first writes a range of 100 to 200 into it, the
// second must show that range again from the filter alone.
TEST_F(CatalogDialogs, StockCardFilterShowsAnArticleNumberRangeAgain) {
    TFilter_ArticleRecord filter;
    SetModalRunner([](QDialog& dialog) {
        Child<QCheckBox>(dialog, "chbNumber")->setChecked(true);
        // Index 5 must be "je mezi"; the second run checks this by its text. The operator is
        // chosen before the values are typed because the second value field is needed for a range.
        Child<QComboBox>(dialog, "cbNumberExp")->setCurrentIndex(5);
        QTest::keyClicks(Child<QLineEdit>(dialog, "edNumberParam1"), QStringLiteral("100"));
        QTest::keyClicks(Child<QLineEdit>(dialog, "edNumberParam2"), QStringLiteral("200"));
        Child<QPushButton>(dialog, "btOk")->click();
        return dialog.result();
    });
    ASSERT_TRUE(TfrmArticleRecordFilter::Execute(nullptr, filter));
    SetModalRunner([](QDialog& dialog) {
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chbNumber")->isChecked());
        EXPECT_EQ(Child<QComboBox>(dialog, "cbNumberExp")->currentText(), QStringLiteral("je mezi"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "edNumberParam1")->text(), QStringLiteral("100"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "edNumberParam2")->text(), QStringLiteral("200"));
        return int(QDialog::Rejected);
    });
    // Cancelling answers false, and the article filter written by the first run must still be
    // there afterwards.
    EXPECT_FALSE(TfrmArticleRecordFilter::Execute(nullptr, filter));
    EXPECT_NE(filter.ArticleFilter(), nullptr);
}

// A clerk ticks a condition and goes on with Tab: operator, first value, second value ("je mezi"), then
// the next condition's box; a list condition goes from its box to its list.
TEST_F(CatalogDialogs, TabGoesAlongEachFilterConditionFromItsBox) {
    struct TCase {
        const char* dialog;
        std::function<bool()> execute;
        std::vector<const char*> ticked;  // boxes ticked, their operator set to "je mezi" where there is one
        std::vector<const char*> chain;   // the focus from the first name on, one Tab each
    };
    // The cases capture these filters by reference, so they are declared before the table and live
    // as long as it does. Cases of the same dialog share one filter; each run ends in Rejected, so
    // that its ticks are not confirmed into the filter for the next case.
    TFilter_Article articles;
    TFilter_ArticleRecord stockCards;
    TFilter_Worker workers;
    const std::vector<TCase> cases = {
        {"article", [&] { return TfrmArticleFilter::Execute(nullptr, articles); }, {"chbNumber", "chbType"},
         {"chbNumber", "cbNumberExp", "edNumberParam1", "edNumberParam2", "chbName"}},
        {"article", [&] { return TfrmArticleFilter::Execute(nullptr, articles); }, {"chbType", "chbPrice"},
         {"chbType", "cbType", "chbArticleSortcd"}},
        {"stock card", [&] { return TfrmArticleRecordFilter::Execute(nullptr, stockCards); }, {"chbTotalQuantity"},
         {"chbTotalQuantity", "cbTotalQuantityExp", "edTotalQuantityParam1", "edTotalQuantityParam2",
          "chbAvailableQuantity"}},
        {"worker", [&] { return TfrmWorkerFilter::Execute(nullptr, workers); }, {"chbNumber", "chbDepartment"},
         {"chbNumber", "cbNumberExp", "edNumberParam1", "edNumberParam2", "chbFirstName"}},
        {"worker", [&] { return TfrmWorkerFilter::Execute(nullptr, workers); }, {"chbDepartment"},
         {"chbDepartment", "cbDepartment", "chbValid"}},
    };
    for (const TCase& c : cases) {
        // The reference to c is good for this iteration, which is long enough: the runner is
        // called from c.execute() below and is replaced in the next round.
        SetModalRunner([&c](QDialog& dialog) {
            // With the runner in place of the modal loop nothing else shows the dialog, and Tab
            // moves the focus only in a visible, active window.
            dialog.show();
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // Ticking comes before any Tab because Tab passes over disabled widgets. Choosing "je
            // mezi" also unlocks the second value, which would otherwise be missing from the
            // chain.
            for (const char* name : c.ticked) {
                Child<QCheckBox>(dialog, name)->setChecked(true);
                // Drops "chb" to get from the box to its operator list: "chbNumber" gives "Number"
                // and then "cbNumberExp". For "chbType" there is no "cbTypeExp", which is
                // expected, so findChild is called directly here; Child would record a failure.
                const QString stem = QString::fromLatin1(name).mid(3);
                if (auto* operators = dialog.findChild<QComboBox*>("cb" + stem + "Exp"))
                    operators->setCurrentIndex(operators->findText(QStringLiteral("je mezi")));
            }
            QWidget* focus = Child<QWidget>(dialog, c.chain.front());
            focus->setFocus();
            // Starts at 1 because the first name already has the focus. Each Tab goes to whatever
            // widget holds the focus now, so after one wrong step the later ones usually fail too,
            // and the first message is the one to read.
            for (size_t step = 1; step < c.chain.size(); ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(dialog, c.chain[step]))
                    << c.dialog << ": Tab from " << c.chain[step - 1] << " to "
                    << QApplication::focusWidget()->objectName().toStdString();
            }
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(c.execute()) << c.dialog;
    }
}

// A card whose number the system assigns opens in its first field to fill; a card with a number in the number.
TEST_F(CatalogDialogs, CardsOpenInTheirFirstFieldToFill) {
    TModel_Worker newWorker;
    auto stored = TmgrWorker::Instance().GetByNumber(7);
    ASSERT_NE(stored, nullptr);
    TModel_Article newArticle;
    // F6 on an article: typing at once changes its name, never its number.
    auto storedArticle = TmgrArticle::Instance().GetByNumber(100);
    ASSERT_NE(storedArticle, nullptr);
    // The cards are built directly rather than through Execute, so no runner is involved and each
    // can be shown and hidden here. They refer to the models above, which must outlive them.
    TfrmWorkerForm newWorkerCard(nullptr, newWorker);
    TfrmWorkerForm storedWorkerCard(nullptr, *stored);
    TfrmArticleForm newArticleCard(nullptr, newArticle);
    TfrmArticleForm storedArticleCard(nullptr, *storedArticle);
    const std::pair<QDialog*, const char*> cases[] = {{&newWorkerCard, "edLastname"},
                                                      {&storedWorkerCard, "edNumber"},
                                                      {&newArticleCard, "cbName"},
                                                      {&storedArticleCard, "cbName"}};
    for (const auto& [card, field] : cases) {
        card->show();
        card->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(card));
        // Checked with ASSERT because the next line dereferences the focus widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr) << field;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), field);
        // Hidden before the next round so that the next card can become the active window and take
        // the focus.
        card->hide();
    }
}

TEST_F(CatalogDialogs, ANewWorkerCardNeedsALastNameAndADepartment) {
    TModel_Worker worker;
    SetModalRunner([](QDialog& dialog) {
        auto* ok = Child<QPushButton>(dialog, "btOk");
        // A new worker has no number yet: the field shows zero in four digits and stays locked
        // while the box for generating the number is ticked.
        EXPECT_EQ(Child<QLineEdit>(dialog, "edNumber")->text(), QStringLiteral("0000"));
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chbGenerateNumber")->isChecked());
        EXPECT_FALSE(Child<QLineEdit>(dialog, "edNumber")->isEnabled());
        EXPECT_FALSE(ok->isEnabled());
        TypeText(Child<QLineEdit>(dialog, "edLastname"), QStringLiteral("Dvořák"));
        // A last name alone isn't enough; the button is released once the department is chosen as
        // well. Here setCurrentIndex suffices, without emitting activated as the worker selection
        // needs.
        EXPECT_FALSE(ok->isEnabled());
        Child<QComboBox>(dialog, "cbDepartment")->setCurrentIndex(2);
        EXPECT_TRUE(ok->isEnabled());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(TfrmWorkerForm::Execute(nullptr, worker));
    EXPECT_EQ(worker.LastName, "");  // a cancelled card changes nothing
}

TEST_F(CatalogDialogs, TheArticleNameCompletesFromTheCatalogButNotAfterBackspace) {
    TModel_Article article;
    TfrmArticleForm card(nullptr, article);
    card.show();
    QLineEdit* name = card.findChild<QComboBox*>(QStringLiteral("cbName"))->lineEdit();
    name->setFocus();
    // Three typed letters complete to the stored name in its stored spelling, and the added part
    // is left selected: "ŠRO" typed, "UBOVÁK plochý" selected. The next letter typed therefore
    // replaces the proposal.
    TypeText(name, QStringLiteral("šro"));
    EXPECT_EQ(name->text(), QStringLiteral("ŠROUBOVÁK plochý"));
    EXPECT_EQ(name->selectedText(), QStringLiteral("UBOVÁK plochý"));
    // Backspace removes the completing part; the completed name keeps the stored letter case.
    QTest::keyClick(name, Qt::Key_Backspace);
    // The first Backspace removes just the selected proposal and must not complete again, or the
    // clerk could never shorten the name. The second one deletes a real letter, "ŠRO" to "ŠR",
    // again without a new proposal.
    EXPECT_EQ(name->text(), QStringLiteral("ŠRO"));
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("ŠR"));
    EXPECT_EQ(name->selectedText(), QString());
}

// The keyboard delivers keys and focus changes to the editable list itself (its line edit is only its
// focus proxy's target), so the rules must hold for events sent to the list.
TEST_F(CatalogDialogs, TheArticleNameRulesHoldForKeysTypedIntoTheList) {
    TModel_Article article;
    TfrmArticleForm card(nullptr, article);
    card.show();
    auto* list = card.findChild<QComboBox*>(QStringLiteral("cbName"));
    QLineEdit* name = list->lineEdit();
    // Same steps as in the test before, but sent to the combo box, which passes keys on to its
    // line edit. A rule hooked to just one of the two widgets would pass one test and fail the
    // other.
    TypeText(list, QStringLiteral("šro"));
    EXPECT_EQ(name->text(), QStringLiteral("ŠROUBOVÁK plochý"));
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("ŠRO"));
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("ŠR"));

    // Leaving the list with a name the catalog does not have turns it light red.
    TypeText(list, QStringLiteral("x nový"));
    // The text is now "ŠR" followed by "x nový", which matches no article. The focus event is sent
    // by hand, so the check on leaving runs without a second widget or an active window.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(list, &leave);
    EXPECT_EQ(BackgroundColour(list), kLightRed);
}

TEST_F(CatalogDialogs, AUnitWithoutPiecesUnticksAndDisablesPieceTracking) {
    TModel_Article article;
    TfrmArticleForm card(nullptr, article);
    auto* pieces = card.findChild<QCheckBox*>(QStringLiteral("chbPieceRegistered"));
    // Ticked first so that there is a tick to lose; otherwise the last check would hold even if
    // changing the unit did nothing to the box.
    pieces->click();
    EXPECT_TRUE(pieces->isChecked());
    card.findChild<QComboBox*>(QStringLiteral("cbUOM"))->setCurrentIndex(2);  // metr [m]
    EXPECT_FALSE(pieces->isEnabled());
    EXPECT_FALSE(pieces->isChecked());
}

TEST_F(CatalogDialogs, NewStockCardNeedsAPlaceOnlyForStock) {
    TfrmArticleRecordForm card(nullptr, nullptr);
    auto* ok = card.findChild<QPushButton*>(QStringLiteral("btOk"));
    auto* place = card.findChild<QLineEdit*>(QStringLiteral("edStoragePlace"));
    auto* quantity = card.findChild<QLineEdit*>(QStringLiteral("edArticleRecordTotalQuantity"));
    auto* cribs = card.findChild<QComboBox*>(QStringLiteral("cbToolCrib"));
    EXPECT_EQ(cribs->currentText(), QStringLiteral("-- zvolte --"));
    // The article is looked up through the presenter instead of typing its number, since this test
    // is about the place and the quantity.
    card.Presenter().LookUpArticleNumber("200");
    cribs->setCurrentIndex(1);
    emit cribs->activated(1);
    // With no stock there is nothing to store, so the place is locked and the card can be
    // confirmed without one.
    quantity->setText(QStringLiteral("0"));
    EXPECT_FALSE(place->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    quantity->setText(QStringLiteral("5"));
    place->clear();
    // Typing a letter and deleting it leaves the place empty by way of user edits. Qt's textEdited
    // signal is not emitted by clear() or setText(), so clearing alone wouldn't go through the
    // same path.
    QTest::keyClicks(place, QStringLiteral("x"));
    QTest::keyClick(place, Qt::Key_Backspace);
    EXPECT_TRUE(place->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    // The place is now required and missing, which the card shows by a red caption as well as by
    // the disabled button.
    EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("lblStoragePlace"))->palette().color(QPalette::WindowText),
              QColor(Qt::red));
    // A name that the crib knows turns the field green and releases the button. TypeText is used
    // because of the letters beyond ASCII.
    TypeText(place, QStringLiteral("Skříň"));
    EXPECT_EQ(BackgroundColour(place), kLightGreen);
    EXPECT_TRUE(ok->isEnabled());
    // A minimum the card could not keep holds the button back.
    auto* minimum = card.findChild<QLineEdit*>(QStringLiteral("edMinimum"));
    ASSERT_NE(minimum, nullptr);
    minimum->setText(QStringLiteral("-1"));
    EXPECT_FALSE(ok->isEnabled());
    minimum->setText(QStringLiteral("3"));
    EXPECT_TRUE(ok->isEnabled());
    // The presenter keeps the minimum as the text typed, hence the comparison with "3" and not
    // with a number.
    EXPECT_EQ(card.Presenter().Result().Minimum.Minimum, "3");
}

TEST_F(CatalogDialogs, PlaceTypeAheadSelectsAndTheTimerClearsTheSearch) {
    TfrmStoragePlaceSelection dialog(nullptr, 1, -1);
    // Built directly instead of through Execute, so the places have to be loaded here before keys
    // can find anything.
    dialog.Load();
    auto* places = dialog.findChild<TDBGrid*>(QStringLiteral("dbgPlaces"));
    auto* find = dialog.findChild<QLineEdit*>(QStringLiteral("edFindText"));
    // The keys go to the grid, not to the search field; the field just echoes what has been typed
    // so far, and its colour tells whether a place matches.
    QTest::keyClicks(places, QStringLiteral("re"));
    EXPECT_EQ(find->text(), QStringLiteral("re"));
    EXPECT_EQ(BackgroundColour(find), kLightGreen);
    ASSERT_NE(dialog.Presenter().Current(), nullptr);
    EXPECT_EQ(dialog.Presenter().Current()->Name, "Regál A");
    // Record numbers count from 1 and grid rows from 0, so record 1 is row 0. The grid's cursor
    // must follow the record the search found.
    EXPECT_EQ(places->currentIndex().row(), places->ResultTable()->RecNo() - 1);
    QTimer* timer = dialog.FindResetTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);
    // The search text grows to "req", which no place begins with, so the field turns red.
    QTest::keyClicks(places, QStringLiteral("q"));
    EXPECT_EQ(BackgroundColour(find), kLightRed);
    timer->stop();
    // Fires the timer without waiting its two seconds. QTimer's timeout is a private signal that
    // can't be emitted from outside, so it is invoked by name. The timer is stopped first so that
    // it can't fire on its own in between.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(find->text(), QString());
    EXPECT_EQ(BackgroundColour(find), ButtonFaceColour());
}

TEST_F(CatalogDialogs, ThePlaceCardOpensInTheNameAndTabLeavesTheDescription) {
    auto place = TmgrStoragePlace::Instance().GetByName(1, TModel_StoragePlace::UnplacedName);
    ASSERT_NE(place, nullptr);
    TfrmStoragePlaceForm card(nullptr, *place);
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(card, "edPlaceName"));
    auto* description = Child<QPlainTextEdit>(card, "mmPlaceDescription");
    description->setFocus();
    // A plain text edit inserts a tab character by default, so two things are checked: the text
    // stays as it was and the focus moves on.
    const QString before = description->toPlainText();
    QTest::keyClick(description, Qt::Key_Tab);
    EXPECT_EQ(description->toPlainText(), before);
    EXPECT_NE(QApplication::focusWidget(), description);
}

// Fields that only show a value are grey like a disabled field, and typing into them changes nothing.
TEST_F(CatalogDialogs, DisplayOnlyFieldsLookReadOnly) {
    auto place = TmgrStoragePlace::Instance().GetByName(1, TModel_StoragePlace::UnplacedName);
    ASSERT_NE(place, nullptr);
    TfrmStoragePlaceForm card(nullptr, *place);
    auto* crib = Child<QLineEdit>(card, "edToolCrib");
    EXPECT_TRUE(crib->isReadOnly());
    EXPECT_EQ(BackgroundColour(crib), ButtonFaceColour());
    // The editable name on the same card serves as the contrast: it keeps the window colour, so
    // the grey above does mark the read-only field.
    EXPECT_EQ(BackgroundColour(Child<QLineEdit>(card, "edPlaceName")), WindowColour());
    const QString before = crib->text();
    QTest::keyClicks(crib, QStringLiteral("x"));
    EXPECT_EQ(crib->text(), before);
    // The place selection is checked from inside the runner, while its dialog exists; the dialog
    // is then rejected and the returned place is of no interest.
    SetModalRunner([](QDialog& dialog) {
        for (const char* name : {"edToolCrib", "edStorageArticleCombinedName"})
            EXPECT_EQ(BackgroundColour(Child<QLineEdit>(dialog, name)), ButtonFaceColour()) << name;
        EXPECT_EQ(BackgroundColour(Child<QPlainTextEdit>(dialog, "mmDescription")), ButtonFaceColour());
        return int(QDialog::Rejected);
    });
    TfrmStoragePlaceSelection::Execute(nullptr, 1, -1);
}

TEST_F(CatalogDialogs, PlaceSelectionWithoutACribSaysSoAndReturnsNone) {
    SetModalRunner([](QDialog& dialog) {
        EXPECT_FALSE(Child<QPushButton>(dialog, "btOk")->isEnabled());
        // Accepted is answered although the button is disabled, so the -1 below can't come from a
        // cancelled dialog; Execute itself has to refuse when there is no crib.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(TfrmStoragePlaceSelection::Execute(nullptr, -1, -1), -1);
    // Comparing whole lists requires exactly this one error message, so a repeated or an
    // additional one fails too.
    EXPECT_EQ(Interaction().TextsOf(testsupport::TMessageKind::Error),
              (std::vector<std::string>{"Není zadána výdejna pro výběr! Nelze vybrat!"}));
}

}  // namespace
}  // namespace tulma
