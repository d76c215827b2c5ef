// What a read-only voucher detail dialog decides: the voucher shown, its article, piece and worker panels,
// and the number lookup that replaces it by another voucher of the dialog's class.
#pragma once

#include <memory>
#include <string>

#include "foundation/u_ValueList.h"
#include "model/u_model_Voucher.h"

namespace tulma {

class TVoucherDetailPresenter {
public:
    // A dialog for vouchers of kind (receipt, usage, short-term or long-term loan) showing voucher (which
    // may be none).
    TVoucherDetailPresenter(TVoucherType kind, std::unique_ptr<TModel_Voucher> voucher);
    ~TVoucherDetailPresenter();

    TVoucherType Kind() const { return kind_; }
    // The dialog's caption ("Příjemka - detail" ...).
    static std::string CaptionOf(TVoucherType kind);
    // What "&Tisk dokladu" warns.
    static const std::string& PrintUnavailableText();

    const TModel_Voucher* Voucher() const { return voucher_.get(); }
    // The voucher's display properties; empty without a voucher.
    TValueList VoucherProperties() const;
    // The article's, the piece's and (usage and loans) the worker's display properties; empty without one.
    TValueList ArticleProperties() const;
    TValueList PieceProperties() const;
    TValueList WorkerProperties() const;

    // The number typed (Enter or leaving the field; not a number reads 0): a stored voucher of the dialog's
    // class is shown and true answered; otherwise the dialog shows no voucher and answers false.
    bool LookUpNumber(const std::string& text);

private:
    TVoucherType kind_;
    std::unique_ptr<TModel_Voucher> voucher_;
};

}  // namespace tulma
