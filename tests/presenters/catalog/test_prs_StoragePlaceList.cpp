// The storage place list: the name condition, place changes, the system place, storage rows, moves.
#include <gtest/gtest.h>

#include "managers/u_mgr_Article.h"
#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/catalog/u_prs_StoragePlaceForm.h"
#include "screens/presenters/catalog/u_prs_StoragePlaceList.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

class PlaceList : public testsupport::TCatalogFixture {
protected:
    // Clearing the shared stamps gives the tests a zero start, which the refused delete relies on
    // when it expects the StoragePlaces stamp to be untouched.
    PlaceList() { GetWindowsSyncer().Reset(); }
};

TEST_F(PlaceList, TheNameConditionTakesEffectOnlyWithLoadData) {
    TprsStoragePlaceList list;
    list.Show();
    EXPECT_EQ(list.Places().Table()->RecordCount(), 4);
    // Editing the condition loads nothing by itself. Its values are read at the next load, whether
    // that comes from choosing the crib or from RefreshPlaces().
    list.NameCondition.Ticked = true;
    list.NameCondition.Value1 = "r";
    list.ChooseToolCrib(0);  // choosing the crib again applies it too
    EXPECT_EQ(list.Places().Table()->RecordCount(), 2);
    // The list still shows the 2 places found for "r", because the new value waits for a load.
    list.NameCondition.Value1 = "s";
    EXPECT_EQ(list.Places().Table()->RecordCount(), 2);
    list.RefreshPlaces();
    // The match is on the beginning of the name and ignores case: "s" finds "Skříň" but not
    // "Neumístěno", which has an s inside.
    EXPECT_EQ(list.Places().Table()->RecordCount(), 1);
    EXPECT_EQ(list.Places().Current()->Name, "Skříň");
}

TEST_F(PlaceList, DeletingTheSystemPlaceIsRefusedAndTheListStays) {
    TprsStoragePlaceList list;
    list.Show();
    ASSERT_EQ(list.Places().Current()->Name, "Neumístěno");
    EXPECT_EQ(list.DeletePlaceQuestion(), "Opravdu chcete zrušit místo \"Neumístěno\"?");
    int reloads = 0;
    // The counter is attached after Show(), so the first load is not included and any count would
    // come from the delete.
    list.Places().OnTableReplaced = [&reloads](TMemTable*) { ++reloads; };
    Interaction().QueueAnswer(true);
    EXPECT_FALSE(list.DeletePlace());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Toto místo je vyžadováno sytémem a nelze jej zrušit!"}));
    // A refused delete neither reloads the list nor stamps the category, so other windows are not
    // made to reload for nothing.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(GetWindowsSyncer().Stamp(TSyncCategory::StoragePlaces), TDateTime());
}

TEST_F(PlaceList, AddingAPlaceSelectsItAndTouchesThePlaces) {
    TprsStoragePlaceList list;
    list.Show();
    EXPECT_TRUE(list.AddEnabled());
    EXPECT_TRUE(list.AddPlace([](TModel_StoragePlace& place) {
        // The new place already carries the chosen crib when the card opens.
        EXPECT_NE(place.ToolCrib(), nullptr);
        place.Name = "Police C";
        return true;
    }));
    EXPECT_EQ(list.Places().Current()->Name, "Police C");
    EXPECT_NE(GetWindowsSyncer().Stamp(TSyncCategory::StoragePlaces), TDateTime());
    // A second place of that name is refused once, without another opening of the card.
    int openings = 0;
    EXPECT_FALSE(list.AddPlace([&openings](TModel_StoragePlace& place) {
        ++openings;
        // The name differs from "Police C" in case alone and is still refused, so place names are
        // compared without regard to case.
        place.Name = "police c";
        return true;
    }));
    // The card returned true, yet it is not opened again. Adding a place is a single attempt,
    // unlike adding an article.
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Nelze provést změny!\r\nMísto se zadaným názvem již existuje !"}));
}

TEST_F(PlaceList, AStorageRowShowsItsArticleAndAPieceRowItsPiece) {
    auto cable = TmgrArticle::Instance().GetByNumber(300);
    // This puts an amount of 4 on place 2, "Regál A".
    AddCard(*cable, 4, 2);
    TprsStoragePlaceList list;
    list.Show();
    // Making place 2 current also loads its storage rows, so the cable's row is there to be
    // described.
    list.Places().Reload(2);
    ASSERT_NE(list.Storage().Current(), nullptr);
    EXPECT_EQ(list.ArticleProperties().TextOf("ArticleName"), "Kabel");
    // The row of the cable belongs to no single piece, so the piece properties stay empty.
    EXPECT_EQ(list.PieceProperties().Count(), 0);
    // The article number is padded with zeros to ten digits, so 300 reads 0000000300.
    EXPECT_EQ(list.DeleteStorageQuestion(), "Chcete smazat uložení materiálu č.: 0000000300 na místě \"Regál A\" ?");
}

