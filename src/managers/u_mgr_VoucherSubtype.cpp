#include "managers/u_mgr_VoucherSubtype.h"

#include <string>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

std::unique_ptr<TMemTable> NewSubtypeTable() {
    const TMemTable& source = GetDatabase().mdVoucherSubtype();
    auto table = std::make_unique<TMemTable>(source.TableName());
    table->CopyStructure(source);
    return table;
}

}  // namespace

std::unique_ptr<TMemTable> TmgrVoucherSubtype::ListForKind(int voucherType) {
    const std::string letter(1, TDefineTables_Voucher::VoucherTypeToCode(voucherType));
    std::unique_ptr<TMemTable> result = NewSubtypeTable();
    TMemTable& source = GetDatabase().mdVoucherSubtype();
    for (source.First(); !source.Eof(); source.Next())
        if (source.FieldByName("vcst_type").AsString() == letter) result->CopyCurrentRecord(source);
    result->First();
    return result;
}

std::unique_ptr<TModel_VoucherSubtype> TmgrVoucherSubtype::GetById(int32_t id) {
    TMemTable& source = GetDatabase().mdVoucherSubtype();
    if (!LocateInteger(source, "vcst_id", id)) return nullptr;
    std::unique_ptr<TMemTable> copy = NewSubtypeTable();
    copy->CopyCurrentRecord(source);
    return ReadRow(*copy);
}

std::unique_ptr<TModel_VoucherSubtype> TmgrVoucherSubtype::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto subtype = std::make_unique<TModel_VoucherSubtype>();
    subtype->Id = table.FieldByName("vcst_id").AsInteger();
    const std::string type = Trim(table.FieldByName("vcst_type").AsString());
    if (type.empty()) throw EVELDException("Neočekávaná hodnota");
    subtype->VoucherType = TDefineTables_Voucher::VoucherCodeToType(type.front());
    subtype->Name = table.FieldByName("vcst_nm").AsString();
    subtype->Prefix = table.FieldByName("vcst_prefix").AsString();
    return subtype;
}

}  // namespace tulma
