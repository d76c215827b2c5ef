// TfrmDepartmentList ("Seznam organizačních jednotek").
#include "screens/workers/u_frm_DepartmentList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Widgets.h"
#include "screens/workers/u_frm_DepartmentForm.h"

namespace tulma {

// Runs the modal window in which departments are listed, added, changed and deleted. The shortcut
// keys and a double click on a row work through the same three buttons, so each operation has one
// handler, and that handler calls the presenter. The grid is connected to the presenter's list
// before the closing Show call.
TfrmDepartmentList::TfrmDepartmentList(QWidget* parent) : QDialog(parent) {
    TDBGrid* grid = ListGroup(*this, "frmDepartmentList", "Seznam organizačních jednotek", "Organizační jednotky",
              {{"dept_abbr", "Zkratka"}, {"dept_nm", "Název"}}, presenter_.List(), [] {});
    setSizeGripEnabled(true);
    QHBoxLayout* row = ButtonRow(*this);
    btAdd_ = NamedButton(this, "btAdd", "Nová (F&5)");
    btUpdate_ = NamedButton(this, "btUpdate", "Změnit (F&6)");
    btDelete_ = NamedButton(this, "btDelete", "Zrušit (F&8)");
    auto* btClose = NamedButton(this, "btClose", "&Zavřít okno");
    for (auto* button : {btAdd_, btUpdate_, btDelete_}) row->addWidget(button);
    row->addStretch();
    row->addWidget(btClose);
    // The presenter hands over the department to edit and learns from the result whether the card
    // was confirmed; on false the department was not written to.
    auto card = [this](TModel_Department& department) { return TfrmDepartmentForm::Execute(this, department); };
    connect(btAdd_, &QPushButton::clicked, this, [this, card] { presenter_.Add(card); });
    connect(btUpdate_, &QPushButton::clicked, this, [this, card] { presenter_.Change(card); });
    connect(btDelete_, &QPushButton::clicked, this, [this] { presenter_.Delete(); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    // As in the other list windows, a double click on a row changes it.
    grid->OnDoubleClick = [this] { btUpdate_->click(); };
    presenter_.Show();
}

void TfrmDepartmentList::keyPressEvent(QKeyEvent* event) {
    // A key taken as a list shortcut ends here. The rest must reach QDialog, which handles Escape
    // and Enter.
    if (PressListKey(*event, btAdd_, btUpdate_, btDelete_)) return;
    QDialog::keyPressEvent(event);
}

void TfrmDepartmentList::Execute(QWidget* owner) {
    TfrmDepartmentList dialog(owner);
    ExecuteDialog(dialog);
}

}  // namespace tulma
