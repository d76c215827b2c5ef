// How the stock card screen reaches the window synchroniser: the two calls it makes, as functions, so the
// program connects them to its synchroniser and tests to a recording one.
#pragma once

#include <functional>

#include "foundation/u_DateTime.h"
#include "screens/presenters/common/u_WindowsSyncer.h"

namespace tulma {

struct TStockCardSync {
    // Marks the category changed now.
    std::function<void(TSyncCategory)> Touch;
    // Whether the category changed after lastSeen; lastSeen becomes now in every case.
    std::function<bool(TSyncCategory, TDateTime& lastSeen)> HasChanged;
};

// The calls forwarded to the program's synchroniser (GetWindowsSyncer).
TStockCardSync WindowsSyncerStockCardSync();

}  // namespace tulma
