/*
 * Copies carts and compares them by Id.
 */
#include "model/u_model_Cart.h"

namespace tulma {

void TModel_Cart::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_Cart*>(&source);
    if (s == nullptr) return;
    ToolCribId = s->ToolCribId;
    UserId = s->UserId;
}

// The cast also yields null for a null other, and unlike the base comparison it accepts
// descendants of the cart.
bool TModel_Cart::Equals(const TObjectEx* other) const {
    auto* o = dynamic_cast<const TModel_Cart*>(other);
    return o != nullptr && o->Id == Id;
}

std::unique_ptr<TModel> TModel_Cart::NewInstance() const { return std::make_unique<TModel_Cart>(); }

}  // namespace tulma
