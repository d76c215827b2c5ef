// The new stock card dialog ("Nová skladová karta"): the tool crib, the article found by number or chosen,
// the initial stock and the storage place it is put on; confirming hands the new card and the place to the
// caller, which stores them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/u_ValueList.h"
#include "model/u_model_ArticleRecord.h"
#include "model/u_model_ToolCrib.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_FieldColour.h"
#include "screens/presenters/stockcard/u_prs_StockMinimum.h"

namespace tulma {

// What the dialog hands back when confirmed: a new card (tool crib, article and TotalAmount set; owned by
// the caller) and the chosen storage place id (-1 = none).
struct TNewArticleRecord {
    std::unique_ptr<TModel_ArticleRecord> Card;
    int32_t PlaceId = -1;
    // The new card's minimum and order amount as typed (empty: none).
    TStockMinimumTexts Minimum;
};

class TprsArticleRecordForm {
public:
    static constexpr const char* ChooseToolCribText = "-- zvolte --";
    static constexpr const char* NoToolCribWarning = "Není zvolena výdejna.";

    // With a tool crib the list holds only a copy of it and is disabled; without one, "-- zvolte --" and
    // every tool crib. The first entry is chosen and its crib's "Neumístěno" is looked up.
    explicit TprsArticleRecordForm(const TModel_ToolCrib* toolCrib);

    // cbToolCrib.
    const TChoiceItems& ToolCribs() const { return toolCribs_; }
    bool ToolCribEnabled() const { return toolCribEnabled_; }
    int ToolCribIndex() const { return toolCribIndex_; }
    // Another crib: the place text is looked up again in it when not blank.
    void ChooseToolCrib(int index);
    // The chosen crib, or none ("-- zvolte --").
    const TModel_ToolCrib* ToolCrib() const { return ChoiceAt<TModel_ToolCrib>(toolCribs_, toolCribIndex_); }

    // edArticleNumber left or Enter: the article with that number becomes the card's article (none when
    // there is no such article: the field turns light red); the field then shows the article's number.
    void LookUpArticleNumber(const std::string& text);
    // Typing in the number field gives it the window colour again.
    void ArticleNumberTyped() { articleNumberColour_ = TFieldColour::Window; }
    // An article chosen in the article selection, or stored by "&Nový materiál", becomes the card's article.
    void SetArticle(std::unique_ptr<TModel_Article> article);
    const TModel_Article* Article() const { return article_.get(); }
    // "&Nový materiál": a new article through its card with retry (openCard: the article card without
    // stock cards; true when confirmed), stored without stock cards; on success the articles are touched
    // and a copy of the new article becomes the card's article. True when stored.
    bool AddNewArticle(const std::function<bool(TModel_Article&)>& openCard);
    const std::string& ArticleNumberText() const { return articleNumberText_; }
    TFieldColour ArticleNumberColour() const { return articleNumberColour_; }
    // pnArticleDetail: the article's display properties (empty without an article).
    TValueList ArticleProperties() const { return PropertiesOf(article_.get()); }

    // edArticleRecordTotalQuantity changed.
    void SetQuantityText(const std::string& text);
    const std::string& QuantityText() const { return quantityText_; }

    // edStoragePlace edited by the user (every key): the chosen place is cleared and the field gets the
    // window colour; a trimmed text other than the one last looked up is looked up in the chosen crib (a
    // blank text chooses no place).
    void PlaceEdited(const std::string& text);
    // btStoragePlaceChoose: false (and the warning "Není zvolena výdejna.") without a crib; otherwise true
    // and the crib's id and the place to preselect for the storage place selection.
    bool PlaceSelectionArguments(int32_t& toolCribId, int32_t& preselectId) const;
    // The place chosen in the storage place selection (-1: nothing chosen, nothing changes).
    void PlaceChosen(int32_t placeId);
    int32_t PlaceId() const { return placeId_; }
    const std::string& PlaceText() const { return placeText_; }
    // The field's colour; ButtonFace while it is disabled.
    TFieldColour PlaceColour() const;

    // edMinimum and edOrderAmount changed.
    void SetMinimumTexts(TStockMinimumTexts texts) { minimum_ = std::move(texts); }
    const TStockMinimumTexts& MinimumTexts() const { return minimum_; }

    // The enabling rule: "&Uložit" with an article, a crib, a minimum that can be stored
    // (MinimumTextsAcceptable), and a quantity (a number, not negative) of zero or with a chosen place; the
    // place field, its button and its label while the quantity is not zero (the label then red).
    bool ConfirmEnabled() const;
    bool PlaceEnabled() const;

    // Confirm: the new card and the place for the caller.
    TNewArticleRecord Result() const;

private:
    // Reads the quantity; false when it is not a number.
    bool Quantity(double& value) const;
    void LookUpPlace(const std::string& name);

    TChoiceItems toolCribs_;
    bool toolCribEnabled_ = true;
    int toolCribIndex_ = 0;
    std::unique_ptr<TModel_Article> article_;
    std::string articleNumberText_;
    TFieldColour articleNumberColour_ = TFieldColour::Window;
    std::string quantityText_ = "0.000";
    int32_t placeId_ = -1;
    std::string placeText_;
    std::string lastLookedUp_;
    TFieldColour placeColour_ = TFieldColour::Window;
    TStockMinimumTexts minimum_;
};

}  // namespace tulma
