// The receipt, piece, piece selection, expiry question, storage move and storage place entry rules.
#include <gtest/gtest.h>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_Voucher.h"
#include "screens/presenters/stockcard/u_prs_MaterialEntry.h"
#include "screens/presenters/stockcard/u_prs_PieceExpiration.h"
#include "screens/presenters/stockcard/u_prs_PieceForm.h"
#include "screens/presenters/stockcard/u_prs_PieceSelection.h"
#include "screens/presenters/stockcard/u_prs_StorageMove.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

// These tests build the dialog presenters directly, without the stock card screen, and drive them
// through the same calls a form would make.
class StockDialogs : public TStockCardFixture {
protected:
    std::vector<std::string> Questions() { return Interaction().TextsOf(TMessageKind::Confirm); }
    // Reads a real row through the manager, because the move dialog finds its source again by the
    // row's id. Callers check the result for null.
    std::unique_ptr<TModel_Storage> StorageRow(int32_t article, int32_t place) {
        TFilter_Storage filter;
        filter.ArticleId = article;
        filter.PlaceId = place;
        std::unique_ptr<TMemTable> rows = TmgrStorage::Instance().List(filter);
        return TmgrStorage::Instance().ReadRow(*rows);
    }
};

// --- Expiry question

struct TExpiryCase {
    // Zero or a negative number stands for a piece whose expiry has been reached or has passed.
    double DaysBeforeExpiry;
    int WarningDays;
    const char* Question;  // nullptr: nothing is asked
};

// With 10 days left, 14 days of warning bring the question and 7 do not. On the day of expiry and
// after it the question is asked even with 0 days of warning, and its text changes from soon to
// already expired.
TEST_F(StockDialogs, ExpiryQuestionDependsOnTheDaysOfWarning) {
    const TExpiryCase cases[] = {
        {10, 14, "Tomuto materiálu již brzy vyprší expirace (revize), chcete pokračovat ?  "},
        {10, 7, nullptr},
        {0, 0, "Tomuto materiálu již vypršela expirace (revize), chcete pokračovat ? "},
        {-3, 0, "Tomuto materiálu již vypršela expirace (revize), chcete pokračovat ? "},
    };
    for (const TExpiryCase& c : cases) {
        TModel_Piece piece;
        piece.ExpiryDate = Now().AddDays(c.DaysBeforeExpiry);
        piece.ExpiryWarningDays = c.WarningDays;
        Interaction().ClearMessages();
        // An answer is queued only where a question is expected, so none is left over for the next
        // case.
        if (c.Question != nullptr) Interaction().QueueAnswer(false);
        const bool goOn = CheckPieceExpiration(piece);
        if (c.Question == nullptr) {
            EXPECT_TRUE(goOn);
            EXPECT_TRUE(Questions().empty());
        } else {
            EXPECT_FALSE(goOn) << c.DaysBeforeExpiry;
            EXPECT_EQ(Questions(), std::vector<std::string>{c.Question});
            EXPECT_FALSE(Interaction().Messages()[0].Flag);  // Yes is the default answer
        }
    }
}

TEST_F(StockDialogs, PieceSelectionAsksTheExpiryQuestionBeforeChoosing) {
    // The piece expires in 2 days and warns 5 days ahead, so choosing it has to ask.
    ReceivePiece(kDrill, kShelfA, 1, Now().AddDays(2), 5);
    TFilter_Piece filter;
    filter.ArticleId = kDrill;
    TprsPieceSelection dialog(1, TmgrPiece::Instance().List(filter), true);
    ASSERT_TRUE(dialog.CanChoose());
    EXPECT_EQ(dialog.StatePicture(), "PISTAT_AVAILABLE");
    EXPECT_EQ(dialog.StateName(), "Ve výdejně");
    Interaction().QueueAnswer(false);
    // Refusing the question gives no piece but leaves the dialog usable, so the same choice can be
    // repeated with another answer.
    EXPECT_EQ(dialog.Choose(), nullptr);
    Interaction().QueueAnswer(true);
    std::unique_ptr<TModel_Piece> chosen = dialog.Choose();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Number, 1);
    TFilter_Piece none;
    none.ArticleId = kGloves;
    // With an empty list there is nothing to choose, and a crib of -1 hides the crib field.
    TprsPieceSelection empty(-1, TmgrPiece::Instance().List(none), false);
    EXPECT_FALSE(empty.CanChoose());
    EXPECT_FALSE(empty.ToolCribVisible());
}

