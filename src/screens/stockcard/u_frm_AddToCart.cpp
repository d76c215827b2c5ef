/*
 * Shows the dialog that takes a quantity of an article from one storage place into the cart. The
 * presenter, built on the caller's item, holds the storage listing and the current row. Moving in
 * the grid passes the record number to the presenter, and ShowCurrent then reads back the place,
 * the available quantity and its colour. The typed quantity goes to the presenter on confirming,
 * and its answer decides whether the dialog closes.
 */
#include "screens/stockcard/u_frm_AddToCart.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_Widgets.h"
#include "screens/vouchers/u_VoucherDialogParts.h"

namespace tulma {

bool TfrmAddToCart::Execute(QWidget* parent, int32_t toolCribId, TModel_CartItem& item) {
    TfrmAddToCart dialog(toolCribId, item, parent);
    return RunModalDialog(dialog) == QDialog::Accepted;
}

TfrmAddToCart::TfrmAddToCart(int32_t toolCribId, TModel_CartItem& item, QWidget* parent)
    : QDialog(parent),
      presenter_(toolCribId, item) {
    setObjectName("frmAddToCart");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    resize(560, 520);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow("Výdejna:", MakeReadOnly("edToolCrib", QString::fromStdString(presenter_.ToolCribText()), this));
    layout->addLayout(top);
    QGroupBox* article = PropertyGroup("pnArticleDetail", "Materiál", ArticlePanelKeys(), this);
    FillControls(article, presenter_.ArticleProperties());
    layout->addWidget(article);
    layout->addWidget(new QLabel("Odebrat z místa uložení:", this));
    storage_ = new TDBGrid({{"stpl_nm", "Místo uložení"},
                            {"stor_am", "Množství"},
                            {"_avail_am", "K dispozici"},
                            {"stor_note", "Poznámka"}},
                           this);
    storage_->setObjectName("dbgStorage");
    layout->addWidget(storage_, 1);
    auto* refresh = new QPushButton("&Obnovit", this);
    refresh->setObjectName("btStorageRefresh");
    connect(refresh, &QPushButton::clicked, this, &TfrmAddToCart::Refresh);
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    auto* form = new QFormLayout;
    placeName_ = MakeReadOnly("edStoragePlaceName", "", this);
    available_ = MakeReadOnly("edAvailableAmount", "", this);
    amount_ = AmountEdit(this, "edCartItemAmount", 16);
    amount_->setText("0.000");
    form->addRow("Místo uložení:", placeName_);
    form->addRow("Množství k dispozici:", available_);
    form->addRow("Vydané množství:", amount_);
    layout->addLayout(form);
    QPushButton* ok = AddConfirmButtons(*this, *layout, "&Přidat do košíku");
    // From the place chosen in the list Tab goes straight to the quantity, then to the buttons.
    setTabOrder(storage_, amount_);
    setTabOrder(amount_, ok);
    // The button is found by its object name, so AddConfirmButtons has to run before this and must
    // name it btCancel. The resulting order is grid, quantity, confirm, cancel, refresh.
    setTabOrder(ok, findChild<QPushButton*>("btCancel"));
    setTabOrder(findChild<QPushButton*>("btCancel"), refresh);
    connect(ok, &QPushButton::clicked, this, &TfrmAddToCart::Confirm);
    // Set before the table is bound, so a scroll raised by the binding already reaches the
    // presenter. ShowCurrent is still called at the end, which fills the fields even if no scroll
    // comes.
    storage_->OnAfterScroll = [this] {
        presenter_.SetCurrentRow(presenter_.Storage().RecNo());
        ShowCurrent();
    };
    storage_->SetResultTable(&presenter_.Storage());
    ShowCurrent();
}

void TfrmAddToCart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done when the window is shown, after the whole layout and tab order exist. Selecting the
    // text lets the first key typed replace the initial "0.000".
    if (presenter_.FocusStartsInAmount()) {
        amount_->setFocus();
        amount_->selectAll();
    }
}

void TfrmAddToCart::ShowCurrent() {
    placeName_->setText(QString::fromStdString(presenter_.PlaceName()));
    available_->setText(QString::fromStdString(presenter_.AvailableText()));
    // The colour is set in both cases: after a row with a low quantity, the next row has to get
    // the normal window colour back.
    SetBackgroundColour(available_, presenter_.AvailableIsLow() ? kLightRed : WindowColour());
}

void TfrmAddToCart::Refresh() {
    // The grid lets go of the table before the presenter renews it, so it never points at a
    // listing being replaced. Storage() is then asked again rather than reusing the earlier
    // address. The quantity field is not touched, so a number already typed survives.
    storage_->SetResultTable(nullptr);
    presenter_.Refresh();
    storage_->SetResultTable(&presenter_.Storage());
    ShowCurrent();
}

void TfrmAddToCart::Confirm() {
    // When the presenter answers false the dialog stays open with the typed text unchanged, and
    // Execute returns true only after accept.
    if (presenter_.Confirm(amount_->text().toStdString())) accept();
}

}  // namespace tulma
