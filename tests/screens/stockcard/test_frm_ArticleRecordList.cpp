// The stock card screen and its voucher dialogs driven through their widgets: the short-term loan from the
// card to the return, add-to-cart refusals, the discard question, due-date colours; dialogs are answered
// in code through the modal runner, the clock is fixed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <functional>

#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ArticleMinimum.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/main/u_ScreenCatalog.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

// Drives the stock card screen by widget name over stock that the fixture's helpers post, and
// checks both the widgets and the stored cards, pieces and vouchers. Before a click, a test queues
// what is to happen during it: Answer takes a callback for each expected dialog, used in order,
// and Interaction().QueueAnswer takes the reply to a question. A dialog without a callback fails
// the test, and so does a callback left over at the end. Open creates the screen, so it must come
// before any helper that reaches for a widget.
class StockCardScreen : public TStockCardFixture {
protected:
    StockCardScreen() {
        SetModalRunner([this](QDialog& dialog) {
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            // The callback is moved out and removed from the queue before it runs, so a dialog
            // opened from inside it would get the next callback and not the same one again.
            auto answer = std::move(answers_.front());
            answers_.pop_front();
            answer(dialog);
            // A QDialog starts with the result Rejected, so a callback that never gets the dialog
            // accepted reports a refusal without setting anything.
            return dialog.result();
        });
        // Choosing a worker gives Novák at once, with no list shown. The destructor installs the
        // program's own functions again.
        ScreenDialogs().SelectWorker = [](QWidget*, int32_t) { return TmgrWorker::Instance().GetById(kNovak); };
    }
    ~StockCardScreen() override {
        // The screen goes first, while the runner still stands, so a dialog opened as it closes
        // would be reported. The runner is emptied next because it holds this fixture's pointer.
        screen_.reset();
        SetModalRunner({});
        InstallScreenDialogs(ProgramScreenDialogs());
        EXPECT_TRUE(answers_.empty()) << answers_.size() << " dialogs not opened";
    }
    void Open() {
        // Both callbacks are stubs: touching a category does nothing and no category is ever
        // reported as changed, so the screen learns of no outside change through them.
        TStockCardSync sync;
        sync.Touch = [](TSyncCategory) {};
        sync.HasChanged = [](TSyncCategory, TDateTime&) { return false; };
        screen_ = std::make_unique<TfrmArticleRecordList>(sync);
        screen_->show();
    }
    template <class T>
    static T* Child(QWidget& parent, const char* name) {
        T* child = parent.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void Click(const char* button) { Child<QPushButton>(*screen_, button)->click(); }
    // The enum's value is used as the tab index, so the order of the tabs and that of
    // TStockCardPage have to agree.
    void ShowPage(TStockCardPage page) { Child<QTabWidget>(*screen_, "pcRecordDetail")->setCurrentIndex(int(page)); }
    void Find(const char* number) {
        Child<QLineEdit>(*screen_, "edFindNumber")->setText(number);
        Click("btFindNumber");
    }
    QString Text(const char* edit) { return Child<QLineEdit>(*screen_, edit)->text(); }
    // Only stores the callback; it runs later, inside the click that opens its dialog, so whatever
    // it captures by reference must live until then.
    void Answer(std::function<void(QDialog&)> answer) { answers_.push_back(std::move(answer)); }
    std::vector<std::string> Infos() { return Interaction().TextsOf(TMessageKind::Info); }

    std::deque<std::function<void(QDialog&)>> answers_;
    std::unique_ptr<TfrmArticleRecordList> screen_;
};

// One drill piece makes the whole round: received on shelf A, put in the cart, lent, and returned
// to shelf B. The card's available amount follows it from 0.000 while the piece is lent back to
// 1.000 after the return.
TEST_F(StockCardScreen, ShortTermLoanFromTheCardToTheReturn) {
    const int32_t piece = ReceivePiece(kDrill, kShelfA);
    Open();
    Find("102");
    EXPECT_EQ(BackgroundColour(Child<QLineEdit>(*screen_, "edFindNumber")), kLightGreen);
    ShowPage(TStockCardPage::Pieces);
    Interaction().QueueAnswer(true);  // "Chcete vložit do košíku kus 001?"
    Click("btAddToCart");
    EXPECT_EQ(Infos(), std::vector<std::string>{"Položka byla přidána do košíku."});
    EXPECT_EQ(Child<QLabel>(*screen_, "lblCartCount")->text(), "1 položka");

    const TDateTime due = Now().AddDays(7);
    Answer([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Krátkodobá výpůjčka");
        auto* ok = Child<QPushButton>(dialog, "btOk");
        Child<QToolButton>(dialog, "btSelectWorker")->click();
        EXPECT_EQ(Child<QLineEdit>(dialog, "edWorkerName")->text(), "Novák Jan");
        EXPECT_FALSE(ok->isEnabled());  // no due date yet
        Child<QLineEdit>(dialog, "edLoanExpires")->setText(QString::fromStdString(DateText(due)));
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    // Without this the cart's message would still be in the list, and the comparison with the
    // loan's single message would fail.
    Interaction().ClearMessages();
    Click("btShortLoanAdd");
    EXPECT_EQ(Infos(), std::vector<std::string>{"Krátkodobá výpůjčka byla zpracována."});
    EXPECT_EQ(StateOf(piece), TPieceState::Borrowed);
    ShowPage(TStockCardPage::ArticleRecord);
    EXPECT_EQ(Text("edArticleRecordLoanedQuantity"), "1.000");
    EXPECT_EQ(Text("edArticleRecordAvailableQuantity"), "0.000");
    ShowPage(TStockCardPage::Loans);
    auto* loans = Child<TDBGrid>(*screen_, "dbgLoans");
    ASSERT_EQ(loans->model()->rowCount(), 1);
    const int dueColumn = loans->Model().ColumnOf("vouc_exp_dt");
    // This loan is due in seven days and is already light yellow, so the colour is not reserved
    // for loans due today.
    EXPECT_EQ(loans->model()->index(0, dueColumn).data(Qt::BackgroundRole).value<QColor>(), kLightYellow);
    EXPECT_EQ(Child<QLabel>(*screen_, "lblVoucherWorker")->text().isEmpty(), false);

    Answer([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Vrácenka");
        auto* ok = Child<QPushButton>(dialog, "btOk");
        EXPECT_FALSE(ok->isEnabled());  // no place yet
        // Laid out wide enough for a place name of the longest length.
        auto* places = Child<QComboBox>(dialog, "cbStoragePlace");
        EXPECT_GE(dialog.width(), 560);
        EXPECT_GE(places->minimumWidth(), places->fontMetrics().horizontalAdvance("Regál B u okna vlevo"));
        QLineEdit* place = places->lineEdit();
        place->setText("Regál B");
        QTest::keyClick(place, Qt::Key_Return);
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    Interaction().ClearMessages();
    Click("btLoanReturn");
    ASSERT_EQ(Infos().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // voucher's number open.
    EXPECT_EQ(Infos()[0].rfind("Vrácenka byla založena s číslem ", 0), 0u);
    EXPECT_EQ(StateOf(piece), TPieceState::Available);
    // The piece came from shelf A, so finding it on shelf B shows that the place typed into the
    // dialog was used and not the earlier one.
    EXPECT_TRUE(StoredOn(kDrill, kShelfB, piece));
    // The grid pointer was taken before the return, so the same widget must have dropped the row
    // in place.
    EXPECT_EQ(loans->model()->rowCount(), 0);
    ShowPage(TStockCardPage::ArticleRecord);
    EXPECT_EQ(Text("edArticleRecordAvailableQuantity"), "1.000");
}

// Two pairs lie on the place and 2.5 are asked for, so OK must refuse with the amount on offer in
// its message.
TEST_F(StockCardScreen, AddToCartRefusesMoreThanThePlaceOffersAndKeepsTheDialog) {
    Receive(kGloves, kShelfA, 2);
    Open();
    Find("101");
    Answer([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Přidat do košíku");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edAvailableAmount")->text(), "2.000");
        Child<QLineEdit>(dialog, "edCartItemAmount")->setText("2.5");
        Child<QPushButton>(dialog, "btOk")->click();
        // Rejected is also the result of a dialog nobody has decided yet, so this shows that OK
        // did not accept it; the dialog is then left through btCancel.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
                  std::vector<std::string>{"Na místě není k dispozici požadované množství materiálu, pouze 2.000!"});
        Child<QPushButton>(dialog, "btCancel")->click();
    });
    Click("btAddToCart");
    EXPECT_EQ(CartCount(), 0);
    // The refusal must reserve nothing either: the card still offers both pairs.
    EXPECT_DOUBLE_EQ(CardOf(kGloves)->Available, 2);
}

TEST_F(StockCardScreen, DeclinedDiscardQuestionKeepsTheDialogWithItsReason) {
    Receive(kGloves, kShelfA, 2);
    // The cart is filled before the screen opens, since the discard is made from what the cart
    // holds and no card is searched for in this test.
    PutInCart(kGloves, kShelfA, 1);
    Open();
    Answer([this](QDialog& dialog) {
        auto* reason = Child<QLineEdit>(dialog, "edDiscardReason");
        auto* ok = Child<QPushButton>(dialog, "btOk");
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_FALSE(Child<QComboBox>(dialog, "cbVoucherSubtype")->isEnabled());  // one subtype: greyed
        reason->setText("prasklé");
        // The refusal is queued just before OK, which asks its question within the click. The
        // reason was entered first because OK is disabled without it.
        Interaction().QueueAnswer(false);
        ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(reason->text(), "prasklé");
        Child<QPushButton>(dialog, "btCancel")->click();
    });
    Click("btDiscardAdd");
    // One pair is still in the cart and the receipt is the only voucher, so the declined discard
    // has posted nothing.
    EXPECT_EQ(CardOf(kGloves)->InCarts, 1);
    EXPECT_EQ(VoucherCount(), 1);
}

TEST_F(StockCardScreen, OverdueLoansAreRedAndLoansDueTodayYellow) {
    const int32_t a = ReceivePiece(kDrill, kShelfA);
    const int32_t b = ReceivePiece(kDrill, kShelfA);
    const int32_t c = ReceivePiece(kDrill, kShelfA);
    // The loans are one day overdue, due today and five days overdue. DatePart drops the time of
    // day, so the second one must count as due today even when the clock is past that midnight.
    const TDateTime dues[] = {Now().AddDays(-1), Now().DatePart(), Now().AddDays(-5)};
    const int32_t pieces[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Each loan is posted from the cart, so the cart gets the next piece in every round and
        // its Id is read anew.
        PutInCart(kDrill, kShelfA, 1, pieces[i]);
        TModel_ShortTermLoanVoucher loan;
        loan.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtShortTermLoan));
        loan.SetWorker(TmgrWorker::Instance().GetById(kNovak));
        loan.ShortTermLoanExpires = dues[i];
        TmgrVoucher::Instance().PostShortTermLoan(loan, TmgrCart::Instance().CurrentCart()->Id);
    }
    std::unique_ptr<TModel_DispenseVoucher> third;
    {
        TFilter_Voucher filter;
        filter.AddType(vtShortTermLoan);
        // Listed by system id, the last row is the loan posted last, which is the one five days
        // overdue.
        std::unique_ptr<TMemTable> listing = TmgrVoucher::Instance().GetVoucherListing(filter, vloSystemId);
        listing->Last();
        // The cast relies on the filter above, which admits short-term loans only. release() gives
        // up the row's object and third becomes its owner.
        third.reset(static_cast<TModel_DispenseVoucher*>(TmgrVoucher::Instance().VoucherFromRow(*listing).release()));
    }
    TModel_ReturnVoucher back;
    back.AmountIn = 1;
    back.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
    back.StoragePlaceId = kShelfA;
    // The return is posted through the manager before the screen opens, so the very first listing
    // has to leave this loan out.
    TmgrVoucher::Instance().PostReturn(back, *third, "", -1, false);
    Open();
    Find("102");
    ShowPage(TStockCardPage::Loans);
    auto* loans = Child<TDBGrid>(*screen_, "dbgLoans");
    ASSERT_EQ(loans->model()->rowCount(), 2);  // the returned loan is no current loan
    const int due = loans->Model().ColumnOf("vouc_exp_dt");
    // Row 0 is the loan due yesterday and row 1 the one due today, so the overdue loan comes first
    // here.
    EXPECT_EQ(loans->model()->index(0, due).data(Qt::BackgroundRole).value<QColor>(), kLightRed);
    EXPECT_EQ(loans->model()->index(1, due).data(Qt::BackgroundRole).value<QColor>(), kLightYellow);
    const int state = loans->Model().ColumnOf("#vouc_end_dt");
    // The state column shows a picture, so its name is read through the model's own role and not
    // as cell text.
    EXPECT_EQ(loans->model()->index(0, state).data(TResultTableModel::PictureNameRole).toString(), "LOANSTATE_PENDING");
}

// The minimum typed into the card's minimum dialog colours the available amount of a short card red,
// and only that card's.
TEST_F(StockCardScreen, TheMinimumDialogMakesTheCardShortAndItsAvailableAmountRed) {
    // Both cards hold 10. A minimum of 12 makes the gloves short, as 10 is less than 12, while the
    // screws get no minimum and must keep their colour.
    Receive(kGloves, kShelfA, 10);
    Receive(kScrews, kShelfA, 10);
    Open();
    Find("101");
    ShowPage(TStockCardPage::ArticleRecord);
    Answer([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Minimální stav");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edMinimum")->text(), "");
        Child<QLineEdit>(dialog, "edMinimum")->setText("12");
        Child<QLineEdit>(dialog, "edOrderAmount")->setText("30");
        // The dialog is accepted directly, without its OK button; the runner then passes on the
        // result Accepted.
        dialog.accept();
    });
    Click("btMinimumEdit");
    // The minimum is looked up by the screen's current card, so the search for 101 must have made
    // the gloves current.
    const auto minimum = TmgrArticleMinimum::Instance().GetByStockCard(screen_->Presenter().Card()->Id);
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->Minimum, 12);
    EXPECT_EQ(minimum->OrderAmount, 30);
    TDBGrid* records = Child<TDBGrid>(*screen_, "dbgRecords");
    const int available = records->Model().ColumnOf("artr_avail_am");
    ASSERT_EQ(records->model()->rowCount(), 2);
    // The order of the two rows is not assumed: the gloves are in row 0 or row 1, and 1 - gloves
    // is always the other card.
    const int gloves = records->Model().CellText(0, records->Model().ColumnOf("_artno")).contains("101") ? 0 : 1;
    EXPECT_EQ(records->model()->index(gloves, available).data(Qt::BackgroundRole).value<QColor>(), kLightRed);
    EXPECT_NE(records->model()->index(1 - gloves, available).data(Qt::BackgroundRole).value<QColor>(), kLightRed);
}

