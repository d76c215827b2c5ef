// The stock card screen's rules with its dialogs answered in code: the list and its lazily filled pages,
// the cart actions, postings, receipts, storage actions, returns and the cell colours.
#include <gtest/gtest.h>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleMinimum.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "screens/presenters/stockcard/u_prs_ArticleRecordList.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

// Each dialog answers through its function; an unset function answers as a cancelled dialog. Every
// opening is counted by name.
class TScriptedStockCardDialogs : public TStockCardDialogs {
public:
    // The item comes by reference, so a test fills in Amount and PlaceId here before it returns
    // true. False counts as a cancelled dialog.
    std::function<bool(int32_t, TModel_CartItem&)> OnAddToCart;
    std::function<std::unique_ptr<TModel_Piece>(int32_t, TMemTable&, bool)> OnSelectPiece;
    std::function<std::unique_ptr<TModel_Voucher>(TVoucherType, const TModel_Cart&)> OnPosting;
    std::function<std::optional<TMaterialEntryResult>(double, int32_t, int32_t)> OnMaterialEntry;
    std::function<bool(TModel_ReturnVoucher&, const TModel_DispenseVoucher&, TReturnDiscard*)> OnReturn;
    std::function<bool(const TModel_Storage&, TModel_StorageMove&, bool&)> OnMove;
    std::function<bool(TFilter_ArticleRecord&)> OnEditFilter;
    // Names stand in the order of opening, repeats included. EditPiece, EditFilter, NewStockCard
    // and EditArticle add no name, so an empty list says nothing about those four.
    std::vector<std::string> Opened;

    bool AddToCart(int32_t crib, TModel_CartItem& item) override {
        Opened.push_back("AddToCart");
        // Calling an empty std::function throws std::bad_function_call, so the function is tested
        // first and an unset one gives false.
        return OnAddToCart && OnAddToCart(crib, item);
    }
    std::unique_ptr<TModel_Piece> SelectPiece(int32_t crib, std::unique_ptr<TMemTable> pieces, bool ask) override {
        Opened.push_back("SelectPiece");
        // The function only borrows the table. This method owns it and frees it on return, so the
        // function must not keep a reference to it.
        return OnSelectPiece ? OnSelectPiece(crib, *pieces, ask) : nullptr;
    }
    void ReviewCart(int32_t) override { Opened.push_back("ReviewCart"); }
    std::unique_ptr<TModel_Voucher> PostingTemplate(TVoucherType type, const TModel_Cart& cart,
                                                    const std::function<void(TModel_Voucher&)>& post) override {
        Opened.push_back("Posting");
        std::unique_ptr<TModel_Voucher> voucher = OnPosting ? OnPosting(type, cart) : nullptr;
        // A null voucher skips the posting, so a cancelled dialog stores nothing. An exception
        // thrown by post passes straight on to the presenter, and the voucher is not returned.
        if (voucher) post(*voucher);  // as the dialog's confirmation does
        return voucher;
    }
    std::optional<TMaterialEntryResult> MaterialEntry(double price, int32_t crib, int32_t article,
                                                      const std::function<bool(TMaterialEntryResult&)>& post) override {
        Opened.push_back("MaterialEntry");
        std::optional<TMaterialEntryResult> entry = OnMaterialEntry ? OnMaterialEntry(price, crib, article) : std::nullopt;
        // The entry goes to post by reference, so post may alter it before the caller gets it.
        // When post answers false, the caller sees the same result as after a cancelled dialog.
        if (entry && !post(*entry)) return std::nullopt;  // as the dialog's confirmation does
        return entry;
    }
    bool ReturnVoucher(TModel_ReturnVoucher& r, const TModel_DispenseVoucher& issue, TReturnDiscard* d,
                       const std::function<void()>& post) override {
        Opened.push_back("Return");
        // Post runs only after the test's function has filled the return voucher and answered
        // true, so whatever it posts is already complete.
        if (!OnReturn || !OnReturn(r, issue, d)) return false;
        post();  // as the dialog's confirmation does
        return true;
    }
    bool EditPiece(TModel_Piece&, bool) override { return false; }
    bool MoveStorage(const TModel_Storage& source, TModel_StorageMove& move, bool& all) override {
        Opened.push_back("Move");
        return OnMove && OnMove(source, move, all);
    }
    bool EditFilter(TFilter_ArticleRecord& filter) override { return OnEditFilter && OnEditFilter(filter); }
    std::function<std::optional<TNewStockCard>()> OnNewStockCard;
    std::optional<TNewStockCard> NewStockCard(const TModel_ToolCrib*) override {
        return OnNewStockCard ? OnNewStockCard() : std::nullopt;
    }
    bool EditArticle(TModel_Article&) override { return false; }
    std::function<bool(TStockMinimumTexts&)> OnEditMinimum;
    bool EditMinimum(const TModel_ArticleRecord&, TStockMinimumTexts& texts) override {
        Opened.push_back("Minimum");
        return OnEditMinimum && OnEditMinimum(texts);
    }
};

