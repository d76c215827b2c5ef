/*
 * Joins storage rows with their article, place, piece and unit into one new table. For each
 * storage row the code moves the shared database tables to the matching records, applies the three
 * filters to those current records and then copies from them. Article and place are required,
 * while a missing piece or unit only leaves its fields unset. Since everything works through the
 * current records, a row's moves must come before its filter checks and copies. The database
 * tables are left on the records last visited.
 */
#include "reports/data/u_rd_StorageByPlace.h"

#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "model/u_model_Article.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

std::unique_ptr<TMemTable> NewStorageByPlaceTable(const TMemTable& storage) {
    auto table = std::make_unique<TMemTable>();
    // The storage fields come first and the joined ones after them; the structure is complete
    // before the table is opened.
    table->CopyStructure(storage);
    const struct {
        const char* Name;
        TFieldType Type;
        int Size;
    } extra[] = {{"artc_no", TFieldType::Integer, 0},       {"artc_nm", TFieldType::String, 50},
                 {"artc_manufacturer", TFieldType::String, 30}, {"artc_model", TFieldType::String, 30},
                 {"artc_typespec", TFieldType::String, 200}, {"artc_note", TFieldType::String, 400},
                 {"artc_type_cd", TFieldType::Integer, 0},  {"uom_id", TFieldType::Integer, 0},
                 {"artc_price", TFieldType::Float, 0},      {"tocr_id", TFieldType::Integer, 0},
                 {"stpl_nm", TFieldType::String, 20},       {"stpl_desc", TFieldType::String, 200},
                 {"pice_asset_no", TFieldType::String, 20}, {"uom_abbr", TFieldType::String, 5},
                 {"_pieceno", TFieldType::String, 3},       {"_artno", TFieldType::String, 10},
                 {"_combined_nm", TFieldType::String, 310}};
    for (const auto& field : extra) AddField(*table, field.Name, field.Type, field.Size);
    table->Open();
    return table;
}

}  // namespace

std::unique_ptr<TMemTable> BuildStorageByPlaceSet(const TFilter_Article& articleFilter,
                                                  const TFilter_StoragePlace& placeFilter,
                                                  const TFilter_Storage& storageFilter) {
    TdmDatabase& db = GetDatabase();
    TMemTable& storage = db.mdStorage();
    TMemTable& articles = db.mdArticle();
    TMemTable& places = db.mdStoragePlace();
    TMemTable& pieces = db.mdPiece();
    TMemTable& units = db.mdUom();
    auto table = NewStorageByPlaceTable(storage);

    // The lookups are built once, before the loop, and serve every storage row. Each is keyed by
    // the id field of its own table, and its Find result goes straight to MoveToRecord, which
    // reports whether there was such a record.
    const TRowLookup articleRows(articles, "artc_id");
    const TRowLookup placeRows(places, "stpl_id");
    const TRowLookup pieceRows(pieces, "pice_id");
    const TRowLookup unitRows(units, "uom_id");
    const TFieldCopier fromStorage(storage, *table);
    const TFieldCopier fromArticle(articles, *table);
    const TFieldCopier fromPlace(places, *table);
    TField& artNo = table->FieldByName("_artno");
    TField& combinedName = table->FieldByName("_combined_nm");
    TField& pieceNo = table->FieldByName("_pieceno");
    TField& assetNo = table->FieldByName("pice_asset_no");
    TField& unitAbbr = table->FieldByName("uom_abbr");
    const TField& pieceId = storage.FieldByName("pice_id");
    const TField& unitId = articles.FieldByName("uom_id");
    // One article object is refilled for each kept row; only its number and combined name are
    // used.
    TModel_Article article;

    TmgrStorage& storageManager = TmgrStorage::Instance();
    TmgrStoragePlace& placeManager = TmgrStoragePlace::Instance();
    TmgrArticle& articleManager = TmgrArticle::Instance();
    // Record numbers run from 1 to RecordCount, both ends included.
    for (int recNo = 1; recNo <= storage.RecordCount(); ++recNo) {
        storage.SetRecNo(recNo);
        // Without its article a storage row is skipped. On success the article table stands on the
        // matching record, which the filter check, ReadFields and the copier below all rely on.
        if (!MoveToRecord(articles, articleRows.Find(storage.FieldByName("artc_id").AsInt64()))) continue;
        if (!MoveToRecord(places, placeRows.Find(storage.FieldByName("stpl_id").AsInt64()))) continue;
        // RowMatches is given only a filter and judges the current record of the manager's table,
        // so all three tables must be in position by now.
        if (!storageManager.RowMatches(storageFilter) || !placeManager.RowMatches(placeFilter) ||
            !articleManager.RowMatches(articleFilter))
            continue;
        TmgrArticle::ReadFields(articles, article);
        AppendRow(*table, [&](TMemTable&) {
            // The order of the copies matters for fields of the same name: a non-null article
            // value replaces the storage one, and a non-null place value replaces both.
            fromStorage.Copy();
            fromArticle.Copy();
            fromPlace.Copy();
            artNo.SetAsString(FormatArticleNo(article.Number));
            combinedName.SetAsString(article.CombinedName());
            // A storage row without a piece, or with a piece id that is not found, is still kept;
            // its piece number and asset number just stay unset.
            if (!pieceId.IsNull() && MoveToRecord(pieces, pieceRows.Find(pieceId.AsInt64()))) {
                pieceNo.SetAsString(FormatPieceNo(pieces.FieldByName("pice_no").AsInteger()));
                assetNo.SetAsString(pieces.FieldByName("pice_asset_no").AsString());
            }
            // unitId belongs to the article table, which still stands on this row's article.
            if (!unitId.IsNull() && MoveToRecord(units, unitRows.Find(unitId.AsInt64())))
                unitAbbr.SetAsString(units.FieldByName("uom_abbr").AsString());
        });
    }
    SetFieldFormat(*table, "stor_am", ",0.000", 15, true);
    // Sorting by place first keeps the rows of one place together, which grouping by place needs;
    // artc_no is an Integer field, so 9 comes before 10.
    if (!table->IsEmpty()) table->SortOn("stpl_id;artc_no");
    table->First();
    return table;
}

}  // namespace tulma
