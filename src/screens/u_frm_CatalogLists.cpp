// The modal management windows of the small catalogs.
#include "screens/u_frm_CatalogLists.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/u_frm_CatalogCards.h"
#include "screens/u_frm_CatalogWidgets.h"

namespace tulma {

namespace {

// The window's group with its grid over list; the buttons row follows.
template <class T>
TDBGrid* ListGroup(QDialog& dialog, const char* name, const char* caption, const char* group,
                   std::vector<TGridColumn> columns, TListPresenter<T>& list, std::function<void()> onCurrent) {
    // The steps below run in a fixed order: the dialog gets its vertical layout, the group box
    // takes the stretch, and the grid goes inside it. Binding the grid to the list comes last,
    // when the grid is complete.
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QString::fromUtf8(caption));
    dialog.resize(560, 420);
    // Passing the dialog to the constructor makes this its top-level layout. ButtonRow later
    // fetches it through dialog.layout() and casts it back, so it has to stay a QVBoxLayout.
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(QString::fromUtf8(group), &dialog);
    auto* boxLayout = new QVBoxLayout(box);
    auto* grid = new TDBGrid(std::move(columns), box);
    grid->setObjectName(QStringLiteral("dbgList"));
    boxLayout->addWidget(grid);
    // Stretch 1 gives the group all the spare height when the window grows; the button row added
    // later keeps its natural height.
    layout->addWidget(box, 1);
    BindGrid(grid, list, std::move(onCurrent));
    return grid;
}

// Call only after ListGroup: the static_cast relies on the QVBoxLayout installed there, and
// without a layout dialog.layout() is null. addLayout hands the new row to the dialog's layout, so
// callers only fill it and never delete it.
QHBoxLayout* ButtonRow(QDialog& dialog) {
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(dialog.layout())->addLayout(row);
    return row;
}

}  // namespace

