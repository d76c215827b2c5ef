/*
 * Keeps the stock rows of mdStorage: an amount of an article at a place, optionally tied to one
 * piece. Searches and listings read cells by position through TStorageColumns and share
 * RowMatchesAt, while changes go through StorageCodec. AddToStorage and RemoveFromStorage first
 * look for the row with FindPlacedRow and then insert, adjust or delete it, leaving the commit to
 * their caller; Delete validates and commits by itself. The crib in a filter is compared with the
 * crib of the row's place, so a row whose place does not exist matches no filter.
 */
#include "managers/u_mgr_Storage.h"

#include <cstdint>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_StoragePlace.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TObjectEx> TFilter_Storage::Clone() const { return CloneBaseFlags(*this); }

namespace {

// The positions of the mdStorage fields the walks read, from the table description, resolved once for the run.
struct TStorageFields {
    int id, amount, cartAmount, article, piece, place;
};

const TStorageFields& StorageFields() {
    static const TStorageFields fields = [] {
        const TRowCodec<TModel_Storage>& codec = StorageCodec();
        // The values fill TStorageFields by position, so their order must follow its members: id,
        // amount, cartAmount, article, piece, place. Swapping two would compile and read the wrong
        // columns.
        return TStorageFields{codec.Column(&TModel_Storage::Id),         codec.Column(&TModel_Storage::Amount),
                              codec.Column(&TModel_Storage::CartAmount), codec.Column(TTableId::Article),
                              codec.Column(TTableId::Piece),             codec.Column(TTableId::StoragePlace)};
    }();
    return fields;
}

// Reads of one mdStorage row by field position, null amounts counting as 0.
struct TStorageColumns : TStorageFields {
    // Holds a reference to the table and no copy, so the table must outlive this object.
    explicit TStorageColumns(const TMemTable& t) : TStorageFields(StorageFields()), table(t) {}

    // Rows count from 0 here while record numbers count from 1, which is why callers pass recNo -
    // 1.
    bool IsNull(int row, int field) const { return table.CellIsNull(row, field); }
    // A null reads as 0, so a caller for whom null and 0 differ has to ask IsNull first.
    int64_t Integer(int row, int field) const { return IsNull(row, field) ? 0 : table.CellInteger(row, field); }
    double Real(int row, int field) const { return IsNull(row, field) ? 0.0 : table.CellFloat(row, field); }

    const TMemTable& table;
};

// A condition on an id field: -1 holds for every row, any other id only for a row holding exactly it.
bool IdMatches(int32_t wanted, const TStorageColumns& columns, int row, int field) {
    // The null test matters for a wanted id of 0: Integer would return 0 for a null cell and make
    // it look like a match.
    return wanted == -1 || (!columns.IsNull(row, field) && columns.Integer(row, field) == wanted);
}

// The crib of every place, by place id.
class TPlaceCribs {
public:
    TPlaceCribs() : places_(GetDatabase().mdStoragePlace()), records_(places_, "stpl_id"),
                    crib_(StoragePlaceCodec().Column(TTableId::Toolcrib)) {}

    // The place's record number, 0 when the place does not exist.
    int Find(int64_t placeId) const { return records_.Find(placeId); }
    // recNo must be a record that Find returned, not its 0 for a missing place, which would
    // address row -1. A place without a crib answers -1 and so passes only a filter that names no
    // crib.
    int64_t CribOf(int recNo) const {
        return places_.CellIsNull(recNo - 1, crib_) ? -1 : places_.CellInteger(recNo - 1, crib_);
    }

private:
    // Must be declared before records_, which is constructed from it; members are initialised in
    // declaration order.
    const TMemTable& places_;
    TRecordFinder records_;
    int crib_;
};

// Whether row (0-based) of mdStorage passes filter; placeCrib is the crib of the row's place.
bool RowMatchesAt(const TStorageColumns& columns, int row, int64_t placeCrib, const TFilter_Storage& filter) {
    if (filter.ToolCribId != -1 && placeCrib != filter.ToolCribId) return false;
    // The amount expression sees a null amount as 0.0, so a row without an amount is judged like
    // an empty one.
    return IdMatches(filter.PlaceId, columns, row, columns.place) &&
           IdMatches(filter.ArticleId, columns, row, columns.article) &&
           IdMatches(filter.PieceId, columns, row, columns.piece) &&
           MatchesFloat(filter.AmountCriterion(), columns.Real(row, columns.amount), false);
}

}  // namespace

