// TprsAddToCart, what the add-to-cart dialog (TfrmAddToCart) decides: the storage rows of the article in the
// crib that hold stock, the available amount of the current row, and the three quantity checks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_ValueList.h"
#include "model/u_model_Article.h"
#include "model/u_model_CartItem.h"
#include "store/u_MemTable.h"

namespace tulma {

class TprsAddToCart {
public:
    // item names the article; the dialog fills in its quantity and place when confirmed.
    TprsAddToCart(int32_t toolCribId, TModel_CartItem& item);

    std::string Caption() const { return "Přidat do košíku"; }
    // The crib number for edToolCrib.
    std::string ToolCribText() const;
    TValueList ArticleProperties() const;

    // The storage rows of the article in the crib whose stor_am is above 0 (owned here; replaced by Refresh).
    TMemTable& Storage() { return *storage_; }
    // Makes a row of the storage list current (record number); the view calls it on every row change.
    void SetCurrentRow(int recNo);
    // Reads the list again, keeping the current row when it is still there.
    void Refresh();

    // The current row's place name, empty without rows.
    std::string PlaceName() const;
    // Stored minus reserved on the current row, 0 without rows.
    double AvailableAmount() const;
    std::string AvailableText() const;
    // Light red when nothing is available.
    bool AvailableIsLow() const { return AvailableAmount() <= 0; }
    // With no row or a single row the quantity field gets the focus at once.
    bool FocusStartsInAmount() const { return storage_->RecordCount() <= 1; }

    // Checks the quantity typed; on success the item gets it and the current row's place (-1 without rows)
    // and true is answered. A refused quantity shows its message and changes nothing.
    bool Confirm(std::string_view amountText);

private:
    void Load(int32_t keepStorageId);

    int32_t toolCribId_;
    TModel_CartItem& item_;
    std::unique_ptr<TModel_Article> article_;
    std::unique_ptr<TMemTable> storage_;
};

}  // namespace tulma
