/*
 * Opens the shared cart posting dialog for vtUsage and hands its result straight back.
 */
#include "screens/stockcard/u_frm_UsageForm.h"

#include "screens/stockcard/u_frm_CartPostingForm.h"

namespace tulma {

std::unique_ptr<TModel_Voucher> TfrmUsageForm::Execute(QWidget* parent, const TModel_Cart* cart) {
    return TfrmCartPostingForm::Execute(parent, vtUsage, cart);
}

}  // namespace tulma
