/*
 * Holds at most one voucher and derives the dialog's panels from it on request. The constructor
 * and the number lookup both compare the voucher's type with the dialog's fixed kind, so the
 * voucher held is either of that kind or none. The property methods read the held voucher anew at
 * each call, so after a lookup the caller has to fetch them again.
 */
#include "screens/presenters/vouchers/u_prs_VoucherDetail.h"

#include "managers/u_mgr_Voucher.h"
#include "screens/presenters/vouchers/u_prs_VoucherList.h"

namespace tulma {

TVoucherDetailPresenter::TVoucherDetailPresenter(TVoucherType kind, std::unique_ptr<TModel_Voucher> voucher)
    : kind_(kind), voucher_(std::move(voucher)) {
    // The check has to use the member, because the parameter was already emptied by the move.
    if (voucher_ && voucher_->VoucherType() != kind_) voucher_.reset();
}

TVoucherDetailPresenter::~TVoucherDetailPresenter() = default;

std::string TVoucherDetailPresenter::CaptionOf(TVoucherType kind) {
    switch (kind) {
        case vtEntry: return "Příjemka - detail";
        case vtUsage: return "Výdej do spotřeby - detail";
        case vtLongTermLoan: return "Dlouhodobá výpůjčka - detail";
        case vtShortTermLoan: return "Krátkodobá výpůjčka - detail";
        default: return {};
    }
}

const std::string& TVoucherDetailPresenter::PrintUnavailableText() {
    static const std::string text = "Tato funkce není v dané verzi programu dostupná.";
    return text;
}

TValueList TVoucherDetailPresenter::VoucherProperties() const { return PropertiesOf(voucher_.get()); }

TValueList TVoucherDetailPresenter::ArticleProperties() const {
    return voucher_ ? PropertiesOf(voucher_->Article()) : TValueList();
}

TValueList TVoucherDetailPresenter::PieceProperties() const {
    return voucher_ ? PropertiesOf(voucher_->Piece()) : TValueList();
}

TValueList TVoucherDetailPresenter::WorkerProperties() const {
    // The cast gives null both for no voucher and for one that is not a dispense voucher, and
    // either way the worker panel is empty.
    const auto* dispense = dynamic_cast<const TModel_DispenseVoucher*>(voucher_.get());
    return dispense ? PropertiesOf(dispense->Worker()) : TValueList();
}

bool TVoucherDetailPresenter::LookUpNumber(const std::string& text) {
    const int32_t number = ParseVoucherNumberText(text);
    // Numbers of 0 or below are not looked up: "abc" reads as 0, finds nothing, and ends with the
    // shown voucher dropped.
    std::unique_ptr<TModel_Voucher> found = number > 0 ? TmgrVoucher::Instance().GetVoucherByNumber(number) : nullptr;
    if (found && found->VoucherType() == kind_) {
        voucher_ = std::move(found);
        return true;
    }
    voucher_.reset();
    return false;
}

}  // namespace tulma
