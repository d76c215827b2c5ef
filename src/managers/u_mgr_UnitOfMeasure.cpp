#include "managers/u_mgr_UnitOfMeasure.h"

#include <functional>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

constexpr int kArticlesNamed = 10;
constexpr int64_t kPieceTracked = 1;  // artc_type_cd of a piece-registered article

// Raises one composite error naming the first ten articles in the unit (in table order) that pass
// counts, and "a další..." when there are more; returns when there is none.
void RefuseWhileArticlesUse(int32_t unitId, const std::function<bool(int row)>& counts, const std::string& messageStart) {
    const TMemTable& articles = GetDatabase().mdArticle();
    const int unit = ArticleCodec().Column(TTableId::Uom);
    const int number = ArticleCodec().Column(&TModel_Article::Number);
    std::unique_ptr<ECompositeException> composite;
    int found = 0;
    for (int row = 0; row < articles.RecordCount(); ++row) {
        if (articles.CellIsNull(row, unit) || articles.CellInteger(row, unit) != unitId || !counts(row)) continue;
        EnsureComposite(composite);
        if (++found > kArticlesNamed) {
            composite->AddError(std::make_shared<EVELDException>("a další..."), "");
            break;
        }
        const int64_t articleNo = StrToInt64Default(Trim(articles.CellText(row, number)), 0);
        composite->AddError(
            std::make_shared<EVELDException>(messageStart + FormatArticleNo(articleNo) + ") s touto jednotkou!"), "");
    }
    if (composite) throw ECompositeException(*composite);
}

// The unit's record; a unit that is not stored raises before any change.
int StoredRecord(int32_t id) {
    const int recNo = StoredRecordOf(TTableId::Uom, id);
    if (recNo == 0) throw EVELDException("Chyba integrity dat!");
    return recNo;
}

// The record numbers, in table order, of every row whose uom_default is exactly "T" (the default unit as
// GetDefaultId names it) or, with anyTrueReading, reads as true (T, t, Y, y — as a unit object shows it).
std::vector<int> DefaultRecNos(const TMemTable& table, bool anyTrueReading = false) {
    const int flag = UnitOfMeasureCodec().Column(&TModel_UnitOfMeasure::IsDefault);
    std::vector<int> recNos;
    for (int row = 0; row < table.RecordCount(); ++row) {
        std::string_view text = table.CellText(row, flag);
        bool isDefault = anyTrueReading ? !text.empty() && std::string_view("TtYy").find(text[0]) != std::string_view::npos
                                        : text == "T";
        if (isDefault) recNos.push_back(row + 1);
    }
    return recNos;
}

void WriteDefaultFlag(TMemTable& table, bool value) {
    EditCurrentRow(table, [&](TMemTable& row) {
        UnitOfMeasureCodec().Field(row, &TModel_UnitOfMeasure::IsDefault).SetAsBoolean(value);
    });
}

}  // namespace

void TmgrUnitOfMeasure::Insert(TModel_UnitOfMeasure& unit) {
    ChangeAndCommit([&] {
        if (unit.Id == -1) NewId(unit);
        AppendRow(GetDatabase().mdUom(), [&](TMemTable& row) {
            UnitOfMeasureCodec().Write(unit, row);
            // Only SetDefault moves the default, so there is never more than one.
            UnitOfMeasureCodec().Field(row, &TModel_UnitOfMeasure::IsDefault).SetAsBoolean(false);
        });
    });
}

void TmgrUnitOfMeasure::Update(const TModel_UnitOfMeasure& unit) {
    std::unique_ptr<TModel_UnitOfMeasure> stored = GetById(unit.Id);
    if (!stored) throw EVELDException("Chyba integrity dat!");
    if (stored->CountsPieces && !unit.CountsPieces) {
        const TMemTable& articles = GetDatabase().mdArticle();
        const int type = ArticleCodec().Column(&TModel_Article::Registration);
        RefuseWhileArticlesUse(
            unit.Id,
            [&](int row) { return !articles.CellIsNull(row, type) && articles.CellInteger(row, type) == kPieceTracked; },
            "Existuje karta kusově evid. materiálu (č.");
    }
    ChangeAndCommit([&] { UpdateStored(UnitOfMeasureCodec(), unit, *stored); });
}

void TmgrUnitOfMeasure::Delete(const TModel_UnitOfMeasure& unit) {
    RefuseWhileArticlesUse(unit.Id, [](int) { return true; }, "Existuje karta materiálu (č.");
    // The stored flag decides, not the object's: without a default a new article card starts with no unit.
    if (unit.Id != -1 && unit.Id == GetDefaultId())
        throw EVELDException("Implicitní měrnou jednotku nelze zrušit; nejprve nastavte jinou.");
    StoredRecord(unit.Id);
    ChangeAndCommit([&] { DeleteStored(TTableId::Uom, unit.Id); });
}

std::unique_ptr<TModel_UnitOfMeasure> TmgrUnitOfMeasure::GetById(int32_t id) {
    return ReadStored(UnitOfMeasureCodec(), StoredRecordOf(TTableId::Uom, id));
}

std::unique_ptr<TModel_UnitOfMeasure> TmgrUnitOfMeasure::ReadRow(const TMemTable& table) const {
    return ReadCurrent(UnitOfMeasureCodec(), table);
}

std::unique_ptr<TMemTable> TmgrUnitOfMeasure::List() {
    return TListing(TTableId::Uom, "mdUom").SortBy("uom_abbr").BuildAll();
}

int32_t TmgrUnitOfMeasure::GetDefaultId() const {
    const std::vector<int> recNos = DefaultRecNos(GetDatabase().mdUom());
    if (recNos.empty()) return -1;
    return ReadStored(UnitOfMeasureCodec(), recNos.front())->Id;
}

void TmgrUnitOfMeasure::SetDefault(int32_t id) {
    if (id == GetDefaultId()) return;
    TMemTable& table = GetDatabase().mdUom();
    ChangeAndCommit([&] {
        // Every unit whose flag reads as true loses it, not only the first "T": a data directory that
        // somehow holds two defaults (or a "t") ends up with exactly one.
        for (int recNo : DefaultRecNos(table, true)) {
            table.SetRecNo(recNo);
            WriteDefaultFlag(table, false);
        }
        if (MoveToRecord(table, StoredRecordOf(TTableId::Uom, id))) WriteDefaultFlag(table, true);
    });
}

void TmgrUnitOfMeasure::NewId(TModel_UnitOfMeasure& unit) { unit.Id = NextIntegerValue(GetDatabase().mdUom(), "uom_id"); }

}  // namespace tulma
