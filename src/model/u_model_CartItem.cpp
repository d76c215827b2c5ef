/*
 * Copies and creates cart lines; the cart, article, piece and place are held as ids only, so a
 * copy refers to the same rows.
 */
#include "model/u_model_CartItem.h"

namespace tulma {

void TModel_CartItem::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_CartItem*>(&source);
    if (s == nullptr) return;
    CartId = s->CartId;
    ArticleId = s->ArticleId;
    PieceId = s->PieceId;
    PlaceId = s->PlaceId;
    Amount = s->Amount;
}

std::unique_ptr<TModel> TModel_CartItem::NewInstance() const { return std::make_unique<TModel_CartItem>(); }

}  // namespace tulma
