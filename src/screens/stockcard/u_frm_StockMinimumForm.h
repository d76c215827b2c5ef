// TfrmStockMinimumForm ("Minimální stav"): the dialog that edits a stock card's minimum amount and the
// amount ordered when the card runs short (an empty field: none).
//
// Use: if (TfrmStockMinimumForm::Execute(parent, card, texts)) ... texts holds what the clerk typed.
#pragma once

#include <QDialog>

#include "model/u_model_ArticleRecord.h"
#include "screens/presenters/stockcard/u_prs_StockMinimum.h"

class QLineEdit;

namespace tulma {

class TfrmStockMinimumForm : public QDialog {
    Q_OBJECT
public:
    // Confirmed: texts gets the two fields' texts; cancelled: texts is left as it was.
    static bool Execute(QWidget* parent, const TModel_ArticleRecord& card, TStockMinimumTexts& texts);

    TfrmStockMinimumForm(QWidget* parent, const TModel_ArticleRecord& card, const TStockMinimumTexts& texts);
    TStockMinimumTexts Texts() const;

private:
    QLineEdit* edMinimum_;
    QLineEdit* edOrderAmount_;
};

}  // namespace tulma
