// Every window at the keyboard: each button and menu item has an access key (Alt + an underlined letter), and
// no two items of one window share one. A document window lives inside the main window, so its keys must
// not take the letters of the main menu either.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_Worker.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Department.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/exports/u_dlgxlso_kartapracovnika.h"
#include "reports/framework/u_frm_Preview.h"
#include "reports/framework/u_frm_SestavyModal.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "screens/kit/u_Application.h"
#include "screens/catalog/u_frm_ArticleFilter.h"
#include "screens/catalog/u_frm_ArticleForm.h"
#include "screens/catalog/u_frm_ArticleList.h"
#include "screens/catalog/u_frm_ArticleSelection.h"
#include "screens/catalog/u_frm_StoragePlaceForm.h"
#include "screens/catalog/u_frm_StoragePlaceList.h"
#include "screens/catalog/u_frm_StoragePlaceSelection.h"
#include "screens/catalog/u_frm_ToolCribForm.h"
#include "screens/catalog/u_frm_ToolCribList.h"
#include "screens/catalog/u_frm_UnitOfMeasureForm.h"
#include "screens/catalog/u_frm_UnitOfMeasureList.h"
#include "screens/main/u_frm_AboutBox.h"
#include "screens/main/u_frm_Alerts.h"
#include "screens/main/u_frm_ChangeLog.h"
#include "screens/main/u_frm_ChangePassword.h"
#include "screens/main/u_frm_CloseQuery.h"
#include "screens/main/u_frm_Login.h"
#include "screens/main/u_frm_Main.h"
#include "screens/stockcard/u_frm_AddToCart.h"
#include "screens/stockcard/u_frm_ArticleRecordFilter.h"
#include "screens/stockcard/u_frm_ArticleRecordForm.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "screens/stockcard/u_frm_CartPostingForm.h"
#include "screens/stockcard/u_frm_CartReview.h"
#include "screens/stockcard/u_frm_MaterialEntryForm.h"
#include "screens/stockcard/u_frm_PieceForm.h"
#include "screens/stockcard/u_frm_PieceSelection.h"
#include "screens/stockcard/u_frm_StorageMoveForm.h"
#include "screens/vouchers/u_frm_VoucherDetail.h"
#include "screens/vouchers/u_frm_VoucherFilter.h"
#include "screens/vouchers/u_frm_VoucherList.h"
#include "screens/workers/u_frm_DepartmentForm.h"
#include "screens/workers/u_frm_DepartmentList.h"
#include "screens/workers/u_frm_WorkerFilter.h"
#include "screens/workers/u_frm_WorkerForm.h"
#include "screens/workers/u_frm_WorkerList.h"
#include "screens/workers/u_frm_WorkerSelection.h"
#include "screens/workers/u_frm_WorkersCard.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

// The access key of a caption, lower case; empty without one.
QString AccessKey(const QString& caption) {
    // For "&Save" Qt gives Alt+S; taking the bare key out of the combination and writing it in
    // lower case leaves "s". A caption without a marked letter, or with only a doubled ampersand,
    // gives an empty sequence.
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) return {};
    return QKeySequence(key[0].key()).toString().toLower();
}

// A button that carries a caption to be pressed: not a chooser's "...", not a picture button, not a part of
// a calendar or another compound control of Qt's own.
bool IsCaptionedButton(const QAbstractButton* button) {
    // Both are buttons to Qt, but they hold a choice and are not pressed for an action, so they
    // need no key here.
    if (qobject_cast<const QCheckBox*>(button) != nullptr || qobject_cast<const QRadioButton*>(button) != nullptr)
        return false;
    const QString text = button->text().trimmed();
    // "...", "+", "◀": a chooser or a picture, reached by its own key.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); })) return false;
    // The whole chain of parents is walked, because a calendar's month and year buttons sit in a
    // bar inside it and not directly under it.
    for (const QObject* up = button->parent(); up != nullptr; up = up->parent())
        if (qobject_cast<const QCalendarWidget*>(up) != nullptr) return false;
    return true;
}

