/*
 * Copies a permission together with its user and its tool crib list.
 */
#include "model/u_model_UserPermission.h"

namespace tulma {

void TModel_UserPermission::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_UserPermission*>(&source);
    if (s == nullptr) return;
    Code = s->Code;
    Description = s->Description;
    UserId = s->UserId;
    // The assignment drops the cribs held before; the two lists are not merged.
    ToolCribIds = s->ToolCribIds;
}

std::unique_ptr<TModel> TModel_UserPermission::NewInstance() const { return std::make_unique<TModel_UserPermission>(); }

}  // namespace tulma