void TmgrStorage::NewId(TModel_Storage& storage) {
    storage.Id = NextIntegerValue(GetDatabase().mdStorage(), "stor_id");
}

bool TmgrStorage::RowMatches(const TFilter_Storage& filter) {
    const TMemTable& storage = GetDatabase().mdStorage();
    if (storage.IsEmpty()) return false;
    const int row = storage.RecNo() - 1;
    const TStorageColumns columns(storage);
    const TPlaceCribs places;
    // 0 covers both a row without a place and a place that does not exist. The test in the return
    // statement must precede CribOf, which cannot take 0.
    const int place = columns.IsNull(row, columns.place) ? 0 : places.Find(columns.Integer(row, columns.place));
    return place != 0 && RowMatchesAt(columns, row, places.CribOf(place), filter);
}

// Returns the mdStorage record number of the row that List would show first for this filter, or 0
// for none. A filter without an article builds the listing; one with an article walks just that
// article's rows.
int TmgrStorage::FindFirstRow(const TFilter_Storage& filter) {
    if (filter.ArticleId == -1) {
        // Rows of several articles: the listing's own order decides.
        std::unique_ptr<TMemTable> rows = List(filter);
        if (rows->IsEmpty()) return 0;
        // Record numbers of the listing are not those of mdStorage, so the row is traced back
        // through its Id.
        return StoredRecordOf(TTableId::Storage, ReadCurrent(StorageCodec(), *rows)->Id);
    }
    // One article: the listing orders its rows by piece number (rows without a piece first), ties in table
    // order, which this walk reproduces without building the listing.
    const TMemTable& storage = GetDatabase().mdStorage();
    const TStorageColumns columns(storage);
    const TPlaceCribs places;
    const TMemTable& pieces = GetDatabase().mdPiece();
    const int pieceNumber = PieceCodec().Column(&TModel_Piece::Number);
    // With 0 expected finds, a key that the identity shortcut misses is looked up by a walk, and
    // no map of the whole piece table is built for one article's rows.
    const TRecordFinder pieceRecords(pieces, "pice_id", 0);
    auto numberOf = [&](int row) -> int64_t {
        // The smallest value sorts ahead of real piece numbers. Rows whose piece is missing or has
        // no number get it too, below.
        if (columns.IsNull(row, columns.piece)) return INT64_MIN;
        const int recNo = pieceRecords.Find(columns.Integer(row, columns.piece));
        if (recNo == 0 || pieces.CellIsNull(recNo - 1, pieceNumber)) return INT64_MIN;
        return pieces.CellInteger(recNo - 1, pieceNumber);
    };
    int best = 0;
    int64_t bestNumber = 0;
    for (int recNo : GetDatabase().StorageRecordsOfArticle(filter.ArticleId)) {
        const int row = recNo - 1;
        if (columns.IsNull(row, columns.place)) continue;
        const int place = places.Find(columns.Integer(row, columns.place));
        // The test for place 0 comes first so that CribOf is not called without a record.
        if (place == 0 || !RowMatchesAt(columns, row, places.CribOf(place), filter)) continue;
        const int64_t number = numberOf(row);
        // The strict comparison leaves a tie with the earlier row. If records 4, 7 and 9 hold
        // piece numbers 3, 1 and 1, best goes from 4 to 7 and stays there.
        if (best == 0 || number < bestNumber) {
            best = row + 1;
            bestNumber = number;
        }
    }
    return best;
}

