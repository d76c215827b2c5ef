// TprsStockCardReceipt, the stock card screen's receipt ("Příjem do výdejny"): the receipt dialog opened on
// the current card's material and crib, a missing stock card opened after a question, the receipt posted
// and its voucher number reported.
#pragma once

#include "screens/presenters/stockcard/u_prs_StockCardHost.h"

namespace tulma {

class TprsStockCardReceipt {
public:
    explicit TprsStockCardReceipt(TStockCardHost& host) : host_(host) {}

    void MaterialEntry();

private:
    // The receipt of a confirmed entry, after the question when the crib has no card of the material yet;
    // false when the clerk declined it.
    static bool PostReceipt(TMaterialEntryResult& entry);

    TStockCardHost& host_;
};

}  // namespace tulma
