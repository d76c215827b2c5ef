/*
 * Returns the loan that is current on the host. The return voucher and the discard live in
 * ReturnLoan, the dialog fills them in, and the posting callback reads them by reference, so the
 * callback is valid only while that method runs.
 */
#include "screens/presenters/stockcard/u_prs_StockCardReturns.h"

#include <string>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Voucher.h"

namespace tulma {

void TprsStockCardReturns::ReturnLoan() {
    // The cast gives null both without a current loan and for a voucher of another class; either
    // way the action ends silently.
    const auto* loan = dynamic_cast<const TModel_DispenseVoucher*>(host_.CurrentLoan());
    if (loan == nullptr) return;
    const std::vector<int32_t> articles{loan->Article() ? loan->Article()->Id : -1};
    TModel_ReturnVoucher returnVoucher;
    TReturnDiscard discard;
    try {
        // The return runs from the dialog, so a conflict with another desk keeps what the clerk entered.
        const auto post = [&returnVoucher, loan, &discard] {
            TmgrVoucher::Instance().PostReturn(returnVoucher, *loan, discard.Reason, discard.SubtypeId, discard.Discard);
        };
        // A cancelled dialog leaves the method here without a refresh, whereas a failure is shown
        // and then still reaches it.
        if (!host_.Dialogs().ReturnVoucher(returnVoucher, *loan, &discard, post)) return;
        host_.Touch({TSyncCategory::ArticleRecords, TSyncCategory::Storage, TSyncCategory::Pieces,
                     TSyncCategory::Vouchers});
        ShowInfo("Vrácenka byla založena s číslem " + FormatVoucherNo(returnVoucher.Number));
    } catch (const std::exception& error) {
        ShowStockCardFailure(kStockCardChangeFailed, error);
    }
    host_.RefreshCardsAfterAction(articles);
}

}  // namespace tulma