// Returns a record number of mdStorage, or 0. A pieceId of -1 sets no piece condition;
// FindFirstRow then puts rows without a piece ahead of rows with a numbered one.
int TmgrStorage::FindPlacedRow(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId) {
    TFilter_Storage filter;
    filter.ToolCribId = toolCribId;
    filter.PlaceId = placeId;
    filter.ArticleId = articleId;
    if (pieceId != -1) filter.PieceId = pieceId;
    return FindFirstRow(filter);
}

void TmgrStorage::InsertRow(const TModel_Storage& storage) { AppendStored(StorageCodec(), storage); }

void TmgrStorage::AddAmount(const TModel_Storage& storage, double delta) {
    const int recNo = StoredRecordOf(TTableId::Storage, storage.Id);
    const std::unique_ptr<TModel_Storage> stored = ReadStored(StorageCodec(), recNo);
    if (!stored) return;
    // A second read gives an independent copy to change; UpdateStored compares it with the
    // untouched one and writes the fields that differ.
    std::unique_ptr<TModel_Storage> changed = ReadStored(StorageCodec(), recNo);
    changed->Amount += delta;
    UpdateStored(StorageCodec(), *changed, *stored);
}

void TmgrStorage::DeleteRow(const TModel_Storage& storage) { DeleteStored(TTableId::Storage, storage.Id); }

// Adds to the row found for this crib, article, piece and place, or creates one. The caller
// commits.
void TmgrStorage::AddToStorage(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId,
                               double amount) {
    const int existing = FindPlacedRow(toolCribId, articleId, pieceId, placeId);
    if (existing != 0) {
        // A piece lies in exactly one row.
        if (pieceId != -1) throw Exception("Chyba integrity dat!");
        AddAmount(*ReadStored(StorageCodec(), existing), amount);
        return;
    }
    TModel_Storage storage;
    // The related objects are bare carriers of an Id. Each Id is set before the object is moved
    // into its owner, since the local pointer is empty afterwards.
    auto place = std::make_unique<TModel_StoragePlace>();
    place->Id = placeId;
    auto crib = std::make_unique<TModel_ToolCrib>();
    crib->Id = toolCribId;
    place->SetToolCrib(std::move(crib));
    storage.SetPlace(std::move(place));
    auto article = std::make_unique<TModel_Article>();
    article->Id = articleId;
    storage.SetArticle(std::move(article));
    // Without a piece the relation stays unset, and the row then names none.
    if (pieceId != -1) {
        auto piece = std::make_unique<TModel_Piece>();
        piece->Id = pieceId;
        storage.SetPiece(std::move(piece));
    }
    storage.Amount = amount;
    // The id has to be assigned before InsertRow, which appends the object as it stands.
    NewId(storage);
    InsertRow(storage);
}

// Raises when no row is found, so stock that is not there cannot be taken. The caller commits.
void TmgrStorage::RemoveFromStorage(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId,
                                    double amount, bool reserved) {
    const int existing = FindPlacedRow(toolCribId, articleId, pieceId, placeId);
    if (existing == 0) throw Exception("Chyba integrity dat!");
    const std::unique_ptr<TModel_Storage> row = ReadStored(StorageCodec(), existing);
    if (pieceId != -1) {
        // A piece leaves as a whole: its row is deleted, and neither amount nor reserved plays a
        // part.
        DeleteRow(*row);
        return;
    }
    AddAmount(*row, -amount);
    // Taking reserved stock lowers both amounts, which leaves the available amount alone. From 10
    // in stock with 4 in carts, removing 3 reserved leaves 7 and 1, still 6 available; removing 3
    // unreserved leaves 7 and 4, so 3 available.
    if (reserved) AddCartAmount(toolCribId, articleId, -1, placeId, -amount);
}

