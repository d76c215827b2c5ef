/*
 * Runs a modal dialog that gathers what a cart posting needs and gives back the finished voucher.
 * Entries go from the widgets into presenter_, which also decides which rows exist, how fields are
 * coloured and whether OK is enabled. Confirming has the presenter make the voucher, holds it in
 * result_ and posts it before the dialog closes. A posting that throws is parked in error_, and
 * Execute raises it again once the modal run has ended.
 */
#include "screens/stockcard/u_frm_CartPostingForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/u_DateEntry.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_Widgets.h"
#include "screens/kit/u_ScanCodeField.h"
#include "screens/vouchers/u_VoucherDialogParts.h"
#include "screens/stockcard/u_frm_CartReview.h"

namespace tulma {

// The posting must be set before the modal run, because Confirm uses it while the dialog is still
// open.
std::unique_ptr<TModel_Voucher> TfrmCartPostingForm::Execute(QWidget* parent, TVoucherType type,
                                                             const TModel_Cart* cart,
                                                             std::function<void(TModel_Voucher&)> post) {
    TfrmCartPostingForm dialog(type, cart, parent);
    dialog.SetPosting(std::move(post));
    const int result = RunModalDialog(dialog);
    // Tested before the dialog result: a failed posting also ends in reject(), so without this
    // check it would look like a plain cancel and return null.
    if (dialog.error_) std::rethrow_exception(dialog.error_);
    if (result != QDialog::Accepted) return nullptr;
    return dialog.TakeResult();
}

TfrmCartPostingForm::TfrmCartPostingForm(TVoucherType type, const TModel_Cart* cart, QWidget* parent)
    : QDialog(parent), presenter_(type, cart) {
    // Indexed by the numeric value of the type, so the order must match TVoucherType and the value
    // must lie within 0 to 6. Empty strings hold the places of types without a form here; value 4,
    // for example, gives "frmUsageForm".
    static const char* const kNames[] = {"", "", "frmShortTermLoanForm", "frmLongTermLoanForm", "frmUsageForm", "",
                                         "frmDiscardForm"};
    setObjectName(kNames[type]);
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    resize(720, 520);
    // Build must come first, since UpdateState uses ok_, which Build creates in its last steps.
    Build();
    UpdateState();
}

// Rows the presenter does not ask for are never created and their pointers stay null, so code
// outside the matching block has to test them or run only when the row exists.
void TfrmCartPostingForm::Build() {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromStdString(presenter_.GroupCaption()), this);
    auto* form = new QFormLayout(group);
    form->addRow("Výdejna:", MakeReadOnly("edToolCrib", QString::fromStdString(presenter_.ToolCribText()), group));
    form->addRow("Typ dokladu:", MakeSubtypeList(presenter_.Subtypes(), "cbVoucherSubtype", group));
    if (presenter_.HasWorker()) {
        auto* row = new QHBoxLayout;
        workerNumber_ = WorkerNumberEdit(group, "edWorkerNumber");
        // The number is not followed per keystroke; eventFilter passes it to the presenter when
        // the field is entered or left.
        workerNumber_->installEventFilter(this);
        auto* choose = new QToolButton(group);
        const bool loan = presenter_.VoucherType() == vtShortTermLoan;
        choose->setObjectName(loan ? "btSelectWorker" : "btFindWorker");
        choose->setText("...");
        choose->setToolTip("Vybrat pracovníka");
        // The click handler calls SelectWorker without testing it, so the button is enabled only
        // when that hook is set.
        choose->setEnabled(static_cast<bool>(ScreenDialogs().SelectWorker));
        connect(choose, &QToolButton::clicked, this, [this] {
            presenter_.Worker().Choose(ScreenDialogs().SelectWorker(this, TypedWorkerNumber(workerNumber_)));
            ShowWorker();
        });
        AttachChooserButton(choose, {workerNumber_});
        workerName_ = MakeReadOnly("edWorkerName", "", group);
        row->addWidget(workerNumber_);
        row->addWidget(choose);
        row->addWidget(workerName_, 1);
        form->addRow("Pracovník č.:", row);
        workerOverdue_ = new QLabel(group);
        workerOverdue_->setObjectName("lblWorkerOverdue");
        workerOverdue_->setStyleSheet("color: red; font-weight: bold;");
        workerOverdue_->hide();
        form->addRow("", workerOverdue_);
    }
    if (presenter_.HasDueDate()) {
        dueDate_ = new TDateEntry("edLoanExpires", group);
        connect(dueDate_->Edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
            presenter_.SetDueDateText(text.toStdString());
            // The colour is read after the text has been handed over, so that it belongs to the
            // new date and not the previous one.
            ShowEntryColour(dueDate_->Edit(), presenter_.DueDateColour());
            UpdateState();
        });
        form->addRow("Vrátit do:", dueDate_);
    }
    if (presenter_.HasReason()) {
        reason_ = MakeEdit("edDiscardReason", kVoucherNoteLength, group);
        connect(reason_, &QLineEdit::textChanged, this, [this](const QString& text) {
            presenter_.SetReason(text.toStdString());
            UpdateState();
        });
        form->addRow("Důvod:", reason_);
    }
    if (presenter_.HasNote()) {
        note_ = MakeEdit("edVoucherNote", kVoucherNoteLength, group);
        // Unlike the reason and the due date, a changed note does not refresh the OK button.
        connect(note_, &QLineEdit::textChanged, this,
                [this](const QString& text) { presenter_.SetNote(text.toStdString()); });
        form->addRow("Poznámka:", note_);
    }
    layout->addWidget(group);
    items_ = new TDBGrid({{"_artno", "Číslo materiálu"},
                          {"_combined_nm", "Název materiálu"},
                          {"citm_am", "Množství"},
                          {"uom_abbr", "M.j."},
                          {"stpl_nm", "Místo uložení"}},
                         this);
    items_->setObjectName("dbgItems");
    items_->SetResultTable(&presenter_.Items());
    layout->addWidget(items_, 1);
    auto* detail = new QPushButton("Změnit obsah &košíku", this);
    detail->setObjectName("btCartDetail");
    connect(detail, &QPushButton::clicked, this, &TfrmCartPostingForm::CartDetail);
    layout->addWidget(detail, 0, Qt::AlignLeft);
    ok_ = AddConfirmButtons(*this, *layout, "&Uložit");
    connect(ok_, &QPushButton::clicked, this, &TfrmCartPostingForm::Confirm);
}

