// The stock invariant: whether stock cards, storage rows, pieces, carts and loans tell one consistent story.
// Reads the data store's tables directly and changes nothing; the administration check and the tests use it.
#pragma once

#include <string>
#include <vector>

namespace tulma {

// One Czech line per inconsistency found, naming the record concerned; an empty list means the stock is
// consistent. The rules, amounts compared within the amount tolerance:
// - a stock card's amount in the crib (available + in carts) equals the amount of its storage rows (the rows
//   of its article on the places of its crib);
// - its amount in carts equals the amount of the cart items of its article in carts of its crib, and equals
//   the reserved amount of its storage rows;
// - its lent amount (total - in the crib) equals what the short- and long-term loans of its article in its
//   crib still hold out (issued - returned);
// - stock, reservations or loans of an article in a crib without a stock card are reported;
// - a storage row lies on an existing place, a cart item belongs to an existing cart;
// - a stock card's available amount is not negative; a storage row reserves no more than it holds;
// - a piece has at most one storage row; one in the crib or in a cart has one, a lent or discarded one none;
// - a piece's storage row holds 1, reserves 1 while the piece is in a cart and 0 otherwise, and lies on a
//   place of the piece's crib;
// - a lent piece is named by a short- or long-term loan that is not wholly returned;
// - a piece in a cart is in exactly one cart item, and the piece of a cart item is in a cart.
std::vector<std::string> CheckStockInvariant();

}  // namespace tulma
