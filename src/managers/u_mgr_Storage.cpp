#include "managers/u_mgr_Storage.h"

#include <cstdint>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_StoragePlace.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TObjectEx> TFilter_Storage::Clone() const {
    auto copy = std::make_unique<TFilter_Storage>();
    copy->TFiltr_Base::Assign(*this);
    return copy;
}

namespace {

// Reads of one mdStorage row by field position, null amounts counting as 0.
struct TStorageColumns {
    explicit TStorageColumns(const TMemTable& t)
        : table(t), id(t.FieldByName("stor_id").Index()), amount(t.FieldByName("stor_am").Index()),
          cartAmount(t.FieldByName("stor_cart_am").Index()), article(t.FieldByName("artc_id").Index()),
          piece(t.FieldByName("pice_id").Index()), place(t.FieldByName("stpl_id").Index()) {}

    bool IsNull(int row, int field) const { return table.CellIsNull(row, field); }
    int64_t Integer(int row, int field) const { return IsNull(row, field) ? 0 : table.CellInteger(row, field); }
    double Real(int row, int field) const { return IsNull(row, field) ? 0.0 : table.CellFloat(row, field); }

    const TMemTable& table;
    int id, amount, cartAmount, article, piece, place;
};

// A condition on an id field: -1 holds for every row, any other id only for a row holding exactly it.
bool IdMatches(int32_t wanted, const TStorageColumns& columns, int row, int field) {
    return wanted == -1 || (!columns.IsNull(row, field) && columns.Integer(row, field) == wanted);
}

// The crib of every place, by place id.
class TPlaceCribs {
public:
    TPlaceCribs() : places_(GetDatabase().mdStoragePlace()), rows_(places_, "stpl_id"),
                    crib_(places_.FieldByName("tocr_id").Index()) {}