// What is wrong with the access keys of one scope (a window, or one menu): items without one, and letters
// held by more than one item (or by one of taken, the letters the scope's surroundings hold).
std::vector<std::string> Problems(const std::string& scope, const std::vector<QString>& captions,
                                  const std::map<QString, QString>& taken = {}) {
    std::vector<std::string> problems;
    // Starts with the letters of the surroundings, so a clash with them is found in the same way
    // as one inside the scope.
    std::map<QString, QString> holders = taken;
    for (const QString& caption : captions) {
        const QString key = AccessKey(caption);
        // A caption may run over two lines; on one line each problem stays a single line of the
        // report.
        const std::string shown = QString(caption).replace('\n', ' ').toStdString();
        if (key.isEmpty()) {
            problems.push_back(scope + ": no access key in \"" + shown + "\"");
            // Without a key there is nothing to compare. Entered as an empty letter, the second
            // such caption would be reported as sharing it.
            continue;
        }
        // emplace leaves an existing entry alone, so the first holder keeps the letter. With three
        // captions on "u" the second and the third are each reported against the first.
        auto [at, added] = holders.emplace(key, caption);
        if (!added)
            problems.push_back(scope + ": \"" + shown + "\" shares " + key.toStdString() + " with \"" +
                               QString(at->second).replace('\n', ' ').toStdString() + "\"");
    }
    return problems;
}

// Narrows a list of buttons to the texts of those that must have a key; the rest are not reported
// and do not hold a letter.
std::vector<QString> Captions(const std::vector<const QAbstractButton*>& buttons) {
    std::vector<QString> captions;
    for (const QAbstractButton* button : buttons)
        if (IsCaptionedButton(button)) captions.push_back(button->text());
    return captions;
}

// The search goes through all levels below the window, so buttons within panels and pages count
// too.
std::vector<QString> ButtonCaptions(const QWidget& window) {
    const QList<QAbstractButton*> all = window.findChildren<QAbstractButton*>();
    return Captions({all.begin(), all.end()});
}

// Works on its own copy of taken and returns it enlarged. A letter that is already held keeps its
// first holder, as in Problems, so the messages name the same caption.
std::map<QString, QString> KeysOf(const std::vector<QString>& captions, std::map<QString, QString> taken) {
    for (const QString& caption : captions)
        if (!AccessKey(caption).isEmpty()) taken.emplace(AccessKey(caption), caption);
    return taken;
}

