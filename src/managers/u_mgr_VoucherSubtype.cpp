/*
 * Reads voucher subtypes from the in-memory table without writing to it: a listing is built from
 * the record numbers of matching rows, and single objects are decoded through the shared codec.
 */
#include "managers/u_mgr_VoucherSubtype.h"

#include <string>

#include <vector>

#include "managers/u_mgr_Listing.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TMemTable> TmgrVoucherSubtype::ListForKind(int voucherType) {
    const std::string letter(1, TDefineTables_Voucher::VoucherTypeToCode(voucherType));
    const TMemTable& source = GetDatabase().mdVoucherSubtype();
    const int type = VoucherSubtypeCodec().Column(&TModel_VoucherSubtype::VoucherType);
    std::vector<int> kind;
    // Rows count from 0 but record numbers from 1, so a match in row 0 is kept as record 1.
    for (int row = 0; row < source.RecordCount(); ++row)
        if (source.CellText(row, type) == letter) kind.push_back(row + 1);
    return TListing(TTableId::VoucherSubtype, "mdVoucherSubtype").Build(kind);
}

std::unique_ptr<TModel_VoucherSubtype> TmgrVoucherSubtype::GetById(int32_t id) {
    return ReadStored(VoucherSubtypeCodec(), StoredRecordOf(TTableId::VoucherSubtype, id));
}

std::unique_ptr<TModel_VoucherSubtype> TmgrVoucherSubtype::ReadRow(const TMemTable& table) const {
    return ReadCurrent(VoucherSubtypeCodec(), table);
}

}  // namespace tulma
