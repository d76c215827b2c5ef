// The voucher dialogs at the keyboard: Tab goes from an entry to the next entry, never to the chooser
// button beside it, F4 in the entry opens that chooser, and the due date is typed or picked from a calendar
// that opens on today.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_Worker.h"
#include "screens/kit/u_Colours.h"
#include "screens/main/u_ScreenCatalog.h"
#include "screens/stockcard/u_frm_CartPostingForm.h"
#include "screens/stockcard/u_frm_AddToCart.h"
#include "screens/stockcard/u_frm_MaterialEntryForm.h"
#include "screens/stockcard/u_frm_PieceForm.h"
#include "screens/stockcard/u_frm_PieceSelection.h"
#include "screens/stockcard/u_frm_StorageMoveForm.h"
#include "screens/workers/u_frm_WorkerSelection.h"
#include "screens/workers/u_frm_WorkersCard.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

class VoucherDialogKeys : public TStockCardFixture {
protected:
    VoucherDialogKeys() {
        ScreenDialogs().SelectWorker = [this](QWidget*, int32_t) {
            ++chosen_;
            return TmgrWorker::Instance().GetById(kNovak);
        };
        ScreenDialogs().SelectArticle = [this](QWidget*) {
            ++chosen_;
            return TmgrArticle::Instance().GetById(kScrews);
        };
        ScreenDialogs().SelectStoragePlace = [this](QWidget*, int32_t, int32_t) {
            ++chosen_;
            return TmgrStoragePlace::Instance().GetById(kShelfB);
        };
    }
    ~VoucherDialogKeys() override { InstallScreenDialogs(ProgramScreenDialogs()); }

    // Shows the dialog as the active window with the focus in the named field.
    static QWidget* FocusIn(QDialog& dialog, const char* field) {
        dialog.show();
        // Qt gives the keyboard focus only inside the active window; without this setFocus would
        // merely be remembered and focusWidget() would not name the field.
        QApplication::setActiveWindow(&dialog);
        auto* widget = dialog.findChild<QWidget*>(field);
        EXPECT_NE(widget, nullptr) << field;
        // A missing field is reported above and returned as null, so that the caller can stop with
        // its own message.
        if (widget != nullptr) widget->setFocus();
        return widget;
    }
public:
    // Public because the case tables call it through a VoucherDialogKeys reference, which the
    // protected part would not allow from a test's derived class.
    std::unique_ptr<TModel_Cart> Cart() { return TmgrCart::Instance().GetByUser(kClerk); }

protected:
    int chosen_ = 0;
};

// One row of the Tab and F4 test. Open is a function rather than a finished dialog, so each dialog
// is built just before its keys are sent and gone before the next.
struct TKeyCase {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(VoucherDialogKeys&)> Open;
    const char* Field;
    const char* NextField;  // where Tab goes from the field
};