// Runs the real presenter and managers, with scripted dialogs and a synchronisation that only
// records. Tests set up stock, call Open, choose a card and then compare the messages, the tables
// on the screen and the stored data.
class ArticleRecordList : public TStockCardFixture {
protected:
    // Sync() runs while the members are still being constructed. That works because its functions
    // only capture this, and because the dialogs and both lists are declared before screen_.
    ArticleRecordList() : screen_(dialogs_, Sync()) {}

    TStockCardSync Sync() {
        TStockCardSync sync;
        sync.Touch = [this](TSyncCategory category) { touched_.push_back(category); };
        sync.HasChanged = [this](TSyncCategory category, TDateTime& lastSeen) {
            // The last seen time moves on with every question, also when the answer is no. The
            // answer itself depends on changed_ alone, so a category keeps counting as changed
            // until the test takes it out.
            lastSeen = Now();
            return std::find(changed_.begin(), changed_.end(), category) != changed_.end();
        };
        return sync;
    }
    // Stock that a test expects in the list from the start has to be received before this call.
    void Open() {
        screen_.Create();
        screen_.Show();
    }
    // Makes the card of the article current; fails the test when it is not listed.
    void SelectArticle(int64_t number) {
        // Takes the article's number, not its id: kGloves is 101, kDrill 102 and kScrews 104. A
        // fatal assertion leaves only this helper, so the calling test still runs on with whatever
        // card was current.
        ASSERT_EQ(screen_.FindNumber(std::to_string(number)), TEntryColour::Found) << number;
    }
    // Builds the voucher that the posting dialog would hand back. The default worker is accepted
    // by the posting, while kDvorak is refused, which RefusedPostingShowsTheCauseAndChangesNothing
    // relies on.
    std::unique_ptr<TModel_Voucher> LoanTemplate(TDateTime due, int32_t worker = kNovak) {
        auto loan = std::make_unique<TModel_ShortTermLoanVoucher>();
        loan->SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtShortTermLoan));
        loan->SetWorker(TmgrWorker::Instance().GetById(worker));
        loan->ShortTermLoanExpires = due;
        return loan;
    }
    std::vector<std::string> Infos() { return Interaction().TextsOf(TMessageKind::Info); }
    std::vector<std::string> Errors() { return Interaction().TextsOf(TMessageKind::Error); }

    TScriptedStockCardDialogs dialogs_;
    // Nothing empties this list during a test, so it holds the touches of all actions so far, in
    // order.
    std::vector<TSyncCategory> touched_;
    std::vector<TSyncCategory> changed_;
    // Has to stay the last member: it is built from dialogs_ and calls back into the two lists, so
    // it must be constructed after them and destroyed before them.
    TprsArticleRecordList screen_;
};

