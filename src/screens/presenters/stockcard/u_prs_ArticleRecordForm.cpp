// The new stock card dialog: crib, article, initial stock and place.
#include "screens/presenters/stockcard/u_prs_ArticleRecordForm.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_StoragePlace.h"
#include "screens/presenters/common/u_CardConventions.h"
#include "screens/presenters/common/u_prs_ControllerToolCrib.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/catalog/u_prs_ArticleForm.h"
#include "screens/presenters/common/u_prs_FilterRows.h"

namespace tulma {

// With a given crib, index 0 already is that crib, so ToolCrib() works at once. Without one, index
// 0 is the prompt entry, which carries no crib, and ToolCrib() returns null until ChooseToolCrib
// picks another entry.
TprsArticleRecordForm::TprsArticleRecordForm(const TModel_ToolCrib* toolCrib) {
    if (toolCrib != nullptr) {
        AddChoice(toolCribs_, toolCrib->ToString(), CopyOwned(toolCrib));
        toolCribEnabled_ = false;
    } else {
        AddChoice(toolCribs_, ChooseToolCribText);
        TControllerToolCrib::Instance().FillList(toolCribs_, false);
    }
    // The field names the system place even while no crib is chosen, so choosing one finds it there.
    placeText_ = TModel_StoragePlace::UnplacedName;
    // Without a crib this finds nothing: placeId_ stays -1 and the colour becomes NotFound until a
    // crib is chosen.
    LookUpPlace(placeText_);
}

void TprsArticleRecordForm::ChooseToolCrib(int index) {
    toolCribIndex_ = index;
    // A place id belongs to one crib, so the id found in the former crib must not survive the
    // change. LookUpPlace either finds the same name in the new crib or sets the id back to -1.
    if (!IsBlank(placeText_)) LookUpPlace(Trim(placeText_));
}

void TprsArticleRecordForm::LookUpArticleNumber(const std::string& text) {
    // A scanned material label names its article; any other scanned code is refused and changes nothing,
    // rather than being looked up as the digits in it.
    const TScanCode code = ParseScanCode(text);
    const std::string refused = RefusedScanMessage(code, {TScanKind::Article});
    if (!refused.empty()) {
        ShowWarning(refused);
        return;
    }
    std::unique_ptr<TModel_Article> found;
    try {
        found = TmgrArticle::Instance().GetByNumber(code.Kind == TScanKind::Article
                                                        ? code.ArticleNumber
                                                        : ParseWholeNumber(text, 0, TmgrArticle::MaxNumber));
    } catch (const Exception&) {
        // A text that is no article number names no article.
    }
    // The colour is set before SetArticle, which changes text and colour only for an article it is
    // given. A miss therefore keeps NotFound, and the typed text stays in the field.
    articleNumberColour_ = found ? TFieldColour::Window : TFieldColour::NotFound;
    const std::string typed = text;
    SetArticle(std::move(found));
    if (!article_) articleNumberText_ = typed;
}

void TprsArticleRecordForm::SetArticle(std::unique_ptr<TModel_Article> article) {
    article_ = std::move(article);
    if (article_) {
        articleNumberText_ = std::to_string(article_->Number);
        articleNumberColour_ = TFieldColour::Window;
    }
}

// The new article lives on this method's stack and the steps refer to it, so the form takes a copy
// of it once it is stored.
bool TprsArticleRecordForm::AddNewArticle(const std::function<bool(TModel_Article&)>& openCard) {
    TModel_Article article;
    TCardSteps steps;
    steps.Prepare = [&article] { article.Id = -1; };
    steps.OpenCard = [&] { return openCard(article); };
    steps.Store = [&article] { InsertNewArticle(article); };
    steps.OnSuccess = [this, &article] {
        GetWindowsSyncer().Touch(TSyncCategory::Articles);
        SetArticle(CopyOwned(&article));
    };
    return AddOrChangeWithRetry(steps);
}

void TprsArticleRecordForm::SetQuantityText(const std::string& text) {
    // Read before the text changes, because PlaceEnabled works from quantityText_. Going from
    // "0.000" to "5" enables the field and resets its colour, while "5" to "6" keeps the colour of
    // the last lookup.
    const bool wasEnabled = PlaceEnabled();
    quantityText_ = text;
    // A field enabled again starts from the window colour.
    if (!wasEnabled && PlaceEnabled()) placeColour_ = TFieldColour::Window;
}

// When the text cannot be parsed, value keeps what the caller put in it; the callers here start it
// at 0.
bool TprsArticleRecordForm::Quantity(double& value) const {
    try {
        value = ParseDecimal(quantityText_);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// A hit replaces the text with the stored name; a miss keeps the text and drops the id, so
// ConfirmEnabled refuses a quantity that needs a place.
void TprsArticleRecordForm::LookUpPlace(const std::string& name) {
    lastLookedUp_ = name;
    std::unique_ptr<TModel_StoragePlace> place;
    if (const TModel_ToolCrib* crib = ToolCrib()) place = TmgrStoragePlace::Instance().GetByName(crib->Id, name);
    if (place) {
        placeId_ = place->Id;
        placeText_ = place->Name;
        placeColour_ = TFieldColour::Found;
    } else {
        placeId_ = -1;
        placeColour_ = TFieldColour::NotFound;
    }
}

void TprsArticleRecordForm::PlaceEdited(const std::string& text) {
    placeText_ = text;
    placeId_ = -1;
    placeColour_ = TFieldColour::Window;
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        lastLookedUp_.clear();
        return;
    }
    // The chosen place was cleared by the edit, so the text is looked up even when it equals the last one.
    LookUpPlace(trimmed);
    // A hit in LookUpPlace has written the stored name into the field. The typed text is put back
    // so that the field does not change under the user, for instance by losing a space just typed
    // at its end.
    placeText_ = text;
}

bool TprsArticleRecordForm::PlaceSelectionArguments(int32_t& toolCribId, int32_t& preselectId) const {
    const TModel_ToolCrib* crib = ToolCrib();
    if (crib == nullptr) {
        ShowWarning(NoToolCribWarning);
        return false;
    }
    toolCribId = crib->Id;
    preselectId = placeId_;
    return true;
}

void TprsArticleRecordForm::PlaceChosen(int32_t placeId) {
    if (placeId == -1) return;
    auto place = TmgrStoragePlace::Instance().GetById(placeId);
    // A place that can no longer be read leaves the former choice as it was.
    if (!place) return;
    placeId_ = place->Id;
    placeText_ = place->Name;
    lastLookedUp_ = place->Name;
    placeColour_ = TFieldColour::Found;
}

TFieldColour TprsArticleRecordForm::PlaceColour() const {
    return PlaceEnabled() ? placeColour_ : TFieldColour::ButtonFace;
}

// A quantity that is not a number counts as not zero, so "abc" keeps the field enabled and "0.000"
// disables it.
bool TprsArticleRecordForm::PlaceEnabled() const {
    double quantity = 0;
    return !Quantity(quantity) || !SameAmount(quantity, 0.0);
}

bool TprsArticleRecordForm::ConfirmEnabled() const {
    double quantity = 0;
    // A negative initial stock would put a negative amount on the place.
    if (!article_ || ToolCrib() == nullptr || !Quantity(quantity) || quantity < -AmountTolerance) return false;
    if (!MinimumTextsAcceptable(minimum_)) return false;
    // A quantity within the tolerance of zero needs no place; any other needs one that was found
    // or chosen.
    return SameAmount(quantity, 0.0) || placeId_ != -1;
}

// Meant to be called while ConfirmEnabled is true. It checks nothing itself: without a crib the id
// becomes -1, and an unreadable quantity becomes 0.
TNewArticleRecord TprsArticleRecordForm::Result() const {
    TNewArticleRecord result;
    double quantity = 0;
    Quantity(quantity);
    result.Card = std::make_unique<TModel_ArticleRecord>();
    result.Card->ToolCribId = ToolCrib() != nullptr ? ToolCrib()->Id : -1;
    result.Card->SetArticle(CopyOwned(article_.get()));
    result.Card->TotalAmount = quantity;
    result.PlaceId = placeId_;
    result.Minimum = minimum_;
    return result;
}

}  // namespace tulma