TEST_F(VoucherDialogKeys, TabSkipsTheChooserButtonAndF4OpensTheChooser) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    // A function that makes functions: posting(vtUsage) gives an opener with the type stored in
    // it, so one piece of code serves three rows.
    auto posting = [](TVoucherType type) {
        return [type](VoucherDialogKeys& test) -> std::unique_ptr<QDialog> {
            // The cart is a temporary that lives until the end of this statement, so the pointer
            // is good only while the form is being constructed.
            return std::make_unique<TfrmCartPostingForm>(type, test.Cart().get(), nullptr);
        };
    };
    auto entry = [](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
        return std::make_unique<TfrmMaterialEntryForm>(45.5, 1, kGloves, nullptr);
    };
    const TKeyCase cases[] = {
        {"usage", posting(vtUsage), "edWorkerNumber", "edVoucherNote"},
        {"short-term loan", posting(vtShortTermLoan), "edWorkerNumber", "edLoanExpires"},
        {"long-term loan", posting(vtLongTermLoan), "edWorkerNumber", "edVoucherNote"},
        {"receipt, article", entry, "edArticleNumber", "edMaterialEntryAmountIn"},
        {"receipt, place", entry, "cbStoragePlace", "edVoucherNote"},
        // A piece's quantity is fixed at 1: Tab passes it by.
        {"receipt of a piece, article", [](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             // The same form as in the two rows above, but for a drill, which is kept by piece;
             // from the article number Tab therefore lands on the price check box and not on the
             // amount.
             return std::make_unique<TfrmMaterialEntryForm>(45.5, 1, kDrill, nullptr);
         }, "edArticleNumber", "chbArticlePriceNew"},
    };
    for (const TKeyCase& test : cases) {
        std::unique_ptr<QDialog> dialog = test.Open(*this);
        QWidget* field = FocusIn(*dialog, test.Field);
        ASSERT_NE(field, nullptr) << test.Name;
        // The key goes to the widget that really has the focus, as it would from a keyboard, and
        // not blindly to the field found by name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << test.Name;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), test.NextField) << test.Name;
        // Tab has moved the focus away, and F4 must be pressed in the entry itself.
        field->setFocus();
        // The counter runs on through the cases, so each one is measured from its own start:
        // exactly one more call, neither none nor two.
        const int before = chosen_;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        EXPECT_EQ(chosen_, before + 1) << test.Name;
    }
}

TEST_F(VoucherDialogKeys, ChosenByF4TheWorkerAndThePlaceAreTaken) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    TfrmCartPostingForm usage(vtUsage, Cart().get(), nullptr);
    QTest::keyClick(FocusIn(usage, "edWorkerNumber"), Qt::Key_F4);
    EXPECT_EQ(usage.findChild<QLineEdit*>("edWorkerName")->text(), "Novák Jan");
    EXPECT_TRUE(usage.findChild<QPushButton*>("btOk")->isEnabled());

    TfrmMaterialEntryForm entry(45.5, 1, kGloves, nullptr);
    auto* place = entry.findChild<QComboBox*>("cbStoragePlace");
    QTest::keyClick(FocusIn(entry, "cbStoragePlace"), Qt::Key_F4);
    EXPECT_EQ(place->currentText(), "Regál B");
    // An editable combo box is coloured on its inner line edit, so the colour is read there.
    EXPECT_EQ(BackgroundColour(place->lineEdit()), kLightGreen);
}

