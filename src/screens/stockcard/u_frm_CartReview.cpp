/*
 * Shows the cart as a grid with two detail panels for the row the grid stands on, and offers
 * removing, emptying, printing and closing. The presenter holds the table and carries out the
 * removals; the dialog asks it for whatever is to be shown. A move in the grid hands the record
 * number to the presenter and refills the panels. Both kinds of removal follow one order: take the
 * table off the grid, let the presenter change it, bind it again through Rebind.
 */
#include "screens/stockcard/u_frm_CartReview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/u_ModalRunner.h"
#include "screens/stockcard/u_StockCardPrint.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Pictures.h"
#include "screens/vouchers/u_VoucherDialogParts.h"

namespace tulma {

// The answer comes from the presenter, not from the dialog's result code, so closing with the
// button or with Escape reports a change alike.
bool TfrmCartReview::Execute(QWidget* parent, int32_t cartId) {
    TfrmCartReview dialog(cartId, parent);
    RunModalDialog(dialog);
    return dialog.presenter_.Changed();
}

TfrmCartReview::TfrmCartReview(int32_t cartId, QWidget* parent)
    : QDialog(parent),
      presenter_(cartId) {
    setObjectName("frmCartReview");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    items_ = new TDBGrid({{"_artno", "Číslo materiálu"},
                          {"_combined_nm", "Název materiálu"},
                          {"citm_am", "Množství"},
                          {"uom_abbr", "M.j."},
                          {"_pieceno", "Č. kusu"},
                          {"stpl_nm", "Místo uložení"}},
                         this);
    items_->setObjectName("dbgItems");
    layout->addWidget(items_, 1);
    auto* details = new QHBoxLayout;
    article_ = PropertyGroup("pnArticleDetail", "Detail materiálu", ArticlePanelKeys(), this);
    piece_ = PropertyGroup("pnPieceDetail", "Detail vybraného kusu", PiecePanelKeys(), this);
    pieceState_ = new QLabel(piece_);
    pieceState_->setObjectName("imgPieceState");
    piece_->layout()->addWidget(pieceState_);
    details->addWidget(article_, 1);
    details->addWidget(piece_, 1);
    layout->addLayout(details);
    auto* buttons = new QHBoxLayout;
    // The & gives the button Alt+8; the plain F8 key is served by keyPressEvent.
    auto* remove = new QPushButton("Odebrat z košíku (F&8)", this);
    remove->setObjectName("btItemDelete");
    auto* clear = new QPushButton("&Vyprázdnit košík", this);
    clear->setObjectName("btCartDeleteAll");
    auto* print = new QPushButton("&Tisk", this);
    print->setObjectName("btPrint");
    auto* close = new QPushButton("&Zavřít okno", this);
    close->setObjectName("btClose");
    buttons->addWidget(remove);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(remove, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(clear, &QPushButton::clicked, this, [this] {
        // The grid lets go of the table before it is emptied, so it never displays rows that are
        // being deleted under it.
        items_->SetResultTable(nullptr);
        presenter_.DeleteAll();
        Rebind();
    });
    connect(print, &QPushButton::clicked, this, [] { LaunchCartPrint(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Assigned before the first Rebind, so that a scroll reported while binding already reaches
    // the presenter.
    items_->OnAfterScroll = [this] {
        presenter_.SetCurrentRow(presenter_.Items().RecNo());
        ShowCurrent();
    };
    Rebind();
}

void TfrmCartReview::DeleteItem() {
    items_->SetResultTable(nullptr);
    presenter_.DeleteItem();
    Rebind();
}

// ShowCurrent is called outright, so the panels are right even if binding reports no scroll.
void TfrmCartReview::Rebind() {
    items_->SetResultTable(&presenter_.Items());
    ShowCurrent();
}

// Each panel is cleared before it is filled, so that nothing of the previous row remains where the
// new one supplies no value.
void TfrmCartReview::ShowCurrent() {
    ClearControls(article_);
    FillControls(article_, presenter_.ArticleProperties());
    ClearControls(piece_);
    FillControls(piece_, presenter_.PieceProperties());
    ShowPicture(pieceState_, presenter_.PieceStatePicture());
    pieceState_->setToolTip(QString::fromStdString(presenter_.PieceStateName()));
}

// F8 ends here; other keys go on to QDialog, which among other things closes on Escape.
void TfrmCartReview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F8) {
        DeleteItem();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tulma
