// TfrmUnitOfMeasureList ("Správa měrných jednotek").
#include "screens/catalog/u_frm_UnitOfMeasureList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Widgets.h"
#include "screens/catalog/u_frm_UnitOfMeasureForm.h"

namespace tulma {

TfrmUnitOfMeasureList::TfrmUnitOfMeasureList(QWidget* parent) : QDialog(parent) {
    TDBGrid* grid = ListGroup(*this, "frmUnitOfMeasureList", "Správa měrných jednotek", "Měrné jednotky",
                              {{"uom_abbr", "Zkratka"}, {"uom_nm", "Název"}, {"uom_pieces", "Kusy"}, {"#uom_default", "Implicitní"}},
                              presenter_.List(), [this] { UpdateButtons(); });
    // "Kusy" shows the piece-tracked picture for exactly "T" and the bulk picture otherwise; "Implicitní" (a
    // column without text) shows the default picture for exactly "T".
    grid->SetCellStyle([](const TGridCell& cell) {
        TCellStyle style;
        // IsColumn compares the column name, with its "#" where it has one, while Text takes the
        // field name without it. A cell that matches neither branch returns an empty style and is
        // shown as usual.
        if (cell.IsColumn("uom_pieces")) {
            style.Picture = cell.Text("uom_pieces") == "T" ? "ARTTYPE_PIECEREGISTERED" : "ARTTYPE_BULKREGISTERED";
        } else if (cell.IsColumn("#uom_default") && cell.Text("uom_default") == "T") {
            style.Picture = "UOM_DEFAULT";
        }
        return style;
    });
    QHBoxLayout* row = ButtonRow(*this);
    btAddUnit_ = NamedButton(this, "btAddUnit", "&Nová jednotka (F5)");
    btEditUnit_ = NamedButton(this, "btEditUnit", "&Změnit jednotku (F6)");
    btDeleteUnit_ = NamedButton(this, "btDeleteUnit", "Z&rušit jednotku (F8)");
    btSetDefaultUnit_ = NamedButton(this, "btSetDefaultUnit", "Nastavit jako &implicitní");
    auto* btOk = NamedButton(this, "btOk", "&Ok");
    for (auto* button : {btAddUnit_, btEditUnit_, btDeleteUnit_, btSetDefaultUnit_}) row->addWidget(button);
    row->addStretch();
    row->addWidget(btOk);
    // Both handlers below copy this lambda, since the local variable is gone when the constructor
    // returns; it holds only the dialog pointer.
    auto card = [this](TModel_UnitOfMeasure& unit) { return TfrmUnitOfMeasureForm::Execute(this, unit); };
    connect(btAddUnit_, &QPushButton::clicked, this, [this, card] { presenter_.Add(card); });
    connect(btEditUnit_, &QPushButton::clicked, this, [this, card] { presenter_.Change(card); });
    connect(btDeleteUnit_, &QPushButton::clicked, this, [this] { presenter_.Delete(); });
    connect(btSetDefaultUnit_, &QPushButton::clicked, this, [this] { presenter_.SetDefault(); });
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    // Going through click() keeps the rules of UpdateButtons in force: a disabled button ignores
    // it, so a double click cannot change a unit while ChangeEnabled is false.
    grid->OnDoubleClick = [this] { (presenter_.List().IsEmpty() ? btAddUnit_ : btEditUnit_)->click(); };
    // Must follow the creation of the buttons: the list callback is UpdateButtons, which
    // dereferences pointers that have no value before that.
    presenter_.Show();
    // Sets the first button states without relying on Show having triggered the callback.
    UpdateButtons();
}

// Asks the presenter afresh for each button that depends on the list. Adding has no such
// condition, so btAddUnit_ stays enabled even when the list is empty.
void TfrmUnitOfMeasureList::UpdateButtons() {
    btEditUnit_->setEnabled(presenter_.ChangeEnabled());
    btDeleteUnit_->setEnabled(presenter_.DeleteEnabled());
    btSetDefaultUnit_->setEnabled(presenter_.SetDefaultEnabled());
}

// A key that PressListKey takes ends here; the rest must reach QDialog, or Escape would no longer
// close the window.
void TfrmUnitOfMeasureList::keyPressEvent(QKeyEvent* event) {
    if (PressListKey(*event, btAddUnit_, btEditUnit_, btDeleteUnit_)) return;
    QDialog::keyPressEvent(event);
}

void TfrmUnitOfMeasureList::Execute(QWidget* owner) {
    TfrmUnitOfMeasureList dialog(owner);
    ExecuteDialog(dialog);
}

}  // namespace tulma