TEST_F(VoucherDialogKeys, DueDateIsTypedOrPickedFromACalendarOpeningOnToday) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    TfrmCartPostingForm loan(vtShortTermLoan, Cart().get(), nullptr);
    auto* ok = loan.findChild<QPushButton*>("btOk");
    // The worker is filled in first, so that from here on the date alone decides whether OK is
    // enabled.
    QTest::keyClick(FocusIn(loan, "edWorkerNumber"), Qt::Key_F4);
    auto* due = loan.findChild<QLineEdit*>("edLoanExpires");
    due->setFocus();
    QTest::keyClicks(due, "24.12.2030");
    EXPECT_TRUE(ok->isEnabled());
    due->clear();
    // Well formed but no day of the calendar: February 2030 has 28 days. The field must turn red
    // and OK, enabled a moment ago, must go off again.
    QTest::keyClicks(due, "31.2.2030");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(BackgroundColour(due), kLightRed);

    // With the field empty there is no date to start from, which is the case where the calendar
    // falls back on today.
    due->clear();
    QTest::keyClick(due, Qt::Key_F4);
    auto* calendar = loan.findChild<QCalendarWidget*>("edLoanExpiresCalendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    const TCalendarDate today = Now().Date();
    EXPECT_EQ(calendar->selectedDate(), QDate(today.Year, today.Month, today.Day));
    // Selecting a day by program only moves the selection; the field takes the date with the Enter
    // below.
    calendar->setSelectedDate(calendar->selectedDate().addDays(7));
    // The days are shown by a table view inside the calendar, and that view is what receives the
    // keys when a user is in it.
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(due->text().toStdString(), DateText(Now().AddDays(7)));
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(VoucherDialogKeys, PieceSelectionFindsTheTypedNumberAndEnterChoosesIt) {
    // Nine pieces give the numbers 1 to 9, so 12 is sure to be missing and 6 is there.
    for (int i = 0; i < 9; ++i) ReceivePiece(kDrill, kShelfA);
    TFilter_Piece filter;
    filter.ArticleId = kDrill;
    TfrmPieceSelection dialog(1, TmgrPiece::Instance().List(filter), false, nullptr);
    auto* find = dialog.findChild<QLineEdit*>("edFindPieceNumber");
    ASSERT_NE(find, nullptr);
    FocusIn(dialog, "edFindPieceNumber");
    EXPECT_EQ(QApplication::focusWidget(), find);  // a scanner can read at once
    QTest::keyClicks(find, "12");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(BackgroundColour(find), kLightRed);
    // Rejected is also the result of a dialog that has not finished yet, so this line alone proves
    // little; the next one shows that the dialog is still open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    find->clear();
    // A scanned piece label: article 102, piece 6. The piece is shown with three digits, as 006.
    QTest::keyClicks(find, "P:102/6");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(BackgroundColour(find), kLightGreen);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblPieceNumber")->text(), "006");
    // A successful search hands the focus to the list, so a second Enter confirms the piece found.
    // After the failed search the same key only searched again.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "dbgPieces");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The result passes to the caller, who owns the piece from here on.
    std::unique_ptr<TModel_Piece> chosen = dialog.TakeResult();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Number, 6);
}

// One row of the typing test: what is typed into Field of the dialog made by Open, and what of it
// the field keeps.
struct TTypedNumber {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(VoucherDialogKeys&)> Open;
    const char* Field;
    const char* Typed;
    const char* Kept;
};

TEST_F(VoucherDialogKeys, NumberFieldsTakeOnlyWhatANumberIsWrittenWith) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    // The openers capture item and piece by reference and the dialogs work on them, so both are
    // declared ahead of the table and outlive every dialog made from it.
    TModel_CartItem item;
    item.ArticleId = kGloves;
    TModel_Piece piece;
    piece.Number = 4;  // an existing number may be edited
    const TTypedNumber cases[] = {
        {"worker", [](VoucherDialogKeys& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<TfrmCartPostingForm>(vtUsage, t.Cart().get(), nullptr);
         }, "edWorkerNumber", "1x2", "12"},
        // A scanned label reaches the presenter whole, to be refused there, not read as its digits.
        {"worker scanned", [](VoucherDialogKeys& t) -> std::unique_ptr<QDialog> {
             return std::make_unique<TfrmCartPostingForm>(vtUsage, t.Cart().get(), nullptr);
         }, "edWorkerNumber", "A:13", "A:13"},
        {"cart amount", [&item](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             // Only the letter is dropped; the decimal comma stays, since an amount may be a
             // fraction.
             return std::make_unique<TfrmAddToCart>(1, item, nullptr);
         }, "edCartItemAmount", "2v,5", "2,5"},
        {"receipt amount", [](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             // A receipt amount may be negative, so the leading minus is kept.
             return std::make_unique<TfrmMaterialEntryForm>(45.5, 1, kGloves, nullptr);
         }, "edMaterialEntryAmountIn", "-3.a5", "-3.5"},
        // A second separator or a sign inside the number stays, so the number is refused as typed.
        {"cart amount with thousands", [&item](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             return std::make_unique<TfrmAddToCart>(1, item, nullptr);
         }, "edCartItemAmount", "1.000,5", "1.000,5"},
        {"receipt amount with two points", [](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             return std::make_unique<TfrmMaterialEntryForm>(45.5, 1, kGloves, nullptr);
         }, "edMaterialEntryAmountIn", "1,5.3", "1,5.3"},
        {"receipt amount with a minus inside", [](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             return std::make_unique<TfrmMaterialEntryForm>(45.5, 1, kGloves, nullptr);
         }, "edMaterialEntryAmountIn", "5-3", "5-3"},
        {"piece number", [&piece](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             // A piece number is a whole number without a sign: the minus goes, the leading zero
             // stays.
             return std::make_unique<TfrmPieceForm>(piece, true, nullptr);
         }, "edNumber", "0-7", "07"},
        {"days of warning", [&piece](VoucherDialogKeys&) -> std::unique_ptr<QDialog> {
             return std::make_unique<TfrmPieceForm>(piece, true, nullptr);
         }, "edPieceDayToExpiration", "1 4d", "14"},
    };
    for (const TTypedNumber& test : cases) {
        std::unique_ptr<QDialog> dialog = test.Open(*this);
        auto* field = dialog->findChild<QLineEdit*>(test.Field);
        ASSERT_NE(field, nullptr) << test.Name;
        FocusIn(*dialog, test.Field);
        // Some fields open with a value, such as the piece number 4, and the typed text would be
        // added to it.
        field->clear();
        QTest::keyClicks(field, test.Typed);
        EXPECT_EQ(field->text().toStdString(), test.Kept) << test.Name;
    }
}

