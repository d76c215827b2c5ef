// The article card ("Karta materiálu") for a new or a changed article: its fields, the name completion from
// the catalog, the rules tying piece tracking to the unit and the sort, the tool crib check list of a new
// article, and what confirming writes back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/u_model_Article.h"
#include "model/u_model_ToolCrib.h"
#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

// What the name field shows after an edit: the text, and from which character on it is selected (the
// completing part that typing on replaces); SelectFrom equals the text's length when nothing is completed.
struct TNameCompletion {
    bool Completed = false;
    std::string Text;
    int SelectFrom = 0;
};

class TprsArticleForm {
public:
    static constexpr int NameLength = 50;
    static constexpr int ManufacturerLength = 30;
    static constexpr int ModelLength = 30;
    static constexpr int TypeSpecLength = 200;
    static constexpr int NoteLength = 400;
    static constexpr int MaxLifespan = 500;
    // The message shown when piece tracking is switched off for a sort that needs it.
    static constexpr const char* PiecesRequiredMessage = "U materiálu s revizí nebo expirací je nutno evidovat kusy";

    // Loads the article. With offerCards (a new article from the article list) the tool crib check list is
    // offered: the box takes createCards, and a crib is ticked when createCards is set and toolCribs is
    // empty or holds a crib with its Id.
    TprsArticleForm(const TModel_Article& article, bool offerCards = false, bool createCards = false,
                    const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs = nullptr);

    std::string NumberText;
    bool GenerateNumber = false;
    std::string Name;
    std::string Manufacturer;
    std::string Model;
    std::string TypeSpec;
    std::string Note;
    int UnitIndex = 0;
    std::string PriceText;
    // Into SortNames(); -1 = none chosen.
    int SortIndex = -1;
    std::string LifespanText;
    bool PieceRegistered = false;

    const TChoiceItems& Units() const { return units_; }
    static const std::vector<std::string>& SortNames();

    // The enabling rule: number field, piece box and confirm button. Call Evaluate after every change of
    // number, "Přidělí systém", lifespan, unit and name: a piece box that is disabled is unticked.
    bool GenerateEnabled() const { return generateEnabled_; }
    bool NumberEnabled() const { return !GenerateNumber; }
    bool PieceRegisteredEnabled() const;
    // A name, "Přidělí systém" or a number other than 0, a unit other than the first entry, and a price and
    // lifespan (0 to 500 weeks) that are numbers.
    bool ConfirmEnabled() const;
    void Evaluate();

    // Choosing a sort that requires pieces ticks the piece box.
    void ChooseSort(int index);
    // The piece box clicked: unticking it while such a sort is chosen ticks it again and shows
    // PiecesRequiredMessage.
    void SetPieceRegistered(bool ticked);

    // After every change of the name text (afterBackspace: the last key pressed in the field was
    // Backspace): a text shorter than 4 characters refills the suggestions from the catalog (empty text:
    // none); then, unless after Backspace, the first stored name beginning with the text, in any letter
    // case, completes it.
    TNameCompletion NameEdited(const std::string& text, bool afterBackspace);
    const std::vector<std::string>& Suggestions() const { return suggestions_; }
    // Leaving the name field: true (the field turns light red) when no article has this name.
    bool NameIsNew() const;

    // The tool crib check list of a new article.
    bool CardsOffered() const { return offerCards_; }
    bool CreateCards = false;
    bool CribsEnabled() const { return CreateCards; }
    int CribCount() const { return static_cast<int>(cribs_.size()); }
    std::string CribText(int index) const;
    bool CribTicked(int index) const;
    void SetCribTicked(int index, bool ticked);

    // Confirm: writes the fields into article (texts trimmed; the number only while "Přidělí systém" is
    // not ticked; sort code 5 without a sort; piece-tracked while the box is ticked; a copy of the unit).
    // A price or lifespan that is not a number raises Exception and leaves article unchanged.
    void Store(TModel_Article& article) const;
    // With the cards offered: the box, and toolCribs replaced by copies of the ticked cribs.
    void StoreCards(bool& createCards, std::vector<std::unique_ptr<TModel_ToolCrib>>& toolCribs) const;

private:
    int64_t NumberValue() const;
    int32_t LifespanValue() const;
    double PriceValue() const;

    TChoiceItems units_;
    bool generateEnabled_ = false;
    bool offerCards_ = false;
    std::vector<std::unique_ptr<TModel_ToolCrib>> cribs_;
    std::vector<bool> cribTicks_;
    std::vector<std::string> suggestions_;
};

// Stores a new article from its card (TmgrArticle::Insert with the cards). When the manager refuses it, the
// article gets back the Id -1 and, when the system was to number it, the number 0 it had, so the card opens
// again as the user left it; the error is re-raised.
void InsertNewArticle(TModel_Article& article, bool createCards = false,
                      const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs = nullptr);

}  // namespace tulma
