// TfrmShortTermLoanForm, the posting dialog of the cart for krátkodobá výpůjčka s datem vrácení: the cart posting view opened for its
// voucher type.
#pragma once

#include <memory>

#include "model/u_model_Cart.h"
#include "model/u_model_Voucher.h"

class QWidget;

namespace tulma {

class TfrmShortTermLoanForm {
public:
    TfrmShortTermLoanForm() = delete;
    // The template voucher (owned by the caller), or none when cancelled; raises when it cannot be opened.
    static std::unique_ptr<TModel_Voucher> Execute(QWidget* parent, const TModel_Cart* cart);
};

}  // namespace tulma
