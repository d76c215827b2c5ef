/*
 * Copies a voucher subtype and shows it by its name alone.
 */
#include "model/u_model_VoucherSubtype.h"

namespace tulma {

void TModel_VoucherSubtype::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_VoucherSubtype*>(&source);
    // With a source of another class the type, name and prefix stay unchanged.
    if (s == nullptr) return;
    VoucherType = s->VoucherType;
    Name = s->Name;
    Prefix = s->Prefix;
}

std::string TModel_VoucherSubtype::ToString() const { return Name; }

std::unique_ptr<TModel> TModel_VoucherSubtype::NewInstance() const { return std::make_unique<TModel_VoucherSubtype>(); }

}  // namespace tulma
