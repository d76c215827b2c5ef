// The cards of the small catalogs: TfrmDepartmentForm ("Karta org. jednotky"), TfrmUnitOfMeasureForm
// ("Měrná jednotka") and TfrmToolCribForm ("Karta výdejny").
//
// Each Execute(parent, object) -> true when confirmed; the fields are written into object only then.
#pragma once

#include <QDialog>

#include "screens/presenters/u_prs_SmallCatalogs.h"

class QCheckBox;
class QLineEdit;

namespace tulma {

class TfrmDepartmentForm : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TModel_Department& department);
    TfrmDepartmentForm(QWidget* parent, const TModel_Department& department);

private:
    void Read();
    TprsDepartmentForm presenter_;
    QLineEdit* edAbbreviation_;
    QLineEdit* edName_;
};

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
