/*
 * Opens the shared cart posting dialog for a discard and hands back its voucher.
 */
#include "screens/stockcard/u_frm_DiscardForm.h"

#include "screens/stockcard/u_frm_CartPostingForm.h"

namespace tulma {

std::unique_ptr<TModel_Voucher> TfrmDiscardForm::Execute(QWidget* parent, const TModel_Cart* cart) {
    return TfrmCartPostingForm::Execute(parent, vtDiscard, cart);
}

}  // namespace tulma
