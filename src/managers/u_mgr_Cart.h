// TmgrCart: the carts (mdCart, mdCartItem) in which a user collects material before it leaves the tool crib.
// Putting an item in reserves it (stock card, storage row, piece state); taking it out releases it, once.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_Cart.h"
#include "model/u_model_CartItem.h"

namespace tulma {

// The piece of an item is already in the cart.
class EDuplicateCartItemException : public EVELDException {
public:
    using EVELDException::EVELDException;
    std::shared_ptr<Exception> CloneShared() const override;
};

// A reservation of one item with amount q: the crib's stock card of the article available -q, in carts +q;
// the storage row of (article, place, piece) reserved +q; the piece (if any) InCart. It is released exactly
// when the item leaves its cart unposted, in the same change that deletes the item's row, so it is never
// released twice; a posting consumes it instead (RemoveCart with posted set).
class TmgrCart : public TmgrParent {
public:
    static TmgrCart& Instance() { return SingleInstance<TmgrCart>(); }

    // The current user's cart, owned here: the kept current cart while it is still stored and belongs to
    // userId (the same object, so earlier references stay valid), else the user's stored cart, else a new
    // cart of the crib (stored and committed). Raises EVELDException "Košík nemůže obsahovat položky z více
    // výdejen!" when the cart is of another crib.
    TModel_Cart& GetCurrentCart(int32_t toolCribId, int32_t userId);
    // The kept current cart, or nullptr. Callers must not free it.
    const TModel_Cart* CurrentCart() const { return current_.get(); }
    // Forgets the kept current cart without touching any table (a new login, a reloaded data store).
    void ForgetCurrentCart() { current_.reset(); }

    // Stores a new cart (a new Id when -1); commits.
    void Insert(TModel_Cart& cart);
    // Checks the item (ValidateItem), stores it in the cart (a new Id when -1; its CartId becomes the
    // cart's) and makes its reservation; commits. A failure after the first change rolls back.
    void AddItem(const TModel_Cart& cart, TModel_CartItem& item);
    // Removes the stored item with the item's Id and releases the reservation its row records; the cart goes
    // with its last item. An item no longer stored changes nothing. Commits.
    void RemoveItem(const TModel_CartItem& item);
    // Removes the cart with all its items, releasing every reservation; commits.
    void Clear(const TModel_Cart& cart);
    // Deletes the current cart when it is of this crib and user and holds no item; commits.
    void ReleaseIfEmpty(int32_t toolCribId, int32_t userId);
    // Deletes the cart and its items; unless posted, first releases every item's reservation. Forgets the
    // current cart when it is this one. No commit: part of a larger change.
    void RemoveCart(int32_t cartId, bool posted);

    // A new cart read from its row, or none.
    std::unique_ptr<TModel_Cart> GetById(int32_t cartId);
    // The user's cart (the first cart row of the user), or none.
    std::unique_ptr<TModel_Cart> GetByUser(int32_t userId);
    // A new result table of the cart's items (articleId, pieceId, placeId -1 = any; a null piece counts as
    // 0) in the order they were added, with the article, unit, piece and place columns, _artno,
    // _combined_nm and _pieceno; on its first row.
    std::unique_ptr<TMemTable> ItemList(int32_t cartId, int32_t articleId = -1, int32_t pieceId = -1,
                                        int32_t placeId = -1);
    // The cart's first item of the article (and piece, -1 = any), or none.
    std::unique_ptr<TModel_CartItem> FindItem(int32_t cartId, int32_t articleId, int32_t pieceId);
    // How many items the cart has; the current record of mdCartItem is kept.
    int CountItems(int32_t cartId) const;

    // A new cart from the current row of a cart table, or none for an empty table.
    std::unique_ptr<TModel_Cart> ReadRow(const TMemTable& table) const;
    // A new item from the current row of an item table (a null piece reads -1), or none for an empty table.
    std::unique_ptr<TModel_CartItem> ReadItemRow(const TMemTable& table) const;

    // Raises for an item the cart cannot take (EVELDException "Neočekávaná hodnota" first of all when the
    // cart has no row of its Id and crib; EDuplicateCartItemException for a piece
    // already in the cart, existing being the cart's item of the same article and piece or none); the free
    // amount is that of the item's storage row among the places of the cart's crib.
    void ValidateItem(const TModel_Cart& cart, const TModel_CartItem& item, const TModel_CartItem* existing);

    // Id := highest cart_id + 1; item Id := highest citm_id + 1 (1 for an empty table).
    void NewId(TModel_Cart& cart);
    void NewItemId(TModel_CartItem& item);

private:
    friend TmgrCart& SingleInstance<TmgrCart>();
    TmgrCart() = default;

    // Gives back the reservation of an item of a cart of the crib. No commit.
    void ReleaseReservation(int32_t toolCribId, const TModel_CartItem& item);

    std::unique_ptr<TModel_Cart> current_;
};

}  // namespace tulma
