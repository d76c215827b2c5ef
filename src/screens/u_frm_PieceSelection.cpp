/*
 * Shows a list of pieces with the details of the current one and returns the piece the user picks.
 * The table passes from the caller through the dialog to the presenter, while the grid model only
 * points at it. Each change of the current row updates the presenter, then the detail panel and
 * the confirm button. The button and a double click both end in Choose, which stores the result
 * that Execute takes out after acceptance.
 */
#include "u_frm_PieceSelection.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "reports/framework/u_ModalRunner.h"
#include "screens/presenters/u_prs_ArticleRecordList.h"
#include "u_StockGridModel.h"
#include "u_StockScreenPictures.h"
#include "u_VoucherDialogParts.h"

namespace tulma {

// Takes over the table, so the caller's pointer is empty afterwards even when the user cancels.
// Null means that nothing was chosen.
std::unique_ptr<TModel_Piece> TfrmPieceSelection::Execute(QWidget* parent, int32_t toolCribId,
                                                          std::unique_ptr<TMemTable> pieces, bool askExpiry) {
    TfrmPieceSelection dialog(toolCribId, std::move(pieces), askExpiry, parent);
    if (RunModalDialog(dialog) != QDialog::Accepted) return nullptr;
    return dialog.TakeResult();
}

TfrmPieceSelection::TfrmPieceSelection(int32_t toolCribId, std::unique_ptr<TMemTable> pieces, bool askExpiry,
                                       QWidget* parent)
    : QDialog(parent),
      presenter_(toolCribId, std::move(pieces), askExpiry),
      model_(new TStockGridModel({{"_pieceno", "Č. kusu"},
                                  {"pice_asset_no", "Invent. číslo"},
                                  {"pice_serial_no", "Výrobní číslo"},
                                  {"pice_state_cd", "Stav"},
                                  {"pice_note", "Poznámka"}},
                                 this)) {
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
    // The picture callback gets record numbers from 1 while CellInteger counts rows from 0, hence
    // the minus one: record 1 is read from row 0. Columns other than the state answer an empty
    // name.
    model_->SetPicture([this](int recNo, const std::string& field) -> std::string {
        if (field != "pice_state_cd") return {};
        const TMemTable& pieces = presenter_.Pieces();
        return TprsArticleRecordList::PieceStateCellPicture(
            static_cast<int>(pieces.CellInteger(recNo - 1, pieces.FieldByName("pice_state_cd").Index())));
    });
    model_->SetTable(&presenter_.Pieces());
    grid_ = MakeStockGrid("dbgPieces", model_, list);
    listLayout->addWidget(grid_);
    layout->addWidget(list, 1);
    detail_ = PropertyGroup("pnPieceDetail", "Detail kusu", PiecePanelKeys(), this);
    state_ = new QLabel(detail_);
    state_->setObjectName("imgPieceState");
    detail_->layout()->addWidget(state_);
    layout->addWidget(detail_);
    ok_ = AddConfirmButtons(*this, *layout, "&Vybrat");
    connect(ok_, &QPushButton::clicked, this, &TfrmPieceSelection::Choose);
    connect(grid_, &QTableView::doubleClicked, this, &TfrmPieceSelection::Choose);
    // Row 0 of the view is record 1 for the presenter, which has to move before ShowCurrent asks
    // it about the piece.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        presenter_.SetCurrentRow(index.row() + 1);
        ShowCurrent();
    });
    SelectRecNo(grid_, 1);
    ShowCurrent();
}

// The panel is cleared first so that a property the new piece lacks does not keep the previous
// piece's value.
void TfrmPieceSelection::ShowCurrent() {
    ClearPropertyPanel(detail_);
    FillPropertyPanel(detail_, presenter_.PieceProperties());
    state_->setPixmap(StockPicture(presenter_.StatePicture()));
    state_->setToolTip(QString::fromStdString(presenter_.StateName()));
    ok_->setEnabled(presenter_.CanChoose());
}

void TfrmPieceSelection::Choose() {
    // A double click does not pass through the button, so its disabled state alone would not stop
    // a choice that is not allowed.
    if (!presenter_.CanChoose()) return;
    result_ = presenter_.Choose();
    // Without a result the dialog stays open, so an accepted dialog has a piece to hand over.
    if (result_) accept();
}

}  // namespace tulma
