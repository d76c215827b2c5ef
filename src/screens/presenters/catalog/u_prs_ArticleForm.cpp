// The article card: loading, enabling rule, name completion, piece tracking rules, confirm.
#include "screens/presenters/catalog/u_prs_ArticleForm.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "screens/presenters/common/u_prs_ControllerUnitOfMeasure.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_prs_FilterRows.h"

namespace tulma {

namespace {

// The number of characters below which the suggestions are read from the catalog again.
constexpr int SuggestionPrefixLength = 4;

}  // namespace

const std::vector<std::string>& TprsArticleForm::SortNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        TModel_Article::SortNames(list);
        return list;
    }();
    return names;
}

// Copies the article into editable texts and choices; the article itself changes only in Store.
// The unit has to be selected before the closing Evaluate, which decides from UnitIndex whether
// the piece tick may stay.
TprsArticleForm::TprsArticleForm(const TModel_Article& article, bool offerCards, bool createCards,
                                 const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs)
    : units_(FilledChoices<TControllerUnitOfMeasure>(true)), offerCards_(offerCards) {
    // Number 0 marks an article that has no number yet, and only then does the form start with a
    // generated number.
    generateEnabled_ = article.Number == 0;
    GenerateNumber = generateEnabled_;
    NumberText = std::to_string(article.Number);
    Name = article.Name;
    Manufacturer = article.Manufacturer;
    Model = article.ModelName;
    TypeSpec = article.TypeSpec;
    Note = article.Note;
    PriceText = FixedText(article.Price, 2);
    LifespanText = std::to_string(article.Lifespan);
    // A sort outside asNoRevision to asOther shows as no selection (-1), which Store writes back
    // as asUnknown.
    SortIndex = article.Sort >= asNoRevision && article.Sort <= asOther ? static_cast<int>(article.Sort) : -1;
    PieceRegistered = article.Registration == arPieces;

    // The article's own unit is tried first, then the default unit. If neither is listed, index 0
    // remains, which ConfirmEnabled refuses, so the clerk has to choose a unit.
    int unit = IndexOfChoiceObject(units_, article.UnitOfMeasure());
    if (unit < 0) unit = IndexOfChoiceId(units_, TmgrUnitOfMeasure::Instance().GetDefaultId());
    UnitIndex = unit >= 0 ? unit : 0;

    if (offerCards_) {
        CreateCards = createCards;
        auto& manager = TmgrToolCrib::Instance();
        auto table = manager.List();
        // Record numbers start at 1, hence the inclusive upper bound.
        for (int row = 1; row <= table->RecordCount(); ++row) {
            table->SetRecNo(row);
            auto crib = manager.ReadRow(*table);
            if (!crib) continue;
            // A missing or empty list counts as every crib. Otherwise only matching ids are
            // listed: given cribs 2 and 5, crib 5 is listed and crib 3 is not.
            bool listed = toolCribs == nullptr || toolCribs->empty();
            if (toolCribs != nullptr) {
                for (const auto& given : *toolCribs) listed = listed || (given && given->Id == crib->Id);
            }
            // Ticks and cribs grow together, one entry each per readable row, so one index serves
            // both. Without createCards every crib starts unticked.
            cribTicks_.push_back(createCards && listed);
            cribs_.push_back(std::move(crib));
        }
    }
    Evaluate();
}

bool TprsArticleForm::PieceRegisteredEnabled() const {
    const auto* unit = ChoiceAt<TModel_UnitOfMeasure>(units_, UnitIndex);
    return unit != nullptr && unit->CountsPieces;
}

// Text that cannot be accepted raises Exception: ConfirmEnabled turns that into false, while Store
// lets it pass to its caller.
int64_t TprsArticleForm::NumberValue() const {
    return ParseWholeNumber(NumberText, 0, TmgrArticle::MaxNumber);
}

int32_t TprsArticleForm::LifespanValue() const {
    return static_cast<int32_t>(ParseWholeNumber(LifespanText, 0, MaxLifespan));
}

double TprsArticleForm::PriceValue() const { return ParseDecimal(PriceText); }

bool TprsArticleForm::ConfirmEnabled() const {
    // Index 0 is refused along with -1, as it does not count as a chosen unit.
    if (IsBlank(Name) || UnitIndex <= 0 || ChoiceAt<TModel_UnitOfMeasure>(units_, UnitIndex) == nullptr) return false;
    try {
        // The number text is parsed only when the clerk enters it, so its content does not matter
        // while the number is generated. An entered 0 is refused because it means "no number yet".
        if (!GenerateNumber && NumberValue() == 0) return false;
        // The results of these two calls are dropped; they run only for the exception that a
        // refused text raises.
        LifespanValue();
        PriceValue();
    } catch (const Exception&) {
        return false;
    }
    return true;
}

// Only ever removes the tick: going from a piece unit to another one clears it, and going back
// does not restore it.
void TprsArticleForm::Evaluate() {
    if (!PieceRegisteredEnabled()) PieceRegistered = false;
}

// A sort that requires pieces sets the tick, but a later change to a sort that does not require
// them leaves it set. The index is tested first, so -1 never reaches RequiresPieces.
void TprsArticleForm::ChooseSort(int index) {
    SortIndex = index;
    if (index >= 0 && TModel_Article::RequiresPieces(index)) PieceRegistered = true;
}

