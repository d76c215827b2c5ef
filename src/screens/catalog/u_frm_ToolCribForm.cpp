// TfrmToolCribForm ("Karta výdejny").
#include "screens/catalog/u_frm_ToolCribForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Edits the number and description of a tool crib, with a check box for having the number
// generated. Read copies the fields into the presenter, both while the enabling rule is evaluated
// and once more after confirmation. Execute then lets the presenter store the values, so a
// cancelled card leaves the crib as it was.
TfrmToolCribForm::TfrmToolCribForm(QWidget* parent, const TModel_ToolCrib& crib) : QDialog(parent), presenter_(crib) {
    QGridLayout* grid = CardGroup(*this, "frmToolCribForm", "Karta výdejny", "Výdejna");
    QWidget* box = grid->parentWidget();
    edNumber_ = WholeNumberEdit(box, "edNumber", 9);
    chbGenerateNumber_ = new QCheckBox(box);
    chbGenerateNumber_->setObjectName(QStringLiteral("chbGenerateNumber"));
    edDescription_ = NamedEdit(box, "edDescription", 200);
    edNumber_->setText(QStr(presenter_.NumberText));
    edDescription_->setText(QStr(presenter_.Description));
    SetupGenerateNumber(chbGenerateNumber_, edNumber_, crib.Number);
    grid->addWidget(Caption(box, "Číslo:"), 0, 0);
    grid->addWidget(edNumber_, 0, 1);
    grid->addWidget(chbGenerateNumber_, 0, 2);
    grid->addWidget(Caption(box, "Popis:"), 1, 0);
    grid->addWidget(edDescription_, 1, 1, 1, 2);
    // ConfirmEnabled works on the presenter's values, so the fields are read first. The
    // description is not among the triggers.
    BindEnabled(CardButtons(*this), [this] {
        Read();
        return presenter_.ConfirmEnabled();
    }, {edNumber_, chbGenerateNumber_});
}

void TfrmToolCribForm::Read() {
    presenter_.NumberText = StdStr(edNumber_->text());
    presenter_.GenerateNumber = chbGenerateNumber_->isChecked();
    presenter_.Description = StdStr(edDescription_->text());
}

bool TfrmToolCribForm::Execute(QWidget* parent, TModel_ToolCrib& crib) {
    TfrmToolCribForm dialog(parent, crib);
    if (!ExecuteDialog(dialog)) return false;
    // Needed although the rule also reads the fields: a description typed after the last change of
    // number or check box would otherwise be missing.
    dialog.Read();
    dialog.presenter_.Store(crib);
    return true;
}

}  // namespace tulma
