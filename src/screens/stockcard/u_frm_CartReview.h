// TfrmCartReview, the cart review ("Obsah košíku"): the items of the user's cart with the current item's
// material and piece; items are taken out one by one (F8) or all at once, and the cart can be printed.
#pragma once

#include <QDialog>

#include "screens/presenters/stockcard/u_prs_CartReview.h"

class QGroupBox;
class QLabel;

namespace tulma {

class TDBGrid;

class TfrmCartReview : public QDialog {
    Q_OBJECT
public:
    // Shows the cart; true when the review changed it.
    static bool Execute(QWidget* parent, int32_t cartId);

    TfrmCartReview(int32_t cartId, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DeleteItem();
    void Rebind();
    void ShowCurrent();

    TprsCartReview presenter_;
    TDBGrid* items_;
    QGroupBox* article_;
    QGroupBox* piece_;
    QLabel* pieceState_;
};

}  // namespace tulma
