// The print buttons of the stock card screen and the cart review: the reports they offer, launched through
// the report launch point with the presets of the options classes known so far.
#pragma once

#include <string>
#include <vector>

#include "screens/presenters/u_prs_ArticleRecordList.h"

namespace tulma {

// Offers the reports of print (those registered) and runs the chosen one with its presets; an error is
// shown with "Nelze provést změny!" context-free (its own text).
void LaunchStockCardPrint(const TStockCardPrint& print);
// Offers "TUL-000-kos" with default options.
void LaunchCartPrint();

}  // namespace tulma
