// TfrmDepartmentForm ("Karta org. jednotky"): the card of a department.
//
// Use: bool confirmed = TfrmDepartmentForm::Execute(parent, department); writes the fields only when confirmed.
#pragma once

#include <QDialog>

#include "screens/presenters/workers/u_prs_DepartmentForm.h"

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

}  // namespace tulma
