// The tool crib the stock card screen and voucher dialog tests work in: two cribs with places, bulk and
// piece-tracked articles, a valid and an invalid worker, one subtype per voucher type, a logged-in clerk;
// with receipts, cart items and readers of the amounts the tests check.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "model/u_model_CartItem.h"
#include "model/u_model_Piece.h"
#include "support/u_CribDatabase.h"

namespace tulma::testsupport {

class TStockCardFixture : public TCribDatabase {
protected:
    // Crib 1 (number 1): places 1 "Neumístěno", 2 "Regál A", 3 "Regál B"; crib 2 (number 2): places 4
    // "Neumístěno", 5 "Sklad 2".
    enum TPlace : int32_t { kUnplaced = 1, kShelfA = 2, kShelfB = 3, kUnplaced2 = 4, kStore2 = 5 };
    // 1 gloves (bulk, number 101, price 45.50, unit "pár"), 2 drill (pieces, revision, 102), 3 goggles (bulk,
    // protective equipment without expiry, 103), 4 screws (bulk, 104).
    enum TArticle : int32_t { kGloves = 1, kDrill = 2, kGoggles = 3, kScrews = 4 };
    // Workers: id 1 Novák Jan number 12 (valid), id 2 Dvořák Petr number 7 (not valid).
    enum TWorker : int32_t { kNovak = 1, kDvorak = 2 };
    static constexpr int32_t kClerk = 1;

    TStockCardFixture();

    // Receipt of a bulk amount onto a place (creates the stock card when missing).
    void Receive(int32_t article, int32_t place, double amount, int32_t crib = 1);
    // Receipt of one new piece; answers its id.
    int32_t ReceivePiece(int32_t article, int32_t place, int32_t crib = 1, TDateTime expiry = {},
                         int32_t warningDays = 0);
    // Puts an item into the clerk's cart of the crib through the cart manager.
    void PutInCart(int32_t article, int32_t place, double amount, int32_t piece = -1, int32_t crib = 1);

    struct TCardAmounts {
        double Total, Available, InCarts;
    };
    std::optional<TCardAmounts> CardOf(int32_t article, int32_t crib = 1);
    // The storage row's amount and reserved amount, or none.
    std::optional<std::pair<double, double>> StoredOn(int32_t article, int32_t place, int32_t piece = -1);
    TPieceState StateOf(int32_t piece);
    // The number of carts stored.
    int CartCount();
    // The number of vouchers stored.
    int VoucherCount();
};

}  // namespace tulma::testsupport