// Takes one piece from available to in cart, to borrowed and back to available. After each step
// the messages, the amounts and the stored state have to agree.
TEST_F(ArticleRecordList, ShortTermLoanOfAPieceFromCartToReturn) {
    const int32_t piece = ReceivePiece(kDrill, kShelfA);
    Open();
    SelectArticle(102);
    screen_.ShowPage(TStockCardPage::Pieces);
    ASSERT_EQ(screen_.Pieces().RecordCount(), 1);
    Interaction().QueueAnswer(true);   // expiry far away: no question; "Chcete vložit do košíku kus 001?"
    // OnAddToCart is unset and would answer as cancelled, so the success message below shows that
    // a piece goes into the cart without the amount dialog.
    screen_.CartActions().AddToCart();
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Confirm), std::vector<std::string>{"Chcete vložit do košíku kus 001?"});
    EXPECT_EQ(Infos(), std::vector<std::string>{"Položka byla přidána do košíku."});
    EXPECT_EQ(StateOf(piece), TPieceState::InCart);
    EXPECT_EQ(screen_.CartCountText(), "1 položka");
    EXPECT_EQ(screen_.CartToolCribText(), "1");

    const TDateTime due = Now().AddDays(7);
    dialogs_.OnPosting = [&](TVoucherType type, const TModel_Cart&) {
        EXPECT_EQ(type, vtShortTermLoan);
        return LoanTemplate(due);
    };
    // Drops the message about the added item, otherwise the exact comparison of Infos() below
    // would find two texts.
    Interaction().ClearMessages();
    screen_.CartActions().PostCart(vtShortTermLoan);
    EXPECT_EQ(Infos(), std::vector<std::string>{"Krátkodobá výpůjčka byla zpracována."});
    EXPECT_EQ(StateOf(piece), TPieceState::Borrowed);
    EXPECT_EQ(screen_.CartCountText(), "je prázdný");
    ASSERT_NE(screen_.Card(), nullptr);
    // The card holds a single piece, so lending it moves the whole amount: 1.000 lent and 0.000
    // available.
    EXPECT_EQ(screen_.Amounts().Lent, "1.000");
    EXPECT_EQ(screen_.Amounts().Available, "0.000");
    screen_.ShowPage(TStockCardPage::Loans);
    ASSERT_EQ(screen_.Loans().RecordCount(), 1);
    EXPECT_EQ(screen_.LoanDetail().TextOf("VoucherWorker").empty(), false);

    dialogs_.OnReturn = [](TModel_ReturnVoucher& r, const TModel_DispenseVoucher& issue, TReturnDiscard* discard) {
        EXPECT_NE(discard, nullptr);
        // Returns what is still outstanding. For this piece that is 1 lent minus 0 returned, so
        // the loan is closed and its page ends up empty.
        r.AmountIn = issue.AmountOut - issue.AmountReturned;
        r.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
        // The piece was received on shelf A. Returning it to shelf B lets the check below prove
        // that the place chosen in the dialog is the one used.
        r.StoragePlaceId = kShelfB;
        return true;
    };
    Interaction().ClearMessages();
    screen_.ReturnActions().ReturnLoan();
    ASSERT_EQ(Infos().size(), 1u);
    // With position 0, rfind can match only at the start of the text, so this checks the beginning
    // and leaves the rest of the voucher number open.
    EXPECT_EQ(Infos()[0].rfind("Vrácenka byla založena s číslem 24-", 0), 0u) << Infos()[0];
    EXPECT_EQ(StateOf(piece), TPieceState::Available);
    EXPECT_TRUE(StoredOn(kDrill, kShelfB, piece));
    EXPECT_EQ(screen_.Amounts().Available, "1.000");
    screen_.ShowPage(TStockCardPage::Loans);
    EXPECT_TRUE(screen_.Loans().IsEmpty());
}

TEST_F(ArticleRecordList, NothingAvailableIsRefusedBeforeAnyCartExists) {
    // A receipt of 0 creates the card without any stock, so the refusal comes from the amount and
    // not from a missing card.
    Receive(kGloves, kShelfA, 0);
    Open();
    SelectArticle(101);
    screen_.CartActions().AddToCart();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Tento materiál není k dispozici (množství k dispozici je 0)."});
    // The amount is checked before any dialog opens, and no cart is created for an item that
    // cannot be added.
    EXPECT_TRUE(dialogs_.Opened.empty());
    EXPECT_EQ(CartCount(), 0);
}

TEST_F(ArticleRecordList, CartOfAnotherCribRefusesTheItemAndLeavesNoEmptyCart) {
    Receive(kGloves, kShelfA, 5);
    Receive(kGloves, kStore2, 5, 2);
    // Opens a cart in crib 2, while the card selected below belongs to crib 1.
    PutInCart(kGloves, kStore2, 1, -1, 2);
    Open();
    SelectArticle(101);
    screen_.CartActions().AddToCart();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Košík nemůže obsahovat položky z více výdejen!"});
    // The one cart is the one set up above. A cart left behind by the refused item would make two.
    EXPECT_EQ(CartCount(), 1);
    EXPECT_DOUBLE_EQ(CardOf(kGloves)->Available, 5);
}

