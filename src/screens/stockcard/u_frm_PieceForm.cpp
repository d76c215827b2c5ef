/*
 * Edits one piece through a presenter that takes in each change and applies the whole on confirm.
 * The constructor fills the widgets first and connects their change signals afterwards, so that
 * loading does not come back as edits. Changes to the number, the expiry and the warning days also
 * judge the confirm button anew. Closing the dialog any other way than by that button skips the
 * presenter's Confirm.
 */
#include "screens/stockcard/u_frm_PieceForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/u_DateEntry.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Widgets.h"
#include "screens/vouchers/u_VoucherDialogParts.h"

namespace tulma {

// The piece goes down to the presenter by reference, so it has to live until this call returns;
// the dialog does not outlast the call.
bool TfrmPieceForm::Execute(QWidget* parent, TModel_Piece& piece, bool expiryFields) {
    TfrmPieceForm dialog(piece, expiryFields, parent);
    return RunModalDialog(dialog) == QDialog::Accepted;
}

TfrmPieceForm::TfrmPieceForm(TModel_Piece& piece, bool expiryFields, QWidget* parent)
    : QDialog(parent), presenter_(piece, expiryFields) {
    setObjectName("frmPieceForm");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Kus", this);
    auto* form = new QFormLayout(group);
    auto* number = WholeNumberEdit(group, "edNumber", 3);
    number->setText(QString::fromStdString(presenter_.NumberText()));
    auto* generate = new QCheckBox("Přidělí systém", group);
    generate->setObjectName("chbGenerateNumber");
    // The tick and the right to change it are separate answers of the presenter. The number field
    // follows NumberEditable, here and in the toggle handler, and not the tick itself.
    generate->setChecked(presenter_.GenerateNumber());
    generate->setEnabled(presenter_.GenerateEnabled());
    number->setEnabled(presenter_.NumberEditable());
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number);
    numberRow->addWidget(generate);
    form->addRow("Číslo:", numberRow);
    auto* asset = MakeEdit("edAssetNumber", TprsPieceForm::kCodeLength, group);
    asset->setText(QString::fromStdString(presenter_.Piece().AssetNumber));
    form->addRow("Inventární číslo:", asset);
    auto* serial = MakeEdit("edSerialNumber", TprsPieceForm::kCodeLength, group);
    serial->setText(QString::fromStdString(presenter_.Piece().SerialNumber));
    form->addRow("Výrobní číslo:", serial);
    auto* note = MakeEdit("edNote", TprsPieceForm::kNoteLength, group);
    note->setText(QString::fromStdString(presenter_.Piece().Note));
    form->addRow("Poznámka:", note);
    // Both expiry fields are created even when they are not wanted, so the handlers below can be
    // connected without a test.
    auto* expiryEntry = new TDateEntry("edPieceExpiration", group);
    QLineEdit* expiry = expiryEntry->Edit();
    expiry->setText(QString::fromStdString(presenter_.ExpiryText()));
    auto* days = WholeNumberEdit(group, "edPieceDayToExpiration", 5);
    days->setText(QString::fromStdString(presenter_.WarningDaysText()));
    if (presenter_.ExpiryFieldsVisible()) {
        form->addRow("Datum expirace/revize:", expiryEntry);
        form->addRow("Upozornění před expirací/revizí:", days);
    } else {
        // Left out of the form, the fields are still children of the group and would appear in its
        // corner if they were not hidden.
        expiryEntry->hide();
        days->hide();
    }
    layout->addWidget(group);
    ok_ = AddConfirmButtons(*this, *layout, "&Uložit");
    // Captures only this, so the copies kept by the handlers stay valid after the constructor has
    // returned.
    auto update = [this] { ok_->setEnabled(presenter_.CanConfirm()); };
    connect(generate, &QCheckBox::toggled, this, [this, number, update](bool checked) {
        presenter_.SetGenerateNumber(checked);
        number->setEnabled(presenter_.NumberEditable());
        update();
    });
    connect(number, &QLineEdit::textChanged, this, [this, update](const QString& t) {
        presenter_.SetNumberText(t.toStdString());
        update();
    });
    // Asset number, serial number and note are stored without judging the button again.
    connect(asset, &QLineEdit::textChanged, this, [this](const QString& t) { presenter_.SetAssetNumber(t.toStdString()); });
    connect(serial, &QLineEdit::textChanged, this,
            [this](const QString& t) { presenter_.SetSerialNumber(t.toStdString()); });
    connect(note, &QLineEdit::textChanged, this, [this](const QString& t) { presenter_.SetNote(t.toStdString()); });
    connect(expiry, &QLineEdit::textChanged, this, [this, update](const QString& t) {
        presenter_.SetExpiryText(t.toStdString());
        update();
    });
    connect(days, &QLineEdit::textChanged, this, [this, update](const QString& t) {
        presenter_.SetWarningDaysText(t.toStdString());
        update();
    });
    // Confirm runs before accept, because Execute returns to its caller once the dialog closes and
    // the piece must hold the new values by then.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (!presenter_.CanConfirm()) return;
        presenter_.Confirm();
        accept();
    });
    // The fields were filled before the handlers were connected, so nothing has set the button's
    // state yet.
    update();
}

}  // namespace tulma
