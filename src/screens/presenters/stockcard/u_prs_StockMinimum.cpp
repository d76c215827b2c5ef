/*
 * Converts a stock card's minimum between stored numbers and the texts of the dialog.
 * MinimumOfTexts holds the rules for valid texts; MinimumTextsAcceptable runs it only to see
 * whether it throws, and StoreMinimumTexts runs it before writing, so checking and saving apply
 * the same rules.
 */
#include "screens/presenters/stockcard/u_prs_StockMinimum.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ArticleMinimum.h"
#include "model/u_model_Base.h"

namespace tulma {

TStockMinimumTexts MinimumTextsOf(int32_t stockCardId) {
    TStockMinimumTexts texts;
    const std::optional<TStockMinimum> minimum = TmgrArticleMinimum::Instance().GetByStockCard(stockCardId);
    if (!minimum) return texts;
    texts.Minimum = FixedText(minimum->Minimum, 3);
    if (minimum->OrderAmount) texts.OrderAmount = FixedText(*minimum->OrderAmount, 3);
    return texts;
}

// Two blank texts mean no minimum. A minimum of 5 with a blank order amount leaves OrderAmount
// unset, while an order amount of 10 with a blank minimum throws.
std::optional<TStockMinimum> MinimumOfTexts(int32_t stockCardId, const TStockMinimumTexts& texts) {
    const bool noOrder = IsBlank(texts.OrderAmount);
    if (IsBlank(texts.Minimum)) {
        // An order amount alone would be dropped without a word.
        if (!noOrder) throw EVELDException(kOrderWithoutMinimum);
        return std::nullopt;
    }
    TStockMinimum minimum;
    minimum.StockCardId = stockCardId;
    minimum.Minimum = ParseDecimal(Trim(texts.Minimum));
    if (!noOrder) minimum.OrderAmount = ParseDecimal(Trim(texts.OrderAmount));
    TmgrArticleMinimum::Instance().ValidateAmounts(minimum);
    return minimum;
}

bool MinimumTextsAcceptable(const TStockMinimumTexts& texts) {
    try {
        // The result is dropped and -1 stands in for the card, as only the texts are being judged.
        MinimumOfTexts(-1, texts);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void StoreMinimumTexts(int32_t stockCardId, const TStockMinimumTexts& texts) {
    const std::optional<TStockMinimum> minimum = MinimumOfTexts(stockCardId, texts);
    // Blank texts remove the stored minimum, and invalid ones have already thrown before either
    // call.
    if (minimum) TmgrArticleMinimum::Instance().SetMinimum(*minimum);
    else TmgrArticleMinimum::Instance().ClearMinimum(stockCardId);
}

}  // namespace tulma
