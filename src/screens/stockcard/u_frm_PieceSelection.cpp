/*
 * Lets the user pick one piece from a table by moving in the grid, by entering a number in the
 * search field, or by scanning straight into the grid. The presenter holds the table and the
 * current row: moves in the grid are reported to it, and when it finds a number itself the grid is
 * told to follow. ShowCurrent then refreshes the detail and the confirm button. Choosing goes
 * through Choose, which closes the dialog only if the presenter returns a piece.
 */
#include "screens/stockcard/u_frm_PieceSelection.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "managers/u_ScanCode.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_Widgets.h"
#include "screens/vouchers/u_VoucherDialogParts.h"

namespace tulma {

std::unique_ptr<TModel_Piece> TfrmPieceSelection::Execute(QWidget* parent, int32_t toolCribId,
                                                          std::unique_ptr<TMemTable> pieces, bool askExpiry) {
    // The table is moved in and belongs to the dialog from here on; the caller gets back only the
    // chosen piece.
    TfrmPieceSelection dialog(toolCribId, std::move(pieces), askExpiry, parent);
    if (RunModalDialog(dialog) != QDialog::Accepted) return nullptr;
    return dialog.TakeResult();
}

TfrmPieceSelection::TfrmPieceSelection(int32_t toolCribId, std::unique_ptr<TMemTable> pieces, bool askExpiry,
                                       QWidget* parent)
    : QDialog(parent),
      presenter_(toolCribId, std::move(pieces), askExpiry) {
    setObjectName("frmPieceSelection");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    resize(620, 480);
    auto* layout = new QVBoxLayout(this);
    auto* crib = new QGroupBox("Výdejna", this);
    crib->setObjectName("gbToolCrib");
    auto* cribForm = new QFormLayout(crib);
    cribForm->addRow("Výdejna:", new QLabel(QString::fromStdString(presenter_.ToolCribText()), crib));
    crib->setVisible(presenter_.ToolCribVisible());
    layout->addWidget(crib);
    auto* list = new QGroupBox("Seznam kusů materiálu", this);
    auto* listLayout = new QVBoxLayout(list);
    // The number search: Enter finds the piece typed or scanned (the list then takes the focus, and Enter
    // there chooses it); Enter with the field blank chooses the current piece.
    auto* searchRow = new QHBoxLayout;
    find_ = MakeEdit("edFindPieceNumber", kScanCodeMaxLength, list);
    find_->setToolTip("Číslo kusu nebo načtený kód kusu");
    // Wide enough for the 16-character sample in the current font, plus 16 pixels. This limits the
    // width on screen only; the text may be as long as kScanCodeMaxLength.
    find_->setMaximumWidth(find_->fontMetrics().horizontalAdvance(QStringLiteral("P:0000000000/000")) + 16);
    auto* searchLabel = new QLabel("Vyhledat &číslo kusu:", list);
    searchLabel->setBuddy(find_);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(find_);
    searchRow->addStretch(1);
    listLayout->addLayout(searchRow);
    // Typing removes the colour left by the last search. textEdited reports only the user's edits,
    // not text set by the program.
    connect(find_, &QLineEdit::textEdited, this, [this] { ShowEntryColour(find_, TEntryColour::Normal); });
    OnEnter(find_, [this] { FindNumber(); });
    grid_ = new TDBGrid({{"_pieceno", "Č. kusu"},
                         {"pice_asset_no", "Invent. číslo"},
                         {"pice_serial_no", "Výrobní číslo"},
                         {"pice_state_cd", "Stav"},
                         {"pice_note", "Poznámka"},
                         {"pice_exp_dt", "Expirace/Revize", false}},
                        list);
    grid_->setObjectName("dbgPieces");
    grid_->SetCellStyle(PieceStateCells());
    listLayout->addWidget(grid_);
    layout->addWidget(list, 1);
    detail_ = PropertyGroup("pnPieceDetail", "Detail kusu", PiecePanelKeys(), this);
    state_ = new QLabel(detail_);
    state_->setObjectName("imgPieceState");
    detail_->layout()->addWidget(state_);
    layout->addWidget(detail_);
    ok_ = AddConfirmButtons(*this, *layout, "&Vybrat");
    connect(ok_, &QPushButton::clicked, this, &TfrmPieceSelection::Choose);
    grid_->OnDoubleClick = [this] { Choose(); };
    // Set before the table is bound, so that a scroll reported while binding is not lost.
    grid_->OnAfterScroll = [this] {
        presenter_.SetCurrentRow(presenter_.Pieces().RecNo());
        ShowCurrent();
    };
    grid_->SetResultTable(&presenter_.Pieces());
    grid_->installEventFilter(this);
    ShowCurrent();
    find_->setFocus();
}

void TfrmPieceSelection::FindNumber() {
    const QString text = find_->text();
    // Trimming serves this test only, so spaces alone count as blank; the search gets the text as
    // it was typed.
    if (text.trimmed().isEmpty()) {
        Choose();
        return;
    }
    const TEntryColour colour = presenter_.FindNumber(text.toStdString());
    ShowEntryColour(find_, colour);
    // When nothing is found, the focus stays in the field with the colour as the answer, ready for
    // another try.
    if (colour != TEntryColour::Found) return;
    grid_->ShowCurrentRecord();
    ShowCurrent();
    grid_->setFocus();
}

// Gathers a code from single key presses while the keys still go on to the grid. A scan of "P:12"
// followed by Enter arrives as Shift, P, Shift, colon, 1, 2, Enter: Shift leaves typed_ alone, the
// printable keys build "P:12", and Enter offers it to the presenter.
bool TfrmPieceSelection::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // typed_ is emptied whether or not the code is accepted, so a leftover cannot run into the
        // next scan.
        const std::string typed = std::exchange(typed_, std::string());
        if (presenter_.TakeScannedCode(typed)) {
            grid_->ShowCurrentRecord();
            ShowCurrent();
            // Enter is consumed here, so a scan selects the piece without also choosing it. An
            // Enter that completes no code goes on as usual.
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Modifier keys arrive as presses of their own without text and would otherwise clear the code
    // in the branch below.
    switch (key->key()) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            return QDialog::eventFilter(watched, event);  // a scanner holds Shift for "P" and ":"
        default: break;
    }
    const QString text = key->text();
    // Arrows and other keys without printable text, as well as Ctrl and Alt combinations, break
    // off the code collected so far.
    if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        typed_ += text.toStdString();
    else
        typed_.clear();
    return QDialog::eventFilter(watched, event);
}

void TfrmPieceSelection::ShowCurrent() {
    ClearControls(detail_);
    FillControls(detail_, presenter_.PieceProperties());
    ShowPicture(state_, presenter_.StatePicture());
    state_->setToolTip(QString::fromStdString(presenter_.StateName()));
    // The button follows the current row, so it has to be judged after every move.
    ok_->setEnabled(presenter_.CanChoose());
}

// A double click and Enter in the blank search field come here without passing the button, so its
// disabled state does not cover them and CanChoose is asked again. If the presenter returns no
// piece, the dialog stays open.
void TfrmPieceSelection::Choose() {
    if (!presenter_.CanChoose()) return;
    result_ = presenter_.Choose();
    if (result_) accept();
}

}  // namespace tulma