TEST_F(StockDialogs, PieceSelectionFindsAPieceByNumberOrScannedCode) {
    // The pieces get the numbers 1 to 12, so 13 is the first number that cannot be found.
    for (int i = 0; i < 12; ++i) ReceivePiece(kDrill, kShelfA);
    TFilter_Piece filter;
    filter.ArticleId = kDrill;
    TprsPieceSelection dialog(1, TmgrPiece::Instance().List(filter), false);
    struct TSearch {
        const char* Text;
        TEntryColour Colour;
        int32_t Current;  // the current piece's number afterwards
        bool Warned;
    };
    const TSearch cases[] = {
        {"7", TEntryColour::Found, 7, false},
        {" 011 ", TEntryColour::Found, 11, false},
        {"P:102/3", TEntryColour::Found, 3, false},
        {"13", TEntryColour::NotFound, 3, false},          // no such piece: the current one stays
        {"P:101/5", TEntryColour::NotFound, 3, false},     // a piece of another article
        {"A:102", TEntryColour::NotFound, 3, true},        // an article code is refused
        {"kus", TEntryColour::NotFound, 3, false},
        {"", TEntryColour::Normal, 3, false},
    };
    // The cases run on one dialog, so their order matters. The misses expect piece 3 because the
    // scanned code before them was the last hit.
    for (const TSearch& search : cases) {
        Interaction().ClearMessages();
        EXPECT_EQ(dialog.FindNumber(search.Text), search.Colour) << search.Text;
        ASSERT_NE(dialog.Current(), nullptr);
        EXPECT_EQ(dialog.Current()->Number, search.Current) << search.Text;
        // The position in the table has to move together with the current piece, otherwise the
        // grid and the details would show different pieces.
        EXPECT_EQ(dialog.Pieces().FieldByName("pice_no").AsInteger(), search.Current) << search.Text;
        EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning).size(), search.Warned ? 1u : 0u) << search.Text;
    }
}

// --- Piece card

TEST_F(StockDialogs, PieceCardKeepsAnExistingNumberAndNeedsOneOtherwise) {
    TModel_Piece numbered;
    numbered.Number = 4;
    TprsPieceForm existing(numbered, false);
    EXPECT_FALSE(existing.GenerateNumber());
    EXPECT_FALSE(existing.GenerateEnabled());
    EXPECT_EQ(existing.NumberText(), "004");
    // A piece that already has a number cannot be switched to a generated one, so the request is
    // ignored.
    existing.SetGenerateNumber(true);
    EXPECT_FALSE(existing.GenerateNumber());
    // Zero means no number, so it cannot be confirmed while generating is off.
    existing.SetNumberText("0");
    EXPECT_FALSE(existing.CanConfirm());
    existing.SetNumberText("7");
    existing.SetAssetNumber("  INV-1 ");
    ASSERT_TRUE(existing.CanConfirm());
    // Confirm writes the fields into the piece given to the constructor, with the spaces around
    // the asset number removed.
    existing.Confirm();
    EXPECT_EQ(numbered.Number, 7);
    EXPECT_EQ(numbered.AssetNumber, "INV-1");

    TModel_Piece fresh;
    TprsPieceForm created(fresh, true);
    EXPECT_TRUE(created.GenerateNumber());
    EXPECT_TRUE(created.CanConfirm());
    // The text has the form of a date, but February has no 31st day, so the form cannot be
    // confirmed.
    created.SetExpiryText("31.02.2025");
    EXPECT_FALSE(created.CanConfirm());
    created.SetExpiryText("28.02.2025");
    created.SetWarningDaysText("");
    ASSERT_TRUE(created.CanConfirm());
    created.Confirm();
    // The number stays 0 because generating is on. The empty warning text is stored as 0 days.
    EXPECT_EQ(fresh.Number, 0);
    EXPECT_EQ(fresh.ExpiryDate, TDateTime::EncodeDate(2025, 2, 28));
    EXPECT_EQ(fresh.ExpiryWarningDays, 0);
}

// --- Storage place entry

