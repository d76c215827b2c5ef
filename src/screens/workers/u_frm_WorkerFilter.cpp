// The worker filter dialog.
#include "screens/workers/u_frm_WorkerFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "screens/kit/u_FilterRowWidgets.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Lets the user set conditions on number, first name, last name, department and validity. Each row
// object ties its widgets to one condition in the presenter: the constructor shows the conditions
// in the rows, and accept reads them back and applies them to the caller's filter. That filter is
// held by reference, so it must outlive the dialog.
TfrmWorkerFilter::TfrmWorkerFilter(QWidget* parent, TFilter_Worker& filter)
    : QDialog(parent), filter_(filter), presenter_(filter) {
    setObjectName(QStringLiteral("frmWorkerFilter"));
    setWindowTitle(QStringLiteral("Nastavení filtru"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Filtr pracovníků"), this);
    auto* grid = new QGridLayout(group);
    layout->addWidget(group);

    number_ = std::make_unique<TFilterRowWidgets>(group, grid, 0, "Number", "Číslo", presenter_.Number,
                                                  WholeNumberEdit(group, "edNumberParam1", 4),
                                                  WholeNumberEdit(group, "edNumberParam2", 4));
    firstName_ = std::make_unique<TFilterRowWidgets>(group, grid, 1, "FirstName", "Jméno", presenter_.FirstName,
                                                     NamedEdit(group, "edFirstNameParam1", 15));
    lastName_ = std::make_unique<TFilterRowWidgets>(group, grid, 2, "LastName", "Příjmení", presenter_.LastName,
                                                    NamedEdit(group, "edLastNameParam1", 25));
    auto* cbDepartment = new QComboBox(group);
    cbDepartment->setObjectName(QStringLiteral("cbDepartment"));
    // The items must be in the box before department_->Show() runs, because a combo box cannot
    // select an entry it does not have yet.
    for (const auto& item : presenter_.Departments()) cbDepartment->addItem(QStr(item.Text));
    department_ = std::make_unique<TChoiceRowWidgets>(group, grid, 3, "Department", "Org. jednotka", presenter_.Department, cbDepartment);
    auto* cbValid = new QComboBox(group);
    cbValid->setObjectName(QStringLiteral("cbValid"));
    cbValid->addItems(QStrList(TprsWorkerFilter::ValidityNames()));
    validity_ = std::make_unique<TChoiceRowWidgets>(group, grid, 4, "Valid", "Platný", presenter_.Validity, cbValid);

    AddFilterButtons(*this, *layout);
    // The loop goes over raw pointers because a unique_ptr cannot be copied into an initializer
    // list; ownership stays with the members.
    for (auto* row : {number_.get(), firstName_.get(), lastName_.get()}) row->Show();
    department_->Show();
    validity_->Show();
}

// Defined here because the header only forward-declares the row classes, and unique_ptr needs the
// complete types to delete them.
TfrmWorkerFilter::~TfrmWorkerFilter() = default;

// All rows are read before Apply, so the presenter works on what is on screen now.
// QDialog::accept, which closes the dialog, is reached only when the helper returns true;
// otherwise the user can go on editing the same entries.
void TfrmWorkerFilter::accept() {
    for (auto* row : {number_.get(), firstName_.get(), lastName_.get()}) row->Read();
    department_->Read();
    validity_->Read();
    if (ApplyFilterOrShowError([this] { presenter_.Apply(filter_); })) QDialog::accept();
}

// Nothing is copied after the dialog returns, since accept has already written to filter while the
// dialog was open.
bool TfrmWorkerFilter::Execute(QWidget* parent, TFilter_Worker& filter) {
    TfrmWorkerFilter dialog(parent, filter);
    return ExecuteDialog(dialog);
}

}  // namespace tulma
