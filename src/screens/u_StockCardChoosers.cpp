/*
 * Holds the program's single set of choosers, created on first use.
 */
#include "u_StockCardChoosers.h"

namespace tulma {

TStockCardChoosers& StockCardChoosers() {
    static TStockCardChoosers choosers;
    return choosers;
}

}  // namespace tulma
