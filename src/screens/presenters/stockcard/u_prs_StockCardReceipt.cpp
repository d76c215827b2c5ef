/*
 * Runs a material receipt from the dialog to the reported voucher number. MaterialEntry presets
 * the dialog from the current card and hands it PostReceipt as the confirming step; PostReceipt
 * asks about a missing stock card where needed and posts through the voucher manager. Only an
 * entry that comes back leads to the touched categories, the message and the refresh.
 */
#include "screens/presenters/stockcard/u_prs_StockCardReceipt.h"

#include <string>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Voucher.h"

namespace tulma {

void TprsStockCardReceipt::MaterialEntry() {
    try {
        // A current card is optional here: without one the dialog opens with price 0 and -1 for
        // crib and article.
        const TModel_ArticleRecord* card = host_.CurrentCard();
        const TModel_Article* article = card ? card->Article() : nullptr;
        // The receipt runs from the dialog, so a conflict with another desk keeps what the clerk entered.
        std::optional<TMaterialEntryResult> entry = host_.Dialogs().MaterialEntry(
            article ? article->Price : 0, card ? card->ToolCribId : -1, article ? article->Id : -1,
            [](TMaterialEntryResult& posted) { return PostReceipt(posted); });
        if (!entry) return;
        TModel_EntryVoucher& voucher = *entry->Voucher;
        // Taken from the posted voucher and not from the current card, so the refresh follows the
        // article actually received.
        const int32_t articleId = voucher.Article() ? voucher.Article()->Id : -1;
        host_.Touch({TSyncCategory::Articles, TSyncCategory::ArticleRecords, TSyncCategory::Storage,
                     TSyncCategory::Vouchers});
        ShowInfo("Příjem materiálu proběhl úspěšně (doklad č.: " + FormatVoucherNo(voucher.Number) + ").");
        host_.RefreshCardsAfterAction({articleId});
    } catch (const std::exception& error) {
        ShowStockCardFailure(kStockCardChangeFailed, error);
    }
}

bool TprsStockCardReceipt::PostReceipt(TMaterialEntryResult& entry) {
    TModel_EntryVoucher& voucher = *entry.Voucher;
    const int32_t cribId = voucher.ToolCrib() ? voucher.ToolCrib()->Id : -1;
    const int32_t articleId = voucher.Article() ? voucher.Article()->Id : -1;
    if (!TmgrArticleRecord::Instance().GetByCribAndArticle(cribId, articleId)) {
        const std::string question =
            "Skladová karta pro tento materiál není ve výdejně zavedena.\n\nVýdejna: " +
            (voucher.ToolCrib() ? voucher.ToolCrib()->ToString() : std::string()) +
            "\nMateriál: " + (voucher.Article() ? voucher.Article()->ToString() : std::string()) +
            "\n\nMá systém zavést kartu a pokračovat v operaci?";
        // Declining leaves before the posting call, so nothing has been posted when false is
        // returned.
        if (!Confirm(question, false)) return false;
    }
    // The same call serves a crib with a card and one where the clerk agreed to open it; this
    // method creates no card itself.
    TmgrVoucher::Instance().PostMaterialEntry(voucher, entry.UnitPrice);
    return true;
}

}  // namespace tulma
