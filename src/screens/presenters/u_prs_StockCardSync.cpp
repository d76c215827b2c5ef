/*
 * Provides a self-contained change tracker that compares a caller's last look with one time stamp
 * per category.
 */
#include "screens/presenters/u_prs_StockCardSync.h"

#include <array>
#include <memory>

#include "foundation/u_Clock.h"

namespace tulma {

TStockCardSync StandaloneStockCardSync() {
    // Both functions share this array, which lives as long as either of them. Its size must match
    // the number of categories.
    auto stamps = std::make_shared<std::array<TDateTime, 6>>();
    TStockCardSync sync;
    sync.Touch = [stamps](TStockCardCategory category) {
        (*stamps)[static_cast<size_t>(category)] = dmCommon().CurrentDateTime();
    };
    sync.HasChanged = [stamps](TStockCardCategory category, TDateTime& lastSeen) {
        const bool changed = lastSeen < (*stamps)[static_cast<size_t>(category)];
        // Must follow the comparison, which needs the old value.
        lastSeen = dmCommon().CurrentDateTime();
        return changed;
    };
    return sync;
}

}  // namespace tulma