// A typed quantity shows in the quantity format once the field is left; what is no number stays as typed.
TEST_F(VoucherDialogKeys, ATypedQuantityShowsInTheFieldsFormatOnceLeft) {
    // Point and comma both count as the decimal separator when typed, and the shown form has a
    // point and three decimals: 12,5 becomes 12.500. With both separators, 1.000,5 is no number
    // and is left alone, and an empty field does not turn into zero.
    const struct {
        const char* Typed;
        const char* Shown;
    } cases[] = {{"12.5", "12.500"}, {"12,5", "12.500"}, {"3", "3.000"}, {"1.000,5", "1.000,5"}, {"", ""}};
    for (const auto& c : cases) {
        // A new dialog for each case, so that no formatted text or colour is left over from the
        // one before.
        TfrmMaterialEntryForm dialog(45.5, 1, kGloves, nullptr);
        auto* amount = static_cast<QLineEdit*>(FocusIn(dialog, "edMaterialEntryAmountIn"));
        amount->clear();
        QTest::keyClicks(amount, c.Typed);
        // Nothing may be reformatted while the user is still typing; the change comes with the Tab
        // below.
        EXPECT_EQ(amount->text().toStdString(), c.Typed);
        QTest::keyClick(amount, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), amount);
        EXPECT_EQ(amount->text().toStdString(), c.Shown) << c.Typed;
    }
}