TEST_F(PlaceList, AFailedMoveReopensTheDialogAfterAPlainErrorAndCancellingLeavesTheRowsReloaded) {
    auto cable = TmgrArticle::Instance().GetByNumber(300);
    AddCard(*cable, 4, 2);
    TprsStoragePlaceList list;
    list.Show();
    list.Places().Reload(2);
    int reloads = 0;
    // Attached after the rows were loaded, this counts just the reloads the move causes and skips
    // a table being taken away.
    list.Storage().OnTableReplaced = [&reloads](TMemTable* table) { reloads += table != nullptr ? 1 : 0; };
    int openings = 0;
    const bool moved = list.Move([&](const TModel_Storage& row, TModel_StorageMove& move, bool& moveAll) {
        EXPECT_EQ(row.Article()->Number, 300);
        EXPECT_FALSE(moveAll);
        // The second opening is cancelled, which ends the retry and makes Move() return false.
        if (++openings == 2) return false;
        move.SetDestinationPlace(TmgrStoragePlace::Instance().GetById(4));
        // The place holds 4, so asking for 10 is refused and the dialog opens again.
        move.Amount = 10;
        return true;
    });
    EXPECT_FALSE(moved);
    EXPECT_EQ(openings, 2);
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    EXPECT_EQ(Interaction().Messages()[0].Text, "Zadané množství není na zdrojovém místě k dispozici!");
    EXPECT_FALSE(Interaction().Messages()[0].Flag);  // a plain message box, not centred
    // The failed attempt and the cancelled one cause a single reload between them.
    EXPECT_EQ(reloads, 1);

    EXPECT_TRUE(list.Move([](const TModel_Storage&, TModel_StorageMove& move, bool& moveAll) {
        move.SetDestinationPlace(TmgrStoragePlace::Instance().GetById(4));
        // No amount is given here. With moveAll set the whole 4 leaves the place.
        moveAll = true;
        return true;
    }));
    // Everything left the place; its emptied row stays until it is deleted.
    ASSERT_EQ(list.Storage().Table()->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(list.Storage().Current()->Amount, 0.0);
    EXPECT_NE(GetWindowsSyncer().Stamp(TSyncCategory::Storage), TDateTime());
}

TEST_F(PlaceList, AMoveKeepsTheStorageRowSelected) {
    AddCard(*TmgrArticle::Instance().GetByNumber(100), 2, 2);
    AddCard(*TmgrArticle::Instance().GetByNumber(300), 4, 2);
    TprsStoragePlaceList list;
    list.Show();
    list.Places().Reload(2);
    ASSERT_EQ(list.Storage().Table()->RecordCount(), 2);
    list.Storage().Table()->Last();
    // The line above moves the table's cursor directly. AfterScroll() passes the new position on,
    // so that Current() and CurrentId() answer for the last row.
    list.Storage().AfterScroll();
    // The number and the row id are copied before the move, because the move reloads the rows and
    // the current object may be replaced.
    const int64_t chosen = list.Storage().Current()->Article()->Number;
    const int32_t chosenRow = list.Storage().CurrentId();
    ASSERT_TRUE(list.Move([](const TModel_Storage&, TModel_StorageMove& move, bool&) {
        move.SetDestinationPlace(TmgrStoragePlace::Instance().GetById(4));
        // Moving 1 leaves stock behind on either row, 2 - 1 or 4 - 1, so the row is still there to
        // be selected again.
        move.Amount = 1;
        return true;
    }));
    ASSERT_NE(list.Storage().Current(), nullptr);
    EXPECT_EQ(list.Storage().CurrentId(), chosenRow);
    EXPECT_EQ(list.Storage().Current()->Article()->Number, chosen);
    // Record numbers start at 1, so 2 is the last of the two rows, where the selection was before
    // the move.
    EXPECT_EQ(list.Storage().Table()->RecNo(), 2);
}

TEST_F(PlaceList, AnEmptyStorageRowCanBeDeletedAfterTheQuestion) {
    auto cable = TmgrArticle::Instance().GetByNumber(300);
    AddCard(*cable, 4, 2);
    TprsStoragePlaceList list;
    list.Show();
    list.Places().Reload(2);
    // Even a Yes does not delete the row while it holds an amount of 4.
    Interaction().QueueAnswer(true);
    EXPECT_FALSE(list.DeleteStorage());  // the amount is not 0
    EXPECT_EQ(list.Storage().Table()->RecordCount(), 1);
    // The amount is taken down to 4 - 4 = 0 through the manager, which makes the row deletable.
    // The next answer is No, so the row has to survive once more before the final Yes removes it.
    TmgrStorage::Instance().AddAmount(*list.Storage().Current(), -4);
    Interaction().QueueAnswer(false);
    EXPECT_FALSE(list.DeleteStorage());
    Interaction().QueueAnswer(true);
    EXPECT_TRUE(list.DeleteStorage());
    EXPECT_TRUE(list.Storage().IsEmpty());
}

TEST_F(PlaceList, ThePlaceCardNeedsACribAndAName) {
    TModel_StoragePlace orphan;
    // A place without a crib cannot be shown on the card, so the constructor throws instead of
    // opening it half filled.
    EXPECT_THROW(TprsStoragePlaceForm{orphan}, Exception);
    auto place = TmgrStoragePlace::Instance().GetById(2);
    TprsStoragePlaceForm card(*place);
    EXPECT_EQ(card.ToolCribText(), "10");
    // Spaces alone count as an empty name.
    card.Name = "  ";
    EXPECT_FALSE(card.ConfirmEnabled());
    card.Name = " Regál AA ";
    EXPECT_TRUE(card.ConfirmEnabled());
    // Store() trims the outer spaces and keeps the inner one, so " Regál AA " becomes "Regál AA".
    card.Store(*place);
    EXPECT_EQ(place->Name, "Regál AA");
}

}  // namespace
}  // namespace tulma
