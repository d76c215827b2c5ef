/*
 * Wraps the program's window synchroniser in two functions that fetch it at each call, not when
 * the struct is built.
 */
#include "screens/presenters/stockcard/u_prs_StockCardSync.h"

namespace tulma {

TStockCardSync WindowsSyncerStockCardSync() {
    TStockCardSync sync;
    sync.Touch = [](TSyncCategory category) { GetWindowsSyncer().Touch(category); };
    sync.HasChanged = [](TSyncCategory category, TDateTime& lastSeen) {
        return GetWindowsSyncer().HasChanged(category, lastSeen);
    };
    return sync;
}

}  // namespace tulma