// Changes the amount held in carts and leaves the stock amount as it is. A positive delta
// reserves, a negative one releases. The caller commits.
void TmgrStorage::AddCartAmount(int32_t /*toolCribId*/, int32_t articleId, int32_t pieceId, int32_t placeId,
                                double delta) {
    TMemTable& table = GetDatabase().mdStorage();
    if (table.IsEmpty()) return;
    // The first row of the article in table order whose place (and piece, or no piece for -1) match, as
    // Locate on those fields finds it.
    const TStorageColumns columns(table);
    int found = 0;
    for (int recNo : GetDatabase().StorageRecordsOfArticle(articleId)) {
        const int row = recNo - 1;
        if (columns.IsNull(row, columns.place) || columns.Integer(row, columns.place) != placeId) continue;
        if (pieceId != -1 && (columns.IsNull(row, columns.piece) || columns.Integer(row, columns.piece) != pieceId))
            continue;
        found = recNo;
        break;
    }
    // When no row matched, found is still 0 and the call ends without a change. Otherwise
    // mdStorage stays on this row afterwards, because the edit works on the current record.
    if (!MoveToRecord(table, found)) return;
    EditCurrentRow(table, [&](TMemTable& t) {
        TField& inCarts = StorageCodec().Field(t, &TModel_Storage::CartAmount);
        inCarts.SetAsFloat(inCarts.AsFloat() + delta);
    });
}

// Expects an object whose Amount is up to date, since it checks the object and not the table. A
// row that names a piece is refused whatever its amount.
void TmgrStorage::ValidateDelete(const TModel_Storage& storage) {
    if (storage.Piece() != nullptr) throw EVELDException("Nelze zrušit uložení konkrétního kusu!");
    if (!SameAmount(storage.Amount, 0))
        throw EVELDException("Nelze zrušit záznam o uložení materiálu, pokud je množství nenulové!");
}

// An unknown id ends quietly. Once GetById has returned an object the stored row is known to
// exist, so asStored can be dereferenced below.
void TmgrStorage::Delete(int32_t storageId) {
    std::unique_ptr<TModel_Storage> storage = GetById(storageId);
    if (!storage) return;
    // A row naming a piece that no longer exists still belongs to that piece: the row as stored, before its
    // relations are completed, still names it.
    const std::unique_ptr<TModel_Storage> asStored = ReadStored(StorageCodec(), StoredRecordOf(TTableId::Storage, storageId));
    if (storage->Piece() == nullptr && asStored->Piece() != nullptr)
        throw EVELDException("Nelze zrušit uložení konkrétního kusu!");
    ValidateDelete(*storage);
    // The checks are finished before the change starts, so a refusal leaves nothing to roll back.
    ChangeAndCommit([&] { DeleteRow(*storage); });
}

// The bare place, article and piece objects from ReadStored are replaced by fully read ones; null
// when the id is unknown.
std::unique_ptr<TModel_Storage> TmgrStorage::GetById(int32_t storageId) {
    std::unique_ptr<TModel_Storage> storage = ReadStored(StorageCodec(), StoredRecordOf(TTableId::Storage, storageId));
    if (storage) CompleteRelations(*storage);
    return storage;
}

// Accepts mdStorage itself or a listing from List, since both hold the fields the codec reads;
// null for an empty table.
std::unique_ptr<TModel_Storage> TmgrStorage::ReadRow(const TMemTable& table) const {
    std::unique_ptr<TModel_Storage> storage = ReadCurrent(StorageCodec(), table);
    if (storage) CompleteRelations(*storage);
    return storage;
}

void TmgrStorage::CompleteRelations(TModel_Storage& storage) {
    // The place and the article are looked up even when the row names none, as id 0.
    storage.SetPlace(TmgrStoragePlace::Instance().GetById(storage.Place() != nullptr ? storage.Place()->Id : 0));
    storage.SetArticle(TmgrArticle::Instance().GetById(storage.Article() != nullptr ? storage.Article()->Id : 0));
    // The Id is read before SetPiece replaces the object that holds it. GetById returns null for a
    // piece that no longer exists, so afterwards a null Piece() can mean either no piece or a
    // vanished one.
    if (storage.Piece() != nullptr) storage.SetPiece(TmgrPiece::Instance().GetById(storage.Piece()->Id));
}

