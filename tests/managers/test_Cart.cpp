/*
 * Drives the cart manager against a small received stock and reads the effects back from the stock
 * cards, the stored amounts, the piece states and the cart tables. An accepted item raises the
 * reserved amount on its place and the in-cart amount on its card and lowers the available amount,
 * while the total stays. Refusals and failed commits are checked by comparing table snapshots from
 * before and after. The manager is a singleton that remembers a current cart, so some tests also
 * check which cart that is after a removal or a change of user.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "foundation/u_NumberFormats.h"
#include "managers/u_StockInvariant.h"
#include "test_PostingFixture.h"

using namespace tulma;
using namespace tulma::testsupport;
using ::testing::IsEmpty;

namespace {

// NaN compares false with every number, so a plain test for amount < 0 would let it through. The
// refusal table expects it to get the message for negative amounts.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Crib 1 holds 5 gloves on shelf A and 2 on shelf B, 10 screws on shelf A and two drills (pieces) on shelf A;
// crib 2 holds 3 gloves.
class Carts : public TPostingFixture {
protected:
    // The amounts below are the basis of the numbers in the tests: crib 1 has 5 + 2 = 7 gloves on
    // its card, but only 5 can come from shelf A. The last argument of the final call is the crib.
    Carts() {
        Receive(kGloves, kShelfA, 5);
        Receive(kGloves, kShelfB, 2);
        Receive(kScrews, kShelfA, 10);
        drill1 = ReceivePiece(kDrill, kShelfA);
        drill2 = ReceivePiece(kDrill, kShelfA);
        Receive(kGloves, kStore2, 3, 2);
    }
    static TmgrCart& Mgr() { return TmgrCart::Instance(); }
    // Set by the constructor. -1 means no piece, the same value the refusal cases pass for
    // articles without one.
    int32_t drill1 = -1, drill2 = -1;
};

TEST_F(Carts, AddingReservesAndRemovingReleasesExactlyOnce) {
    const auto item = AddToCart(kGloves, kShelfA, 3);
    // Reserving 3 of 7 gloves moves them from available (4) to in carts (3). The total stays at 7
    // because nothing has left the crib yet.
    EXPECT_EQ(CardOf(kGloves)->Total, 7);
    EXPECT_EQ(CardOf(kGloves)->Available, 4);
    EXPECT_EQ(CardOf(kGloves)->InCarts, 3);
    EXPECT_EQ(StoredOn(kGloves, kShelfA)->Reserved, 3);
    const auto piece = AddToCart(kDrill, kShelfA, 1, drill1);
    EXPECT_EQ(StateOf(drill1), TPieceState::InCart);
    EXPECT_EQ(StoredOn(kDrill, kShelfA, drill1)->Reserved, 1);
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());

    Mgr().RemoveItem(*item);
    Mgr().RemoveItem(*item);  // a second removal finds no row and releases nothing
    EXPECT_EQ(CardOf(kGloves)->Available, 7);
    EXPECT_EQ(CardOf(kGloves)->InCarts, 0);
    EXPECT_EQ(StoredOn(kGloves, kShelfA)->Reserved, 0);
    // Only the drill's item is left, which keeps the cart alive until the next removal.
    EXPECT_EQ(Mgr().CountItems(Cart().Id), 1);

    // The last item takes its cart with it.
    Mgr().RemoveItem(*piece);
    EXPECT_EQ(StateOf(drill1), TPieceState::Available);
    EXPECT_FALSE(Mgr().GetByUser(kClerk));
    EXPECT_EQ(Mgr().CurrentCart(), nullptr);
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());
    // The tables in memory must equal those read again from the files, so the removals were also
    // saved.
    EXPECT_TRUE(SameTables(Snapshot(), ReloadedSnapshot()));
}

// Two items are accepted first, so the refusals meet a cart that already exists. They leave 4
// gloves free on shelf A, and drill1 still available while drill2 is taken.
TEST_F(Carts, RefusedItemsChangeNothing) {
    AddToCart(kGloves, kShelfA, 1);
    AddToCart(kDrill, kShelfA, 1, drill2);
    const std::string before = Snapshot();
    struct Case {
        int32_t article, place;
        double amount;
        int32_t piece;
        const char* message;
    };
    // The expected texts also fix the order of the checks. A drill with amount NaN gets the
    // negative amount message, not the one for a piece amount other than 1, and 4.001 gloves lie
    // just above the 4 that are free.
    const Case cases[] = {
        {-1, kShelfA, 1, -1, "Neočekávaná hodnota"},
        {kGloves, kShelfA, -0.5, -1, "Do košíku nelze vložit záporné množství"},
        {99, kShelfA, 1, -1, "Neočekávaná hodnota"},
        {kDrill, kShelfA, 1, -1, "Není stanoven konkrétní kus!"},
        {kDrill, kShelfA, 2, drill1, "Neočekávaná hodnota"},
        {kDrill, kShelfA, 1, 99, "Kus není k dispozici"},
        {kGloves, -1, 1, -1, "Neočekávaná hodnota"},
        {kGloves, kShelfA, 4.001, -1, "Zadané množství není na vybraném místě k dispozici!"},
        {kGloves, kUnplaced, 1, -1, "Zadané množství není na vybraném místě k dispozici!"},
        {kGloves, kStore2, 1, -1, "Zadané množství není na vybraném místě k dispozici!"},  // a place of crib 2
        {kDrill, kShelfB, 1, drill1, "Zadané množství není na vybraném místě k dispozici!"},
        // Amounts that are not numbers or infinite fail the checks too.
        {kGloves, kShelfA, kNaN, -1, "Do košíku nelze vložit záporné množství"},
        {kGloves, kShelfA, -kInf, -1, "Do košíku nelze vložit záporné množství"},
        {kGloves, kShelfA, kInf, -1, "Zadané množství není na vybraném místě k dispozici!"},
        {kDrill, kShelfA, kNaN, drill1, "Do košíku nelze vložit záporné množství"},
        {kDrill, kShelfA, kInf, drill1, "Neočekávaná hodnota"},
    };
    for (const Case& c : cases) {
        // Several cases share one message, so the inputs are printed to tell which one failed.
        EXPECT_EQ(MessageOf([&] { AddToCart(c.article, c.place, c.amount, c.piece); }), c.message)
            << c.article << " " << c.place << " " << c.amount;
    }
    EXPECT_TRUE(SameTables(before, Snapshot()));
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());
}

TEST_F(Carts, AnItemOfACartThatIsNotStoredIsRefused) {
    AddToCart(kGloves, kShelfA, 1);
    // Builds a cart object without storing it, so id and crib can be chosen to disagree with the
    // tables.
    auto cartOf = [](int32_t id, int32_t crib) {
        auto cart = std::make_unique<TModel_Cart>();
        cart->Id = id;
        cart->ToolCribId = crib;
        cart->UserId = kClerk;
        return cart;
    };
    // This cart is stored and then cleared, so the object outlives its row.
    const auto removed = cartOf(-1, 1);
    Mgr().Insert(*removed);
    Mgr().Clear(*removed);
    const std::string before = Snapshot();
    const auto neverStored = cartOf(-1, 1);
    const auto otherCrib = cartOf(Cart().Id, 2);  // the stored cart's id, but the object names crib 2
    for (const TModel_Cart* cart : {neverStored.get(), removed.get(), otherCrib.get()}) {
        // Both a place of crib 1 and one of crib 2 are tried. For otherCrib the second place fits
        // the crib named by the object and has 3 free gloves, so trusting the object instead of
        // the stored row would accept the item.
        for (int32_t place : {kShelfA, kStore2}) {
            TModel_CartItem item;
            item.ArticleId = kGloves;
            item.PlaceId = place;
            item.Amount = 1;
            EXPECT_EQ(MessageOf([&] { Mgr().AddItem(*cart, item); }), "Neočekávaná hodnota")
                << cart->Id << " " << cart->ToolCribId << " " << place;
        }
    }
    EXPECT_TRUE(SameTables(before, Snapshot()));
}

TEST_F(Carts, FreeAmountOfThePlaceBoundsTheItem) {
    AddToCart(kGloves, kShelfA, 1);
    // Six gloves are still available in the crib, but shelf A has only 5 - 1 = 4 free. The limit
    // is the place, not the card.
    EXPECT_EQ(MessageOf([&] { AddToCart(kGloves, kShelfA, 5); }), "Zadané množství není na vybraném místě k dispozici!");
    AddToCart(kGloves, kShelfA, 3);
    AddToCart(kGloves, kShelfA, 1);  // the same article and place again: a second item, exactly the rest
    EXPECT_EQ(Mgr().CountItems(Cart().Id), 3);
    EXPECT_EQ(MessageOf([&] { AddToCart(kGloves, kShelfA, 0.001); }),
              "Zadané množství není na vybraném místě k dispozici!");
    AddToCart(kGloves, kShelfA, 0);  // nothing reserved, still accepted
    // The items hold 1 + 3 + 1 + 0 = 5 gloves, so the 2 still available are those on shelf B.
    EXPECT_EQ(CardOf(kGloves)->Available, 2);
    EXPECT_EQ(CardOf(kGloves)->InCarts, 5);
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());
}

TEST_F(Carts, APieceGoesIntoACartOnce) {
    AddToCart(kDrill, kShelfA, 1, drill1);
    // The piece is no longer in the crib, and that check comes first.
    EXPECT_EQ(MessageOf([&] { AddToCart(kDrill, kShelfA, 1, drill1); }), "Kus není k dispozici");
    // With the piece still available, an item of it already in the cart is the duplicate the screen tells apart.
    auto existing = Mgr().FindItem(Cart().Id, kDrill, drill1);
    // A null pointer here would turn the next check into the accepted case at the end of the test.
    ASSERT_TRUE(existing);
    TModel_CartItem again;
    again.ArticleId = kDrill;
    // The new item names the other drill, which is still available, so the availability check
    // passes. The duplicate is reported because an existing item is handed in, not because the
    // piece ids match.
    again.PieceId = drill2;
    again.PlaceId = kShelfA;
    again.Amount = 1;
    try {
        Mgr().ValidateItem(Cart(), again, existing.get());
        ADD_FAILURE() << "accepted";
    } catch (const EDuplicateCartItemException& error) {
        EXPECT_EQ(error.Message(), "Stejný kus již v košíku existuje!");
    }
    EXPECT_NO_THROW(Mgr().ValidateItem(Cart(), again, nullptr));
}

// Crib 2 has 3 free gloves, so the amount is no reason to refuse; only the cart's crib is.
TEST_F(Carts, ACartHoldsItemsOfOneCribOnly) {
    AddToCart(kGloves, kShelfA, 1);
    EXPECT_EQ(MessageOf([&] { AddToCart(kGloves, kStore2, 1, -1, 2); }),
              "Košík nemůže obsahovat položky z více výdejen!");
    EXPECT_EQ(CardOf(kGloves, 2)->Available, 3);
    EXPECT_EQ(Mgr().CountItems(Cart().Id), 1);
}

// The request for 50 gloves fails on the very first item, and no empty cart may remain for the
// clerk.
TEST_F(Carts, ARefusedFirstItemLeavesNoCartBehind) {
    EXPECT_EQ(MessageOf([&] { AddToCart(kGloves, kShelfA, 50); }), "Zadané množství není na vybraném místě k dispozici!");
    EXPECT_FALSE(Mgr().GetByUser(kClerk));
    EXPECT_TRUE(Database().mdCart().IsEmpty());
}

TEST_F(Carts, ClearReleasesEveryItemAndPostedRemovalReleasesNone) {
    AddToCart(kGloves, kShelfA, 2);
    AddToCart(kGloves, kShelfB, 1);
    AddToCart(kDrill, kShelfA, 1, drill1);
    Mgr().Clear(Cart());
    EXPECT_EQ(CardOf(kGloves)->Available, 7);
    EXPECT_EQ(StateOf(drill1), TPieceState::Available);
    EXPECT_TRUE(Database().mdCartItem().IsEmpty());
    EXPECT_TRUE(Database().mdCart().IsEmpty());
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());

    AddToCart(kGloves, kShelfA, 2);
    AddToCart(kDrill, kShelfA, 1, drill2);
    // Copied by value, so it keeps the numbers from before the removal.
    const auto card = *CardOf(kGloves);
    // With true the items and the cart go, but the reservations stay: the card still counts 2
    // gloves in carts and the drill stays InCart, with no cart row behind them. Clear, above,
    // gives both back.
    Mgr().RemoveCart(Cart().Id, true);
    EXPECT_EQ(CardOf(kGloves)->InCarts, card.InCarts);
    EXPECT_EQ(CardOf(kGloves)->Available, card.Available);
    EXPECT_EQ(StoredOn(kGloves, kShelfA)->Reserved, 2);
    EXPECT_EQ(StateOf(drill2), TPieceState::InCart);
    EXPECT_TRUE(Database().mdCartItem().IsEmpty());
    EXPECT_TRUE(Database().mdCart().IsEmpty());
    EXPECT_EQ(Mgr().CurrentCart(), nullptr);
}

TEST_F(Carts, ItemListJoinsArticlePieceAndPlaceInTheOrderOfAdding) {
    AddToCart(kScrews, kShelfA, 4);
    AddToCart(kDrill, kShelfA, 1, drill2);
    AddToCart(kGloves, kShelfB, 1.5);
    auto list = Mgr().ItemList(Cart().Id);
    ASSERT_EQ(list->RecordCount(), 3);
    EXPECT_EQ(list->FieldByName("artc_nm").AsString(), "Šroub M8");
    EXPECT_EQ(list->FieldByName("_artno").AsString(), FormatArticleNo(104));
    EXPECT_EQ(list->FieldByName("uom_abbr").AsString(), "ks");
    EXPECT_EQ(list->FieldByName("stpl_nm").AsString(), "Regál A");
    EXPECT_TRUE(list->FieldByName("pice_no").IsNull());
    EXPECT_EQ(list->FieldByName("citm_am").DisplayFormat, ",0.000");
    list->Next();
    // drill2 was the second drill received, hence number 2, shown with three digits.
    EXPECT_EQ(list->FieldByName("_pieceno").AsString(), "002");
    EXPECT_EQ(list->FieldByName("pice_state_cd").AsInteger(), TModel_Piece::StateToCode(TPieceState::InCart));
    list->Next();
    EXPECT_EQ(list->FieldByName("_combined_nm").AsString(), "Rukavice pracovní kožené");
    EXPECT_EQ(list->FieldByName("stpl_nm").AsString(), "Regál B");

    // -1 leaves a filter open. Piece 0 therefore selects the screws and the gloves, which have no
    // piece, and drops the drill.
    EXPECT_EQ(Mgr().ItemList(Cart().Id, -1, 0, -1)->RecordCount(), 2);  // a missing piece counts as 0
    EXPECT_EQ(Mgr().ItemList(Cart().Id, -1, -1, kShelfB)->RecordCount(), 1);
    // Piece -1 matches the article's item whatever its piece is.
    EXPECT_EQ(Mgr().FindItem(Cart().Id, kDrill, -1)->PieceId, drill2);
    EXPECT_FALSE(Mgr().FindItem(Cart().Id, kGoggles, -1));
}

TEST_F(Carts, TheCurrentCartStaysOneObjectWhileItsRowIsTheUsers) {
    AddToCart(kGloves, kShelfA, 1);
    TModel_Cart& first = Mgr().GetCurrentCart(1, kClerk);
    const int32_t id = first.Id;
    AddToCart(kGloves, kShelfB, 1);  // asks for the current cart again
    TModel_Cart& second = Mgr().GetCurrentCart(1, kClerk);
    // Callers may keep the reference across calls. If the manager replaced its object, first would
    // dangle and the reads below would be invalid.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(Mgr().CurrentCart(), &first);
    EXPECT_EQ(first.Id, id);  // read through the first reference
    EXPECT_EQ(first.ToolCribId, 1);
    EXPECT_EQ(Mgr().CountItems(first.Id), 2);
}

TEST_F(Carts, TheCurrentCartFollowsItsUserAndItsRow) {
    const int32_t cartId = AddToCart(kGloves, kShelfA, 1)->CartId;
    EXPECT_EQ(Mgr().GetCurrentCart(1, kClerk).Id, cartId);
    // Another user gets a cart of their own, not the clerk's.
    EXPECT_NE(Mgr().GetCurrentCart(1, 7).Id, cartId);
    EXPECT_EQ(Mgr().GetCurrentCart(1, kClerk).Id, cartId);
    // An empty cart is released only for its own crib and user.
    Mgr().GetCurrentCart(1, 7);
    // User 7's cart belongs to crib 1, so naming crib 2 must leave it in place.
    Mgr().ReleaseIfEmpty(2, 7);
    EXPECT_TRUE(Mgr().GetByUser(7));
    Mgr().ReleaseIfEmpty(1, 7);
    EXPECT_FALSE(Mgr().GetByUser(7));
}

TEST_F(Carts, AFailedCommitLeavesTheCommittedState) {
    const auto kept = AddToCart(kGloves, kShelfA, 1);
    const std::string before = Snapshot();
    // Adding, removing and clearing each fail in turn on the same data, so anything one of them
    // left behind would show in the final comparison, in memory or in the files.
    FailCommits();
    EXPECT_THROW(AddToCart(kDrill, kShelfA, 1, drill1), std::exception);
    EXPECT_THROW(Mgr().RemoveItem(*kept), std::exception);
    EXPECT_THROW(Mgr().Clear(Cart()), std::exception);
    FailCommits(false);
    EXPECT_TRUE(SameTables(before, Snapshot()));
    EXPECT_TRUE(SameTables(before, ReloadedSnapshot()));
}

}  // namespace