// A cart is created for the item before the dialog is answered, so cancelling has to take it away
// again. The second attempt confirms the dialog, and its cart stays.
TEST_F(ArticleRecordList, CancelledAddToCartRemovesTheCartItCreated) {
    Receive(kGloves, kShelfA, 5);
    Open();
    SelectArticle(101);
    screen_.CartActions().AddToCart();
    EXPECT_EQ(dialogs_.Opened, std::vector<std::string>{"AddToCart"});
    EXPECT_EQ(CartCount(), 0);
    dialogs_.OnAddToCart = [](int32_t, TModel_CartItem& item) {
        item.Amount = 2;
        item.PlaceId = kShelfA;
        return true;
    };
    screen_.CartActions().AddToCart();
    EXPECT_EQ(CartCount(), 1);
    EXPECT_EQ(screen_.Amounts().InCarts, "2.000");
    // The exact list shows that only the confirmed attempt told the other windows, once for each
    // category. The cancelled one before it left no entry.
    EXPECT_EQ(touched_, (std::vector<TSyncCategory>{TSyncCategory::ArticleRecords, TSyncCategory::Storage}));
}

// Which way the list is refreshed depends on whether the changed card still passes the filter. The
// gloves go from 5 to 4 available and stay, so only their row changes. The screws go from 1 to 0,
// fail the filter and force a new reading.
TEST_F(ArticleRecordList, AnActionRefreshesTheChangedCardInPlaceOrReadsTheListAgain) {
    Receive(kGloves, kShelfA, 5);
    Receive(kScrews, kShelfA, 1);
    dialogs_.OnEditFilter = [](TFilter_ArticleRecord& filter) {
        filter.SetAvailCriterion(FloatExpression(TExpressionOperator::Greater(), 0));
        return true;
    };
    dialogs_.OnAddToCart = [](int32_t, TModel_CartItem& item) {
        item.Amount = 1;
        item.PlaceId = kShelfA;
        return true;
    };
    Open();
    screen_.EditFilter();
    ASSERT_EQ(screen_.Records().RecordCount(), 2);
    SelectArticle(101);
    // The version goes up when the list is read again, so comparing it tells an update in place
    // from a new reading even where the rows look the same.
    const int version = screen_.RecordsVersion();
    screen_.CartActions().AddToCart();
    // The gloves' row took the new amount where it stands, and stays current.
    EXPECT_EQ(screen_.RecordsVersion(), version);
    EXPECT_DOUBLE_EQ(screen_.Records().FieldByName("artr_avail_am").AsFloat(), 4);
    EXPECT_EQ(screen_.Card()->Article()->Number, 101);
    EXPECT_EQ(screen_.Amounts().InCarts, "1.000");
    // The last screw leaves "K dispozici > 0": the list is read again without it.
    SelectArticle(104);
    screen_.CartActions().AddToCart();
    EXPECT_EQ(screen_.RecordsVersion(), version + 1);
    EXPECT_EQ(screen_.Records().RecordCount(), 1);
}

TEST_F(ArticleRecordList, AnActionKeepsTheRowChosenOnThePageShown) {
    // The receipts number the pieces 1 to 3. Rows count from 1, so row 2 below is piece 2.
    for (int i = 0; i < 3; ++i) ReceivePiece(kDrill, kShelfA);
    Receive(kGloves, kShelfA, 5);
    Receive(kGloves, kShelfB, 5);
    Open();
    SelectArticle(102);
    screen_.ShowPage(TStockCardPage::Pieces);
    screen_.SetCurrentPiece(2);
    Interaction().QueueAnswer(true);  // "Chcete vložit do košíku kus 002?"
    screen_.CartActions().AddToCart();
    ASSERT_NE(screen_.Piece(), nullptr);
    EXPECT_EQ(screen_.Piece()->Number, 2);
    // The new state proves that the row was refreshed, while the number proves that the choice
    // survived it.
    EXPECT_EQ(screen_.Piece()->State, TPieceState::InCart);

    SelectArticle(101);
    screen_.ShowPage(TStockCardPage::Storage);
    screen_.SetCurrentStorage(2);
    // The name is read from the row instead of being written out, so the test does not depend on
    // the order in which the places are listed.
    const std::string place = screen_.Storage().FieldByName("stpl_nm").AsString();
    // A cancelled dialog must leave the chosen row alone just as a completed action does.
    dialogs_.OnAddToCart = [](int32_t, TModel_CartItem&) { return false; };
    screen_.CartActions().AddToCart();
    EXPECT_EQ(screen_.Storage().FieldByName("stpl_nm").AsString(), place);
    // Another card starts on its first row.
    screen_.ShowPage(TStockCardPage::Pieces);
    SelectArticle(102);
    ASSERT_NE(screen_.Piece(), nullptr);
    EXPECT_EQ(screen_.Piece()->Number, 1);
}

