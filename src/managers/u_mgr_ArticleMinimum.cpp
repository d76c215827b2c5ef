/*
 * Decides when a stock card runs short and how much to order for it, and stores the minimum
 * amounts that decision rests on. The free functions are plain arithmetic on the amounts passed
 * in, while the manager methods read and write the minimum table through StockMinimumCodec. Rows
 * are looked up by stock card id, so a write changes the row already there and appends one only
 * when the card has none. Values are checked before the table is touched.
 */
#include "managers/u_mgr_ArticleMinimum.h"

#include <cmath>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

bool IsBelowMinimum(double available, double minimum) {
    // The second test keeps tiny remainders of floating-point sums from marking a card short when
    // the two amounts count as equal.
    return available < minimum && !SameAmount(available, minimum);
}

double MissingAmount(double available, double minimum) {
    return IsBelowMinimum(available, minimum) ? minimum - available : 0.0;
}

// With 2 available and a minimum of 5, an order amount of 10 gives 10 and no order amount gives 3;
// with 5 available the result is 0 whatever the order amount.
double AmountToOrder(double available, double minimum, std::optional<double> orderAmount) {
    if (!IsBelowMinimum(available, minimum)) return 0.0;
    // An order amount within the tolerance of 0 counts as not set, otherwise a short card would
    // order practically nothing.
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
    const std::unique_ptr<TStockMinimum> minimum = ReadStored(StockMinimumCodec(), RecordOfCard(stockCardId));
    if (!minimum) return std::nullopt;
    return *minimum;
}

std::unordered_map<int32_t, TStockMinimum> TmgrArticleMinimum::MinimumsByCard() const {
    const TMemTable& table = Minimums();
    const TRowCodec<TStockMinimum>& codec = StockMinimumCodec();
    const std::vector<int> fields = codec.Resolve(table);
    const int card = codec.Column(&TStockMinimum::StockCardId);
    std::unordered_map<int32_t, TStockMinimum> minimums;
    for (int row = 0; row < table.RecordCount(); ++row) {
        // A row without a card id has no key to be stored under.
        if (table.CellIsNull(row, card)) continue;
        TStockMinimum minimum;
        // Cells are addressed by row from 0, records by number from 1.
        codec.Read(table, fields, row + 1, minimum);
        // emplace leaves an existing key alone, which is what makes the first row of a card win.
        minimums.emplace(minimum.StockCardId, minimum);
    }
    return minimums;
}

void TmgrArticleMinimum::Validate(const TStockMinimum& minimum) const {
    if (StoredRecordOf(TTableId::ArticleRecord, minimum.StockCardId) == 0) throw EVELDException("Chyba integrity dat!");
    ValidateAmounts(minimum);
}

void TmgrArticleMinimum::ValidateAmounts(const TStockMinimum& minimum) const {
    // NaN and infinity fail this check too and raise the same message as a negative amount.
    if (!IsAmountAtLeastZero(minimum.Minimum)) throw EVELDException("Minimální množství nesmí být záporné!");
    if (minimum.OrderAmount && !IsAmountAtLeastZero(*minimum.OrderAmount))
        throw EVELDException("Objednávané množství nesmí být záporné!");
}

void TmgrArticleMinimum::SetMinimumNoCommit(const TStockMinimum& minimum) {
    Validate(minimum);
    TMemTable& table = Minimums();
    const TRowCodec<TStockMinimum>& codec = StockMinimumCodec();
    TStockMinimum now = minimum;
    const int recNo = RecordOfCard(minimum.StockCardId);
    if (MoveToRecord(table, recNo)) {
        // The card's row keeps its identity, whatever the caller's value carries.
        const std::unique_ptr<TStockMinimum> stored = ReadStored(codec, recNo);
        now.Id = stored->Id;
        EditCurrentRow(table, [&](TMemTable& t) { codec.WriteChanged(now, *stored, t); });
        return;
    }
    // Reached only when the card has no row yet; the caller's Id is replaced here as well.
    now.Id = NextIntegerValue(table, "armn_id");
    AppendStored(codec, now);
}

void TmgrArticleMinimum::SetMinimum(const TStockMinimum& minimum) {
    // Checking here raises a refusal before ChangeAndCommit starts; SetMinimumNoCommit repeats the
    // check for callers that enter there.
    Validate(minimum);
    ChangeAndCommit([&] { SetMinimumNoCommit(minimum); });
}

void TmgrArticleMinimum::ClearMinimum(int32_t stockCardId) {
    const int recNo = RecordOfCard(stockCardId);
    if (recNo == 0) return;
    ChangeAndCommit([&] {
        TMemTable& table = Minimums();
        // Delete removes the current row, so the cursor has to stand on the card's record first.
        table.SetRecNo(recNo);
        table.Delete();
    });
}

}  // namespace tulma
