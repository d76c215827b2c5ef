// The test database the posting, stock card and voucher screen fixtures build on: the tables they share
// (units, subtypes, the clerk), the two-crib tool crib with four articles, and receipts and cart items made
// through the managers the way the screens make them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Voucher.h"
#include "model/u_model_CartItem.h"
#include "model/u_model_Piece.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {

class TCribDatabase : public TTestDatabase {
protected:
    // The id of the clerk "sklad" the fixtures log in as.
    static constexpr int32_t kClerkUser = 1;

    // The place row of a crib.
    static TRecordXml PlaceRecord(int id, const std::string& name, int crib);
    // Units 1 "kus" (pieces, the default) and 2 "pár" (bulk).
    void WriteUnits() const;
    // One subtype per voucher type, with the type's number as its id and prefix; and the clerk's user row.
    void WriteSubtypesAndClerk() const;
    // Crib 1 with places 1 "Neumístěno", 2 "Regál A", 3 "Regál B"; crib 2 with places 4 "Neumístěno", 5
    // "Sklad 2"; articles 1 gloves (bulk, 101), 2 drill (pieces, 102), 3 goggles (bulk, lifespan 52, 103), 4
    // screws (bulk, 104); workers 1 Novák (valid), 2 Dvořák (not valid); the subtypes and the clerk.
    void WriteTwoCribsFourArticles() const;
    // Loads the written tables and logs the clerk in, with no current cart.
    void LoadAndLogInClerk();

    // Receipt of amount of the article onto a place of the crib at the article's price, with a new piece
    // when piece is given; answers the posted voucher.
    static std::unique_ptr<TModel_EntryVoucher> PostEntry(int32_t article, int32_t place, double amount, int32_t crib,
                                                          std::unique_ptr<TModel_Piece> piece = nullptr);
    // A cart item of amount of the article (or piece, -1 for none) from the place.
    static std::unique_ptr<TModel_CartItem> CartItemOf(int32_t article, int32_t place, double amount, int32_t piece);
    // The clerk's current cart in the crib.
    static TModel_Cart& ClerksCart(int32_t crib);
};

}  // namespace tulma::testsupport