TEST_F(ArticleRecordList, AddingWithoutACardOnlyComplains) {
    // Nothing was received, so the list is empty and there is no current card to add from.
    Open();
    screen_.CartActions().AddToCart();
    EXPECT_EQ(Errors(), std::vector<std::string>{"Není vybrána skladová karta pro provedení operace."});
}

// The minimum dialog opens on the stored texts; a refused value shows the manager's message and opens it
// again with what was typed; the stored minimum colours the card and tells the other windows.
TEST_F(ArticleRecordList, TheMinimumIsEditedWithRetryAndMarksTheCardShort) {
    Receive(kGloves, kShelfA, 10);
    Open();
    SelectArticle(101);
    const int32_t card = screen_.Card()->Id;
    // The second argument is the available amount to judge. Without a stored minimum no amount
    // counts as short.
    EXPECT_FALSE(screen_.IsShortCard(card, 10));
    std::vector<TStockMinimumTexts> shown;
    dialogs_.OnEditMinimum = [&](TStockMinimumTexts& texts) {
        // The copy is taken before the texts are overwritten, so shown holds what the presenter
        // offered at each opening and not what was typed.
        shown.push_back(texts);
        // The first opening types a negative minimum, which is refused, and later ones type valid
        // values. As the function always confirms, the valid answer is what ends the repetition.
        texts = shown.size() == 1 ? TStockMinimumTexts{"-1", ""} : TStockMinimumTexts{"12", "30"};
        return true;
    };
    screen_.MinimumEdit();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Minimum, "");
    // The refused text comes back unchanged, so the user can correct it instead of typing it
    // again.
    EXPECT_EQ(shown[1].Minimum, "-1");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Minimální množství nesmí být záporné!"), std::string::npos) << Errors()[0];
    const auto stored = TmgrArticleMinimum::Instance().GetByStockCard(card);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Minimum, 12);
    EXPECT_EQ(stored->OrderAmount, 30);
    // With a minimum of 12, an available amount of 10 is short.
    EXPECT_TRUE(screen_.IsShortCard(card, 10));
    EXPECT_FALSE(screen_.IsShortCard(card, 12)) << "available equal to the minimum is not short";
    EXPECT_NE(std::find(touched_.begin(), touched_.end(), TSyncCategory::ArticleRecords), touched_.end());

    // Opened again it shows the stored values; emptied, the card has no minimum.
    shown.clear();
    dialogs_.OnEditMinimum = [&](TStockMinimumTexts& texts) {
        shown.push_back(texts);
        // Two empty texts are a valid answer and remove the stored minimum, which the checks after
        // the dialog confirm.
        texts = {};
        return true;
    };
    screen_.MinimumEdit();
    ASSERT_EQ(shown.size(), 1u);
    // The stored 12 comes back as text with three decimals.
    EXPECT_EQ(shown[0].Minimum, "12.000");
    EXPECT_EQ(shown[0].OrderAmount, "30.000");
    EXPECT_FALSE(TmgrArticleMinimum::Instance().GetByStockCard(card));
    EXPECT_FALSE(screen_.IsShortCard(card, 10));
}

// The dialog returns an unsaved card together with the minimum texts. The minimum is stored under
// the card's id, so the card has to be stored first, and it then becomes the current one.
TEST_F(ArticleRecordList, ANewCardIsStoredWithTheMinimumTypedInItsDialog) {
    Open();
    dialogs_.OnNewStockCard = [] {
        TNewStockCard created;
        created.Card = std::make_unique<TModel_ArticleRecord>();
        created.Card->ToolCribId = 1;
        created.Card->SetArticle(TmgrArticle::Instance().GetById(kScrews));
        created.Minimum = {"4", ""};
        return std::optional<TNewStockCard>(std::move(created));
    };
    screen_.RecordAdd();
    ASSERT_NE(screen_.Card(), nullptr);
    EXPECT_EQ(screen_.Card()->Article()->Id, kScrews);
    const auto minimum = TmgrArticleMinimum::Instance().GetByStockCard(screen_.Card()->Id);
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->Minimum, 4);
    // The new card has 0 available, which is below the minimum of 4.
    EXPECT_TRUE(screen_.IsShortCard(screen_.Card()->Id, 0)) << "a new card without stock is short at once";
}