// The parts are built in the order they depend on each other: grid first, then the button row in
// the layout ListGroup made, then the connections, and the presenter's Show last, when the grid
// and buttons are in place.
TfrmDepartmentList::TfrmDepartmentList(QWidget* parent) : QDialog(parent) {
    ListGroup(*this, "frmDepartmentList", "Seznam organizačních jednotek", "Organizační jednotky",
              {{"dept_abbr", "Zkratka"}, {"dept_nm", "Název"}}, presenter_.List(), [] {});
    setSizeGripEnabled(true);
    QHBoxLayout* row = ButtonRow(*this);
    btAdd_ = NamedButton(this, "btAdd", "Nová (F5)");
    btUpdate_ = NamedButton(this, "btUpdate", "Změnit (F6)");
    btDelete_ = NamedButton(this, "btDelete", "Zrušit (F8)");
    auto* btClose = NamedButton(this, "btClose", "&Zavřít okno");
    for (auto* button : {btAdd_, btUpdate_, btDelete_}) row->addWidget(button);
    // The stretch keeps the editing buttons on the left and pushes the closing button to the right
    // edge.
    row->addStretch();
    row->addWidget(btClose);
    // The presenter opens the card through this callback, so it needs no knowledge of the dialog
    // class. The lambda captures only this and is copied into both click handlers, so it stays
    // valid after the constructor returns.
    auto card = [this](TModel_Department& department) { return TfrmDepartmentForm::Execute(this, department); };
    connect(btAdd_, &QPushButton::clicked, this, [this, card] { presenter_.Add(card); });
    connect(btUpdate_, &QPushButton::clicked, this, [this, card] { presenter_.Change(card); });
    connect(btDelete_, &QPushButton::clicked, this, [this] { presenter_.Delete(); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    presenter_.Show();
}

// The list keys are tried first and consumed when they match a button. No move button is passed,
// so F7 falls through to QDialog along with the remaining keys, among them Escape, which closes
// the window.
void TfrmDepartmentList::keyPressEvent(QKeyEvent* event) {
    if (PressListKey(*event, btAdd_, btUpdate_, btDelete_)) return;
    QDialog::keyPressEvent(event);
}

// The dialog lives on the stack and is destroyed on return. Its result is dropped, because edits
// go through the presenter while the window is open and closing it confirms nothing.
void TfrmDepartmentList::Execute(QWidget* owner) {
    TfrmDepartmentList dialog(owner);
    ExecuteDialog(dialog);
}

// The callback given to ListGroup runs UpdateButtons, which dereferences button pointers assigned
// only further down. This is why presenter_.Show() has to stay below the creation of the buttons.
TfrmUnitOfMeasureList::TfrmUnitOfMeasureList(QWidget* parent) : QDialog(parent) {
    TDBGrid* grid = ListGroup(*this, "frmUnitOfMeasureList", "Správa měrných jednotek", "Měrné jednotky",
                              {{"uom_abbr", "Zkratka"}, {"uom_nm", "Název"}, {"uom_pieces", "Kusy"}, {"uom_default", "Implicitní"}},
                              presenter_.List(), [this] { UpdateButtons(); });
    // "Kusy" shows the piece-tracked picture for exactly "T" and the bulk picture otherwise; "Implicitní"
    // shows the default picture for exactly "T".
    grid->SetCellStyle([](const TGridCell& cell) {
        TCellStyle style;
        if (cell.IsColumn("uom_pieces")) {
            style.Picture = cell.Text("uom_pieces") == "T" ? "ARTTYPE_PIECEREGISTERED" : "ARTTYPE_BULKREGISTERED";
        } else if (cell.IsColumn("uom_default") && cell.Text("uom_default") == "T") {
            style.Picture = "UOM_DEFAULT";
        }
        // Cells of the other columns, and a "uom_default" cell with any text but "T", leave with
        // the untouched default style. A row with "uom_pieces" empty still gets the bulk picture.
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
    auto card = [this](TModel_UnitOfMeasure& unit) { return TfrmUnitOfMeasureForm::Execute(this, unit); };
    connect(btAddUnit_, &QPushButton::clicked, this, [this, card] { presenter_.Add(card); });
    connect(btEditUnit_, &QPushButton::clicked, this, [this, card] { presenter_.Change(card); });
    connect(btDeleteUnit_, &QPushButton::clicked, this, [this] { presenter_.Delete(); });
    connect(btSetDefaultUnit_, &QPushButton::clicked, this, [this] { presenter_.SetDefault(); });
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    // Double-clicking an empty list starts a new unit, otherwise it edits the current one. Going
    // through click() respects the enabled state: a disabled edit button ignores it.
    grid->OnDoubleClick = [this] { (presenter_.List().IsEmpty() ? btAddUnit_ : btEditUnit_)->click(); };
    presenter_.Show();
    // An explicit call, so that the button states are right from the start whether or not Show
    // reported a current row.
    UpdateButtons();
}

// Adding is possible at any time, so btAddUnit_ is left out. The states also govern the function
// keys, since PressListKey goes through click(), which does nothing on a disabled button.
void TfrmUnitOfMeasureList::UpdateButtons() {
    btEditUnit_->setEnabled(presenter_.ChangeEnabled());
    btDeleteUnit_->setEnabled(presenter_.DeleteEnabled());
    btSetDefaultUnit_->setEnabled(presenter_.SetDefaultEnabled());
}

// Setting the default unit has no key; only its button or the Alt mnemonic reaches it.
void TfrmUnitOfMeasureList::keyPressEvent(QKeyEvent* event) {
    if (PressListKey(*event, btAddUnit_, btEditUnit_, btDeleteUnit_)) return;
    QDialog::keyPressEvent(event);
}

void TfrmUnitOfMeasureList::Execute(QWidget* owner) {
    TfrmUnitOfMeasureList dialog(owner);
    ExecuteDialog(dialog);
}

// Tool cribs can only be changed here, with no adding or deleting and no function keys. The
// buttons can therefore be local variables: the dialog owns them and no other method needs them.
TfrmToolCribList::TfrmToolCribList(QWidget* parent) : QDialog(parent) {
    ListGroup(*this, "frmToolCribList", "Správa výdejen", "Výdejny", {{"tocr_no", "Číslo"}, {"tocr_desc", "Popis"}},
              presenter_.List(), [] {});
    QHBoxLayout* row = ButtonRow(*this);
    auto* btUpdate = NamedButton(this, "btUpdate", "Změnit", "Změnit vybranou výdejnu");
    auto* btClose = NamedButton(this, "btClose", "&Zavřít okno");
    row->addWidget(btUpdate);
    row->addStretch();
    row->addWidget(btClose);
    // The inner lambda captures this again so that the card opens with this window as its parent.
    connect(btUpdate, &QPushButton::clicked, this,
            [this] { presenter_.Change([this](TModel_ToolCrib& crib) { return TfrmToolCribForm::Execute(this, crib); }); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    presenter_.Show();
}

void TfrmToolCribList::Execute(QWidget* owner) {
    TfrmToolCribList dialog(owner);
    ExecuteDialog(dialog);
}

}  // namespace tulma
