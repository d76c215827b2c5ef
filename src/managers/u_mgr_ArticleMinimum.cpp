#include "managers/u_mgr_ArticleMinimum.h"

#include <cmath>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_RowLookup.h"
#include "store/u_dmDatabase.h"

namespace tulma {

bool IsBelowMinimum(double available, double minimum) {
    return available < minimum && !SameAmount(available, minimum);
}

double MissingAmount(double available, double minimum) {
    return IsBelowMinimum(available, minimum) ? minimum - available : 0.0;
}

double AmountToOrder(double available, double minimum, std::optional<double> orderAmount) {
    if (!IsBelowMinimum(available, minimum)) return 0.0;
    if (orderAmount && *orderAmount > 0 && !SameAmount(*orderAmount, 0)) return *orderAmount;
    return MissingAmount(available, minimum);
}

namespace {

TMemTable& Minimums() { return GetDatabase().Table(TTableId::ArticleMinimum); }

// A value a table file can hold and a clerk means: a finite number, not below 0.
bool IsAmountAtLeastZero(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

int TmgrArticleMinimum::RecordOfCard(int32_t stockCardId) const {
    return FindRecord(Minimums(), "artr_id", stockCardId);
}

std::optional<TStockMinimum> TmgrArticleMinimum::GetByStockCard(int32_t stockCardId) const {
    const int recNo = RecordOfCard(stockCardId);
    if (recNo == 0) return std::nullopt;
    const TMemTable& table = Minimums();
    const int min = table.FieldByName("armn_min_am").Index(), order = table.FieldByName("armn_order_am").Index();
    TStockMinimum minimum;
    minimum.StockCardId = stockCardId;
    minimum.Minimum = TCell{table, recNo - 1, min}.Float();
    if (!table.CellIsNull(recNo - 1, order)) minimum.OrderAmount = table.CellFloat(recNo - 1, order);
    return minimum;
}

std::unordered_map<int32_t, TStockMinimum> TmgrArticleMinimum::MinimumsByCard() const {
    const TMemTable& table = Minimums();
    const int card = table.FieldByName("artr_id").Index(), min = table.FieldByName("armn_min_am").Index(),
              order = table.FieldByName("armn_order_am").Index();
    std::unordered_map<int32_t, TStockMinimum> minimums;
    for (int row = 0; row < table.RecordCount(); ++row) {
        if (table.CellIsNull(row, card)) continue;
        TStockMinimum minimum;
        minimum.StockCardId = static_cast<int32_t>(table.CellInteger(row, card));
        minimum.Minimum = TCell{table, row, min}.Float();
        if (!table.CellIsNull(row, order)) minimum.OrderAmount = table.CellFloat(row, order);
        minimums.emplace(minimum.StockCardId, minimum);
    }
    return minimums;
}

void TmgrArticleMinimum::Validate(const TStockMinimum& minimum) const {
    if (StoredRecordOf(TTableId::ArticleRecord, minimum.StockCardId) == 0) throw EVELDException("Chyba integrity dat!");
    ValidateAmounts(minimum);
}

void TmgrArticleMinimum::ValidateAmounts(const TStockMinimum& minimum) const {
    if (!IsAmountAtLeastZero(minimum.Minimum)) throw EVELDException("Minimální množství nesmí být záporné!");
    if (minimum.OrderAmount && !IsAmountAtLeastZero(*minimum.OrderAmount))
        throw EVELDException("Objednávané množství nesmí být záporné!");
}

void TmgrArticleMinimum::SetMinimumNoCommit(const TStockMinimum& minimum) {
    Validate(minimum);
    TMemTable& table = Minimums();
    auto assign = [&](TMemTable& t) {
        t.FieldByName("artr_id").SetAsInteger(minimum.StockCardId);
        t.FieldByName("armn_min_am").SetAsFloat(minimum.Minimum);
        if (minimum.OrderAmount) {
            t.FieldByName("armn_order_am").SetAsFloat(*minimum.OrderAmount);
        } else {
            t.FieldByName("armn_order_am").Clear();
        }
    };
    if (MoveToRecord(table, RecordOfCard(minimum.StockCardId))) {
        EditCurrentRow(table, assign);
        return;
    }
    const int32_t id = NextIntegerValue(table, "armn_id");
    AppendRow(table, [&](TMemTable& t) {
        t.FieldByName("armn_id").SetAsInteger(id);
        assign(t);
    });
}

void TmgrArticleMinimum::SetMinimum(const TStockMinimum& minimum) {
    Validate(minimum);
    ChangeAndCommit([&] { SetMinimumNoCommit(minimum); });
}

void TmgrArticleMinimum::ClearMinimum(int32_t stockCardId) {
    const int recNo = RecordOfCard(stockCardId);
    if (recNo == 0) return;
    ChangeAndCommit([&] {
        TMemTable& table = Minimums();
        table.SetRecNo(recNo);
        table.Delete();
    });
}

}  // namespace tulma
