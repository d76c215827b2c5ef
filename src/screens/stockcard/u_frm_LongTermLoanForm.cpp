/*
 * Opens the shared cart posting dialog for a long-term loan and hands back its voucher.
 */
#include "screens/stockcard/u_frm_LongTermLoanForm.h"

#include "screens/stockcard/u_frm_CartPostingForm.h"

namespace tulma {

std::unique_ptr<TModel_Voucher> TfrmLongTermLoanForm::Execute(QWidget* parent, const TModel_Cart* cart) {
    return TfrmCartPostingForm::Execute(parent, vtLongTermLoan, cart);
}

}  // namespace tulma