// A window's problems. A page of a page control is shown alone, so two pages may use one letter; a page's keys
// must differ from those of the window around the pages (and from taken).
std::vector<std::string> WindowProblems(const QWidget& window, const std::map<QString, QString>& taken = {}) {
    // A window without an object name is reported under its class name, so a message can always be
    // traced to a window.
    const std::string name = window.objectName().isEmpty() ? window.metaObject()->className()
                                                           : window.objectName().toStdString();
    // The buttons are sorted into one list per page; onPages gathers them all again, to tell which
    // buttons are left over.
    std::vector<std::vector<const QAbstractButton*>> pages;
    std::vector<const QAbstractButton*> onPages;
    for (const QTabWidget* control : window.findChildren<QTabWidget*>())
        for (int page = 0; page < control->count(); ++page) {
            const QList<QAbstractButton*> buttons = control->widget(page)->findChildren<QAbstractButton*>();
            pages.emplace_back(buttons.begin(), buttons.end());
            onPages.insert(onPages.end(), buttons.begin(), buttons.end());
        }
    std::vector<const QAbstractButton*> around;
    // What lies on no page is visible together with whichever page is open.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (std::find(onPages.begin(), onPages.end(), button) == onPages.end()) around.push_back(button);
    std::vector<std::string> problems = Problems(name, Captions(around), taken);
    // Holds the window's own letters on top of those passed in. A page is checked against these
    // but not against its neighbours: "u" on two pages is fine, "u" on a page and beside the pages
    // is a problem.
    const std::map<QString, QString> aroundKeys = KeysOf(Captions(around), taken);
    for (const auto& page : pages) {
        const std::vector<std::string> more = Problems(name + " (a page)", Captions(page), aroundKeys);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

std::vector<QString> ActionCaptions(const QList<QAction*>& actions) {
    std::vector<QString> captions;
    // Separators and entries without text cannot be chosen by a letter and would otherwise be
    // reported as lacking one.
    for (const QAction* action : actions)
        if (!action->isSeparator() && !action->text().isEmpty()) captions.push_back(action->text());
    return captions;
}

void Append(std::vector<std::string>& all, const std::vector<std::string>& more) {
    all.insert(all.end(), more.begin(), more.end());
}

// Puts one article counted by amount and one kept by piece into the cart, so that the dialogs
// built on the cart have both kinds to show. The cart is held in the fixture because the posting
// dialogs are given a bare pointer to it.
class AccessKeys : public TStockCardFixture {
protected:
    AccessKeys() {
        Receive(kGloves, kShelfA, 5);
        const int32_t drill = ReceivePiece(kDrill, kShelfA);
        PutInCart(kGloves, kShelfA, 1);
        // The drill needs the value returned when it was received, to say which piece goes into
        // the cart.
        PutInCart(kDrill, kShelfA, 1, drill);
        // Read only after both items are in, so that the model holds them.
        cart_ = TmgrCart::Instance().GetByUser(kClerk);
    }
    std::unique_ptr<TModel_Cart> cart_;
};

TEST_F(AccessKeys, EveryWindowGivesEachButtonAndMenuItemItsOwnKey) {
    // Problems are collected through the whole test and reported at the end, so one run shows
    // every clash and not just the first.
    std::vector<std::string> problems;

    // The main window: the menu bar with the start buttons, and each menu on its own.
    TfrmMain main;
    std::map<QString, QString> menuLetters;
    // These letters work whenever the main window is active, so they are kept for checking the
    // document windows below.
    for (const QAction* menu : main.menuBar()->actions()) menuLetters.emplace(AccessKey(menu->text()), menu->text());
    // The menu bar and the buttons of the main window answer to Alt at the same time, so they form
    // one scope.
    std::vector<QString> mainCaptions = ActionCaptions(main.menuBar()->actions());
    for (const QString& caption : ButtonCaptions(main)) mainCaptions.push_back(caption);
    Append(problems, Problems("frmMain", mainCaptions));
    // Entries are checked menu by menu, since a letter chooses among the entries of the open menu
    // alone; two menus may use the same one. Each entry of the bar must have a menu for this to
    // work.
    for (const QAction* menu : main.menuBar()->actions())
        Append(problems, Problems("frmMain " + menu->text().toStdString(), ActionCaptions(menu->menu()->actions())));

    // The document windows, inside the main window.
    std::vector<std::unique_ptr<QWidget>> documents;
    documents.push_back(std::make_unique<TfrmArticleRecordList>());
    documents.push_back(std::make_unique<TfrmWorkersCard>());
    documents.push_back(std::make_unique<TfrmVoucherList>());
    documents.push_back(std::make_unique<TfrmAlerts>());
    documents.push_back(std::make_unique<TfrmChangeLog>());
    documents.push_back(std::make_unique<TfrmArticleList>());
    documents.push_back(std::make_unique<TfrmStoragePlaceList>());
    documents.push_back(std::make_unique<TfrmWorkerList>());
    // Alt + letter in a document window also reaches the menu bar around it, hence the menu
    // letters as already taken.
    for (const auto& window : documents) Append(problems, WindowProblems(*window, menuLetters));

    // The dialogs, each a window of its own.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    // One form, four voucher types: the type is passed to the form, so each is built and checked
    // by itself.
    for (TVoucherType type : {vtUsage, vtShortTermLoan, vtLongTermLoan, vtDiscard})
        dialogs.push_back(std::make_unique<TfrmCartPostingForm>(type, cart_.get(), nullptr));
    TModel_CartItem item;
    item.ArticleId = kGloves;
    dialogs.push_back(std::make_unique<TfrmAddToCart>(1, item, nullptr));
    dialogs.push_back(std::make_unique<TfrmCartReview>(cart_->Id, nullptr));
    dialogs.push_back(std::make_unique<TfrmMaterialEntryForm>(10, 1, kDrill, nullptr));
    TModel_Piece piece;
    piece.Number = 3;
    dialogs.push_back(std::make_unique<TfrmPieceForm>(piece, true, nullptr));
    TFilter_Piece pieces;
    pieces.ArticleId = kDrill;
    dialogs.push_back(std::make_unique<TfrmPieceSelection>(1, TmgrPiece::Instance().List(pieces), false, nullptr));
    std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().GetById(1);
    dialogs.push_back(std::make_unique<TfrmArticleRecordForm>(nullptr, crib.get()));
    TFilter_ArticleRecord cards;
    dialogs.push_back(std::make_unique<TfrmArticleRecordFilter>(nullptr, cards));
    TFilter_Article articles;
    dialogs.push_back(std::make_unique<TfrmArticleFilter>(nullptr, articles));
    std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetById(kGloves);
    dialogs.push_back(std::make_unique<TfrmArticleForm>(nullptr, *article));
    dialogs.push_back(std::make_unique<TfrmArticleSelection>());
    std::unique_ptr<TModel_StoragePlace> place = TmgrStoragePlace::Instance().GetById(kShelfA);
    dialogs.push_back(std::make_unique<TfrmStoragePlaceForm>(nullptr, *place));
    dialogs.push_back(std::make_unique<TfrmStoragePlaceSelection>(nullptr, 1, kShelfA));
    dialogs.push_back(std::make_unique<TfrmToolCribForm>(nullptr, *crib));
    dialogs.push_back(std::make_unique<TfrmToolCribList>());
    TModel_UnitOfMeasure unit;
    dialogs.push_back(std::make_unique<TfrmUnitOfMeasureForm>(nullptr, unit));
    dialogs.push_back(std::make_unique<TfrmUnitOfMeasureList>());
    TModel_Department department;
    dialogs.push_back(std::make_unique<TfrmDepartmentForm>(nullptr, department));
    dialogs.push_back(std::make_unique<TfrmDepartmentList>());
    std::unique_ptr<TModel_Worker> worker = TmgrWorker::Instance().GetById(kNovak);
    dialogs.push_back(std::make_unique<TfrmWorkerForm>(nullptr, *worker));
    TFilter_Worker workers;
    dialogs.push_back(std::make_unique<TfrmWorkerFilter>(nullptr, workers));
    dialogs.push_back(std::make_unique<TfrmWorkerSelection>());
    TFilter_Voucher vouchers;
    // The filter is checked in both modes, as the mode may decide which buttons it has.
    dialogs.push_back(std::make_unique<TfrmVoucherFilter>(vouchers, TVoucherFilterMode::List));
    dialogs.push_back(std::make_unique<TfrmVoucherFilter>(vouchers, TVoucherFilterMode::ReportWithTypes));
    TModel_ShortTermLoanVoucher loan;
    dialogs.push_back(std::make_unique<TfrmShortTermLoanDetail>(loan));
    dialogs.push_back(std::make_unique<TfrmLogin>());
    dialogs.push_back(std::make_unique<TfrmChangePassword>(QStringLiteral("novak")));
    dialogs.push_back(std::make_unique<TfrmCloseQuery>(true));
    dialogs.push_back(std::make_unique<TfrmAboutBox>());
    TVELDReportManager reports;
    dialogs.push_back(std::make_unique<TfrmSestavyModal>(reports));
    dialogs.push_back(std::make_unique<TfrmPreview>(nullptr));
    dialogs.push_back(std::make_unique<TdlgReportOptionsKartaPracovnika>());
    dialogs.push_back(std::make_unique<TdlgReportOptionsXLSKartaPracovnika>());
    // No letters are passed as taken: the main menu is not part of a dialog's window.
    for (const auto& window : dialogs) Append(problems, WindowProblems(*window));

    // A failure for each problem, none of which ends the test.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

// Alt + the letter of a button that is still disabled types nothing into the field with the focus (a clerk
// confirming too early would find "u" in the note or the place).
TEST_F(AccessKeys, TheKeyOfADisabledButtonTypesNothingIntoTheField) {
    auto* guard = new TAccessKeyTextGuard(qApp);
    // Installed on the application, the guard sees a key before the widget it is meant for,
    // whichever window that is in.
    qApp->installEventFilter(guard);
    TfrmCartPostingForm usage(vtUsage, cart_.get(), nullptr);
    usage.show();
    QApplication::setActiveWindow(&usage);
    // The test stands on this: were OK enabled, the key would press it, and an unchanged note
    // would prove nothing.
    ASSERT_FALSE(usage.findChild<QPushButton*>("btOk")->isEnabled());
    auto* note = usage.findChild<QLineEdit*>("edVoucherNote");
    note->setFocus();
    // Ordinary letters must still get through the guard, or an empty field would pass for success.
    QTest::keyClicks(note, "ok");
    // The letter comes with its text, as from a real keyboard, so an unguarded field could insert
    // it and read "oku".
    QTest::keyClick(note, 'u', Qt::AltModifier);
    EXPECT_EQ(note->text(), "ok");

    // The same check on an editable combo box, whose text is typed into an inner line edit, in a
    // form opened with -1 where other tests pass an article.
    TfrmMaterialEntryForm entry(10, 1, -1, nullptr);
    entry.show();
    QApplication::setActiveWindow(&entry);
    auto* place = entry.findChild<QComboBox*>("cbStoragePlace");
    place->setFocus();
    QTest::keyClick(QApplication::focusWidget(), 'u', Qt::AltModifier);
    EXPECT_TRUE(place->currentText().isEmpty());
    // Destroying the guard also takes it off the application, so it does not act on the keys of
    // later tests.
    delete guard;
}

// Every page control of the program turns its pages with Ctrl+PgDown / Ctrl+Tab and back with Ctrl+PgUp,
// wherever the keyboard is in its window.
TEST_F(AccessKeys, EveryPageControlTurnsWithCtrlPgDownAndCtrlTab) {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TfrmAlerts>());
    windows.push_back(std::make_unique<TfrmArticleRecordList>());
    windows.push_back(std::make_unique<TfrmWorkersCard>());
    windows.push_back(std::make_unique<TfrmVoucherList>());
    windows.push_back(std::make_unique<TfrmArticleList>());
    windows.push_back(std::make_unique<TfrmStoragePlaceList>());
    for (const auto& window : windows) {
        const std::string name = window->objectName().toStdString();
        window->show();
        QApplication::setActiveWindow(window.get());
        // The first page control found is the one tested; it needs at least two pages for the
        // steps below.
        auto* pages = window->findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr) << name;
        // A window may open on another page, and the checks count from the first.
        pages->setCurrentIndex(0);
        // The keyboard in the window's first field, outside the page control.
        for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !pages->isAncestorOf(w)) {
                // The focus chain is a ring that comes back to the window, which ends the loop.
                // The first visible, enabled widget that Tab can reach outside the pages is taken,
                // so the keys must work from beyond the page control itself.
                w->setFocus();
                break;
            }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << name;
        // Sent to a field that is not part of the page control: the page turns only if the window
        // passes the key on.
        QTest::keyClick(focus, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), 1) << name;
        // The focus is asked for again before each key, since turning a page may have moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), 0) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), 1) << name;
        // With Shift held, Qt reports the Tab key as Backtab, so the way back has to be sent under
        // that name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pages->currentIndex(), 0) << name;
        // Takes the window off the screen before the next one is made active; the windows
        // themselves live until the end of the test.
        window->hide();
    }
}

}  // namespace
}  // namespace tulma::testsupport
