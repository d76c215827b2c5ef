// The article card: name completion, piece tracking rules, enabling rule, confirm and the tool crib list;
// the article selection.
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "screens/presenters/catalog/u_prs_ArticleSelection.h"
#include "screens/presenters/catalog/u_prs_ArticleForm.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

// The catalog content that the tests count on, such as article 150 and the single tool crib, comes
// from the shared fixture.
class ArticleCard : public testsupport::TCatalogFixture {};

TEST_F(ArticleCard, ThreeLettersOfferEveryNameBeginningWithThemAccentedCapitalsIncluded) {
    AddArticle("Šroubek", 400, 1);
    TModel_Article article;
    TprsArticleForm card(article);
    // The name is passed in as it grows, one letter per call, the way it would be typed. The
    // second argument tells whether the edit was a backspace.
    TNameCompletion shown = card.NameEdited("š", false);
    shown = card.NameEdited("šr", false);
    shown = card.NameEdited("šro", false);
    EXPECT_EQ(card.Suggestions(), (std::vector<std::string>{"ŠROUBOVÁK plochý", "šroub M8", "Šroubek"}));
    EXPECT_TRUE(shown.Completed);
    EXPECT_EQ(shown.Text, "ŠROUBOVÁK plochý");
    // The position counts characters, not UTF-8 bytes: "šro" has three characters but four bytes.
    // The text from there on is the completed part, and the typed letters take the spelling of the
    // stored name.
    EXPECT_EQ(shown.SelectFrom, 3);

    // A fourth character keeps the list and completes from it.
    shown = card.NameEdited("šrou", false);
    EXPECT_EQ(card.Suggestions().size(), 3u);
    EXPECT_EQ(shown.Text, "ŠROUBOVÁK plochý");
    // Only one of the three names still begins with this text, so the completion moves from the
    // first suggestion to the last one.
    shown = card.NameEdited("šroube", false);
    EXPECT_EQ(shown.Text, "Šroubek");
    EXPECT_EQ(shown.SelectFrom, 6);
}

TEST_F(ArticleCard, NothingIsCompletedAfterBackspace) {
    TModel_Article article;
    TprsArticleForm card(article);
    card.NameEdited("vr", false);
    // After a backspace the text stays as typed, otherwise the completion would put back what was
    // just deleted. The suggestions still hold the matching name, and they are emptied only when
    // the text is.
    TNameCompletion shown = card.NameEdited("v", true);
    EXPECT_FALSE(shown.Completed);
    EXPECT_EQ(shown.Text, "v");
    EXPECT_EQ(card.Name, "v");
    EXPECT_EQ(card.Suggestions(), (std::vector<std::string>{"Vrták 8 mm"}));
    shown = card.NameEdited("", true);
    EXPECT_TRUE(card.Suggestions().empty());
}

TEST_F(ArticleCard, ANameTheCatalogDoesNotHaveIsNew) {
    TModel_Article article;
    TprsArticleForm card(article);
    card.Name = "KABEL";
    EXPECT_FALSE(card.NameIsNew());
    // The whole name is compared: "Kabelka" is new although its beginning is a known name.
    card.Name = "Kabelka";
    EXPECT_TRUE(card.NameIsNew());
}

TEST_F(ArticleCard, ANewArticleTakesTheDefaultUnitAndConfirmFollowsTheRule) {
    TModel_Article article;
    TprsArticleForm card(article);
    // UnitIndex is a position in Units(), not a unit id. Position 0 is the "not stated" entry, so
    // the default unit must sit at a later one.
    EXPECT_EQ(card.Units()[static_cast<size_t>(card.UnitIndex)].Text, "kus [ks]");
    EXPECT_TRUE(card.GenerateNumber);
    EXPECT_FALSE(card.NumberEnabled());
    struct Case {
        const char* name;
        bool generate;
        const char* number;
        int unit;
        const char* lifespan;
        bool enabled;
    };
    // Each row sets all five inputs, so no row depends on the one before it. The number 0 passes
    // only while the system generates the number; with generation off a real one such as 57 is
    // needed.
    const Case cases[] = {
        {"Pilník", true, "0", 1, "0", true},
        {" ", true, "0", 1, "0", false},        // blank name
        {"Pilník", false, "0", 1, "0", false},  // number 0 without the system
        {"Pilník", false, "57", 1, "0", true},
        {"Pilník", true, "0", 0, "0", false},   // "--- neuvedeno ---"
        {"Pilník", true, "0", 1, "501", false}, // lifespan beyond 500 weeks
        {"Pilník", true, "0", 1, "", true},     // blank lifespan is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.number + "/" + c.lifespan);
        card.Name = c.name;
        card.GenerateNumber = c.generate;
        card.NumberText = c.number;
        card.UnitIndex = c.unit;
        card.LifespanText = c.lifespan;
        card.Evaluate();
        EXPECT_EQ(card.ConfirmEnabled(), c.enabled);
    }
}

TEST_F(ArticleCard, AUnitThatDoesNotCountPiecesDisablesAndUnticksPieceTracking) {
    TModel_Article article;
    TprsArticleForm card(article);
    card.PieceRegistered = true;
    EXPECT_TRUE(card.PieceRegisteredEnabled());
    // The list may order units differently from their ids, so id 2 is turned into a position
    // first.
    card.UnitIndex = IndexOfChoiceId(card.Units(), 2);  // metr
    // The assignment above only changes the index; after Evaluate the new unit has disabled the
    // box and removed the tick set earlier.
    card.Evaluate();
    EXPECT_FALSE(card.PieceRegisteredEnabled());
    EXPECT_FALSE(card.PieceRegistered);
}