TEST_F(ArticleRecordList, MinimumTextsThatCannotBeStoredChangeNothing) {
    Receive(kGloves, kShelfA, 10);
    const int32_t card = TmgrArticleRecord::Instance().GetByCribAndArticle(1, kGloves)->Id;
    // A minimum of 5 without an order amount is stored beforehand, so each refused case can show
    // that the old values are still there.
    TmgrArticleMinimum::Instance().SetMinimum({card, 5, std::nullopt});
    // The cases cover text that is not a number, a negative order amount beside a valid minimum, a
    // negative minimum, and an order amount given without a minimum.
    const struct {
        TStockMinimumTexts Texts;
        const char* Message;
    } cases[] = {{{"abc", ""}, "'abc' není platné číslo"},
                 {{"3", "-2"}, "Objednávané množství nesmí být záporné!"},
                 {{"-0.5", ""}, "Minimální množství nesmí být záporné!"},
                 {{"", "4"}, kOrderWithoutMinimum}};
    for (const auto& c : cases) {
        try {
            // Has to throw for each case. The line after it is reached only if the texts were
            // accepted.
            StoreMinimumTexts(card, c.Texts);
            ADD_FAILURE() << c.Texts.Minimum << " / " << c.Texts.OrderAmount << " was stored";
        } catch (const std::exception& error) {
            // Looks for the message inside the error text, so anything around it does not matter.
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
        const auto stored = TmgrArticleMinimum::Instance().GetByStockCard(card);
        ASSERT_TRUE(stored) << c.Message;
        EXPECT_EQ(stored->Minimum, 5) << c.Message;
        EXPECT_FALSE(stored->OrderAmount) << c.Message;
    }
    // Spaces around the number are ignored, and a valid text replaces the minimum of 5.
    StoreMinimumTexts(card, {" 7.5 ", ""});
    EXPECT_EQ(TmgrArticleMinimum::Instance().GetByStockCard(card)->Minimum, 7.5);
}

TEST_F(ArticleRecordList, PostingWithoutACartOnlyWarns) {
    Open();
    // The empty cart is noticed before the posting dialog opens, so each of the four types gives
    // one warning and no opening.
    for (TVoucherType type : {vtUsage, vtShortTermLoan, vtLongTermLoan, vtDiscard}) screen_.CartActions().PostCart(type);
    EXPECT_TRUE(dialogs_.Opened.empty());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning), std::vector<std::string>(4, "Košík je prázdný."));
}

TEST_F(ArticleRecordList, RefusedPostingShowsTheCauseAndChangesNothing) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 2);
    Open();
    const int vouchers = VoucherCount();
    // The dialog is confirmed, so the refusal comes from the posting itself and reaches the screen
    // as an error.
    dialogs_.OnPosting = [&](TVoucherType, const TModel_Cart&) { return LoanTemplate(Now().AddDays(1), kDvorak); };
    screen_.CartActions().PostCart(vtShortTermLoan);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Pracovník není platný a nemůže tedy čerpat z výdejny"});
    EXPECT_TRUE(Infos().empty());
    EXPECT_EQ(VoucherCount(), vouchers);
    // The 2 pairs are still reserved in the same cart, so the user can post again with another
    // worker.
    EXPECT_DOUBLE_EQ(CardOf(kGloves)->InCarts, 2);
    EXPECT_EQ(CartCount(), 1);
    // A failed posting changed no data, so the other windows must not be told to read again.
    EXPECT_TRUE(touched_.empty());
}

