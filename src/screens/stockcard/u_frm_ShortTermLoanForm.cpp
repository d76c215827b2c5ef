/*
 * Opens the shared cart posting dialog for vtShortTermLoan and passes its voucher back to the
 * caller.
 */
#include "screens/stockcard/u_frm_ShortTermLoanForm.h"

#include "screens/stockcard/u_frm_CartPostingForm.h"

namespace tulma {

std::unique_ptr<TModel_Voucher> TfrmShortTermLoanForm::Execute(QWidget* parent, const TModel_Cart* cart) {
    return TfrmCartPostingForm::Execute(parent, vtShortTermLoan, cart);
}

}  // namespace tulma