// Finds the row by its own place and article fields, without asking for the crib or whether the
// place exists, and returns it with its relations completed, or null.
std::unique_ptr<TModel_Storage> TmgrStorage::FindRow(int32_t placeId, int32_t articleId, int32_t pieceId) {
    const TMemTable& storage = GetDatabase().mdStorage();
    const TStorageColumns columns(storage);
    for (int recNo : GetDatabase().StorageRecordsOfArticle(articleId)) {
        const int row = recNo - 1;
        if (columns.IsNull(row, columns.place) || columns.Integer(row, columns.place) != placeId) continue;
        if (columns.IsNull(row, columns.article) || columns.Integer(row, columns.article) != articleId) continue;
        const int64_t piece = columns.IsNull(row, columns.piece) ? -1 : columns.Integer(row, columns.piece);
        const bool bulk = pieceId <= 0;
        // A pieceId of 0 or below asks for a row without a piece. For 0, a row with a null piece
        // counts as -1 and matches while one with piece 12 does not; for 12, only the row holding
        // 12 matches.
        if (bulk ? piece <= 0 : piece == pieceId) return GetById(static_cast<int32_t>(columns.Integer(row, columns.id)));
    }
    return nullptr;
}

std::unique_ptr<TMemTable> TmgrStorage::List(const TFilter_Storage& filter) {
    const TMemTable& storage = GetDatabase().mdStorage();
    const TStorageColumns columns(storage);
    const TPlaceCribs places;
    // A row whose place does not exist is never listed.
    std::vector<int> matched;
    for (int row = 0, count = storage.RecordCount(); row < count; ++row) {
        if (columns.IsNull(row, columns.place)) continue;
        const int place = places.Find(columns.Integer(row, columns.place));
        // matched collects 1-based record numbers, as Build expects, in table order.
        if (place != 0 && RowMatchesAt(columns, row, places.CribOf(place), filter)) matched.push_back(row + 1);
    }

    TListing listing(TTableId::Storage);
    // Join returns an index that later joins and computed columns refer to, so the order matters:
    // the crib is reached through the place and the unit through the article.
    const int place = listing.Join(TTableId::StoragePlace, "stpl_id");
    listing.Take(place, {"stpl_nm"});
    listing.Take(listing.Join(TTableId::Toolcrib, "tocr_id", place), {"tocr_no"});
    const int article = listing.Join(TTableId::Article, "artc_id");
    listing.Take(article, {"artc_no"});
    const int piece = listing.Join(TTableId::Piece, "pice_id");
    listing.Take(piece, {"pice_no"});
    listing.Compute("pice_asset_no", TFieldType::String, 20, {}, nullptr);
    listing.Take(listing.Join(TTableId::Uom, "uom_id", article), {"uom_abbr"});
    ComputePieceNo(listing, piece);
    ComputeArticleNo(listing, article);
    // Shared by the three amount columns: input 0 is the stock amount and input 1 the amount in
    // carts.
    const std::vector<TListing::TInput> amounts = {{TListing::kBase, "stor_am"}, {TListing::kBase, "stor_cart_am"}};
    // Stock less what lies in carts: 10 with 4 in carts shows 6.
    listing.Compute("_avail_am", TFieldType::Float, 0, amounts,
                    [](const TListingInputs& in, TField& f) { f.SetAsFloat(in.Float(0) - in.Float(1)); });
    // Amounts without a value list as 0.
    listing.Recompute("stor_am", amounts, [](const TListingInputs& in, TField& f) { f.SetAsFloat(in.Float(0)); });
    listing.Recompute("stor_cart_am", amounts, [](const TListingInputs& in, TField& f) { f.SetAsFloat(in.Float(1)); });
    listing.Format({"stor_am", "stor_cart_am", "_avail_am"}, ",0.000", 15);
    // FindFirstRow reproduces this order by hand for a single article, so a change to the sort
    // fields must be made there too.
    return listing.SortBy("_artno;pice_no").Build(matched);
}

}  // namespace tulma
