// TStockMinimum: what a stock card keeps as its minimum (mdArticleMinimum), a plain value the managers and
// screens copy freely.
#pragma once

#include <cstdint>
#include <optional>

namespace tulma {

// The card, the minimum amount and the amount to order (none: order what is missing).
struct TStockMinimum {
    int32_t StockCardId = -1;
    double Minimum = 0;
    std::optional<double> OrderAmount;
    // The row identity, -1 while the minimum is not stored; the card alone names a minimum to its manager.
    int32_t Id = -1;
};

}  // namespace tulma
