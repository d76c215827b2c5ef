// TModel_Cart: the cart of one user in one tool crib, reserving its stock until it becomes vouchers
// (mdCart).
#pragma once

#include "model/u_model_Base.h"

namespace tulma {

class TModel_Cart : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies ToolCribId and UserId.
    void Assign(const TObjectEx& source) override;
    // True exactly when other is a cart (or a descendant) with the same Id.
    bool Equals(const TObjectEx* other) const override;

    int32_t ToolCribId = -1;
    // Owner of the cart.
    int32_t UserId = -1;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
