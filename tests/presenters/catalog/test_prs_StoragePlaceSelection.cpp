// The storage place selection: loading, preselection, storage rows and the type-ahead search.
#include <gtest/gtest.h>

#include "managers/u_mgr_Article.h"
#include "screens/presenters/catalog/u_prs_StoragePlaceSelection.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

class PlaceSelection : public testsupport::TCatalogFixture {};

TEST_F(PlaceSelection, WithoutACribItSaysSoAndOffersNothing) {
    // The first argument is the crib and the second the place to preselect. -1 stands for none.
    TprsStoragePlaceSelection selection(-1, -1);
    selection.Show();
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    EXPECT_EQ(Interaction().Messages()[0].Text, "Není zadána výdejna pro výběr! Nelze vybrat!");
    EXPECT_TRUE(Interaction().Messages()[0].Flag);
    EXPECT_FALSE(selection.OkEnabled());
    EXPECT_EQ(selection.ChosenId(), -1);
    // With no places to search, the typed letter is turned down and not kept, so the search text
    // stays empty.
    EXPECT_FALSE(selection.TypeAhead("a"));
    EXPECT_EQ(selection.SearchText(), "");
}

TEST_F(PlaceSelection, ThePreselectedPlaceIsCurrentWithItsStorage) {
    auto article = TmgrArticle::Instance().GetByNumber(300);
    AddCard(*article, 4, 2);
    TprsStoragePlaceSelection selection(1, 2);
    // The crib's text is available before Show() loads the places.
    EXPECT_EQ(selection.ToolCribText(), "10");
    selection.Show();
    EXPECT_EQ(selection.Places().Table()->RecordCount(), 4);
    ASSERT_NE(selection.Current(), nullptr);
    EXPECT_EQ(selection.Current()->Name, "Regál A");
    EXPECT_EQ(selection.Description(), "U okna");
    // Preselecting place 2 loads its storage too, here the one row of the cable added above.
    EXPECT_EQ(selection.Storage().Table()->RecordCount(), 1);
    EXPECT_EQ(selection.StorageArticleName(), "Kabel");
    EXPECT_EQ(selection.ChosenId(), 2);
}

TEST_F(PlaceSelection, TypingFindsTheFirstPlaceBeginningWithTheTextInAnyCase) {
    // Without a preselected place the first row, "Neumístěno", is current after loading.
    TprsStoragePlaceSelection selection(1, -1);
    selection.Show();
    EXPECT_EQ(selection.Current()->Name, "Neumístěno");
    // Each call adds its letter to the search text, so "r" and then "e" look for "re". The
    // lower-case text finds "Regál A".
    EXPECT_TRUE(selection.TypeAhead("r"));
    EXPECT_TRUE(selection.TypeAhead("e"));
    EXPECT_EQ(selection.SearchText(), "re");
    EXPECT_EQ(selection.SearchColour(), TFieldColour::Found);
    EXPECT_EQ(selection.Current()->Name, "Regál A");
    EXPECT_TRUE(selection.TypeAhead("g"));
    // No place begins with "regx". The call returns false and the colour changes, but the last
    // place found stays current.
    EXPECT_FALSE(selection.TypeAhead("x"));
    EXPECT_EQ(selection.SearchColour(), TFieldColour::NotFound);
    EXPECT_EQ(selection.Current()->Name, "Regál A");

    // The search must be cleared first, otherwise the next letter would continue the old text
    // instead of starting a new search.
    selection.ResetSearch();
    EXPECT_EQ(selection.SearchText(), "");
    EXPECT_EQ(selection.SearchColour(), TFieldColour::ButtonFace);
    EXPECT_TRUE(selection.TypeAhead("S"));
    EXPECT_EQ(selection.Current()->Name, "Skříň");
}

}  // namespace
}  // namespace tulma