// The pages are filled lazily. A change of card fills the visible page and marks the others as not
// loaded, and those are read when they are shown.
TEST_F(ArticleRecordList, SwitchingCardsFillsOnlyThePageShown) {
    Receive(kGloves, kShelfA, 5);
    Receive(kScrews, kShelfA, 7);
    Open();
    EXPECT_EQ(screen_.Page(), TStockCardPage::Vouchers);
    EXPECT_TRUE(screen_.PageLoaded(TStockCardPage::Vouchers));
    // Kept to prove that the change of card did not read the storage table in the background: the
    // same version means no reading.
    const int storageVersion = screen_.StorageVersion();
    SelectArticle(104);
    EXPECT_TRUE(screen_.PageLoaded(TStockCardPage::Vouchers));
    EXPECT_FALSE(screen_.PageLoaded(TStockCardPage::Storage));
    EXPECT_FALSE(screen_.PageLoaded(TStockCardPage::Pieces));
    EXPECT_EQ(screen_.StorageVersion(), storageVersion);
    // The one voucher is the receipt of the screws, so the page already belongs to the new card.
    EXPECT_EQ(screen_.Vouchers().RecordCount(), 1);
    screen_.ShowPage(TStockCardPage::Storage);
    EXPECT_TRUE(screen_.PageLoaded(TStockCardPage::Storage));
    ASSERT_EQ(screen_.Storage().RecordCount(), 1);
    // Shows the screws' 7 and not the gloves' 5, so the page was filled for the card current when
    // it was opened.
    EXPECT_DOUBLE_EQ(screen_.Storage().FieldByName("stor_am").AsFloat(), 7);
    EXPECT_FALSE(screen_.PiecesVisible());
}

TEST_F(ArticleRecordList, PieShowsOnlyAmountsOtherThanZero) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 2);
    Open();
    SelectArticle(101);
    const TStockCardAmounts amounts = screen_.Amounts();
    // Of the 5 pairs, 2 are in the cart and 3 remain available. Nothing is lent, so that amount
    // gets no slice.
    ASSERT_EQ(amounts.Slices.size(), 2u);
    EXPECT_EQ(amounts.Slices[0].Label, "K dispozici");
    EXPECT_DOUBLE_EQ(amounts.Slices[0].Value, 3);
    EXPECT_EQ(amounts.Slices[1].Label, "V košíku");
    EXPECT_EQ(amounts.Unit, "pár");
    // The amount in the crib still includes what lies in carts: 3 + 2 = 5.
    EXPECT_EQ(amounts.InCrib, "5.000");
}

TEST_F(ArticleRecordList, NumberSearchColoursTheField) {
    Receive(kGloves, kShelfA, 5);
    Open();
    EXPECT_EQ(screen_.FindNumber("999"), TEntryColour::NotFound);
    // Typing in the field takes away the colour of the last search, so the red of a failed one
    // does not stay on a new number.
    screen_.FindNumberEdited();
    EXPECT_EQ(screen_.FindColour(), TEntryColour::Normal);
    EXPECT_EQ(screen_.FindNumber("101"), TEntryColour::Found);
}

TEST_F(ArticleRecordList, ReceiptOfAnArticleWithoutCardAsksFirst) {
    Open();
    // No card is current, so the dialog starts without a crib or an article, both passed as -1.
    // That still holds at the second call, since the first receipt was refused.
    dialogs_.OnMaterialEntry = [](double, int32_t crib, int32_t article) {
        EXPECT_EQ(crib, -1);
        EXPECT_EQ(article, -1);
        // The result is built anew at each call, because the test opens the dialog twice and each
        // opening hands its voucher over.
        TMaterialEntryResult result;
        result.Voucher = std::make_unique<TModel_EntryVoucher>();
        result.Voucher->SetToolCrib(TmgrToolCrib::Instance().GetById(1));
        result.Voucher->SetArticle(TmgrArticle::Instance().GetById(kScrews));
        result.Voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
        result.Voucher->AmountIn = 10;
        result.Voucher->StoragePlaceId = kUnplaced;
        result.UnitPrice = 1.2;
        return std::optional<TMaterialEntryResult>(std::move(result));
    };
    // Answering No must leave neither the card nor the receipt behind.
    Interaction().QueueAnswer(false);
    screen_.ReceiptActions().MaterialEntry();
    EXPECT_FALSE(CardOf(kScrews));
    ASSERT_EQ(Interaction().TextsOf(TMessageKind::Confirm).size(), 1u);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Confirm)[0],
              "Skladová karta pro tento materiál není ve výdejně zavedena.\n\nVýdejna: 1\nMateriál: Šroub M8\n\n"
              "Má systém zavést kartu a pokračovat v operaci?");
    // Answering Yes creates the card and then posts the 10 pieces onto it.
    Interaction().QueueAnswer(true);
    screen_.ReceiptActions().MaterialEntry();
    ASSERT_TRUE(CardOf(kScrews));
    EXPECT_DOUBLE_EQ(CardOf(kScrews)->Total, 10);
    // The messages were not cleared between the two attempts, so a single text also shows that the
    // refused one reported no success.
    ASSERT_EQ(Infos().size(), 1u);
    EXPECT_EQ(Infos()[0].rfind("Příjem materiálu proběhl úspěšně (doklad č.: 24-", 0), 0u) << Infos()[0];
    EXPECT_EQ(screen_.Records().RecordCount(), 1);
}

