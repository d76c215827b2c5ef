// TfrmUnitOfMeasureForm ("Měrná jednotka").
#include "screens/catalog/u_frm_UnitOfMeasureForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// The fields are filled from presenter_, which is built from unit; unit is const here, so only
// Execute can change the caller's object.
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
    // Row 2, column 0, spanning 1 row and 2 columns: the check box carries its own caption and
    // needs no label cell.
    grid->addWidget(chbPieces_, 2, 0, 1, 2);
    // Read has to come first, because ConfirmEnabled judges presenter_ and not the widgets;
    // without it the answer would be about older texts.
    BindEnabled(CardButtons(*this), [this] {
        Read();
        return presenter_.ConfirmEnabled();
    }, {edName_, edAbbreviation_});
}

void TfrmUnitOfMeasureForm::Read() {
    presenter_.Name = StdStr(edName_->text());
    presenter_.Abbreviation = StdStr(edAbbreviation_->text());
    presenter_.CountsPieces = chbPieces_->isChecked();
}

bool TfrmUnitOfMeasureForm::Execute(QWidget* parent, TModel_UnitOfMeasure& unit) {
    TfrmUnitOfMeasureForm dialog(parent, unit);
    if (!ExecuteDialog(dialog)) return false;
    // Read once more before Store: the check box is not among the controls given to BindEnabled,
    // so its last state may not have reached presenter_ yet. On cancel neither step runs.
    dialog.Read();
    dialog.presenter_.Store(unit);
    return true;
}

}  // namespace tulma