// Every field a worker number is typed into: the posting dialogs', the worker's card's, the chooser's search.
TEST_F(VoucherDialogKeys, EveryWorkerNumberFieldTakesAtMostFourDigitsAndScannedCodesWhole) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    // Letters go and a fifth digit is not taken, so 12345 stays at 1234. A letter followed by a
    // colon starts a scanned code, which is kept whole even past four characters: p7 leaves 7, but
    // P:102/6 stays.
    const std::pair<const char*, const char*> typings[] = {
        {"klm", ""}, {"b7x", "7"}, {"12345", "1234"}, {"p7", "7"}, {"A:1002", "A:1002"}, {"P:102/6", "P:102/6"}};
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> windows;
    // The usage dialog must come first, because the end of the test fetches it as windows[0].
    for (TVoucherType type : {vtUsage, vtShortTermLoan, vtLongTermLoan})
        windows.emplace_back("posting " + std::to_string(type),
                             std::make_unique<TfrmCartPostingForm>(type, Cart().get(), nullptr));
    windows.emplace_back("worker's card", std::make_unique<TfrmWorkersCard>());
    windows.emplace_back("worker chooser", std::make_unique<TfrmWorkerSelection>());
    for (auto& [name, window] : windows) {
        // The chooser has its number field under another name; the other windows share one.
        auto* field = window->findChild<QLineEdit*>(name == "worker chooser" ? "edFindNumber" : "edWorkerNumber");
        ASSERT_NE(field, nullptr) << name;
        window->show();
        QApplication::setActiveWindow(window.get());
        for (const auto& [typed, kept] : typings) {
            field->setFocus();
            field->clear();
            QTest::keyClicks(field, typed);
            EXPECT_EQ(field->text().toStdString(), kept) << name << ": " << typed;
        }
    }
    // The posting dialog refuses the scanned article code with the warning instead of issuing to worker 1002.
    auto* usage = windows[0].second.get();
    // The loop has left the last window active, and the focus changes below need this one.
    QApplication::setActiveWindow(usage);
    auto* number = usage->findChild<QLineEdit*>("edWorkerNumber");
    number->setFocus();
    number->clear();
    QTest::keyClicks(number, "A:1002");
    // Going to the note leaves the number field, and that is what starts the lookup.
    usage->findChild<QLineEdit*>("edVoucherNote")->setFocus();
    // One warning for the whole test: typing in the five windows and switching between them must
    // not have raised any.
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning).size(), 1u);
    EXPECT_TRUE(usage->findChild<QLineEdit*>("edWorkerName")->text().isEmpty());
}

TEST_F(VoucherDialogKeys, TheWorkerChooserOpensAtTheNumberTyped) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    // No worker number, so a chooser that was never called cannot pass for one opened at 7.
    int32_t openedAt = -1;
    ScreenDialogs().SelectWorker = [&openedAt](QWidget*, int32_t startNumber) {
        openedAt = startNumber;
        // An empty result stands for a cancelled chooser; only the start number matters here.
        return std::unique_ptr<TModel_Worker>();
    };
    TfrmCartPostingForm loan(vtShortTermLoan, Cart().get(), nullptr);
    auto* number = static_cast<QLineEdit*>(FocusIn(loan, "edWorkerNumber"));
    QTest::keyClicks(number, "7");
    QTest::keyClick(number, Qt::Key_F4);
    EXPECT_EQ(openedAt, 7);

    // The chooser itself: on Dvořák (7), not on the first worker in surname order, with the number searched.
    TfrmWorkerSelection at7(nullptr, 7);
    // The list must stand on the worker asked for and the search field must show the number, so
    // the user sees why the list opened there.
    EXPECT_EQ(at7.Presenter().Current()->Number, 7);
    EXPECT_EQ(at7.findChild<QLineEdit*>("edFindNumber")->text(), "7");
    TfrmWorkerSelection at12(nullptr, 12);
    EXPECT_EQ(at12.Presenter().Current()->Number, 12);
}

TEST_F(VoucherDialogKeys, AnAmountWithTwoSeparatorsIsRefusedNotReadAsAnotherNumber) {
    // Enough stock for 1000.5 as well, so the refusal can only come from the way the number is
    // written and not from a shortage.
    Receive(kGloves, kShelfA, 2000);
    TModel_CartItem item;
    item.ArticleId = kGloves;
    TfrmAddToCart dialog(1, item, nullptr);
    auto* amount = static_cast<QLineEdit*>(FocusIn(dialog, "edCartItemAmount"));
    // The field may already hold an amount; selected, it is replaced by the first key.
    amount->selectAll();
    QTest::keyClicks(amount, "1.000,5");
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    // The whole list is compared, so a second message would fail too.
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error), std::vector<std::string>{"'1.000,5' není platné číslo"});
    // The item belongs to the caller and must stay untouched by a refused amount.
    EXPECT_DOUBLE_EQ(item.Amount, 0);
}

