// TfrmDepartmentForm ("Karta org. jednotky").
#include "screens/workers/u_frm_DepartmentForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Shows a department's abbreviation and name in a modal card and writes them back on confirmation.
// The constructor fills the two fields from a presenter built on the passed department, Read
// carries the fields back into that presenter, and Execute stores the presenter into the caller's
// department only after the dialog was confirmed. A cancelled card therefore leaves the caller's
// object as it was.
TfrmDepartmentForm::TfrmDepartmentForm(QWidget* parent, const TModel_Department& department)
    : QDialog(parent), presenter_(department) {
    QGridLayout* grid = CardGroup(*this, "frmDepartmentForm", "Karta org. jednotky", "Organizační jednotka");
    QWidget* box = grid->parentWidget();
    edAbbreviation_ = NamedEdit(box, "edAbbreviation", 5);
    edName_ = NamedEdit(box, "edName", 50);
    edAbbreviation_->setText(QStr(presenter_.Abbreviation));
    edName_->setText(QStr(presenter_.Name));
    grid->addWidget(Caption(box, "Zkratka:"), 0, 0);
    grid->addWidget(edAbbreviation_, 0, 1);
    grid->addWidget(Caption(box, "Popis:"), 1, 0);
    grid->addWidget(edName_, 1, 1);
    // Read has to come first, because ConfirmEnabled takes no arguments and answers from the
    // presenter's own values.
    BindEnabled(CardButtons(*this), [this] {
        Read();
        return presenter_.ConfirmEnabled();
    }, {edAbbreviation_});
}

void TfrmDepartmentForm::Read() {
    presenter_.Abbreviation = StdStr(edAbbreviation_->text());
    presenter_.Name = StdStr(edName_->text());
}

bool TfrmDepartmentForm::Execute(QWidget* parent, TModel_Department& department) {
    TfrmDepartmentForm dialog(parent, department);
    if (!ExecuteDialog(dialog)) return false;
    // The name field is not in the rule's list in the constructor, so without this call the
    // presenter could still hold an older name.
    dialog.Read();
    dialog.presenter_.Store(department);
    return true;
}

}  // namespace tulma
