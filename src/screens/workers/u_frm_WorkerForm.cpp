// The worker card.
#include "screens/workers/u_frm_WorkerForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

namespace {

// Edits one worker in a modal card through a presenter built from that worker. The constructor
// copies the presenter's values into the fields; from then on UpdateEnabling reads the fields back
// and enables the number field and the confirming button by the presenter's answers. The caller's
// worker is written only by StoreInto, which Execute calls after confirmation.
QCheckBox* NamedBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

TfrmWorkerForm::TfrmWorkerForm(QWidget* parent, const TModel_Worker& worker) : QDialog(parent), presenter_(worker) {
    setObjectName(QStringLiteral("frmWorkerForm"));
    setWindowTitle(QStringLiteral("Karta pracovníka"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Pracovník"), this);
    auto* grid = new QGridLayout(group);
    layout->addWidget(group);

    edNumber_ = NamedEdit(group, "edNumber");
    // Each 0 in the mask permits a digit without requiring it, so the field takes zero to four
    // digits. text() leaves out the unfilled places: typing 12 gives "12".
    edNumber_->setInputMask(QStringLiteral("0000"));
    edNumber_->setMaximumWidth(70);
    chbGenerateNumber_ = NamedBox(group, "chbGenerateNumber", "Přidělí systém");
    edLastname_ = NamedEdit(group, "edLastname", TprsWorkerForm::LastNameLength);
    edFirstname_ = NamedEdit(group, "edFirstname", TprsWorkerForm::FirstNameLength);
    cbDepartment_ = new QComboBox(group);
    cbDepartment_->setObjectName(QStringLiteral("cbDepartment"));
    chbExternal_ = NamedBox(group, "chbExternal", "Externí pracovník:");
    chbForeman_ = NamedBox(group, "chbForeman", "Mistr:");
    chbValid_ = NamedBox(group, "chbValid", "Platný:");
    grid->addWidget(Caption(group, "Číslo:"), 0, 0);
    grid->addWidget(edNumber_, 0, 1);
    grid->addWidget(chbGenerateNumber_, 0, 2);
    grid->addWidget(Caption(group, "Příjmení:"), 1, 0);
    grid->addWidget(edLastname_, 1, 1, 1, 2);
    grid->addWidget(Caption(group, "Jméno:"), 2, 0);
    grid->addWidget(edFirstname_, 2, 1, 1, 2);
    grid->addWidget(Caption(group, "Org. jednotka:"), 3, 0);
    grid->addWidget(cbDepartment_, 3, 1, 1, 2);
    grid->addWidget(chbExternal_, 4, 1);
    grid->addWidget(chbForeman_, 5, 1);
    grid->addWidget(chbValid_, 6, 1);
    btOk_ = AddCardButtons(*this, *layout, "Založit pracovníka").Ok;

    edNumber_->setText(QStr(presenter_.NumberText));
    for (const auto& item : presenter_.Departments()) cbDepartment_->addItem(QStr(item.Text));
    // The index is set after the items are added. On an empty box it would select nothing, and the
    // first item added would then become current: a worker with index 2 would show the department
    // at index 0.
    cbDepartment_->setCurrentIndex(presenter_.DepartmentIndex);
    edLastname_->setText(QStr(presenter_.LastName));
    edFirstname_->setText(QStr(presenter_.FirstName));
    chbExternal_->setChecked(presenter_.External);
    chbForeman_->setChecked(presenter_.Foreman);
    chbValid_->setChecked(presenter_.Valid);
    chbGenerateNumber_->setChecked(presenter_.GenerateNumber);
    // Decided once, when the card opens; UpdateEnabling does not change this box's enabled state
    // again.
    chbGenerateNumber_->setEnabled(presenter_.GenerateEnabled());
    // Created only after the fields are filled, because UpdateEnabling copies every field into the
    // presenter and would replace the loaded values with those of blank widgets. The first name
    // and the external, foreman and valid boxes are not in the list; their final state is picked
    // up by StoreInto.
    new TEnablingRule(this, [this] { UpdateEnabling(); }, {edNumber_, chbGenerateNumber_, edLastname_, cbDepartment_});
    // A card whose number the system assigns opens in the last name, the first field to fill.
    if (chbGenerateNumber_->isChecked()) edLastname_->setFocus();
}

// The counterpart of the filling in the constructor: a field added to the card needs a line in
// both places, or Store would work with the value the card was opened with. The department index
// is -1 when nothing is selected.
void TfrmWorkerForm::ReadFields() {
    presenter_.NumberText = StdStr(edNumber_->text());
    presenter_.GenerateNumber = chbGenerateNumber_->isChecked();
    presenter_.LastName = StdStr(edLastname_->text());
    presenter_.FirstName = StdStr(edFirstname_->text());
    presenter_.DepartmentIndex = cbDepartment_->currentIndex();
    presenter_.External = chbExternal_->isChecked();
    presenter_.Foreman = chbForeman_->isChecked();
    presenter_.Valid = chbValid_->isChecked();
}

// The fields are read first, since both answers come from the presenter. Ticking or clearing
// chbGenerateNumber_ can in this way change whether the number may be typed.
void TfrmWorkerForm::UpdateEnabling() {
    ReadFields();
    edNumber_->setEnabled(presenter_.NumberEnabled());
    btOk_->setEnabled(presenter_.ConfirmEnabled());
}

// Reads once more before storing, so that edits which did not trigger the enabling rule are
// included.
void TfrmWorkerForm::StoreInto(TModel_Worker& worker) {
    ReadFields();
    presenter_.Store(worker);
}

// The dialog object lives until the end of this function, so its fields can still be read after it
// has closed. On cancel the function returns before StoreInto and worker stays unchanged.
bool TfrmWorkerForm::Execute(QWidget* parent, TModel_Worker& worker) {
    TfrmWorkerForm dialog(parent, worker);
    if (!ExecuteDialog(dialog)) return false;
    dialog.StoreInto(worker);
    return true;
}

}  // namespace tulma
