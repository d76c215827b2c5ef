#include "managers/u_mgr_Cart.h"

#include <vector>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

// The copy is made as this class, so a duplicate can still be told from other exceptions behind
// the base pointer.
std::shared_ptr<Exception> EDuplicateCartItemException::CloneShared() const {
    return std::make_shared<EDuplicateCartItemException>(*this);
}

namespace {

constexpr const char* kUnexpectedValue = "Neočekávaná hodnota";

// The item's own columns, then its article's, unit's, piece's and place's, then the display columns.
TListing ItemListing() {
    TListing listing(TTableId::CartItem);
    const int article = listing.Join(TTableId::Article, "artc_id");
    TakeArticleColumns(listing, article);
    // The unit belongs to the article, so this join starts from the article's index and not from
    // the item.
    TakeUnitColumns(listing, listing.Join(TTableId::Uom, "uom_id", article));
    const int piece = listing.Join(TTableId::Piece, "pice_id");
    listing.Take(piece, {"pice_no", "pice_asset_no", "pice_serial_no", "pice_note", "pice_state_cd"});
    listing.Take(listing.Join(TTableId::StoragePlace, "stpl_id"), {"stpl_nm"});
    ComputeArticleNames(listing, article);
    ComputePieceNo(listing, piece);
    return listing.Format({"citm_am"}, ",0.000", 15);
}

// Whether an item read from mdCartItem belongs to the cart and passes the three conditions (-1 = any); a
// missing piece (read as -1) counts as piece 0, as every missing id does.
bool ItemMatches(const TModel_CartItem& item, int32_t cartId, int32_t articleId, int32_t pieceId, int32_t placeId) {
    if (item.CartId != cartId) return false;
    if (articleId != -1 && item.ArticleId != articleId) return false;
    if (pieceId != -1 && (item.PieceId == -1 ? 0 : item.PieceId) != pieceId) return false;
    if (placeId != -1 && item.PlaceId != placeId) return false;
    return true;
}

// The record numbers of mdCartItem, in table order, holding items of the cart.
std::vector<int> ItemRecordsOf(int32_t cartId, int32_t articleId = -1, int32_t pieceId = -1, int32_t placeId = -1) {
    const TMemTable& items = GetDatabase().mdCartItem();
    const std::vector<int> fields = CartItemCodec().Resolve(items);
    std::vector<int> recNos;
    TModel_CartItem item;
    for (int recNo = 1, count = items.RecordCount(); recNo <= count; ++recNo) {
        CartItemCodec().Read(items, fields, recNo, item);
        if (ItemMatches(item, cartId, articleId, pieceId, placeId)) recNos.push_back(recNo);
    }
    return recNos;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The current cart

TModel_Cart& TmgrCart::GetCurrentCart(int32_t toolCribId, int32_t userId) {
    // The kept cart is trusted only while its row still says it is this user's (a rollback or a reload may
    // have removed it; another user may have logged in).
    if (current_) {
        // A reference handed out before stays valid: the object is kept and only takes the row's values.
        std::unique_ptr<TModel_Cart> stored = GetById(current_->Id);
        if (!stored || stored->UserId != userId) {
            // This frees the object, so references handed out for the former cart end here.
            current_.reset();
        } else {
            current_->ToolCribId = stored->ToolCribId;
            current_->UserId = stored->UserId;
        }
    }
    // The search goes by user alone. If user 7 has a stored cart in crib 1 and asks for crib 2,
    // that cart is found, no second one is inserted, and the crib test below raises.
    if (!current_) current_ = GetByUser(userId);
    if (!current_) {
        auto cart = std::make_unique<TModel_Cart>();
        cart->ToolCribId = toolCribId;
        cart->UserId = userId;
        // Insert commits before the cart becomes current, so a failed insert leaves current_
        // empty.
        Insert(*cart);
        current_ = std::move(cart);
    }
    if (current_->ToolCribId != toolCribId)
        throw EVELDException("Košík nemůže obsahovat položky z více výdejen!");
    return *current_;
}

// ---------------------------------------------------------------------------------------------------------
// Changes

void TmgrCart::NewId(TModel_Cart& cart) { cart.Id = NextIntegerValue(GetDatabase().mdCart(), "cart_id"); }

void TmgrCart::NewItemId(TModel_CartItem& item) {
    item.Id = NextIntegerValue(GetDatabase().mdCartItem(), "citm_id");
}

void TmgrCart::Insert(TModel_Cart& cart) {
    ChangeAndCommit([&] {
        if (cart.Id == -1) NewId(cart);
        AppendStored(CartCodec(), cart);
    });
}

void TmgrCart::ValidateItem(const TModel_Cart& cart, const TModel_CartItem& item, const TModel_CartItem* existing) {
    // A reservation of a cart that is not stored (or not as the object says) could never be released.
    const std::unique_ptr<TModel_Cart> stored = GetById(cart.Id);
    if (!stored || stored->ToolCribId != cart.ToolCribId) throw EVELDException(kUnexpectedValue);
    if (item.ArticleId == -1) throw EVELDException(kUnexpectedValue);
    // Written so that an amount that is not a number fails too; infinity fails the free amount below.
    if (!(item.Amount >= 0)) throw EVELDException("Do košíku nelze vložit záporné množství");
    std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetById(item.ArticleId);
    if (!article) throw EVELDException(kUnexpectedValue);
    const bool hasPiece = item.PieceId != -1;
    if (article->Registration == arPieces && !hasPiece) throw EVELDException("Není stanoven konkrétní kus!");
    // A piece goes in whole: its amount may differ from 1 only within the tolerance of SameAmount.
    if (hasPiece && !SameAmount(item.Amount, 1)) throw EVELDException(kUnexpectedValue);
    if (hasPiece) {
        std::unique_ptr<TModel_Piece> piece = TmgrPiece::Instance().GetById(item.PieceId);
        if (!piece || piece->State != TPieceState::Available) throw EVELDException("Kus není k dispozici");
    }
    // An item without a piece passes even when its article is already in the cart; AddItem then
    // appends a second row and leaves the first as it is.
    if (existing != nullptr && hasPiece) throw EDuplicateCartItemException("Stejný kus již v košíku existuje!");
    if (item.PlaceId == -1) throw EVELDException(kUnexpectedValue);

    // The row must lie on a place of the cart's crib: the reservation goes to that crib's stock card.
    TFilter_Storage filter;
    filter.ToolCribId = cart.ToolCribId;
    filter.PlaceId = item.PlaceId;
    filter.ArticleId = item.ArticleId;
    filter.PieceId = item.PieceId;
    const int recNo = TmgrStorage::Instance().FindFirstRow(filter);
    const TMemTable& storage = GetDatabase().mdStorage();
    // Record numbers start at 1 and cell rows at 0, hence recNo - 1. A null amount counts as 0.
    // Call this only once recNo is known not to be 0.
    auto cell = [&](const char* field) {
        const int index = storage.FieldByName(field).Index();
        return storage.CellIsNull(recNo - 1, index) ? 0.0 : storage.CellFloat(recNo - 1, index);
    };
    // The test for 0 must come first, as it keeps cell() from reading row -1. With 10 stored and 4
    // in carts, 6 are free: an item of 6 passes and one of 6.5 raises.
    if (recNo == 0 || !(cell("stor_am") - cell("stor_cart_am") >= item.Amount))
        throw EVELDException("Zadané množství není na vybraném místě k dispozici!");
}

void TmgrCart::AddItem(const TModel_Cart& cart, TModel_CartItem& item) {
    std::unique_ptr<TModel_CartItem> existing = FindItem(cart.Id, item.ArticleId, item.PieceId);
    // Checking before the change opens means a refused item leaves the tables and the caller's
    // object untouched.
    ValidateItem(cart, item, existing.get());
    ChangeAndCommit([&] {
        if (item.Id == -1) NewItemId(item);
        item.CartId = cart.Id;
        AppendStored(CartItemCodec(), item);
        // The total stays, as the material is still in the crib: with 10 in total, 10 available
        // and none in carts, an item of 3 leaves 10, 7 and 3.
        TmgrArticleRecord::Instance().AdjustAmounts(cart.ToolCribId, item.ArticleId, 0, -item.Amount, item.Amount);
        TmgrStorage::Instance().AddCartAmount(cart.ToolCribId, item.ArticleId, item.PieceId, item.PlaceId, item.Amount);
        // From here on ValidateItem refuses the piece for other carts, because it is no longer
        // Available.
        if (item.PieceId != -1) TmgrPiece::Instance().SetState(item.PieceId, TPieceState::InCart);
    });
}

void TmgrCart::ReleaseReservation(int32_t toolCribId, const TModel_CartItem& item) {
    // The item must carry the amount, place and piece that were booked. For an item of 3,
    // available 7 and in carts 3 return to 10 and 0.
    TmgrArticleRecord::Instance().AdjustAmounts(toolCribId, item.ArticleId, 0, item.Amount, -item.Amount);
    TmgrStorage::Instance().AddCartAmount(toolCribId, item.ArticleId, item.PieceId, item.PlaceId, -item.Amount);
    if (item.PieceId != -1) TmgrPiece::Instance().SetState(item.PieceId, TPieceState::Available);
}

void TmgrCart::RemoveItem(const TModel_CartItem& item) {
    ChangeAndCommit([&] {
        // An item that is gone (removed before) removes nothing, not even another last item of its cart.
        TMemTable& items = GetDatabase().mdCartItem();
        if (!MoveToRecord(items, StoredRecordOf(TTableId::CartItem, item.Id))) return;
        // The row, not the caller's copy, says what was reserved.
        std::unique_ptr<TModel_CartItem> stored = ReadItemRow(items);
        // The item itself is still counted, so 1 means it is the last. RemoveCart then deletes its
        // row and releases it; releasing here as well would give the amount back twice.
        if (CountItems(stored->CartId) == 1) {
            RemoveCart(stored->CartId, false);
            return;
        }
        // The crib is known only from the cart, so the cart is read, and its absence raised,
        // before the row is deleted.
        std::unique_ptr<TModel_Cart> cart = GetById(stored->CartId);
        if (!cart) throw Exception("Chyba integrity dat!");
        items.Delete();
        ReleaseReservation(cart->ToolCribId, *stored);
    });
}

void TmgrCart::Clear(const TModel_Cart& cart) {
    const int32_t cartId = cart.Id;  // cart may be the current cart, which RemoveCart frees
    ChangeAndCommit([&] { RemoveCart(cartId, false); });
}

void TmgrCart::ReleaseIfEmpty(int32_t toolCribId, int32_t userId) {
    // Only the kept cart is considered: an empty stored cart of the user that is not current
    // stays.
    if (!current_ || current_->ToolCribId != toolCribId || current_->UserId != userId) return;
    if (CountItems(current_->Id) != 0) return;
    const int32_t cartId = current_->Id;
    ChangeAndCommit([&] { RemoveCart(cartId, false); });
}

void TmgrCart::RemoveCart(int32_t cartId, bool posted) {
    TdmDatabase& db = GetDatabase();
    std::unique_ptr<TMemTable> listed = ItemList(cartId, -1, -1, -1);
    if (!listed->IsEmpty()) {
        if (!posted) {
            std::unique_ptr<TModel_Cart> cart = GetById(cartId);
            // Without its cart the items' crib is unknown, so their reservations cannot be given back.
            if (!cart) throw Exception("Chyba integrity dat!");
            for (listed->First(); !listed->Eof(); listed->Next()) ReleaseReservation(cart->ToolCribId, *ReadItemRow(*listed));
        }
        TMemTable& items = db.mdCartItem();
        const std::vector<int> recNos = ItemRecordsOf(cartId);
        // Last first, so the record numbers still to delete stay where they are.
        for (auto recNo = recNos.rbegin(); recNo != recNos.rend(); ++recNo) {
            items.SetRecNo(*recNo);
            items.Delete();
        }
    }
    DeleteStored(TTableId::Cart, cartId);
    if (current_ && current_->Id == cartId) current_.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Reading

std::unique_ptr<TModel_Cart> TmgrCart::GetById(int32_t cartId) {
    return ReadStored(CartCodec(), StoredRecordOf(TTableId::Cart, cartId));
}

std::unique_ptr<TModel_Cart> TmgrCart::GetByUser(int32_t userId) {
    return ReadStored(CartCodec(), FindRecord(GetDatabase().mdCart(), "user_id", userId));
}

std::unique_ptr<TModel_Cart> TmgrCart::ReadRow(const TMemTable& table) const { return ReadCurrent(CartCodec(), table); }

std::unique_ptr<TModel_CartItem> TmgrCart::ReadItemRow(const TMemTable& table) const {
    return ReadCurrent(CartItemCodec(), table);
}

int TmgrCart::CountItems(int32_t cartId) const {
    return static_cast<int>(ItemRecordsOf(cartId).size());
}

std::unique_ptr<TMemTable> TmgrCart::ItemList(int32_t cartId, int32_t articleId, int32_t pieceId, int32_t placeId) {
    return ItemListing().Build(ItemRecordsOf(cartId, articleId, pieceId, placeId));
}

std::unique_ptr<TModel_CartItem> TmgrCart::FindItem(int32_t cartId, int32_t articleId, int32_t pieceId) {
    // The new list stands on its first row, so the read yields the earliest matching item, or none
    // from an empty list.
    std::unique_ptr<TMemTable> list = ItemList(cartId, articleId, pieceId, -1);
    return ReadItemRow(*list);
}

}  // namespace tulma
