/*
 * Runs the return dialog as a view over presenter_: each edit is handed to the presenter as it
 * happens, and UpdateState then reads back what is visible, red or enabled. Build creates every
 * widget before UpdateState first runs, because UpdateState uses them without null checks. Confirm
 * settles the entries in the presenter and then posts. An exception from the posting is parked in
 * error_ while the dialog closes, and Execute rethrows it to the caller.
 */
#include "screens/stockcard/u_frm_ReturnVoucherForm.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_Widgets.h"
#include "screens/stockcard/u_StoragePlaceEntry.h"
#include "screens/vouchers/u_VoucherDialogParts.h"

namespace tulma {

bool TfrmReturnVoucherForm::Execute(QWidget* parent, TModel_ReturnVoucher& returnVoucher,
                                    const TModel_DispenseVoucher& issue, TReturnDiscard* discard,
                                    std::function<void()> post) {
    TfrmReturnVoucherForm dialog(returnVoucher, issue, discard, parent);
    dialog.SetPosting(std::move(post));
    const int result = RunModalDialog(dialog);
    // Checked before the result, because a failed posting also ends in reject() and would
    // otherwise look like a plain cancel. Rethrowing here, after the modal run, keeps the
    // exception from travelling through Qt's event handling, which does not support that.
    if (dialog.error_) std::rethrow_exception(dialog.error_);
    return result == QDialog::Accepted;
}

TfrmReturnVoucherForm::TfrmReturnVoucherForm(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issue,
                                             TReturnDiscard* discard, QWidget* parent)
    : QDialog(parent), presenter_(returnVoucher, issue, discard) {
    setObjectName("frmReturnVoucherForm");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    // Build comes first: the widget pointers are null until then. The size hint is read last, so
    // that rows hidden by UpdateState no longer count in it.
    Build();
    UpdateState();
    // Wide enough for the article's combined name and the place list beside their captions.
    resize(std::max(sizeHint().width(), 560), sizeHint().height());
}

void TfrmReturnVoucherForm::Build() {
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    auto* crib = new QLabel(QString::fromStdString(presenter_.ToolCribText()), this);
    crib->setObjectName("lblToolcrib");
    auto* worker = new QLabel(QString::fromStdString(presenter_.WorkerText()), this);
    worker->setObjectName("lblWorker");
    header->addRow("Výdejna:", crib);
    header->addRow("Pracovník:", worker);
    layout->addLayout(header);

    QGroupBox* article = PropertyGroup("gbArticle", "Materiál", ArticlePanelKeys(), this);
    FillControls(article, presenter_.ArticleProperties());
    layout->addWidget(article);
    QGroupBox* piece = PropertyGroup("gbPiece", "Kus", PiecePanelKeys(), this);
    FillControls(piece, presenter_.PieceProperties());
    // The group is filled and laid out even without a piece; hidden, it takes no room in the
    // layout.
    piece->setVisible(presenter_.HasPiece());
    layout->addWidget(piece);

    auto* form = new QFormLayout;
    amount_ = AmountEdit(this, "edAmountIn", TprsReturnVoucher::kAmountLength);
    // Set before textChanged is connected. Otherwise the proposal would run the handler now, and
    // UpdateState would reach discardSubtype_ and ok_, which are still null.
    amount_->setText(QString::fromStdString(presenter_.ProposedAmountText()));
    ShowAmountFixed(amount_, !presenter_.AmountEditable());
    connect(amount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        presenter_.SetAmountText(text.toStdString());
        UpdateState();
    });
    form->addRow("Vrácené množství:", amount_);
    form->addRow("Typ dokladu:", MakeSubtypeList(presenter_.Subtypes(), "cbVoucherSubtype", this));
    place_ = new TStoragePlaceEntry(presenter_.Place(), "cbStoragePlace", "btStoragePlaceChoose", this);
    // No value is passed on, unlike with the text fields: the entry is built on the presenter's
    // Place(), so only the refresh is left to do.
    connect(place_, &TStoragePlaceEntry::PlaceChanged, this, &TfrmReturnVoucherForm::UpdateState);
    placeLabel_ = new QLabel("Místo uložení:", this);
    placeLabel_->setObjectName("lblStoragePlaceLabel");
    form->addRow(placeLabel_, place_);
    layout->addLayout(form);

    auto* discardPanel = new QGroupBox(this);
    discardPanel->setObjectName("pnDiscard");
    auto* discardForm = new QFormLayout(discardPanel);
    discard_ = new QCheckBox("Likvidace", discardPanel);
    discard_->setObjectName("chbDiscard");
    // Ticked before the connection for the same reason as the amount: the handler must not run
    // while later widgets are missing.
    discard_->setChecked(presenter_.Discarding());
    connect(discard_, &QCheckBox::toggled, this, [this](bool checked) {
        presenter_.SetDiscarding(checked);
        UpdateState();
    });
    discardForm->addRow(discard_);
    discardSubtype_ = MakeSubtypeList(presenter_.DiscardSubtypes(), "cbDiscardVoucherSubtype", discardPanel);
    discardForm->addRow(discardSubtype_);
    reasonLabel_ = new QLabel("Odůvodnění:", discardPanel);
    reason_ = MakeEdit("edDiscardReason", TprsReturnVoucher::kReasonLength, discardPanel);
    reason_->setText(QString::fromStdString(presenter_.DiscardReason()));
    connect(reason_, &QLineEdit::textChanged, this, [this](const QString& text) {
        presenter_.SetDiscardReason(text.toStdString());
        UpdateState();
    });
    discardForm->addRow(reasonLabel_, reason_);
    // The panel is hidden as a whole rather than left out, since UpdateState touches its children
    // in every case. Children set visible inside a hidden panel stay off the screen.
    discardPanel->setVisible(presenter_.DiscardOffered());
    layout->addWidget(discardPanel);

    ok_ = AddConfirmButtons(*this, *layout, "&Uložit");
    connect(ok_, &QPushButton::clicked, this, &TfrmReturnVoucherForm::Confirm);
}

// Must run after every change that can affect confirming, as nothing else enables the button. An
// empty style sheet takes the red off the place label again.
void TfrmReturnVoucherForm::UpdateState() {
    const bool details = presenter_.DiscardDetailsVisible();
    discardSubtype_->setVisible(details);
    reasonLabel_->setVisible(details);
    reason_->setVisible(details);
    placeLabel_->setStyleSheet(presenter_.PlaceLabelRed() ? "color: red;" : "");
    ok_->setEnabled(presenter_.CanConfirm());
}

// Asks CanConfirm again, so that the rule does not rest on the button state alone. The presenter's
// Confirm comes before Post, so posting starts from settled entries. When Post returns false the
// dialog stays open with its entries; only a true result accepts.
void TfrmReturnVoucherForm::Confirm() {
    if (!presenter_.CanConfirm()) return;
    presenter_.Confirm();
    try {
        if (!presenter_.Post()) return;
    } catch (...) {
        // The exception_ptr keeps the exception alive after this handler ends; reject() then ends
        // the modal run so that Execute can raise it.
        error_ = std::current_exception();
        reject();
        return;
    }
    accept();
}

}  // namespace tulma
