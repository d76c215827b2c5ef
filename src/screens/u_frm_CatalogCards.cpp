// The cards of the small catalogs.
#include "screens/u_frm_CatalogCards.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/u_frm_CatalogWidgets.h"

namespace tulma {

namespace {

// The dialog's group with its grid; the card buttons follow below it.
QGridLayout* CardGroup(QDialog& dialog, const char* name, const char* caption, const char* group) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QString::fromUtf8(caption));
    // The dialog gets a vertical layout, with the group box as its first entry. Buttons depends on
    // exactly this layout type, and the constructors reach the box again through the returned
    // grid's parentWidget.
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(QString::fromUtf8(group), &dialog);
    layout->addWidget(box);
    return new QGridLayout(box);
}

// Adds the card buttons below the group and returns only OK. The cast is unchecked, so CardGroup
// must have run on the same dialog first; before that the dialog has no layout at all.
QPushButton* Buttons(QDialog& dialog) {
    return AddCardButtons(dialog, *static_cast<QVBoxLayout*>(dialog.layout())).Ok;
}

}  // namespace

// Fills the fields from the presenter's copy of the values, so the department passed in is only
// read here. The buttons are added last, when the fields that the enabling rule reads already
// exist.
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
    // The rule first copies the fields into the presenter and then asks it, so the answer fits
    // what is on the screen. Only the abbreviation is watched: a change of the name alone does not
    // run the rule again, and a condition added on the name would need edName_ in this list.
    BindEnabled(Buttons(*this), [this] {
        Read();
        return presenter_.ConfirmEnabled();
    }, {edAbbreviation_});
}

// Copies in one direction, from the controls to the presenter. It may run any number of times,
// since it only overwrites the presenter's fields.
void TfrmDepartmentForm::Read() {
    presenter_.Abbreviation = StdStr(edAbbreviation_->text());
    presenter_.Name = StdStr(edName_->text());
}

// The department is written only after confirmation, so cancelling leaves it as it was. Read is
// repeated before Store because the name may have changed since the enabling rule last ran.
bool TfrmDepartmentForm::Execute(QWidget* parent, TModel_Department& department) {
    TfrmDepartmentForm dialog(parent, department);
    if (!ExecuteDialog(dialog)) return false;
    dialog.Read();
    dialog.presenter_.Store(department);
    return true;
}

TfrmUnitOfMeasureForm::TfrmUnitOfMeasureForm(QWidget* parent, const TModel_UnitOfMeasure& unit)
    : QDialog(parent), presenter_(unit) {
    QGridLayout* grid = CardGroup(*this, "frmUnitOfMeasureForm", "Měrná jednotka", "Měrná jednotka");
    QWidget* box = grid->parentWidget();
    edName_ = NamedEdit(box, "edUnitOfMeasureName", 20);
    edAbbreviation_ = NamedEdit(box, "edUnitOfMeasureAbbreviation", 5);
    chbPieces_ = new QCheckBox(QString::fromUtf8(TprsUnitOfMeasureForm::PiecesCaption), box);
    chbPieces_->setObjectName(QStringLiteral("chbUnitOfMeasurePieceRegistrable"));
    edName_->setText(QStr(presenter_.Name));
    edAbbreviation_->setText(QStr(presenter_.Abbreviation));
    chbPieces_->setChecked(presenter_.CountsPieces);
    grid->addWidget(Caption(box, "Název:"), 0, 0);
    grid->addWidget(edName_, 0, 1);
    grid->addWidget(Caption(box, "Zkratka:"), 1, 0);
    grid->addWidget(edAbbreviation_, 1, 1);
    grid->addWidget(chbPieces_, 2, 0, 1, 2);
    // Both texts are watched here, but the check box is not. Its state still reaches the presenter
    // with each run of the rule and with the last Read in Execute.
    BindEnabled(Buttons(*this), [this] {
        Read();
        return presenter_.ConfirmEnabled();
    }, {edName_, edAbbreviation_});
}

void TfrmUnitOfMeasureForm::Read() {
    presenter_.Name = StdStr(edName_->text());
    presenter_.Abbreviation = StdStr(edAbbreviation_->text());
    presenter_.CountsPieces = chbPieces_->isChecked();
}

// Same order as the department card: confirm, read, store. Without the last Read, a check box
// ticked after the final text change would be lost.
bool TfrmUnitOfMeasureForm::Execute(QWidget* parent, TModel_UnitOfMeasure& unit) {
    TfrmUnitOfMeasureForm dialog(parent, unit);
    if (!ExecuteDialog(dialog)) return false;
    dialog.Read();
    dialog.presenter_.Store(unit);
    return true;
}

// The number is kept as text in the presenter, and the check box next to it offers a generated
// number instead. Both therefore go to the presenter together in Read.
TfrmToolCribForm::TfrmToolCribForm(QWidget* parent, const TModel_ToolCrib& crib) : QDialog(parent), presenter_(crib) {
    QGridLayout* grid = CardGroup(*this, "frmToolCribForm", "Karta výdejny", "Výdejna");
    QWidget* box = grid->parentWidget();
    edNumber_ = WholeNumberEdit(box, "edNumber", 9);
    chbGenerateNumber_ = new QCheckBox(box);
    chbGenerateNumber_->setObjectName(QStringLiteral("chbGenerateNumber"));
    edDescription_ = NamedEdit(box, "edDescription", 200);
    edNumber_->setText(QStr(presenter_.NumberText));
    edDescription_->setText(QStr(presenter_.Description));
    // Called once the number field has its text, and given the crib's stored number besides the
    // two controls, so it can set them up for the card being opened.
    SetupGenerateNumber(chbGenerateNumber_, edNumber_, crib.Number);
    grid->addWidget(Caption(box, "Číslo:"), 0, 0);
    grid->addWidget(edNumber_, 0, 1);
    grid->addWidget(chbGenerateNumber_, 0, 2);
    grid->addWidget(Caption(box, "Popis:"), 1, 0);
    // The description spans columns 1 and 2, the width of the number field and its check box
    // together.
    grid->addWidget(edDescription_, 1, 1, 1, 2);
    // The check box is watched along with the number, because ticking it can change whether the
    // number text is needed. The description is not watched and does not affect the button while
    // it is typed.
    BindEnabled(Buttons(*this), [this] {
        Read();
        return presenter_.ConfirmEnabled();
    }, {edNumber_, chbGenerateNumber_});
}

void TfrmToolCribForm::Read() {
    presenter_.NumberText = StdStr(edNumber_->text());
    presenter_.GenerateNumber = chbGenerateNumber_->isChecked();
    presenter_.Description = StdStr(edDescription_->text());
}

// The caller's crib stays unchanged unless the dialog is confirmed. The final Read picks up a
// description typed after the last change of the number or the check box.
bool TfrmToolCribForm::Execute(QWidget* parent, TModel_ToolCrib& crib) {
    TfrmToolCribForm dialog(parent, crib);
    if (!ExecuteDialog(dialog)) return false;
    dialog.Read();
    dialog.presenter_.Store(crib);
    return true;
}

}  // namespace tulma
