// The new stock card dialog: crib choice, article lookup, initial stock and place rules, result.
#include <gtest/gtest.h>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ToolCrib.h"
#include "screens/presenters/stockcard/u_prs_ArticleRecordForm.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

// The catalog's only crib has id 1 and is shown as "10"; its place 1 is "Neumístěno" and place 4
// "Skříň".
class NewStockCard : public testsupport::TCatalogFixture {};

TEST_F(NewStockCard, WithoutACribTheChoiceComesFirstAndThePlaceButtonWarns) {
    // Without a crib the list opens with a placeholder at index 0, which counts as no choice.
    TprsArticleRecordForm card(nullptr);
    EXPECT_EQ(ChoiceTexts(card.ToolCribs()), (std::vector<std::string>{"-- zvolte --", "10"}));
    EXPECT_TRUE(card.ToolCribEnabled());
    EXPECT_EQ(card.ToolCribIndex(), 0);
    card.LookUpArticleNumber("100");
    // The article is found, so only the missing crib holds the button back: choosing it below is
    // enough to enable it.
    EXPECT_FALSE(card.ConfirmEnabled());
    int32_t crib = 0, preselect = 0;
    EXPECT_FALSE(card.PlaceSelectionArguments(crib, preselect));
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning), (std::vector<std::string>{"Není zvolena výdejna."}));

    // The argument is an index into the list, not an id; entry 1 is the first one after the
    // placeholder.
    card.ChooseToolCrib(1);
    EXPECT_TRUE(card.ConfirmEnabled());
    EXPECT_TRUE(card.PlaceSelectionArguments(crib, preselect));
    EXPECT_EQ(crib, 1);
    // The crib chosen now finds its "Neumístěno", which the field named from the start.
    EXPECT_EQ(card.PlaceText(), "Neumístěno");
    EXPECT_EQ(preselect, 1);
}

TEST_F(NewStockCard, WithACribItIsTheOnlyEntryAndItsUnplacedPlaceIsChosen) {
    // The presenter gets a bare pointer, so this variable keeps the crib alive for as long as the
    // card is used.
    auto crib = TmgrToolCrib::Instance().GetById(1);
    TprsArticleRecordForm card(crib.get());
    EXPECT_EQ(card.ToolCribs().size(), 1u);
    EXPECT_FALSE(card.ToolCribEnabled());
    EXPECT_EQ(card.PlaceText(), "Neumístěno");
    EXPECT_EQ(card.PlaceId(), 1);
}

TEST_F(NewStockCard, TheQuantityDecidesWhetherAPlaceIsNeeded) {
    auto crib = TmgrToolCrib::Instance().GetById(1);
    TprsArticleRecordForm card(crib.get());
    // With crib and article settled, the button depends on the quantity and the place alone.
    card.LookUpArticleNumber("200");
    ASSERT_NE(card.Article(), nullptr);

    struct Case {
        const char* quantity;
        const char* place;
        bool placeEnabled, confirm;
        TFieldColour colour;
    };
    // All cases run on one card, and each sets both texts, so none leans on the one before. In the
    // last two the place is found, which leaves the quantity as the only reason for the refusal.
    const Case cases[] = {
        {"0", "", false, true, TFieldColour::ButtonFace},     // nothing to put anywhere
        {"5", "", true, false, TFieldColour::Window},         // stock without a place
        {"5", "regál", true, false, TFieldColour::NotFound},  // no such place (names are exact)
        {"5", "Regál A", true, true, TFieldColour::Found},
        {"-1", "Regál A", true, false, TFieldColour::Found},  // a negative initial stock
        {"x", "Regál A", true, false, TFieldColour::Found},   // not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + "/" + c.place);
        card.SetQuantityText(c.quantity);
        card.PlaceEdited(c.place);
        EXPECT_EQ(card.PlaceEnabled(), c.placeEnabled);
        EXPECT_EQ(card.ConfirmEnabled(), c.confirm);
        EXPECT_EQ(card.PlaceColour(), c.colour);
    }
}