TEST_F(StockDialogs, StoragePlaceEntryOffersEachPlaceOnceAndLooksNamesUp) {
    Receive(kGloves, kShelfA, 2);
    Receive(kGloves, kShelfB, 2);
    TprsStoragePlaceEntry entry;
    // The last argument is a place to leave out of the offered names, so only shelf B remains.
    entry.Refill(1, kGloves, kShelfA);
    EXPECT_EQ(entry.Names(), std::vector<std::string>{"Regál B"});
    entry.Enter();
    // Shelf A is not offered but is still found when its name is typed, since the lookup covers
    // more than the offered names.
    entry.Leave("Regál A");
    EXPECT_EQ(entry.PlaceId(), kShelfA);
    EXPECT_EQ(entry.Colour(), TEntryColour::Found);
    // Each edit drops the place found before, so a half typed name can never be confirmed with the
    // old id.
    entry.Edited("Regál");
    EXPECT_EQ(entry.PlaceId(), -1);
    EXPECT_EQ(entry.Colour(), TEntryColour::Normal);
    entry.Return("Sklad 2");  // a place of another crib
    EXPECT_EQ(entry.PlaceId(), -1);
    EXPECT_EQ(entry.Colour(), TEntryColour::NotFound);
    // Blank text counts as no entry, so it brings back the normal colour and not the one for a
    // name that was not found.
    entry.Return("  ");
    EXPECT_EQ(entry.Colour(), TEntryColour::Normal);
    entry.ChooseUnplacedIfNone();
    EXPECT_EQ(entry.PlaceId(), kUnplaced);
    EXPECT_EQ(entry.Text(), "Neumístěno");
}

// --- Storage move

TEST_F(StockDialogs, StorageMoveChecksTheSourceRowReadAgain) {
    Receive(kGloves, kShelfA, 5);
    // Of the 5 pairs on the shelf 2 are reserved, so only 3 can be moved.
    PutInCart(kGloves, kShelfA, 2);
    std::unique_ptr<TModel_Storage> source = StorageRow(kGloves, kShelfA);
    ASSERT_NE(source, nullptr);
    TModel_StorageMove move;
    move.SetSourcePlace(CopyOwned(source->Place()));
    move.SetArticle(CopyOwned(source->Article()));
    bool moveAll = false;
    TprsStorageMove dialog(*source, move, moveAll);
    EXPECT_TRUE(dialog.MoveAllVisible());
    EXPECT_EQ(dialog.SourcePlaceText(), "Regál A");
    EXPECT_FALSE(dialog.CanConfirm());
    dialog.Destination().Return("Regál B");
    dialog.SetAmountText("0.0004");
    EXPECT_FALSE(dialog.CanConfirm());  // shown as 0.000: nothing to move
    dialog.SetAmountText("4");
    ASSERT_TRUE(dialog.CanConfirm());
    // CanConfirm looks only at whether the entry is complete. The amount is compared with the
    // storage row here, so 4 passes the first check and fails this one.
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Na místě není k dispozici požadované množství materiálu, pouze 3.000!"});
    // A refused confirmation leaves the caller's move untouched. The destination is written only
    // once all checks have passed.
    EXPECT_EQ(move.DestinationPlace(), nullptr);
    dialog.SetAmountText("3");
    ASSERT_TRUE(dialog.Confirm());
    ASSERT_NE(move.DestinationPlace(), nullptr);
    EXPECT_EQ(move.DestinationPlace()->Id, kShelfB);
    EXPECT_DOUBLE_EQ(move.Amount, 3);
    // Moving everything makes the typed amount pointless, so its field is hidden. The choice
    // reaches the caller through the moveAll reference.
    dialog.SetMoveAll(true);
    EXPECT_FALSE(dialog.AmountVisible());
    ASSERT_TRUE(dialog.Confirm());
    EXPECT_TRUE(moveAll);
}

TEST_F(StockDialogs, StorageMoveOfAGoneRowShowsZero) {
    Receive(kGloves, kShelfA, 1);
    std::unique_ptr<TModel_Storage> source = StorageRow(kGloves, kShelfA);
    // No storage row has this id, so reading the source again finds nothing and the available
    // amount counts as 0.
    source->Id = 999;
    TModel_StorageMove move;
    bool moveAll = true;
    TprsStorageMove dialog(*source, move, moveAll);
    dialog.Destination().Return("Regál B");
    // Moving everything does not get round the check: a row that is gone is refused too.
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Na místě není k dispozici požadované množství materiálu, pouze 0.000!"});
}

// --- Receipt

