/*
 * Builds the storage move dialog in its constructor and lets the presenter decide what is shown
 * and when confirming is possible. Amount, check box and destination each report their changes,
 * after which one shared update step refreshes the amount's visibility and the confirm button. The
 * dialog accepts only when the presenter's Confirm succeeds. Nothing is posted here; the caller
 * gets the outcome through move and moveAll.
 */
#include "screens/stockcard/u_frm_StorageMoveForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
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

bool TfrmStorageMoveForm::Execute(QWidget* parent, const TModel_Storage& source, TModel_StorageMove& move,
                                  bool& moveAll) {
    TfrmStorageMoveForm dialog(source, move, moveAll, parent);
    return RunModalDialog(dialog) == QDialog::Accepted;
}

TfrmStorageMoveForm::TfrmStorageMoveForm(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll,
                                         QWidget* parent)
    : QDialog(parent), presenter_(source, move, moveAll) {
    setObjectName("frmStorageMoveForm");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Odebrat z místa:",
                 MakeReadOnly("edMoveSourcePlace", QString::fromStdString(presenter_.SourcePlaceText()), this));
    auto* article = new QHBoxLayout;
    QLineEdit* number = MakeReadOnly("edMoveArticleNumber", QString::fromStdString(presenter_.ArticleNumberText()), this);
    QLineEdit* name = MakeReadOnly("edMoveArticleName", QString::fromStdString(presenter_.ArticleNameText()), this);
    QLineEdit* unit = MakeReadOnly("edMoveArticleUnit", QString::fromStdString(presenter_.UnitText()), this);
    // The name takes the room; the number and the unit are as wide as their longest value.
    const QFontMetrics metrics(number->font());
    // Measured in the edit's own font: eleven digits plus 12 pixels, because the frame and margins
    // of a line edit also take their share of a fixed width.
    number->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000000000")) + 12);
    unit->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("MMMMM")) + 12);
    // A minimum only: with an x 7 pixels wide it is 315 pixels, and the stretch factor below gives
    // the name any further width.
    name->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('x')) * 45);
    article->addWidget(number);
    article->addWidget(name, 1);
    article->addWidget(unit);
    form->addRow("Materiál:", article);
    // The row exists only for a piece. No pointer to its fields is kept, so later code need not
    // ask whether they were built.
    if (presenter_.IsPiece()) {
        auto* piece = new QHBoxLayout;
        piece->addWidget(MakeReadOnly("edMovePieceNumber", QString::fromStdString(presenter_.PieceNumberText()), this));
        piece->addWidget(MakeReadOnly("edMovePieceAssetNo", QString::fromStdString(presenter_.PieceAssetText()), this));
        form->addRow("Kus:", piece);
    }
    auto* amount = AmountEdit(this, "edMoveAmount", 16);
    // The starting values of the amount and the check box are set before their signals are
    // connected, so they do not go back to the presenter as if typed.
    amount->setText(QString::fromStdString(presenter_.AmountText()));
    auto* all = new QCheckBox("Vše", this);
    all->setObjectName("chbMoveAll");
    all->setChecked(presenter_.MoveAll());
    all->setVisible(presenter_.MoveAllVisible());
    if (!presenter_.AmountEditable()) ShowAmountFixed(amount, true);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amount);
    amountRow->addWidget(all);
    amountRow->addStretch(1);
    form->addRow("Množství:", amountRow);
    auto* destination =
        new TStoragePlaceEntry(presenter_.Destination(), "cbMoveDestinationPlace", "btChoosePlace", this);
    form->addRow("Uložit na místo:", destination);
    layout->addLayout(form);
    ok_ = AddConfirmButtons(*this, *layout, "&Přemístit");
    // Defined after ok_ is assigned, because it uses the button. The handlers hold copies of this
    // lambda, since the local one ends with the constructor; the captured amount pointer stays
    // valid as a child of the dialog.
    auto update = [this, amount] {
        // Hiding the field does not clear it, so the typed amount is there again when it is shown
        // once more.
        amount->setVisible(presenter_.AmountVisible());
        ok_->setEnabled(presenter_.CanConfirm());
    };
    connect(all, &QCheckBox::toggled, this, [this, update](bool checked) {
        presenter_.SetMoveAll(checked);
        update();
    });
    connect(amount, &QLineEdit::textChanged, this, [this, update](const QString& text) {
        presenter_.SetAmountText(text.toStdString());
        update();
    });
    // Only a refresh is needed, because the entry was built on the presenter's Destination().
    connect(destination, &TStoragePlaceEntry::PlaceChanged, this, update);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Confirm is not called while CanConfirm is false, and when it returns false the dialog
        // stays open for correction.
        if (presenter_.CanConfirm() && presenter_.Confirm()) accept();
    });
    // First run by hand, as no signal has fired for the starting values.
    update();
}

}  // namespace tulma
