/*
 * Reads the subtypes of one voucher type into memory when constructed; every later lookup, choice
 * and copy works on that list through a single selected index.
 */
#include "screens/presenters/vouchers/u_prs_VoucherSubtypeList.h"

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_VoucherSubtype.h"

namespace tulma {

TprsVoucherSubtypeList::TprsVoucherSubtypeList(TVoucherType voucherType) {
    TmgrVoucherSubtype& manager = TmgrVoucherSubtype::Instance();
    std::unique_ptr<TMemTable> table = manager.ListForKind(voucherType);
    for (table->First(); !table->Eof(); table->Next()) subtypes_.push_back(manager.ReadRow(*table));
    // Refusing an empty list here means the starting index 0 points at a real entry, which
    // Selected() and SelectedCopy() depend on.
    if (subtypes_.empty()) throw EVELDException("Není definován typ dokladu!");
}

std::vector<std::string> TprsVoucherSubtypeList::Names() const {
    std::vector<std::string> names;
    for (const auto& subtype : subtypes_) names.push_back(subtype->Name);
    return names;
}

void TprsVoucherSubtypeList::Select(int index) {
    // A rejected index must leave selected_ alone, since Selected() uses it as a position.
    if (index >= 0 && index < Count()) selected_ = index;
}

bool TprsVoucherSubtypeList::SelectId(int32_t id) {
    for (int i = 0; i < Count(); ++i) {
        if (subtypes_[static_cast<size_t>(i)]->Id != id) continue;
        selected_ = i;
        return true;
    }
    return false;
}

std::unique_ptr<TModel_VoucherSubtype> TprsVoucherSubtypeList::SelectedCopy() const { return CopyOwned(&Selected()); }

}  // namespace tulma