TEST_F(ArticleRecordList, StorageDeleteAsksWithTheArticleAndPlace) {
    // The receipt of 0 leaves a storage row with nothing on it, which is the row deleted here.
    Receive(kGloves, kShelfA, 0);
    Open();
    SelectArticle(101);
    screen_.ShowPage(TStockCardPage::Storage);
    Interaction().QueueAnswer(true);
    screen_.StorageActions().StorageDelete();
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Confirm),
              std::vector<std::string>{"Chcete smazat uložení materiálu č.: 0000000101 na místě \"Regál A\" ?"});
    // The flag is set here, while the expiry question leaves it clear to make Yes the default
    // answer.
    EXPECT_TRUE(Interaction().Messages()[0].Flag);
    EXPECT_TRUE(screen_.Storage().IsEmpty());
}

TEST_F(ArticleRecordList, RefusedStorageMoveReopensTheDialog) {
    Receive(kGloves, kShelfA, 5);
    Open();
    SelectArticle(101);
    screen_.ShowPage(TStockCardPage::Storage);
    int attempts = 0;
    dialogs_.OnMove = [&](const TModel_Storage&, TModel_StorageMove& move, bool& all) {
        ++attempts;
        // The first attempt names the source shelf as the destination and is refused. The second
        // names shelf B and goes through.
        move.SetDestinationPlace(TmgrStoragePlace::Instance().GetById(attempts == 1 ? kShelfA : kShelfB));
        move.Amount = 2;
        all = false;
        // A third opening would be cancelled, so a repetition that went on too long would end and
        // fail on the count instead of hanging.
        return attempts <= 2;
    };
    screen_.StorageActions().StorageMove();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Zdrojové a cílové místo nemohou být stejné"});
    EXPECT_DOUBLE_EQ(StoredOn(kGloves, kShelfB)->first, 2);
    // The move leaves 3 on shelf A and puts 2 on shelf B, so the article now has two rows.
    EXPECT_EQ(screen_.Storage().RecordCount(), 2);
}

TEST_F(ArticleRecordList, ActivationReloadsOnlyWhatChanged) {
    Receive(kGloves, kShelfA, 5);
    Open();
    const int records = screen_.RecordsVersion();
    // No category is reported as changed, so coming back to the window must not read the list
    // again.
    screen_.Activate();
    EXPECT_EQ(screen_.RecordsVersion(), records);
    // Received through the fixture and not through the screen, as another window would do it.
    Receive(kScrews, kShelfA, 1);
    changed_ = {TSyncCategory::ArticleRecords};
    screen_.Activate();
    // Exactly one more version: a reported change causes one reading, not several.
    EXPECT_EQ(screen_.RecordsVersion(), records + 1);
    EXPECT_EQ(screen_.Records().RecordCount(), 2);
}

TEST_F(ArticleRecordList, PrintOffersTheMaterialReportsOnlyWithACard) {
    Receive(kGloves, kShelfA, 5);
    Open();
    // With false the reports are prepared for the whole crib and carry no article filter. With
    // true, below, the current card's article is put into the filters.
    std::optional<TStockCardPrint> all = screen_.PrintActions().PreparePrint(false);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->ReportIds.size(), 11u);
    EXPECT_EQ(all->VoucherFilterFor("TUL-200-dkl")->ToolCribId, 1);
    // The types are bits in one mask, so the report of loans asks for both kinds at once.
    EXPECT_EQ(all->VoucherFilterFor("TUL-220-vyp")->VoucherTypes,
              TFilter_Voucher::TypeBit(vtShortTermLoan) | TFilter_Voucher::TypeBit(vtLongTermLoan));
    EXPECT_EQ(all->MaterialArticleFilter(), nullptr);
    SelectArticle(101);
    std::optional<TStockCardPrint> material = screen_.PrintActions().PreparePrint(true);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->ReportIds.front(), "TUL-100-skk");
    EXPECT_EQ(material->VoucherFilterFor("TUL-230-vyd")->ArticleId, kGloves);
    EXPECT_EQ(material->StockCardFilter->ArticleId, kGloves);
    EXPECT_NE(material->MaterialArticleFilter(), nullptr);
}

}  // namespace
}  // namespace tulma::testsupport
