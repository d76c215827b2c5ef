// TfrmToolCribList ("Správa výdejen").
#include "screens/catalog/u_frm_ToolCribList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Widgets.h"
#include "screens/catalog/u_frm_ToolCribForm.h"

namespace tulma {

TfrmToolCribList::TfrmToolCribList(QWidget* parent) : QDialog(parent) {
    // The grid is bound to presenter_.List(), and the empty callback for row changes is enough
    // here because no button state depends on the current row.
    TDBGrid* grid = ListGroup(*this, "frmToolCribList", "Správa výdejen", "Výdejny", {{"tocr_no", "Číslo"}, {"tocr_desc", "Popis"}},
              presenter_.List(), [] {});
    QHBoxLayout* row = ButtonRow(*this);
    auto* btUpdate = NamedButton(this, "btUpdate", "Z&měnit", "Změnit vybranou výdejnu");
    auto* btClose = NamedButton(this, "btClose", "&Zavřít okno");
    row->addWidget(btUpdate);
    row->addStretch();
    row->addWidget(btClose);
    // The card is passed as a callback: Execute edits crib in place and returns false on cancel,
    // leaving it unchanged.
    connect(btUpdate, &QPushButton::clicked, this,
            [this] { presenter_.Change([this](TModel_ToolCrib& crib) { return TfrmToolCribForm::Execute(this, crib); }); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    // As in the other list windows, a double click on a row changes it.
    grid->OnDoubleClick = [btUpdate] { btUpdate->click(); };
    // Runs last, when the grid and its handlers are in place.
    presenter_.Show();
}

void TfrmToolCribList::Execute(QWidget* owner) {
    // The presenter is a member of this stack object, so it lives until ExecuteDialog returns.
    TfrmToolCribList dialog(owner);
    ExecuteDialog(dialog);
}

}  // namespace tulma
