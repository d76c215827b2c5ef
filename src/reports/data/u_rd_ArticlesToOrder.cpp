/*
 * Takes the short stock cards from the alerts manager and sums them in one pass, per crib and
 * overall. Rows of one crib must be adjacent, because only the last total is compared.
 */
#include "reports/data/u_rd_ArticlesToOrder.h"

#include "managers/u_mgr_Alerts.h"

namespace tulma {

std::unique_ptr<TMemTable> BuildArticlesToOrderSet(int32_t toolCribId) {
    return TmgrAlerts::Instance().ShortCards(toolCribId);
}

std::vector<TOrderTotal> ArticlesToOrderTotals(const TMemTable& set) {
    std::vector<TOrderTotal> totals;
    TOrderTotal all;
    const int crib = set.FieldByName("tocr_no").Index(), value = set.FieldByName("_order_value").Index();
    for (int row = 0; row < set.RecordCount(); ++row) {
        const int64_t number = set.CellIsNull(row, crib) ? 0 : set.CellInteger(row, crib);
        // Cribs 1, 1, 2 give totals for 1, 2 and finally -1; an empty set gives only -1.
        if (totals.empty() || totals.back().CribNumber != number) totals.push_back({number, 0, 0});
        const double rowValue = set.CellIsNull(row, value) ? 0 : set.CellFloat(row, value);
        totals.back().Cards += 1;
        totals.back().Value += rowValue;
        all.Cards += 1;
        all.Value += rowValue;
    }
    totals.push_back(all);
    return totals;
}

}  // namespace tulma
