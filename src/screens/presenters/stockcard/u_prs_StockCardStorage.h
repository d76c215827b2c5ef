// TprsStockCardStorage, the storage page's actions of the stock card screen: the current storage row moved
// to another place (the dialog reopened after a refused move) or deleted after a question.
#pragma once

#include "screens/presenters/stockcard/u_prs_StockCardHost.h"

namespace tulma {

class TprsStockCardStorage {
public:
    explicit TprsStockCardStorage(TStockCardHost& host) : host_(host) {}

    void StorageMove();
    void StorageDelete();

private:
    TStockCardHost& host_;
};

}  // namespace tulma
