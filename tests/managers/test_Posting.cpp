/*
 * Posts receipts, issues, loans, returns and discards through the voucher manager and checks the
 * vouchers, stock cards, storage rows and piece states they leave. A typical test receives stock,
 * reserves part of it in the clerk's cart, posts the cart and reads the tables through the
 * fixture's helpers. Voucher ids in the expectations count the postings made so far in that test,
 * so an added posting shifts them. Comparing Snapshot with ReloadedSnapshot shows that memory and
 * the table files agree. The Lifespan tests start from an older issue and queue the answer to a
 * confirmation before posting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/u_CodePage.h"
#include "foundation/u_Logger.h"
#include "foundation/u_NumberFormats.h"
#include "managers/u_StockInvariant.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "test_PostingFixture.h"

using namespace tulma;
using namespace tulma::testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A macro and not a function, so that a failure is reported at the line of the test that used it.
// An empty result of CheckStockInvariant counts as consistent.
#define EXPECT_CONSISTENT() EXPECT_THAT(CheckStockInvariant(), IsEmpty())

class Postings : public TPostingFixture {
protected:
    static TmgrVoucher& Vouchers() { return TmgrVoucher::Instance(); }
    // Drops the time of day from the test clock and gives the day number as text, the form in
    // which VoucherField returns a date. It follows SetNow, so call it after the clock has been
    // moved.
    std::string Today() { return std::to_string(static_cast<int64_t>(Now().Value())); }
};

// The receipt itself creates the missing stock card, with nothing in carts. Receipt numbers start
// at 24100000 and go up by one, and the receipt of zero uses up a number as well.
TEST_F(Postings, ReceiptIntoANewCribArticlePairCreatesItsStockCard) {
    ASSERT_FALSE(CardOf(kGoggles));
    Receive(kGoggles, kShelfB, 10);
    EXPECT_CONSISTENT();
    const auto card = CardOf(kGoggles);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Total, 10);
    EXPECT_EQ(card->Available, 10);
    EXPECT_EQ(card->InCarts, 0);
    EXPECT_EQ(StoredOn(kGoggles, kShelfB)->Amount, 10);
    EXPECT_THAT(VoucherNumbers(), ElementsAre(24100000));
    EXPECT_EQ(VoucherField(1, "user_id"), std::to_string(kClerk));
    EXPECT_EQ(VoucherField(1, "vouc_in_am"), "10");

    Receive(kGoggles, kShelfB, 0);  // a receipt of nothing is still a receipt
    EXPECT_CONSISTENT();
    EXPECT_THAT(VoucherNumbers(), ElementsAre(24100000, 24100001));
    EXPECT_EQ(VoucherField(2, "vouc_in_am"), "0");
    EXPECT_TRUE(SameTables(Snapshot(), ReloadedSnapshot()));
}

TEST_F(Postings, ReceiptWritesTheUnitPriceOnlyWhenItDiffers) {
    struct Case {
        double price, stored;
    };
    // The cases run in this order on the same article, so each starts from the price the one
    // before it left. Offers 0.0004 above or below 45.5 end as 45.5, 45.6 is stored, and the last
    // case has to write 45.5 over that 45.6.
    for (const Case c : {Case{45.5004, 45.5}, Case{45.4996, 45.5}, Case{45.6, 45.6}, Case{45.5, 45.5}}) {
        TModel_EntryVoucher voucher;
        voucher.SetToolCrib(TmgrToolCrib::Instance().GetById(1));
        voucher.SetArticle(TmgrArticle::Instance().GetById(kGloves));
        voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
        voucher.AmountIn = 1;
        voucher.StoragePlaceId = kShelfA;
        Vouchers().PostMaterialEntry(voucher, c.price);
        EXPECT_EQ(TmgrArticle::Instance().GetById(kGloves)->Price, c.stored) << c.price;
    }
    // Four receipts of one each: the stock grows also when the price is left alone.
    EXPECT_EQ(CardOf(kGloves)->Total, 4);
    EXPECT_CONSISTENT();
}

// Each piece has a storage row of its own, found by the piece id, while the stock card counts both
// drills together. The second drill gets number 2 although it lies on another shelf.
TEST_F(Postings, ReceivedPiecesAreNumberedAndLieInTheCrib) {
    const int32_t first = ReceivePiece(kDrill, kShelfA);
    const int32_t second = ReceivePiece(kDrill, kShelfB);
    EXPECT_CONSISTENT();
    EXPECT_EQ(StateOf(first), TPieceState::Available);
    EXPECT_EQ(StoredOn(kDrill, kShelfB, second)->Amount, 1);
    EXPECT_EQ(TmgrPiece::Instance().GetById(second)->Number, 2);
    EXPECT_EQ(VoucherField(2, "pice_id"), std::to_string(second));
    EXPECT_EQ(CardOf(kDrill)->Total, 2);
}

// Each cart item becomes a voucher of its own, in the order the items were added. Numbers run
// separately for each type here: receipts from 24100000 and issues from 24400000.
TEST_F(Postings, ThreeBulkItemsIssuedToConsumptionGetConsecutiveNumbers) {
    Receive(kGloves, kShelfA, 10);
    Receive(kScrews, kShelfA, 100);
    Receive(kGloves, kShelfB, 4);
    AddToCart(kGloves, kShelfA, 3);
    AddToCart(kScrews, kShelfA, 25.5);
    AddToCart(kGloves, kShelfB, 4);
    // Checked while the goods are only reserved: the tables have to agree with a filled cart too,
    // not just once it is posted.
    EXPECT_CONSISTENT();
    IssueCart();
    EXPECT_CONSISTENT();
    EXPECT_THAT(VoucherTypes(), ElementsAre("P", "P", "P", "S", "S", "S"));
    EXPECT_THAT(VoucherNumbers(), ElementsAre(24100000, 24100001, 24100002, 24400000, 24400001, 24400002));
    EXPECT_EQ(VoucherField(4, "wrkr_id"), std::to_string(kNovak));
    EXPECT_EQ(VoucherField(5, "vouc_out_am"), "25.5");
    // Of 14 gloves received, 3 and 4 are issued, which leaves 7, all on shelf A. The bulk row of
    // shelf B stays with amount 0, whereas the row of a piece is gone once the piece is lent or
    // discarded.
    EXPECT_EQ(CardOf(kGloves)->Total, 7);
    EXPECT_EQ(CardOf(kGloves)->Available, 7);
    EXPECT_EQ(CardOf(kGloves)->InCarts, 0);
    EXPECT_EQ(CardOf(kScrews)->Total, 74.5);
    EXPECT_EQ(StoredOn(kGloves, kShelfA)->Amount, 7);
    EXPECT_EQ(StoredOn(kGloves, kShelfB)->Amount, 0);
    EXPECT_TRUE(Database().mdCart().IsEmpty());
    EXPECT_TRUE(Database().mdCartItem().IsEmpty());
    EXPECT_THAT(Interaction().TextsOf(TMessageKind::Info), ElementsAre("Výdej do spotřeby byl zpracován."));
    EXPECT_TRUE(SameTables(Snapshot(), ReloadedSnapshot()));
}

TEST_F(Postings, ACartPostingGivesItsTemplateTheDateTheUserAndTheCribOfTheCart) {
    Receive(kGloves, kStore2, 8, 2);
    for (TVoucherType type : {vtUsage, vtShortTermLoan, vtLongTermLoan, vtDiscard}) {
        // Posting uses up the cart, so each round fills a new one in crib 2; the -1 stands for no
        // piece.
        AddToCart(kGloves, kStore2, 1, -1, 2);
        std::unique_ptr<TModel_Voucher> voucher = CartTemplate(type);
        PostCart(*voucher, Cart(2));
        // The posting fills in the caller's own object, so the template shows the date, user and
        // crib after the call. The stored voucher is checked for the crib as well.
        EXPECT_EQ(voucher->EffectiveDate.Value(), Now().Value()) << type;
        EXPECT_EQ(voucher->UserId, kClerk) << type;
        ASSERT_NE(voucher->ToolCrib(), nullptr) << type;
        EXPECT_EQ(voucher->ToolCrib()->Id, 2) << type;
        EXPECT_EQ(VoucherField(LastVoucherId(), "tocr_id"), "2") << type;
    }
    EXPECT_CONSISTENT();
}

// The one cart posting entry: each type's message once its posting is committed; a template of another
// type's class is refused before anything changes.
TEST_F(Postings, EachCartPostingAnnouncesItselfAndATemplateOfAnotherTypeIsRefused) {
    const std::pair<TVoucherType, const char*> cases[] = {
        {vtUsage, "Výdej do spotřeby byl zpracován."},
        {vtShortTermLoan, "Krátkodobá výpůjčka byla zpracována."},
        {vtLongTermLoan, "Dlouhodobá výpůjčka byla zpracována."},
        {vtDiscard, "Likvidace materiálu byla zpracována."},
    };
    Receive(kGloves, kShelfA, 4);
    for (const auto& [type, done] : cases) {
        AddToCart(kGloves, kShelfA, 1);
        // Without this the message of the previous type would still be in the list, and
        // ElementsAre(done) below would find more than one.
        Interaction().ClearMessages();
        const std::string before = Snapshot();
        // Picks a class that never fits: the discard template for an issue to consumption, the
        // usage template for the three other types. The refusal must leave the cart whole, since
        // the next call posts that same cart with the right template.
        const TVoucherType other = type == vtUsage ? vtDiscard : vtUsage;
        EXPECT_EQ(MessageOf([&] { Vouchers().PostCart(type, *CartTemplate(other), Cart().Id); }), "Neočekávaná hodnota")
            << type;
        EXPECT_TRUE(SameTables(before, Snapshot())) << type;
        Vouchers().PostCart(type, *CartTemplate(type), Cart().Id);
        EXPECT_THAT(Interaction().TextsOf(TMessageKind::Info), ElementsAre(done)) << type;
    }
    EXPECT_CONSISTENT();
}

// One piece in the cart is enough to refuse the whole issue to consumption, the gloves beside it
// included. The cart survives the refusal, so the loan further down posts the same two items.
TEST_F(Postings, APieceCannotBeConsumedButCanBeLent) {
    Receive(kGloves, kShelfA, 5);
    const int32_t drill = ReceivePiece(kDrill, kShelfA);
    AddToCart(kGloves, kShelfA, 2);
    AddToCart(kDrill, kShelfA, 1, drill);
    const std::string before = Snapshot();
    EXPECT_EQ(MessageOf([&] { IssueCart(); }), "Do spotřeby nelze vydat kusově evidovaný materiál!");
    EXPECT_TRUE(SameTables(before, Snapshot()));

    LendShortCart();
    EXPECT_CONSISTENT();
    EXPECT_EQ(StateOf(drill), TPieceState::Borrowed);
    EXPECT_EQ(StorageRowsOf(drill), 0);
    EXPECT_EQ(CardOf(kDrill)->Total, 1);  // still owned by the crib, only lent
    EXPECT_EQ(CardOf(kDrill)->InCarts, 0);
    // A loan moves goods off the shelf but not out of the crib's ownership: the total stays 5
    // while shelf A drops to 3.
    EXPECT_EQ(CardOf(kGloves)->Total, 5);
    EXPECT_EQ(StoredOn(kGloves, kShelfA)->Amount, 3);
    EXPECT_THAT(VoucherTypes(), ElementsAre("P", "P", "K", "K"));
    // A short-term loan falls due 14 days after the day it is posted. The end date stays empty
    // until everything lent has come back.
    EXPECT_EQ(VoucherField(4, "vouc_exp_dt"), std::to_string(static_cast<int64_t>(Now().Value()) + 14));
    EXPECT_EQ(VoucherField(4, "vouc_end_dt"), "∅");
    EXPECT_THAT(Interaction().TextsOf(TMessageKind::Info), ElementsAre("Krátkodobá výpůjčka byla zpracována."));
}

TEST_F(Postings, ALoanOfFiveReturnedAsTwoThenThreeIsClosedAndRefusesMore) {
    Receive(kGloves, kShelfA, 8);
    AddToCart(kGloves, kShelfA, 5);
    LendLongCart();
    const int32_t loan = LastVoucherId();
    EXPECT_CONSISTENT();
    EXPECT_EQ(CardOf(kGloves)->Total, 8);
    // 8 received less 5 lent leaves 3 available, while the total above still counts all 8.
    EXPECT_EQ(CardOf(kGloves)->Available, 3);

    // Read now on purpose: this object keeps a returned amount from before both returns. It is
    // used at the end to show that PostReturn goes by the stored loan and not by the object it is
    // handed.
    std::unique_ptr<TModel_DispenseVoucher> readBeforeReturns = IssueVoucher(loan);
    Return(loan, 2, kShelfB);
    EXPECT_CONSISTENT();
    EXPECT_EQ(VoucherField(loan, "vouc_ret_am"), "2");
    EXPECT_EQ(VoucherField(loan, "vouc_end_dt"), "∅");
    // Moves the clock between the two returns, so that the end date checked below can only be the
    // day of the closing return and not that of the loan or the first return.
    SetNow(TDateTime(Now().Value() + 3));
    Return(loan, 3, kShelfA);
    EXPECT_CONSISTENT();
    EXPECT_EQ(VoucherField(loan, "vouc_ret_am"), "5");
    EXPECT_EQ(VoucherField(loan, "vouc_end_dt"), Today());
    EXPECT_TRUE(IssueVoucher(loan) && static_cast<TModel_LoanVoucher&>(*IssueVoucher(loan)).IsReturned());
    EXPECT_EQ(CardOf(kGloves)->Available, 8);
    EXPECT_EQ(StoredOn(kGloves, kShelfB)->Amount, 2);

    const std::string closed = Snapshot();
    EXPECT_EQ(MessageOf([&] { Return(loan, 0.001, kShelfA); }), "Nelze vrátit více, než bylo půjčeno!");
    // An issue voucher read before the returns does not let more come back either.
    TModel_ReturnVoucher late;
    late.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
    late.AmountIn = 1;
    late.StoragePlaceId = kShelfA;
    EXPECT_EQ(MessageOf([&] { Vouchers().PostReturn(late, *readBeforeReturns, "", -1, false); }),
              "Nelze vrátit více, než bylo půjčeno!");
    EXPECT_TRUE(SameTables(closed, Snapshot()));

    // Each return is related to the loan.
    const TMemTable& relations = Database().mdVouchersRltd();
    ASSERT_EQ(relations.RecordCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(relations.CellInteger(row, relations.FieldByName("vouc_id_rlts").Index()), loan);
        // The ids follow one another because nothing but the two returns was posted after the
        // loan: the first is loan + 1, the second loan + 2. The loan stands in vouc_id_rlts and
        // the return in vouc_id_rltd, and swapping the two columns would turn the relation round.
        EXPECT_EQ(relations.CellInteger(row, relations.FieldByName("vouc_id_rltd").Index()), loan + 1 + row);
        EXPECT_EQ(relations.CellInteger(row, relations.FieldByName("modl_id").Index()), 1);
    }
    EXPECT_TRUE(SameTables(Snapshot(), ReloadedSnapshot()));
}

// At INFO the log names every voucher a posting made, in the order made: a receipt, a cart of two items,
// a return with its discard.
TEST_F(Postings, EveryPostedVoucherIsLoggedByItsNumberAtInfo) {
    GetLogger().SetLogLevel(TLogLevel::Info);
    Receive(kGloves, kShelfA, 10);
    const int32_t drill = ReceivePiece(kDrill, kShelfA);
    AddToCart(kGloves, kShelfA, 2);
    AddToCart(kDrill, kShelfA, 1, drill);
    LendShortCart();
    Return(LastVoucherId(), 1, -1, true, "Prasklý rám");
    std::string expected;
    // The voucher table is read in the order the vouchers were made, so the expected text checks
    // the order of the log lines as well as their numbers.
    for (const int64_t number : VoucherNumbers())
        expected += "INFO - Zaúčtován doklad " + FormatVoucherNo(static_cast<int>(number)) + "\r\n";
    std::string logged;
    // The log file is in code page 1250, so it is converted before its Czech text is compared with
    // the UTF-8 literals here.
    const std::string log = Cp1250ToUtf8(ReadFile(LogFile()));
    // Cuts from each "INFO - " to the end of its line, line break included, and so leaves out
    // whatever stands before the level on that line.
    for (size_t at = log.find("INFO - "); at != std::string::npos; at = log.find("INFO - ", at + 1))
        logged += log.substr(at, log.find('\n', at) + 1 - at);
    // Two receipts, two loans, one return and one discard. The fixed count also keeps the
    // comparison below from passing on two empty texts.
    EXPECT_EQ(VoucherNumbers().size(), 6u);
    EXPECT_EQ(logged, expected);
}

TEST_F(Postings, ALentPieceReturnedWithDiscardLeavesTheCrib) {
    const int32_t drill = ReceivePiece(kDrill, kShelfA);
    AddToCart(kDrill, kShelfA, 1, drill);
    LendShortCart();
    const int32_t loan = LastVoucherId();
    // A return with discard needs no storage place, hence the -1. It makes two vouchers, the
    // return as loan + 1 and the discard as loan + 2, and the goods never go back on a shelf in
    // between.
    Return(loan, 1, -1, true, "Prasklý rám");
    EXPECT_CONSISTENT();
    EXPECT_THAT(VoucherTypes(), ElementsAre("P", "K", "N", "L"));
    EXPECT_EQ(VoucherField(loan + 1, "vouc_in_am"), "1");
    EXPECT_EQ(VoucherField(loan + 2, "vouc_disc_am"), "1");
    EXPECT_EQ(VoucherField(loan + 2, "pice_id"), std::to_string(drill));
    EXPECT_EQ(Vouchers().GetVoucherNote(loan + 2, "L"), "Prasklý rám");
    EXPECT_EQ(VoucherField(loan, "vouc_end_dt"), Today());
    EXPECT_EQ(CardOf(kDrill)->Total, 0);
    EXPECT_EQ(StorageRowsOf(drill), 0);
    EXPECT_EQ(StateOf(drill), TPieceState::Discarded);
    EXPECT_EQ(Database().mdVouchersRltd().RecordCount(), 1);  // the discard voucher gets no relation
}

// Lending took away the drill's storage row, so the return has to make one at the place chosen,
// here shelf B and not the shelf it came from. The total stays 1 because a lent piece is still
// owned.
TEST_F(Postings, ALentPieceReturnedComesBackToTheChosenPlace) {
    const int32_t drill = ReceivePiece(kDrill, kShelfA);
    AddToCart(kDrill, kShelfA, 1, drill);
    LendLongCart();
    Return(LastVoucherId(), 1, kShelfB);
    EXPECT_CONSISTENT();
    EXPECT_EQ(StateOf(drill), TPieceState::Available);
    EXPECT_EQ(StoredOn(kDrill, kShelfB, drill)->Amount, 1);
    EXPECT_EQ(CardOf(kDrill)->Available, 1);
    EXPECT_EQ(CardOf(kDrill)->Total, 1);
}

TEST_F(Postings, ConsumedMaterialReturnedIsOwnedAgain) {
    Receive(kScrews, kShelfA, 10);
    AddToCart(kScrews, kShelfA, 6);
    IssueCart();
    const int32_t usage = LastVoucherId();
    Return(usage, 4, kShelfB);
    EXPECT_CONSISTENT();
    // An issue to consumption lowers the total, unlike a loan, so its return has to raise it
    // again: 10 - 6 + 4 = 8.
    EXPECT_EQ(CardOf(kScrews)->Total, 8);
    EXPECT_EQ(CardOf(kScrews)->Available, 8);
    EXPECT_EQ(StoredOn(kScrews, kShelfB)->Amount, 4);
    EXPECT_EQ(VoucherField(usage, "vouc_end_dt"), "∅");
    Return(usage, 2, kShelfB);
    // The issue voucher is closed only when 4 + 2 reaches the 6 issued.
    EXPECT_EQ(VoucherField(usage, "vouc_end_dt"), Today());
    EXPECT_CONSISTENT();
}

TEST_F(Postings, DiscardFromTheCartRemovesStockAndKeepsTheReason) {
    Receive(kGloves, kShelfA, 5);
    const int32_t drill = ReceivePiece(kDrill, kShelfA);
    AddToCart(kGloves, kShelfA, 2);
    AddToCart(kDrill, kShelfA, 1, drill);
    DiscardCart("Opotřebení");
    EXPECT_CONSISTENT();
    EXPECT_THAT(VoucherTypes(), ElementsAre("P", "P", "L", "L"));
    // A discard records its quantity in vouc_disc_am and leaves vouc_out_am at 0. The one reason
    // given for the cart is stored with the voucher of each item.
    EXPECT_EQ(VoucherField(3, "vouc_disc_am"), "2");
    EXPECT_EQ(VoucherField(3, "vouc_out_am"), "0");
    EXPECT_EQ(Vouchers().GetVoucherNote(3, "L"), "Opotřebení");
    EXPECT_EQ(Vouchers().GetVoucherNote(4, "L"), "Opotřebení");
    EXPECT_EQ(CardOf(kGloves)->Total, 3);
    EXPECT_EQ(CardOf(kDrill)->Total, 0);
    EXPECT_EQ(StateOf(drill), TPieceState::Discarded);
    EXPECT_EQ(StorageRowsOf(drill), 0);
}

// Goggles (protective equipment without expiry, 52 weeks) issued to Novák ten weeks ago and not returned.
class Lifespan : public Postings {
protected:
    Lifespan() {
        const TDateTime today = Now();
        // The clock goes back only for the receipts and the first issue, and returns to today
        // before the new cart is filled. The vouchers made here are 1 and 2 for the receipts and 3
        // for the goggles, ids the tests below rely on.
        SetNow(TDateTime(today.Value() - 70));
        Receive(kGoggles, kShelfA, 10);
        Receive(kGloves, kShelfA, 10);
        AddToCart(kGoggles, kShelfA, 1);
        IssueCart();
        SetNow(today);
        Interaction().ClearMessages();
        AddToCart(kGoggles, kShelfA, 2);
        AddToCart(kGloves, kShelfA, 1);
    }
    // 52 weeks are 364 days, and 70 of them have passed since the issue, which leaves the 294 in
    // the text.
    const std::string question =
        "Tento materiál již byl vydán, do uplynutí doby životnosti zbývá 294 dnů, chcete pokračovat ve výdeji "
        "materiálu? ";
};

// A refusal skips just the goggles: voucher 4 is for the gloves, and the goggles stay at the 9
// left by the first issue. The reservation has to be released as well, or two goggles would stay
// blocked after the cart is gone.
TEST_F(Lifespan, AnsweredNoLeavesThatItemUnpostedAndReleased) {
    Interaction().QueueAnswer(false);
    IssueCart();
    EXPECT_CONSISTENT();
    EXPECT_THAT(Interaction().TextsOf(TMessageKind::Confirm), ElementsAre(question));
    EXPECT_THAT(VoucherTypes(), ElementsAre("P", "P", "S", "S"));
    EXPECT_EQ(VoucherField(4, "artc_id"), std::to_string(kGloves));
    EXPECT_EQ(CardOf(kGoggles)->Total, 9);
    EXPECT_EQ(CardOf(kGoggles)->Available, 9);
    EXPECT_EQ(CardOf(kGoggles)->InCarts, 0);
    EXPECT_EQ(StoredOn(kGoggles, kShelfA)->Reserved, 0);
    EXPECT_TRUE(Database().mdCart().IsEmpty());
    EXPECT_THAT(Interaction().TextsOf(TMessageKind::Info), ElementsAre("Výdej do spotřeby byl zpracován."));
}

// The answer is queued before the posting because the question comes up in the middle of it. With
// 2 more goggles issued, the total goes from 9 to 7.
TEST_F(Lifespan, AnsweredYesPostsTheItem) {
    Interaction().QueueAnswer(true);
    IssueCart();
    EXPECT_CONSISTENT();
    EXPECT_THAT(VoucherTypes(), ElementsAre("P", "P", "S", "S", "S"));
    EXPECT_EQ(CardOf(kGoggles)->Total, 7);
}

TEST_F(Lifespan, NoQuestionOnceReturnedOrAfterTheLifespan) {
    // Empties the cart filled by the constructor, so that the test posts only the items it adds
    // itself.
    TmgrCart::Instance().Clear(Cart());
    Return(3, 1, kShelfA);  // the goggles came back
    AddToCart(kGoggles, kShelfA, 1);
    IssueCart();
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Confirm).empty());

    // Exactly 364 days after the issue just posted nothing of the lifespan remains, so the first
    // day without a question is tested here.
    SetNow(TDateTime(Now().Value() + 364));  // the last issue is now past its lifespan
    AddToCart(kGoggles, kShelfA, 1);
    IssueCart();
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Confirm).empty());
    EXPECT_CONSISTENT();
}

// The only item is declined, so no voucher is added to the three of the constructor, and the
// message of a finished issue must not appear.
TEST_F(Lifespan, NothingPostedShowsNoMessage) {
    TmgrCart::Instance().Clear(Cart());
    AddToCart(kGoggles, kShelfA, 1);
    Interaction().QueueAnswer(false);
    IssueCart();
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Info).empty());
    EXPECT_THAT(VoucherTypes(), ElementsAre("P", "P", "S"));
    EXPECT_CONSISTENT();
}

}  // namespace

namespace {

TEST_F(Postings, ACartPostedByTheIdOfTheCurrentCartLeavesNoCartBehind) {
    Receive(kGloves, kShelfA, 10);
    AddToCart(kGloves, kShelfA, 2);
    const TModel_Cart* current = TmgrCart::Instance().CurrentCart();
    ASSERT_NE(current, nullptr);
    // Copied before the posting, because the object behind the pointer no longer exists when the
    // id is needed again below.
    const int32_t cartId = current->Id;
    auto voucher = CartTemplate(vtUsage);
    // The posting deletes the cart and frees the kept current cart object; it holds only the id.
    Vouchers().PostUsage(static_cast<TModel_UsageVoucher&>(*voucher), current->Id);
    EXPECT_EQ(TmgrCart::Instance().CurrentCart(), nullptr);
    EXPECT_FALSE(TmgrCart::Instance().GetById(cartId));
    EXPECT_EQ(CardOf(kGloves)->Total, 8);
    EXPECT_CONSISTENT();
}

TEST_F(Postings, AVoucherReadByIdHasTheClassOfItsTypeAndItsRelations) {
    Receive(kGloves, kShelfA, 10);
    AddToCart(kGloves, kShelfA, 2);
    LendLongCart();
    const TMemTable& vouchers = Database().mdVoucher();
    // Column 0 holds the id, and the last row is the voucher posted last, the loan.
    const int32_t lastId = static_cast<int32_t>(vouchers.CellInteger(vouchers.RecordCount() - 1, 0));
    std::unique_ptr<TModel_Voucher> loan = Vouchers().GetById(lastId);
    // Asserted and not just expected, because the static casts below are valid only if the object
    // really has this class.
    ASSERT_NE(dynamic_cast<TModel_LongTermLoanVoucher*>(loan.get()), nullptr);
    EXPECT_EQ(loan->Id, lastId);
    ASSERT_NE(loan->Article(), nullptr);
    EXPECT_EQ(loan->Article()->Name, TmgrArticle::Instance().GetById(kGloves)->Name);
    ASSERT_NE(static_cast<TModel_LongTermLoanVoucher&>(*loan).Worker(), nullptr);
    EXPECT_EQ(static_cast<TModel_LongTermLoanVoucher&>(*loan).Worker()->Id, kNovak);
    EXPECT_EQ(loan->AmountOut, 2);
    EXPECT_FALSE(Vouchers().GetById(lastId + 100));
}

TEST_F(Postings, AStorageRowIsFoundByPlaceArticleAndPiece) {
    Receive(kGloves, kShelfA, 10);
    const int32_t piece = ReceivePiece(kDrill, kShelfB);
    TmgrStorage& storage = TmgrStorage::Instance();
    // Both -1 and 0 ask for the bulk row, the one without a piece.
    for (int32_t bulk : {-1, 0}) {
        std::unique_ptr<TModel_Storage> row = storage.FindRow(kShelfA, kGloves, bulk);
        ASSERT_TRUE(row) << bulk;
        EXPECT_EQ(row->Amount, 10);
        EXPECT_EQ(row->Piece(), nullptr);
    }
    EXPECT_FALSE(storage.FindRow(kShelfB, kGloves, -1));
    EXPECT_FALSE(storage.FindRow(kShelfB, kDrill, -1)) << "a piece's row is no bulk row";
    // Place, article and piece must all fit: the drill is found on shelf B, but the same piece
    // asked for on shelf A gives nothing.
    std::unique_ptr<TModel_Storage> pieceRow = storage.FindRow(kShelfB, kDrill, piece);
    ASSERT_TRUE(pieceRow);
    ASSERT_NE(pieceRow->Piece(), nullptr);
    EXPECT_EQ(pieceRow->Piece()->Id, piece);
    EXPECT_FALSE(storage.FindRow(kShelfA, kDrill, piece));
}

}  // namespace
