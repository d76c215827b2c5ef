// TfrmToolCribForm ("Karta výdejny"): the card of a tool crib.
//
// Use: bool confirmed = TfrmToolCribForm::Execute(parent, crib); writes the fields only when confirmed.
#pragma once

#include <QDialog>

#include "screens/presenters/catalog/u_prs_ToolCribForm.h"

class QCheckBox;
class QLineEdit;

namespace tulma {

class TfrmToolCribForm : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TModel_ToolCrib& crib);
    TfrmToolCribForm(QWidget* parent, const TModel_ToolCrib& crib);

private:
    void Read();
    TprsToolCribForm presenter_;
    QLineEdit* edNumber_;
    QCheckBox* chbGenerateNumber_;
    QLineEdit* edDescription_;
};

}  // namespace tulma
