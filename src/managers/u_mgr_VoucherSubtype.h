// TmgrVoucherSubtype: the voucher subtypes (mdVoucherSubtype) that give each voucher type its number
// prefixes; read only.
#pragma once

#include <cstdint>
#include <memory>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_VoucherSubtype.h"

namespace tulma {

class TmgrVoucherSubtype : public TmgrParent {
public:
    static TmgrVoucherSubtype& Instance() { return SingleInstance<TmgrVoucherSubtype>(); }

    // A new table with the mdVoucherSubtype columns holding the subtypes of a voucher type 1..6 in table
    // order, on its first row; any other type raises EVELDException "Neočekávaná hodnota".
    std::unique_ptr<TMemTable> ListForKind(int voucherType);
    // A new subtype read from its row, or none when no row has the id.
    std::unique_ptr<TModel_VoucherSubtype> GetById(int32_t id);
    // A new subtype from the current row, or none for an empty table; a blank vcst_type raises
    // EVELDException "Neočekávaná hodnota".
    std::unique_ptr<TModel_VoucherSubtype> ReadRow(const TMemTable& table) const;

private:
    friend TmgrVoucherSubtype& SingleInstance<TmgrVoucherSubtype>();
    TmgrVoucherSubtype() = default;
};

}  // namespace tulma
