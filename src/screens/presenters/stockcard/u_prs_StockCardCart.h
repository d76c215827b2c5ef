// TprsStockCardCart, the stock card screen's cart actions: the current card's material into the cart (an
// amount from a storage place, or a piece confirmed or chosen), the cart review, and the cart posted as one
// of the four cart vouchers. Each shows its own messages and brings the cards it changed up to date.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screens/presenters/stockcard/u_prs_StockCardHost.h"

namespace tulma {

class TprsStockCardCart {
public:
    explicit TprsStockCardCart(TStockCardHost& host) : host_(host) {}

    // btAddToCart: refused with a message when nothing of the card is available.
    void AddToCart();
    // btShowCart: the cart review, or "Košík je prázdný." without a cart.
    void ShowCart();
    // The four posting buttons: the posting dialog of type on the user's cart, then the posting.
    void PostCart(TVoucherType type);

private:
    // Steps of AddToCart after the cart exists: the item to add, or none.
    std::unique_ptr<TModel_CartItem> PrepareItem();
    std::unique_ptr<TModel_Piece> ChoosePiece();
    // The articles of the cart's items.
    static std::vector<int32_t> CartArticles(int32_t cartId);

    TStockCardHost& host_;
};

}  // namespace tulma
