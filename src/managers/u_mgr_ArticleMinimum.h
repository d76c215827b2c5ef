// TmgrArticleMinimum, the minimum amount of a stock card (mdArticleMinimum) and the amount ordered when the
// card runs short, and the one rule that says when a card is short.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_StockMinimum.h"

namespace tulma {

// Whether a card whose available amount is available and whose minimum is minimum is short: the available
// amount lies below the minimum by at least the amount tolerance; equal is not short.
bool IsBelowMinimum(double available, double minimum);
// What is missing up to the minimum (0 when the card is not short).
double MissingAmount(double available, double minimum);
// What a short card orders: its order amount when one is set above 0, else the missing amount.
double AmountToOrder(double available, double minimum, std::optional<double> orderAmount);

class TmgrArticleMinimum : public TmgrParent {
public:
    static TmgrArticleMinimum& Instance() { return SingleInstance<TmgrArticleMinimum>(); }

    // The minimum of the stock card, or none when it has none.
    std::optional<TStockMinimum> GetByStockCard(int32_t stockCardId) const;
    // Every stored minimum by its stock card id (the first row of a card that has two), read in one walk:
    // what a stock card grid looks its rows up in to colour the short ones (IsBelowMinimum).
    std::unordered_map<int32_t, TStockMinimum> MinimumsByCard() const;
    // Sets (or replaces) the minimum of the card and commits. Raises EVELDException and changes nothing for
    // a card that is not stored ("Chyba integrity dat!"), a minimum that is negative or no number
    // ("Minimální množství nesmí být záporné!") and an order amount that is ("Objednávané množství nesmí být
    // záporné!").
    void SetMinimum(const TStockMinimum& minimum);
    // The same without the commit, for a larger change (an import); checks first all the same.
    void SetMinimumNoCommit(const TStockMinimum& minimum);
    // Removes the card's minimum and commits; a card without one changes nothing.
    void ClearMinimum(int32_t stockCardId);
    // Raises as SetMinimum for values it refuses.
    void Validate(const TStockMinimum& minimum) const;
    // The value checks of Validate alone, for a card about to be stored (the new stock card dialog).
    void ValidateAmounts(const TStockMinimum& minimum) const;

private:
    friend TmgrArticleMinimum& SingleInstance<TmgrArticleMinimum>();
    TmgrArticleMinimum() = default;

    // The record number of the card's minimum row, or 0.
    int RecordOfCard(int32_t stockCardId) const;
};

}  // namespace tulma
