// How the stock card screen reaches the window synchroniser: the data categories it touches and watches and
// the two calls it makes. The program connects them to its synchroniser; tests to a recording one.
#pragma once

#include <functional>

#include "foundation/u_DateTime.h"

namespace tulma {

enum class TStockCardCategory { Articles, ArticleRecords, Pieces, Storage, StoragePlaces, Vouchers };

struct TStockCardSync {
    // Marks the category changed now.
    std::function<void(TStockCardCategory)> Touch;
    // Whether the category changed after lastSeen; lastSeen becomes now in every case.
    std::function<bool(TStockCardCategory, TDateTime& lastSeen)> HasChanged;
};

// A synchroniser of its own, for a screen that runs without the program's one (tests, tools): one change
// time per category from the program clock, with the rules of the program's synchroniser.
TStockCardSync StandaloneStockCardSync();

}  // namespace tulma
