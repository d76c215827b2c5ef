// TmgrStorage, the storage rows (mdStorage: how much of a bulk article, or which piece, lies on which place
// and how much of it is reserved in carts), the put and take operations built on them, and TFilter_Storage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_Storage.h"

namespace tulma {

// Crib (through the row's place), place, article and piece (-1 = any) and an expression on stor_am
// ("rovná se" within the amount tolerance, the ordering operators exactly). A copy carries only the base
// flags; the description is always empty.
class TFilter_Storage : public TFiltr_Base {
public:
    std::unique_ptr<TObjectEx> Clone() const override;
    std::string GetDescription() const override { return {}; }

    const TExpression* AmountCriterion() const { return amount_.get(); }
    void SetAmountCriterion(std::unique_ptr<TExpression> e) { amount_ = std::move(e); }

    int32_t ToolCribId = -1;
    int32_t PlaceId = -1;
    int32_t ArticleId = -1;
    int32_t PieceId = -1;

private:
    std::unique_ptr<TExpression> amount_;
};

class TmgrStorage : public TmgrParent {
public:
    static TmgrStorage& Instance() { return SingleInstance<TmgrStorage>(); }

    // Puts amount of the article (or the piece, pieceId not -1) on the place: a bulk article's row on the
    // place grows, or a new row is made. A piece that already lies on the place raises the plain Exception
    // "Chyba integrity dat!". No commit.
    void AddToStorage(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId, double amount);
    // Takes amount of the article (or the piece's whole row) from the place; with reserved the amount also
    // leaves the row's reserved part. No row raises the plain Exception "Chyba integrity dat!". No commit.
    void RemoveFromStorage(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId, double amount,
                           bool reserved);
    // Adds delta to the reserved amount of the row of the article (or piece) on the place, when there is
    // one. toolCribId is not used. No commit.
    void AddCartAmount(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId, double delta);
    // Adds delta to the amount of the row with storage's Id, when there is one. No commit.
    void AddAmount(const TModel_Storage& storage, double delta);
    // Appends a row for storage (Id, place, article, piece when present, amount, note). No commit.
    void InsertRow(const TModel_Storage& storage);
    // Removes the row with storage's Id, when there is one. No commit.
    void DeleteRow(const TModel_Storage& storage);
    // Removes an empty bulk row after ValidateDelete; commits.
    void Delete(int32_t storageId);
    // EVELDException for a piece's row and for a row whose amount is not 0.
    void ValidateDelete(const TModel_Storage& storage);

    std::unique_ptr<TModel_Storage> GetById(int32_t storageId);
    // A new storage object (place, article and piece read by their ids) from the current row, or none.
    std::unique_ptr<TModel_Storage> ReadRow(const TMemTable& table) const;

    // A new result table of the rows passing filter whose place exists, with the place name, crib number,
    // article and piece numbers, unit abbreviation and _avail_am (free amount); sorted by "_artno;pice_no".
    std::unique_ptr<TMemTable> List(const TFilter_Storage& filter);
    // Whether the current row of mdStorage (with its place) passes filter.
    bool RowMatches(const TFilter_Storage& filter);
    // The record number of the row List would show first for filter, or 0; reads without building a list.
    int FindFirstRow(const TFilter_Storage& filter);
    // The row of the article on the place: for pieceId -1 or 0 the bulk row (no piece), else the piece's row;
    // none when there is none. Nothing moves.
    std::unique_ptr<TModel_Storage> FindRow(int32_t placeId, int32_t articleId, int32_t pieceId);

    void NewId(TModel_Storage& storage);

private:
    friend TmgrStorage& SingleInstance<TmgrStorage>();
    TmgrStorage() = default;

    // The row of the article (or piece) on the place, as AddToStorage and RemoveFromStorage find it.
    int FindPlacedRow(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId);
    // Replaces the place, article and piece read as ids by the stored ones.
    static void CompleteRelations(TModel_Storage& storage);
};

}  // namespace tulma
