// TfrmUnitOfMeasureForm ("Měrná jednotka"): the card of a unit of measure.
//
// Use: bool confirmed = TfrmUnitOfMeasureForm::Execute(parent, unit); writes the fields only when confirmed.
#pragma once

#include <QDialog>

#include "screens/presenters/catalog/u_prs_UnitOfMeasureForm.h"

class QCheckBox;
class QLineEdit;

namespace tulma {

class TfrmUnitOfMeasureForm : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TModel_UnitOfMeasure& unit);
    TfrmUnitOfMeasureForm(QWidget* parent, const TModel_UnitOfMeasure& unit);

private:
    void Read();
    TprsUnitOfMeasureForm presenter_;
    QLineEdit* edName_;
    QLineEdit* edAbbreviation_;
    QCheckBox* chbPieces_;
};

}  // namespace tulma
