// TModel_CartItem: one line of a cart, an amount of an article (or one piece) reserved from a storage place
// (mdCartItem).
#pragma once

#include "model/u_model_Base.h"

namespace tulma {

class TModel_CartItem : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies every field.
    void Assign(const TObjectEx& source) override;

    int32_t CartId = -1;
    int32_t ArticleId = -1;
    // The piece, or -1 for bulk material.
    int32_t PieceId = -1;
    // Storage place the item is taken from.
    int32_t PlaceId = -1;
    // Amount reserved (1 for a piece).
    double Amount = 0;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
