// The voucher subtype choice of a voucher dialog: the subtypes of one voucher type by name, the first one
// chosen, greyed when there is only one; a dialog whose type has no subtype cannot be opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/u_model_VoucherSubtype.h"

namespace tulma {

class TprsVoucherSubtypeList {
public:
    // The subtypes whose type is voucherType, in table order. Raises EVELDException "Není definován typ
    // dokladu!" when there is none: a voucher cannot be numbered without a subtype.
    explicit TprsVoucherSubtypeList(TVoucherType voucherType);

    std::vector<std::string> Names() const;
    int Count() const { return static_cast<int>(subtypes_.size()); }
    // With a single entry the list is shown greyed and skipped by the tab key.
    bool Greyed() const { return Count() == 1; }
    int SelectedIndex() const { return selected_; }
    // An index outside the list keeps the choice.
    void Select(int index);
    // Chooses the subtype with this id; false (choice kept) when the list has none.
    bool SelectId(int32_t id);
    const TModel_VoucherSubtype& Selected() const { return *subtypes_.at(static_cast<size_t>(selected_)); }
    // A copy of the chosen subtype, for the voucher to own.
    std::unique_ptr<TModel_VoucherSubtype> SelectedCopy() const;

private:
    std::vector<std::unique_ptr<TModel_VoucherSubtype>> subtypes_;
    int selected_ = 0;
};

}  // namespace tulma