// The storage page is on show when the card changes, so it must be refilled at once, while the
// vouchers page stays unloaded until it is opened.
TEST_F(StockCardScreen, SwitchingCardsRefillsOnlyThePageShown) {
    Receive(kGloves, kShelfA, 5);
    Receive(kScrews, kShelfB, 7);
    Open();
    ShowPage(TStockCardPage::Storage);
    Find("104");
    auto* storage = Child<TDBGrid>(*screen_, "dbgStorage");
    ASSERT_EQ(storage->model()->rowCount(), 1);
    // The gloves lie on shelf A and the screws on shelf B, so this single row can only belong to
    // the card just searched for.
    EXPECT_EQ(storage->Model().CellText(0, 0), "Regál B");
    EXPECT_FALSE(screen_->Presenter().PageLoaded(TStockCardPage::Vouchers));
    ShowPage(TStockCardPage::Vouchers);
    EXPECT_TRUE(screen_->Presenter().PageLoaded(TStockCardPage::Vouchers));
    // The one voucher is the receipt of the screws; the receipt of the gloves must not be listed
    // with it.
    EXPECT_EQ(Child<TDBGrid>(*screen_, "dbgVouchers")->model()->rowCount(), 1);
}

TEST_F(StockCardScreen, TabFromTheNumberSearchGoesToAVisibleControl) {
    Receive(kGloves, kShelfA, 2);
    Open();
    // Qt gives keyboard focus only within the active window; without this, focusWidget() could be
    // null after the key press.
    QApplication::setActiveWindow(screen_.get());
    auto* find = Child<QLineEdit>(*screen_, "edFindNumber");
    find->setFocus();
    QTest::keyClick(find, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->objectName(), "btFindNumberAccelerator");
    // A control of zero width could take the focus without the user seeing where it went, so
    // having some next widget is not enough.
    EXPECT_GT(next->width(), 0);
}