// Unticking is undone with a message while the chosen sort requires pieces.
void TprsArticleForm::SetPieceRegistered(bool ticked) {
    PieceRegistered = ticked;
    if (!ticked && SortIndex >= 0 && TModel_Article::RequiresPieces(SortIndex)) {
        PieceRegistered = true;
        ShowInfo(PiecesRequiredMessage);
    }
}

// Returns the text to show, whether it was completed, and the typed length in characters. Name
// always follows the shown text, so after a completion it holds the stored name and not just the
// typed part.
TNameCompletion TprsArticleForm::NameEdited(const std::string& text, bool afterBackspace) {
    auto& manager = TmgrArticle::Instance();
    const int length = Utf8Length(text);
    // Up to three characters the suggestions are read anew for each edit. From the fourth on the
    // list stays as it is, so going from "Vrt" to "Vrtá" keeps the names found for "Vrt".
    if (length < SuggestionPrefixLength) {
        suggestions_.clear();
        if (length > 0) suggestions_ = manager.NameSuggestions(text, 0);
    }
    Name = text;
    TNameCompletion shown{false, text, static_cast<int>(length)};
    // Completing after a backspace would put the deleted characters straight back, so the clerk
    // could never shorten the name.
    if (afterBackspace || length == 0) return shown;
    // The first stored name that begins with the text in any letter case, which is the first suggestion
    // the catalog gives for it (the list above holds the names of the shorter prefix in the same order).
    const std::vector<std::string> first = manager.NameSuggestions(text, 1);
    if (first.empty()) return shown;
    Name = first.front();
    // With "Vrták" stored, typing "vrt" returns "Vrták" with length 3, the point where the
    // completed part begins.
    return TNameCompletion{true, first.front(), static_cast<int>(length)};
}

bool TprsArticleForm::NameIsNew() const { return !TmgrArticle::Instance().NameExists(Name); }

std::string TprsArticleForm::CribText(int index) const {
    if (index < 0 || index >= CribCount()) return {};
    return cribs_[static_cast<size_t>(index)]->LongText();
}

bool TprsArticleForm::CribTicked(int index) const {
    return index >= 0 && index < CribCount() && cribTicks_[static_cast<size_t>(index)];
}

void TprsArticleForm::SetCribTicked(int index, bool ticked) {
    if (index >= 0 && index < CribCount()) cribTicks_[static_cast<size_t>(index)] = ticked;
}

// Writes the form back to the article. With a generated number the article keeps the number it
// came with. A refused number, lifespan or price raises before the first assignment, so the
// article is never left half changed.
void TprsArticleForm::Store(TModel_Article& article) const {
    // Values that can be refused are read before the article changes.
    const int64_t number = GenerateNumber ? article.Number : NumberValue();
    const int32_t lifespan = LifespanValue();
    const double price = PriceValue();
    article.Number = number;
    // Trimming comes before the cut, so leading blanks do not use up the permitted length.
    article.Name = Utf8Left(Trim(Name), NameLength);
    article.Manufacturer = Utf8Left(Trim(Manufacturer), ManufacturerLength);
    article.ModelName = Utf8Left(Trim(Model), ModelLength);
    article.Note = Utf8Left(Trim(Note), NoteLength);
    article.TypeSpec = Utf8Left(Trim(TypeSpec), TypeSpecLength);
    article.Lifespan = lifespan;
    article.Sort = SortIndex >= 0 && SortIndex < static_cast<int>(SortNames().size())
                       ? static_cast<TArticleSort>(SortIndex)
                       : asUnknown;
    article.Registration = PieceRegistered ? arPieces : arBulk;
    article.Price = price;
    // The article receives its own copy of the unit, because the one in units_ still belongs to
    // the form.
    article.SetUnitOfMeasure(CopyOwned(ChoiceAt<TModel_UnitOfMeasure>(units_, UnitIndex)));
}

void TprsArticleForm::StoreCards(bool& createCards, std::vector<std::unique_ptr<TModel_ToolCrib>>& toolCribs) const {
    // When cards were not offered, both of the caller's values stay untouched; otherwise the list
    // is emptied and refilled with copies of the ticked cribs.
    if (!offerCards_) return;
    createCards = CreateCards;
    toolCribs.clear();
    for (int i = 0; i < CribCount(); ++i) {
        if (cribTicks_[static_cast<size_t>(i)]) toolCribs.push_back(CopyOwned(cribs_[static_cast<size_t>(i)].get()));
    }
}

// Inserts the article as a new record and passes any failure on to the caller.
void InsertNewArticle(TModel_Article& article, bool createCards,
                      const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs) {
    const int64_t number = article.Number;
    article.Id = -1;
    try {
        TmgrArticle::Instance().Insert(article, createCards, toolCribs);
    } catch (...) {
        // Insert may already have changed the id and number when it fails. Putting them back lets
        // the same article be tried again: one that came with number 0 has 0 again and still
        // counts as having no number.
        article.Id = -1;
        article.Number = number;
        throw;
    }
}

}  // namespace tulma
