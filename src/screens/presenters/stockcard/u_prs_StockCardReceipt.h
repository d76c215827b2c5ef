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
    TStockCardHost& host_;
};

}  // namespace tulma
