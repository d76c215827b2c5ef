// TfrmPieceForm, the piece card ("Karta kusu"): number, asset and serial number, note and, when wanted, the
// expiry date and the days of warning of one piece, edited in place on confirm.
#pragma once

#include <QDialog>

#include "screens/presenters/stockcard/u_prs_PieceForm.h"

class QPushButton;

namespace tulma {

class TfrmPieceForm : public QDialog {
    Q_OBJECT
public:
    // True when confirmed; the piece then holds the values entered.
    static bool Execute(QWidget* parent, TModel_Piece& piece, bool expiryFields);

    TfrmPieceForm(TModel_Piece& piece, bool expiryFields, QWidget* parent);

private:
    TprsPieceForm presenter_;
    QPushButton* ok_;
};

}  // namespace tulma
