// The working table of "Materiál k objednání" and its spreadsheet twin: the stock cards whose available
// amount lies below their minimum, by crib and article number, with what to order and its value; and the
// totals both print under it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "store/u_MemTable.h"

namespace tulma {

// TmgrAlerts::ShortCards of the crib (-1: every crib): per card tocr_no, _artno, _combined_nm, uom_abbr,
// artr_avail_am, armn_min_am, _missing_am, _order_am, artc_price and _order_value (with the other columns
// of the listing); amounts ",0.000", prices and values ",0.00". On its first row.
std::unique_ptr<TMemTable> BuildArticlesToOrderSet(int32_t toolCribId);

// The totals of one crib of the set, or of all of it (CribNumber -1).
struct TOrderTotal {
    int64_t CribNumber = -1;
    int Cards = 0;
    double Value = 0;
};

// One total per crib, in the set's order, then the total of the whole set. The set's current record is
// kept.
std::vector<TOrderTotal> ArticlesToOrderTotals(const TMemTable& set);

}  // namespace tulma
