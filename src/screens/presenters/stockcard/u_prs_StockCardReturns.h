// TprsStockCardReturns, the loans page's return of the stock card screen: the return dialog on the current
// loan, the return (with the discard of what is not returned) posted and its voucher number reported.
#pragma once

#include "screens/presenters/stockcard/u_prs_StockCardHost.h"

namespace tulma {

class TprsStockCardReturns {
public:
    explicit TprsStockCardReturns(TStockCardHost& host) : host_(host) {}

    void ReturnLoan();

private:
    TStockCardHost& host_;
};

}  // namespace tulma