TEST_F(VoucherDialogKeys, AddToCartGoesFromThePlaceListToTheQuantity) {
    // Two places, so that the list has a row to move to; the 2 taken below fit into the 3 on the
    // second shelf.
    Receive(kGloves, kShelfA, 5);
    Receive(kGloves, kShelfB, 3);
    TModel_CartItem item;
    item.ArticleId = kGloves;
    TfrmAddToCart dialog(1, item, nullptr);
    QWidget* list = FocusIn(dialog, "dbgStorage");
    // Moves from the first shelf to the second. The place booked at the end must follow this row
    // and not the one the dialog opened on.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Tab);
    auto* amount = dialog.findChild<QLineEdit*>("edCartItemAmount");
    EXPECT_EQ(QApplication::focusWidget(), amount);
    amount->selectAll();
    QTest::keyClicks(amount, "2");
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(item.Amount, 2);
    EXPECT_EQ(item.PlaceId, kShelfB);
}

TEST_F(VoucherDialogKeys, ExpiryDateCalendarOpensOnThePiecesDate) {
    TModel_Piece piece;
    piece.Number = 3;
    // A date far from today, so that a calendar opening on today would be noticed.
    piece.ExpiryDate = TDateTime::EncodeDate(2027, 5, 14);
    piece.ExpiryWarningDays = 10;
    TfrmPieceForm dialog(piece, true, nullptr);
    QWidget* expiry = FocusIn(dialog, "edPieceExpiration");
    QTest::keyClick(expiry, Qt::Key_F4);
    auto* calendar = dialog.findChild<QCalendarWidget*>("edPieceExpirationCalendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2027, 5, 14));
    // Esc closes the calendar only: the dialog and the field stay as they were.
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(static_cast<QLineEdit*>(expiry)->text(), "14.05.2027");
    // The calendar found above is used again after this second opening, so the field must reuse it
    // and not build a new one.
    QTest::keyClick(expiry, Qt::Key_F4);
    calendar->setSelectedDate(QDate(2027, 6, 1));
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    EXPECT_EQ(static_cast<QLineEdit*>(expiry)->text(), "01.06.2027");
    dialog.findChild<QPushButton*>("btOk")->click();
    // The form edits the caller's piece; the date picked shows up there once OK has been pressed.
    EXPECT_EQ(piece.ExpiryDate, TDateTime::EncodeDate(2027, 6, 1));
}

TEST_F(VoucherDialogKeys, AChooserWindowTakingTheKeyboardIsNoLeavingOfTheField) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    TfrmCartPostingForm usage(vtUsage, Cart().get(), nullptr);
    auto* number = static_cast<QLineEdit*>(FocusIn(usage, "edWorkerNumber"));
    auto* name = usage.findChild<QLineEdit*>("edWorkerName");
    // Sends the focus event by hand, because the reason in it is what the field must tell apart.
    // The real focus does not move.
    auto send = [number](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QApplication::sendEvent(number, &event);
    };
    // The worker chooser opens over the empty field and is cancelled: nothing was looked up.
    send(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    send(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // The note has no lookup, so its colour is the plain one. The name field having the same
    // colour shows that the empty number was not treated as an unknown worker.
    EXPECT_EQ(BackgroundColour(name), BackgroundColour(usage.findChild<QLineEdit*>("edVoucherNote")));
    // A number typed before a message box came and went is still looked up when the field is left.
    number->setText("12");
    // A popup taking the focus is not leaving either: the name stays empty, but the number must
    // still count as not yet looked up.
    send(QEvent::FocusOut, Qt::PopupFocusReason);
    send(QEvent::FocusIn, Qt::PopupFocusReason);
    EXPECT_TRUE(name->text().isEmpty());
    // Tab is a real leaving. The lookup put off until now runs and finds worker 12, Novák.
    send(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(name->text(), "Novák Jan");
    EXPECT_EQ(BackgroundColour(name), kLightGreen);
}

}  // namespace
}  // namespace tulma::testsupport
