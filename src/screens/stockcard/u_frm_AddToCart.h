// TfrmAddToCart, the add-to-cart dialog ("Přidat do košíku"): bulk material goes into the cart from one of
// the storage places holding it, in a quantity the place can give.
#pragma once

#include <QDialog>

#include "screens/presenters/stockcard/u_prs_AddToCart.h"

class QLineEdit;

namespace tulma {

class TDBGrid;

class TfrmAddToCart : public QDialog {
    Q_OBJECT
public:
    // True when confirmed; the item then holds the quantity and the storage place.
    static bool Execute(QWidget* parent, int32_t toolCribId, TModel_CartItem& item);

    TfrmAddToCart(int32_t toolCribId, TModel_CartItem& item, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowCurrent();
    void Refresh();
    void Confirm();

    TprsAddToCart presenter_;
    TDBGrid* storage_;
    QLineEdit* placeName_;
    QLineEdit* available_;
    QLineEdit* amount_;
};

}  // namespace tulma
