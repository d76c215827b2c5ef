// TModel_VoucherSubtype: a subtype of one voucher type, carrying the number prefix of its vouchers
// (mdVoucherSubtype).
#pragma once

#include "model/u_model_Base.h"
#include "model/u_model_VoucherTypes.h"

namespace tulma {

class TModel_VoucherSubtype : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies VoucherType, Name and Prefix.
    void Assign(const TObjectEx& source) override;
    // Name.
    std::string ToString() const override;

    // The voucher type the subtype belongs to (stored as its letter).
    TVoucherType VoucherType = vtNone;
    std::string Name;
    // Digits that voucher numbers of this subtype carry after the year.
    std::string Prefix;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
