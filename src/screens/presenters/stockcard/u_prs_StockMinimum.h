// The minimum of a stock card as the minimum dialog edits it: two texts (the minimum and the amount to
// order, empty for none), read from and stored through TmgrArticleMinimum with its Czech errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "managers/u_mgr_ArticleMinimum.h"

namespace tulma {

struct TStockMinimumTexts {
    std::string Minimum;
    std::string OrderAmount;
};

// The card's minimum and order amount as the fields show them ("8.000"), empty texts when it has none.
TStockMinimumTexts MinimumTextsOf(int32_t stockCardId);

// Stores the texts as the card's minimum and commits: a blank minimum (with a blank order amount) removes
// the card's minimum; a blank order amount orders what is missing. Raises and changes nothing for a text
// that is no number ("'x' není platné číslo"), for the manager's refusals (a negative amount) and for an
// order amount without a minimum.
void StoreMinimumTexts(int32_t stockCardId, const TStockMinimumTexts& texts);
// The texts as the minimum of stockCardId, or none for blank ones; raises for texts StoreMinimumTexts
// refuses, the card itself aside (it may be about to be stored).
std::optional<TStockMinimum> MinimumOfTexts(int32_t stockCardId, const TStockMinimumTexts& texts);
// Whether MinimumOfTexts takes the texts (the new stock card dialog's confirm button).
bool MinimumTextsAcceptable(const TStockMinimumTexts& texts);

inline constexpr const char* kOrderWithoutMinimum = "Objednávané množství nelze zadat bez minimálního množství!";

}  // namespace tulma