TEST_F(ArticleCard, ASortWithRevisionKeepsPieceTrackingOn) {
    TModel_Article article;
    TprsArticleForm card(article);
    // Choosing this sort ticks piece tracking by itself. The attempt to untick it is then refused
    // with a message, and the tick stays.
    card.ChooseSort(asRevision);
    EXPECT_TRUE(card.PieceRegistered);
    card.SetPieceRegistered(false);
    EXPECT_TRUE(card.PieceRegistered);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Info),
              (std::vector<std::string>{"U materiálu s revizí nebo expirací je nutno evidovat kusy"}));
    card.ChooseSort(asOther);
    card.SetPieceRegistered(false);
    EXPECT_FALSE(card.PieceRegistered);
    // Still the one message from the refusal above: with the other sort, unticking goes through
    // silently.
    EXPECT_EQ(Interaction().Messages().size(), 1u);
}

TEST_F(ArticleCard, ConfirmWritesTheFieldsAndARefusedPriceChangesNothing) {
    auto article = TmgrArticle::Instance().GetByNumber(150);
    TprsArticleForm card(*article);
    EXPECT_EQ(card.NumberText, "150");
    EXPECT_FALSE(card.GenerateEnabled());
    EXPECT_EQ(card.SortIndex, 0);
    card.PriceText = "abc";
    EXPECT_FALSE(card.ConfirmEnabled());
    // Store checks the input itself, so a caller that does not ask ConfirmEnabled first gets an
    // exception instead of a half-filled article.
    EXPECT_THROW(card.Store(*article), Exception);
    EXPECT_EQ(article->Name, "ŠROUBOVÁK plochý");

    // The decimal comma is accepted, giving 12.5, and the spaces around the name and the lifespan
    // are trimmed before storing.
    card.PriceText = "12,5";
    card.Name = " Šroubovák křížový ";
    card.LifespanText = " 52 ";
    // Index -1 means that no sort is chosen and is stored as asUnknown.
    card.SortIndex = -1;
    card.PieceRegistered = true;
    card.Store(*article);
    EXPECT_EQ(article->Name, "Šroubovák křížový");
    EXPECT_DOUBLE_EQ(article->Price, 12.5);
    EXPECT_EQ(article->Lifespan, 52);
    EXPECT_EQ(article->Sort, asUnknown);
    EXPECT_EQ(article->Registration, arPieces);
    EXPECT_EQ(article->UnitOfMeasure()->Abbreviation, "ks");
}

TEST_F(ArticleCard, TheToolCribListTicksTheGivenCribsAndHandsBackCopies) {
    TModel_Article article;
    std::vector<std::unique_ptr<TModel_ToolCrib>> cribs;
    {
        TprsArticleForm card(article, true, true, &cribs);
        ASSERT_EQ(card.CribCount(), 1);
        EXPECT_EQ(card.CribText(0), "10 - Hlavní");
        EXPECT_TRUE(card.CribTicked(0));  // an empty list ticks every crib
        EXPECT_TRUE(card.CribsEnabled());
        card.SetCribTicked(0, false);
        bool create = true;
        // The ticked cribs are handed back through the same list that was given to the card. With
        // the only crib unticked it comes back empty, while the create flag stays true.
        card.StoreCards(create, cribs);
        EXPECT_TRUE(create);
        EXPECT_TRUE(cribs.empty());
    }
    cribs.push_back(TmgrToolCrib::Instance().GetById(1));
    // With card creation switched off the crib list is disabled and shows no tick, although a crib
    // is passed in.
    TprsArticleForm again(article, true, false, &cribs);
    EXPECT_FALSE(again.CreateCards);
    EXPECT_FALSE(again.CribsEnabled());
    EXPECT_FALSE(again.CribTicked(0));
}

class ArticleSelection : public testsupport::TCatalogFixture {};

TEST_F(ArticleSelection, ListsByNumberFindsANumberAndHandsBackACopy) {
    TprsArticleSelection selection;
    selection.Show();
    ASSERT_EQ(selection.List().Table()->RecordCount(), 4);
    EXPECT_EQ(selection.Current()->Number, 100);
    EXPECT_TRUE(selection.FindNumber(200));
    EXPECT_EQ(selection.Current()->Name, "šroub M8");
    // A failed search returns false and leaves the current record where it was, on article 200.
    EXPECT_FALSE(selection.FindNumber(999));
    EXPECT_EQ(selection.Current()->Number, 200);
    EXPECT_EQ(selection.DetailProperties().TextOf("ArticleUnitOfMeasure"), "m");
    // The caller owns the returned article, so it can be used apart from the selection's own
    // current record.
    auto chosen = selection.Chosen();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->Number, 200);
}

TEST_F(ArticleSelection, AFilterNarrowsTheListAndAnEmptyListGivesNone) {
    TprsArticleSelection selection;
    selection.Show();
    selection.Filter().SetNameCriterion(TextExpression(TExpressionOperator::Equal(), "nic takového"));
    selection.FilterChanged();
    EXPECT_EQ(selection.FilterDescription(), "Název rovná se \"nic takového\"");
    EXPECT_TRUE(selection.List().IsEmpty());
    // The search covers only the filtered list, so article 100 is not found although the catalog
    // has it.
    EXPECT_FALSE(selection.FindNumber(100));
    EXPECT_EQ(selection.Chosen(), nullptr);
    // Clearing also reloads the list: all four articles are back without a call to FilterChanged.
    selection.ClearFilter();
    EXPECT_EQ(selection.FilterDescription(), "");
    EXPECT_EQ(selection.List().Table()->RecordCount(), 4);
}

}  // namespace
}  // namespace tulma
