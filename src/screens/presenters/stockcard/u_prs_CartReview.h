// TprsCartReview, what the cart review (TfrmCartReview) decides: the cart's items with the current item's
// article and piece, and taking one item or all of them out of the cart after a question.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_ValueList.h"
#include "model/u_model_CartItem.h"
#include "model/u_model_Piece.h"
#include "store/u_MemTable.h"

namespace tulma {

class TprsCartReview {
public:
    explicit TprsCartReview(int32_t cartId);

    std::string Caption() const { return "Obsah košíku"; }
    // The cart's item listing (owned here; replaced after every change).
    TMemTable& Items() { return *items_; }
    void SetCurrentRow(int recNo);
    // The current item's article, and its piece when it has one (empty lists otherwise).
    TValueList ArticleProperties() const;
    bool HasPiece() const { return piece_ != nullptr; }
    TValueList PieceProperties() const;
    // The current piece's state picture and state name ("" without a piece).
    std::string PieceStatePicture() const;
    std::string PieceStateName() const;

    // After the question "Opravdu chcete odebrat položku …" (default no): the current item leaves the cart
    // (the last one takes the cart with it). Errors are shown with "Nelze provést změny!". True when an
    // item was removed.
    bool DeleteItem();
    // After the question "Opravdu chcete vyprázdnit košík ?" (default no): the cart is emptied and deleted.
    bool DeleteAll();
    // Whether the review changed the cart (the caller then marks stock cards and storage changed).
    bool Changed() const { return changed_; }

    // What the print button offers.
    static std::vector<std::string> ReportIds() { return {"TUL-000-kos"}; }

private:
    void Reload();
    void ReadCurrent();

    int32_t cartId_;
    std::unique_ptr<TMemTable> items_;
    std::unique_ptr<TModel_CartItem> item_;
    std::unique_ptr<TModel_Piece> piece_;
    bool changed_ = false;
};

}  // namespace tulma