// Tab follows the work: from the number searched straight to the card list, through the pages to the actions,
// the list's order and filter, printing and closing, and round again; the "Vyhledat číslo:" caption is no stop.
TEST_F(StockCardScreen, TabLeadsFromTheSearchToTheListThePagesTheActionsAndClosing) {
    Receive(kGloves, kShelfA, 2);
    Open();
    QApplication::setActiveWindow(screen_.get());
    Child<QLineEdit>(*screen_, "edFindNumber")->setFocus();
    std::vector<std::string> chain;
    // The full round has 20 stops. The two further steps must give edFindNumber and dbgRecords
    // again, which shows that the chain closes.
    for (int step = 0; step < 22; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The name is noted before Tab is pressed, so the list begins with the field the focus was
        // set to.
        chain.push_back(focus->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(chain, (std::vector<std::string>{
                         "edFindNumber", "dbgRecords", "btArticleRecordsRefresh", "qt_tabwidget_tabbar", "dbgVouchers",
                         "btAddToCart", "btShortLoanAdd", "btLongLoanAdd", "btUsageAdd", "btMaterialEntryAdd",
                         "btRecordAdd", "btDiscardAdd", "btCartShow", "cbSort", "btFilterAlt", "cbToolCrib", "btPrint",
                         "btPrintMaterial", "btLabels", "btClose", "edFindNumber", "dbgRecords"}));
}

TEST_F(StockCardScreen, PageButtonsAreEnabledOnlyWithSomethingToActOn) {
    ReceivePiece(kDrill, kShelfA);
    // The gloves stay in stock throughout, so the disabled storage buttons at the end speak for
    // the drill's own page and not for an empty store.
    Receive(kGloves, kShelfA, 2);
    Open();
    auto enabled = [this](const char* button) { return Child<QPushButton>(*screen_, button)->isEnabled(); };
    Find("102");
    ShowPage(TStockCardPage::Pieces);
    EXPECT_TRUE(enabled("btPieceEdit"));
    ShowPage(TStockCardPage::Storage);
    EXPECT_TRUE(enabled("btStorageMove"));
    EXPECT_TRUE(enabled("btStorageDelete"));
    ShowPage(TStockCardPage::Loans);
    EXPECT_FALSE(enabled("btLoanReturn"));  // nothing lent
    // The cart takes the piece off its place: the drill's storage page has no row to move.
    Interaction().QueueAnswer(true);
    ShowPage(TStockCardPage::Pieces);
    Click("btAddToCart");
    // The loan is posted through the manager, past the screen, so the listing has to be refreshed
    // by its button before the pages can show it.
    TModel_ShortTermLoanVoucher loan;
    loan.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtShortTermLoan));
    loan.SetWorker(TmgrWorker::Instance().GetById(kNovak));
    loan.ShortTermLoanExpires = Now().AddDays(3);
    TmgrVoucher::Instance().PostShortTermLoan(loan, TmgrCart::Instance().CurrentCart()->Id);
    Click("btArticleRecordsRefresh");
    ShowPage(TStockCardPage::Storage);
    // The drill's only piece is lent and lies on no place, so the page has no row to move or
    // delete, and the return button becomes usable instead.
    EXPECT_FALSE(enabled("btStorageMove"));
    EXPECT_FALSE(enabled("btStorageDelete"));
    ShowPage(TStockCardPage::Loans);
    EXPECT_TRUE(enabled("btLoanReturn"));
}

}  // namespace
}  // namespace tulma::testsupport