    // The place's record number, 0 when the place does not exist.
    int Find(int64_t placeId) const { return rows_.Find(placeId); }
    int64_t CribOf(int recNo) const {
        return places_.CellIsNull(recNo - 1, crib_) ? -1 : places_.CellInteger(recNo - 1, crib_);
    }

private:
    const TMemTable& places_;
    TRowLookup rows_;
    int crib_;
};

// Whether row (0-based) of mdStorage passes filter; placeCrib is the crib of the row's place.
bool RowMatchesAt(const TStorageColumns& columns, int row, int64_t placeCrib, const TFilter_Storage& filter) {
    if (filter.ToolCribId != -1 && placeCrib != filter.ToolCribId) return false;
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
    const int place = columns.IsNull(row, columns.place) ? 0 : places.Find(columns.Integer(row, columns.place));
    return place != 0 && RowMatchesAt(columns, row, places.CribOf(place), filter);
}

bool TmgrStorage::PlaceHasRows(int32_t placeId) {
    return FindRecord(GetDatabase().mdStorage(), "stpl_id", placeId) != 0;
}

int TmgrStorage::FindFirstRow(const TFilter_Storage& filter) {
    if (filter.ArticleId == -1) {
        // Rows of several articles: the listing's own order decides.
        std::unique_ptr<TMemTable> rows = List(filter);
        if (rows->IsEmpty()) return 0;
        return FindRecord(GetDatabase().mdStorage(), "stor_id", rows->FieldByName("stor_id").AsInteger());
    }
    // One article: the listing orders its rows by piece number (rows without a piece first), ties in table
    // order, which this walk reproduces without building the listing.
    const TMemTable& storage = GetDatabase().mdStorage();
    const TStorageColumns columns(storage);
    const TPlaceCribs places;
    const TMemTable& pieces = GetDatabase().mdPiece();
    const int pieceNumber = pieces.FieldByName("pice_no").Index();
    auto numberOf = [&](int row) -> int64_t {
        if (columns.IsNull(row, columns.piece)) return INT64_MIN;
        const int recNo = FindRecord(pieces, "pice_id", columns.Integer(row, columns.piece));
        if (recNo == 0 || pieces.CellIsNull(recNo - 1, pieceNumber)) return INT64_MIN;
        return pieces.CellInteger(recNo - 1, pieceNumber);
    };
    int best = 0;
    int64_t bestNumber = 0;
    for (int row = 0, count = storage.RecordCount(); row < count; ++row) {
        if (columns.IsNull(row, columns.place)) continue;
        const int place = places.Find(columns.Integer(row, columns.place));
        if (place == 0 || !RowMatchesAt(columns, row, places.CribOf(place), filter)) continue;
        const int64_t number = numberOf(row);
        if (best == 0 || number < bestNumber) {
            best = row + 1;
            bestNumber = number;
        }
    }
    return best;
}

int TmgrStorage::FindPlacedRow(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId) {
    TFilter_Storage filter;
    filter.ToolCribId = toolCribId;
    filter.PlaceId = placeId;
    filter.ArticleId = articleId;
    if (pieceId != -1) filter.PieceId = pieceId;
    return FindFirstRow(filter);
}

void TmgrStorage::InsertRow(const TModel_Storage& storage) {
    AppendRow(GetDatabase().mdStorage(), [&](TMemTable& t) {
        t.FieldByName("stor_id").SetAsInteger(storage.Id);
        if (storage.Place() != nullptr) t.FieldByName("stpl_id").SetAsInteger(storage.Place()->Id);
        if (storage.Article() != nullptr) t.FieldByName("artc_id").SetAsInteger(storage.Article()->Id);
        if (storage.Piece() != nullptr) t.FieldByName("pice_id").SetAsInteger(storage.Piece()->Id);
        t.FieldByName("stor_am").SetAsFloat(storage.Amount);
        t.FieldByName("stor_note").SetAsString(storage.Note);
    });
}

void TmgrStorage::AddAmount(const TModel_Storage& storage, double delta) {
    TMemTable& table = GetDatabase().mdStorage();
    if (!MoveToRecord(table, FindRecord(table, "stor_id", storage.Id))) return;
    EditCurrentRow(table, [&](TMemTable& t) {
        TField& amount = t.FieldByName("stor_am");
        amount.SetAsFloat(amount.AsFloat() + delta);
    });
}

void TmgrStorage::DeleteRow(const TModel_Storage& storage) {
    TMemTable& table = GetDatabase().mdStorage();
    if (MoveToRecord(table, FindRecord(table, "stor_id", storage.Id))) table.Delete();
}

void TmgrStorage::AddToStorage(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId,
                               double amount) {
    TMemTable& table = GetDatabase().mdStorage();
    const int existing = FindPlacedRow(toolCribId, articleId, pieceId, placeId);
    if (existing != 0) {
        // A piece lies in exactly one row.
        if (pieceId != -1) throw Exception("Chyba integrity dat!");
        TModel_Storage row;
        row.Id = static_cast<int32_t>(table.CellInteger(existing - 1, table.FieldByName("stor_id").Index()));
        AddAmount(row, amount);
        return;
    }
    TModel_Storage storage;
    auto place = std::make_unique<TModel_StoragePlace>();
    place->Id = placeId;
    auto crib = std::make_unique<TModel_ToolCrib>();
    crib->Id = toolCribId;
    place->SetToolCrib(std::move(crib));
    storage.SetPlace(std::move(place));
    auto article = std::make_unique<TModel_Article>();
    article->Id = articleId;
    storage.SetArticle(std::move(article));
    if (pieceId != -1) {
        auto piece = std::make_unique<TModel_Piece>();
        piece->Id = pieceId;
        storage.SetPiece(std::move(piece));
    }
    storage.Amount = amount;
    NewId(storage);
    InsertRow(storage);
}

void TmgrStorage::RemoveFromStorage(int32_t toolCribId, int32_t articleId, int32_t pieceId, int32_t placeId,
                                    double amount, bool reserved) {
    TMemTable& table = GetDatabase().mdStorage();
    const int existing = FindPlacedRow(toolCribId, articleId, pieceId, placeId);
    if (existing == 0) throw Exception("Chyba integrity dat!");
    TModel_Storage row;
    row.Id = static_cast<int32_t>(table.CellInteger(existing - 1, table.FieldByName("stor_id").Index()));
    if (pieceId != -1) {
        DeleteRow(row);
        return;
    }
    AddAmount(row, -amount);
    if (reserved) AddCartAmount(toolCribId, articleId, -1, placeId, -amount);
}

void TmgrStorage::AddCartAmount(int32_t /*toolCribId*/, int32_t articleId, int32_t pieceId, int32_t placeId,
                                double delta) {
    TMemTable& table = GetDatabase().mdStorage();
    if (table.IsEmpty()) return;
    const bool found = pieceId == -1
                           ? table.Locate("artc_id;stpl_id", {TLocateValue{int64_t{articleId}}, TLocateValue{int64_t{placeId}}})
                           : table.Locate("artc_id;pice_id;stpl_id", {TLocateValue{int64_t{articleId}},
                                                                      TLocateValue{int64_t{pieceId}},
                                                                      TLocateValue{int64_t{placeId}}});
    if (!found) return;
    EditCurrentRow(table, [&](TMemTable& t) {
        TField& inCarts = t.FieldByName("stor_cart_am");
        inCarts.SetAsFloat(inCarts.AsFloat() + delta);
    });
}

void TmgrStorage::ValidateDelete(const TModel_Storage& storage) {
    if (storage.Piece() != nullptr) throw EVELDException("Nelze zrušit uložení konkrétního kusu!");
    if (!SameAmount(storage.Amount, 0))
        throw EVELDException("Nelze zrušit záznam o uložení materiálu, pokud je množství nenulové!");
}

void TmgrStorage::Delete(int32_t storageId) {
    std::unique_ptr<TModel_Storage> storage = GetById(storageId);
    if (!storage) return;
    // A row naming a piece that no longer exists still belongs to that piece.
    const TMemTable& table = GetDatabase().mdStorage();
    if (storage->Piece() == nullptr && !table.FieldByName("pice_id").IsNull())
        throw EVELDException("Nelze zrušit uložení konkrétního kusu!");
    ValidateDelete(*storage);
    ChangeAndCommit([&] { DeleteRow(*storage); });
}

std::unique_ptr<TModel_Storage> TmgrStorage::GetById(int32_t storageId) {
    TMemTable& table = GetDatabase().mdStorage();
    if (!MoveToRecord(table, FindRecord(table, "stor_id", storageId))) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_Storage> TmgrStorage::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto storage = std::make_unique<TModel_Storage>();
    storage->Id = table.FieldByName("stor_id").AsInteger();
    storage->SetPlace(TmgrStoragePlace::Instance().GetById(table.FieldByName("stpl_id").AsInteger()));
    storage->SetArticle(TmgrArticle::Instance().GetById(table.FieldByName("artc_id").AsInteger()));
    const TField& piece = table.FieldByName("pice_id");
    if (!piece.IsNull()) storage->SetPiece(TmgrPiece::Instance().GetById(piece.AsInteger()));
    storage->Amount = table.FieldByName("stor_am").AsFloat();
    storage->CartAmount = table.FieldByName("stor_cart_am").AsFloat();
    return storage;
}

namespace {

std::unique_ptr<TMemTable> NewStorageTable() {
    auto table = std::make_unique<TMemTable>();
    table->CopyStructure(GetDatabase().mdStorage());
    AddField(*table, "stpl_nm", TFieldType::String, 20);
    AddField(*table, "tocr_no", TFieldType::Integer);
    AddField(*table, "artc_no", TFieldType::String, 10);
    AddField(*table, "pice_no", TFieldType::Integer);
    AddField(*table, "pice_asset_no", TFieldType::String, 20);
    AddField(*table, "uom_abbr", TFieldType::String, 5);
    AddField(*table, "_pieceno", TFieldType::String, 3);
    AddField(*table, "_artno", TFieldType::String, GetSettings().ArtNoMaskLength());
    AddField(*table, "_avail_am", TFieldType::Float);
    return table;
}

struct TMatchedRow {
    int StorageRecNo;
    int PlaceRecNo;
};

}  // namespace

std::unique_ptr<TMemTable> TmgrStorage::List(const TFilter_Storage& filter) {
    TdmDatabase& db = GetDatabase();
    TMemTable& storage = db.mdStorage();
    const TStorageColumns columns(storage);
    const TPlaceCribs places;

    // 1. The qualifying rows; a row whose place does not exist is never listed.
    std::vector<TMatchedRow> matched;
    for (int row = 0, count = storage.RecordCount(); row < count; ++row) {
        if (columns.IsNull(row, columns.place)) continue;
        const int place = places.Find(columns.Integer(row, columns.place));
        if (place != 0 && RowMatchesAt(columns, row, places.CribOf(place), filter)) matched.push_back({row + 1, place});
    }

    // 2. Joined columns, from lookups sized to the rows found.
    auto result = NewStorageTable();
    const TMemTable& placeTable = db.mdStoragePlace();
    const TMemTable& cribs = db.mdToolcrib();
    const TMemTable& articles = db.mdArticle();
    const TMemTable& units = db.mdUom();
    const TMemTable& pieces = db.mdPiece();
    const int expected = static_cast<int>(matched.size());
    const TRowLookup cribRows(cribs, "tocr_id");
    const TRowLookup articleRows(articles, "artc_id", expected);
    const TRowLookup unitRows(units, "uom_id");
    const TRowLookup pieceRows(pieces, "pice_id", expected);
    const int placeName = placeTable.FieldByName("stpl_nm").Index();
    const int cribNo = cribs.FieldByName("tocr_no").Index();
    const int articleNo = articles.FieldByName("artc_no").Index();
    const int articleUnit = articles.FieldByName("uom_id").Index();
    const int unitAbbr = units.FieldByName("uom_abbr").Index();
    const int pieceNo = pieces.FieldByName("pice_no").Index();

    const TFieldCopier copier(storage, *result);
    TField& amountOut = result->FieldByName("stor_am");
    TField& inCartsOut = result->FieldByName("stor_cart_am");
    TField& availableOut = result->FieldByName("_avail_am");
    TField& placeNameOut = result->FieldByName("stpl_nm");
    TField& cribNoOut = result->FieldByName("tocr_no");
    TField& articleNoOut = result->FieldByName("artc_no");
    TField& artNoOut = result->FieldByName("_artno");
    TField& unitOut = result->FieldByName("uom_abbr");
    TField& pieceNoOut = result->FieldByName("pice_no");
    TField& pieceTextOut = result->FieldByName("_pieceno");
    const int artNoLen = GetSettings().ArtNoLen();
    const std::string artNoMask = GetSettings().ArtNoMask();

    for (const TMatchedRow& match : matched) {
        const int row = match.StorageRecNo - 1;
        storage.SetRecNo(match.StorageRecNo);
        AppendRow(*result, [&](TMemTable&) {
            copier.Copy();
            const double amount = columns.Real(row, columns.amount);
            const double inCarts = columns.Real(row, columns.cartAmount);
            amountOut.SetAsFloat(amount);
            inCartsOut.SetAsFloat(inCarts);
            availableOut.SetAsFloat(amount - inCarts);
            placeNameOut.SetAsString(placeTable.CellText(match.PlaceRecNo - 1, placeName));
            if (const int crib = cribRows.Find(places.CribOf(match.PlaceRecNo)); crib != 0)
                cribNoOut.SetAsInteger(cribs.CellInteger(crib - 1, cribNo));
            const int article = columns.IsNull(row, columns.article) ? 0 : articleRows.Find(columns.Integer(row, columns.article));
            if (article != 0) {
                const std::string_view number = articles.CellText(article - 1, articleNo);
                articleNoOut.SetAsString(number);
                artNoOut.SetAsString(FormatArticleNoWith(StrToInt64Default(number, 0), artNoLen, artNoMask));
                if (!articles.CellIsNull(article - 1, articleUnit)) {
                    if (const int unit = unitRows.Find(articles.CellInteger(article - 1, articleUnit)); unit != 0)
                        unitOut.SetAsString(units.CellText(unit - 1, unitAbbr));
                }
            }
            const int piece = columns.IsNull(row, columns.piece) ? 0 : pieceRows.Find(columns.Integer(row, columns.piece));
            if (piece != 0 && !pieces.CellIsNull(piece - 1, pieceNo)) {
                const int64_t number = pieces.CellInteger(piece - 1, pieceNo);
                pieceNoOut.SetAsInteger(number);
                pieceTextOut.SetAsString(FormatPieceNo(static_cast<int>(number)));
            }
        });
    }

    if (!result->IsEmpty()) {
        for (const char* amount : {"stor_am", "stor_cart_am", "_avail_am"}) SetFieldFormat(*result, amount, ",0.000", 15, true);
        result->SortOn("_artno;pice_no", true);
    }
    result->First();
    return result;
}

}  // namespace tulma