TEST_F(NewStockCard, AnUnknownArticleNumberLeavesTheCardWithoutArticle) {
    TprsArticleRecordForm card(nullptr);
    // Chosen first, so that the button is off at the end for want of an article and not of a crib.
    card.ChooseToolCrib(1);
    card.LookUpArticleNumber("100");
    EXPECT_EQ(card.ArticleProperties().TextOf("ArticleName"), "Vrták 8 mm");
    card.LookUpArticleNumber("12345");
    // A failed lookup drops the article found before, with its properties; keeping 100 would let
    // the clerk save a card for another article than the number shown.
    EXPECT_EQ(card.Article(), nullptr);
    EXPECT_EQ(card.ArticleNumberColour(), TFieldColour::NotFound);
    EXPECT_EQ(card.ArticleProperties().Count(), 0);
    EXPECT_FALSE(card.ConfirmEnabled());
    // Typing alone takes the warning colour off again, before any new lookup.
    card.ArticleNumberTyped();
    EXPECT_EQ(card.ArticleNumberColour(), TFieldColour::Window);
}

TEST_F(NewStockCard, AScannedMaterialLabelFindsItsArticleAndOtherCodesChangeNothing) {
    TprsArticleRecordForm card(nullptr);
    card.ChooseToolCrib(1);
    card.LookUpArticleNumber("A:100");
    EXPECT_EQ(card.ArticleProperties().TextOf("ArticleName"), "Vrták 8 mm");
    // A piece, a place and a label without a number. Unlike an unknown number, they keep the
    // article found before and do not colour the field; each only adds its warning, in this order.
    for (const char* other : {"P:200/1", "M:1", "A:"}) {
        card.LookUpArticleNumber(other);
        EXPECT_EQ(card.ArticleProperties().TextOf("ArticleName"), "Vrták 8 mm") << other;
        EXPECT_EQ(card.ArticleNumberColour(), TFieldColour::Window) << other;
    }
    EXPECT_EQ(Interaction().TextsOf(testsupport::TMessageKind::Warning),
              (std::vector<std::string>{"Načtený kód \"P:200/1\" označuje kus materiálu, zde lze načíst jen materiál.",
                                        "Načtený kód \"M:1\" označuje místo uložení, zde lze načíst jen materiál.",
                                        "Načtený kód \"A:\" není platný kód TULMA."}));
}

TEST_F(NewStockCard, AChosenPlaceAndTheQuantityGoToTheCaller) {
    TprsArticleRecordForm card(nullptr);
    card.ChooseToolCrib(1);
    card.SetArticle(TmgrArticle::Instance().GetByNumber(300));
    card.SetQuantityText("2.5");
    // The place is given by its id, as from a selection dialog; its name and the colour of a found
    // place follow from it.
    card.PlaceChosen(4);
    EXPECT_EQ(card.PlaceText(), "Skříň");
    EXPECT_EQ(card.PlaceColour(), TFieldColour::Found);
    ASSERT_TRUE(card.ConfirmEnabled());
    TNewArticleRecord result = card.Result();
    ASSERT_TRUE(result.Card);
    EXPECT_EQ(result.Card->ToolCribId, 1);
    EXPECT_EQ(result.Card->Article()->Number, 300);
    EXPECT_DOUBLE_EQ(result.Card->TotalAmount, 2.5);
    // The place travels beside the card, which itself carries crib, article and amount.
    EXPECT_EQ(result.PlaceId, 4);
}

// The card's minimum is typed with the card; the card can be saved only with one the minimum manager takes.
TEST_F(NewStockCard, AMinimumThatCannotBeStoredKeepsTheCardFromBeingSaved) {
    TprsArticleRecordForm card(nullptr);
    card.ChooseToolCrib(1);
    card.SetArticle(TmgrArticle::Instance().GetByNumber(300));
    // Two blank texts mean no minimum, and zero is allowed, also with blanks around it. Negative
    // numbers and other text are refused, and so is an order amount without a minimum, as in the
    // last case.
    const struct {
        TStockMinimumTexts Texts;
        bool Enabled;
    } cases[] = {{{"", ""}, true},      {{"5", ""}, true},      {{"5", "12.5"}, true}, {{" 0 ", "0"}, true},
                 {{"-1", ""}, false},   {{"5", "-2"}, false},   {{"x", ""}, false},    {{"", "3"}, false}};
    for (const auto& c : cases) {
        // Neither quantity nor place is touched, and the button is on for two blank texts, so the
        // minimum alone decides here.
        card.SetMinimumTexts(c.Texts);
        EXPECT_EQ(card.ConfirmEnabled(), c.Enabled) << c.Texts.Minimum << " / " << c.Texts.OrderAmount;
    }
    card.SetMinimumTexts({"5", "12.5"});
    // The result hands the minimum over as the typed texts, not as numbers.
    EXPECT_EQ(card.Result().Minimum.Minimum, "5");
    EXPECT_EQ(card.Result().Minimum.OrderAmount, "12.5");
}

}  // namespace
}  // namespace tulma