// Turns focus and key events of the worker number field into presenter calls; events of other
// objects go straight to QDialog.
bool TfrmCartPostingForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == workerNumber_) {
        if (EntersField(event)) {
            presenter_.Worker().Enter(workerNumber_->text().toStdString());
        } else if (LeavesField(watched, event)) {
            presenter_.Worker().Leave(workerNumber_->text().toStdString());
            ShowWorker();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter moves on to the note and is consumed, otherwise QDialog could take it as a
            // press of its default button. Without a note row the key is handled as usual.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && note_ != nullptr) {
                note_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Writes the presenter's worker back into the fields, replacing what was typed, after a choice or
// on leaving the field.
void TfrmCartPostingForm::ShowWorker() {
    workerNumber_->setText(QString::fromStdString(presenter_.Worker().NumberText()));
    workerName_->setText(QString::fromStdString(presenter_.Worker().NameText()));
    // The number field shows only the NotFound colour. Any other colour appears on the name alone,
    // while the number stays Normal.
    ShowEntryColour(workerNumber_, presenter_.Worker().Colour() == TEntryColour::NotFound ? TEntryColour::NotFound
                                                                                            : TEntryColour::Normal);
    ShowEntryColour(workerName_, presenter_.Worker().Colour());
    const QString overdue = QString::fromStdString(presenter_.WorkerOverdueWarning());
    workerOverdue_->setText(overdue);
    workerOverdue_->setVisible(!overdue.isEmpty());
    UpdateState();
}

void TfrmCartPostingForm::UpdateState() { ok_->setEnabled(presenter_.CanConfirm()); }

void TfrmCartPostingForm::CartDetail() {
    TfrmCartReview::Execute(this, presenter_.CartId());
    // The grid lets go of the presenter's table before AfterCartDetail runs, and gets it back only
    // if that returns true. On false the dialog closes as cancelled, so Execute returns null.
    items_->SetResultTable(nullptr);
    if (presenter_.AfterCartDetail()) {
        items_->SetResultTable(&presenter_.Items());
        return;
    }
    reject();
}

void TfrmCartPostingForm::Confirm() {
    // Checked again here, so confirming does not depend on the button state being up to date.
    if (!presenter_.CanConfirm()) return;
    result_ = presenter_.Confirm();
    // No voucher was made: the dialog stays open with its entries.
    if (!result_) return;
    try {
        if (!presenter_.Post(*result_)) {
            // The unposted voucher is dropped and the dialog stays open; the next confirm makes a
            // new one from the current entries.
            result_.reset();
            items_->SetResultTable(&presenter_.Items());  // read again after the message
            return;
        }
    } catch (...) {
        // The exception is kept instead of leaving this slot, because Qt does not support
        // exceptions passing through its event loop. The voucher is dropped first, so a failed
        // posting leaves no result behind.
        result_.reset();
        error_ = std::current_exception();
        reject();
        return;
    }
    accept();
}

}  // namespace tulma
