/*
 * Lets the user pick a storage place and an amount for a cart item. The presenter holds the
 * storage table and the current record; the window shows what it answers and passes back the
 * chosen row and the typed text. A move in the grid goes to the presenter first and then to the
 * fields below. The dialog is accepted only when the presenter takes the amount.
 */
#include "u_frm_AddToCart.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "reports/framework/u_ModalRunner.h"
#include "u_StockGridModel.h"
#include "u_StockScreenPictures.h"
#include "u_VoucherDialogParts.h"

namespace tulma {

// The dialog itself never writes to item, it only passes the reference on to the presenter.
bool TfrmAddToCart::Execute(QWidget* parent, int32_t toolCribId, TModel_CartItem& item) {
    TfrmAddToCart dialog(toolCribId, item, parent);
    return RunModalDialog(dialog) == QDialog::Accepted;
}

TfrmAddToCart::TfrmAddToCart(int32_t toolCribId, TModel_CartItem& item, QWidget* parent)
    : QDialog(parent),
      presenter_(toolCribId, item),
      model_(new TStockGridModel({{"stpl_nm", "Místo uložení"},
                                  {"stor_am", "Množství"},
                                  {"_avail_am", "K dispozici"},
                                  {"stor_note", "Poznámka"}},
                                 this)) {
    setObjectName("frmAddToCart");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    resize(560, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow("Výdejna:", MakeReadOnly("edToolCrib", QString::fromStdString(presenter_.ToolCribText()), this));
    layout->addLayout(top);
    QGroupBox* article = PropertyGroup("pnArticleDetail", "Materiál", ArticlePanelKeys(), this);
    FillPropertyPanel(article, presenter_.ArticleProperties());
    layout->addWidget(article);
    layout->addWidget(new QLabel("Odebrat z místa uložení:", this));
    storage_ = MakeStockGrid("dbgStorage", model_, this);
    model_->SetTable(&presenter_.Storage());
    layout->addWidget(storage_, 1);
    auto* refresh = new QPushButton("Obnovit", this);
    refresh->setObjectName("btStorageRefresh");
    connect(refresh, &QPushButton::clicked, this, &TfrmAddToCart::Refresh);
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    auto* form = new QFormLayout;
    placeName_ = MakeReadOnly("edStoragePlaceName", "", this);
    available_ = MakeReadOnly("edAvailableAmount", "", this);
    amount_ = MakeEdit("edCartItemAmount", 16, this);
    amount_->setText("0.000");
    form->addRow("Místo uložení:", placeName_);
    form->addRow("Množství k dispozici:", available_);
    form->addRow("Vydané množství:", amount_);
    layout->addLayout(form);
    QPushButton* ok = AddConfirmButtons(*this, *layout, "&Přidat do košíku");
    connect(ok, &QPushButton::clicked, this, &TfrmAddToCart::Confirm);
    // View rows count from 0 and records from 1: row 2 becomes record 3, and an invalid index (row
    // -1) becomes 0. The presenter must move before ShowCurrent reads it. The connection waits
    // until the grid exists with its model, because a view's selection model comes with the model.
    connect(storage_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        presenter_.SetCurrentRow(index.row() + 1);
        ShowCurrent();
    });
    SelectRecNo(storage_, presenter_.Storage().IsEmpty() ? 0 : presenter_.Storage().RecNo());
    // Called directly too, because selecting a row that is already current emits no signal.
    ShowCurrent();
}

// Selecting the preset 0.000 lets the first typed digit replace it.
void TfrmAddToCart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (presenter_.FocusStartsInAmount()) {
        amount_->setFocus();
        amount_->selectAll();
    }
}

void TfrmAddToCart::ShowCurrent() {
    placeName_->setText(QString::fromStdString(presenter_.PlaceName()));
    available_->setText(QString::fromStdString(presenter_.AvailableText()));
    ApplyCellColour(available_, presenter_.AvailableIsLow() ? TCellColour::LightRed : TCellColour::None);
}

// The model gets the table again and the selection is restored from the presenter's record number,
// 0 standing for an empty table.
void TfrmAddToCart::Refresh() {
    presenter_.Refresh();
    model_->SetTable(&presenter_.Storage());
    SelectRecNo(storage_, presenter_.Storage().IsEmpty() ? 0 : presenter_.Storage().RecNo());
    ShowCurrent();
}

// A refused amount leaves the dialog open with the text as typed.
void TfrmAddToCart::Confirm() {
    if (presenter_.Confirm(amount_->text().toStdString())) accept();
}

}  // namespace tulma