TEST_F(StockDialogs, ReceiptOfAPieceLocksTheQuantityAndNeedsANumberOrTheSystemsOne) {
    TprsMaterialEntry dialog(0, -1, -1);
    EXPECT_TRUE(dialog.ToolCribGreyed());
    EXPECT_FALSE(dialog.CanConfirm());
    dialog.FindArticle("102");
    ASSERT_NE(dialog.Article(), nullptr);
    EXPECT_TRUE(dialog.PieceGroupVisible());
    EXPECT_TRUE(dialog.ExpiryFieldsVisible());
    EXPECT_FALSE(dialog.AmountEditable());
    // The drill is kept as single pieces, so its quantity stays 1 and the typed 5 is ignored.
    dialog.SetAmountText("5");
    EXPECT_EQ(dialog.AmountText(), "1.000");
    EXPECT_EQ(dialog.Place().PlaceId(), kUnplaced);
    EXPECT_TRUE(dialog.CanConfirm());
    // A piece needs either a number from the system or a typed one. With neither, the receipt
    // cannot be confirmed.
    dialog.SetGeneratePieceNumber(false);
    EXPECT_FALSE(dialog.CanConfirm());
    dialog.SetPieceNumberText("12");
    ASSERT_TRUE(dialog.CanConfirm());
    dialog.SetPieceAssetNumber(" A-7 ");
    std::optional<TMaterialEntryResult> result = dialog.Confirm();
    ASSERT_TRUE(result);
    ASSERT_NE(result->Voucher->Piece(), nullptr);
    EXPECT_EQ(result->Voucher->Piece()->Number, 12);
    EXPECT_EQ(result->Voucher->Piece()->AssetNumber, "A-7");
    EXPECT_EQ(result->Voucher->StoragePlaceId, kUnplaced);
    EXPECT_EQ(result->Voucher->EffectiveDate, Now());
}

TEST_F(StockDialogs, ReceiptWithoutANewPriceLeavesThePriceAsItWas) {
    TprsMaterialEntry dialog(0, -1, -1);
    dialog.FindArticle("999");
    EXPECT_EQ(dialog.ArticleColour(), TEntryColour::NotFound);
    dialog.ChooseArticle(TmgrArticle::Instance().GetById(kGloves));
    EXPECT_EQ(dialog.PriceText(), "45.50");
    EXPECT_FALSE(dialog.PieceGroupVisible());
    EXPECT_FALSE(dialog.ExpiryFieldsVisible());
    dialog.SetPriceText("99");  // ignored while "Nová cena:" is unticked
    // A negative amount is a complete entry, so CanConfirm allows it. Confirm then refuses it with
    // a warning, and the dialog can be corrected.
    dialog.SetAmountText("-2");
    ASSERT_TRUE(dialog.CanConfirm());
    EXPECT_FALSE(dialog.Confirm());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning), std::vector<std::string>{"Nelze přijmout záporné množství."});
    dialog.SetAmountText("3");
    std::optional<TMaterialEntryResult> result = dialog.Confirm();
    ASSERT_TRUE(result);
    // Posts the result to show that the unit price it carries leaves the article at 45.50 and not
    // at the ignored 99.
    TmgrVoucher::Instance().PostMaterialEntry(*result->Voucher, result->UnitPrice);
    EXPECT_DOUBLE_EQ(TmgrArticle::Instance().GetById(kGloves)->Price, 45.5);
    EXPECT_DOUBLE_EQ(CardOf(kGloves)->Total, 3);

    TprsMaterialEntry priced(0, 1, kGloves);
    // Has to come before the price is typed, since the price text is ignored while the box is
    // unticked.
    priced.SetNewPrice(true);
    // A decimal comma is accepted as well as a point, so this is read as 50.25.
    priced.SetPriceText("50,25");
    priced.SetAmountText("1");
    std::optional<TMaterialEntryResult> repriced = priced.Confirm();
    ASSERT_TRUE(repriced);
    EXPECT_DOUBLE_EQ(repriced->UnitPrice, 50.25);
}

TEST_F(StockDialogs, ReceiptNeedsAPlaceAndKeepsItWhenTheArticleChanges) {
    TprsMaterialEntry dialog(0, 1, kGloves);
    dialog.Place().Return("Regál B");
    dialog.SetAmountText("1");
    EXPECT_TRUE(dialog.CanConfirm());
    // Changing the article refills the place entry but keeps shelf B, so the user does not have to
    // choose it again.
    dialog.FindArticle("104");
    EXPECT_EQ(dialog.Place().PlaceId(), kShelfB);
    // Editing the text drops the chosen place, and without one the receipt cannot be confirmed.
    dialog.Place().Edited("x");
    EXPECT_FALSE(dialog.CanConfirm());
}

}  // namespace
}  // namespace tulma::testsupport
