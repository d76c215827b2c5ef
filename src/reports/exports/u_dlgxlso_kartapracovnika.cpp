/*
 * Lets a clerk pick one worker and the loan and usage settings for a worker card export. The
 * chosen worker is held as the dialog's own object and arrives by three paths: loaded from the
 * options, looked up from the typed number, or returned by the selection dialog. All three go
 * through SetWorker, which refreshes the details shown and then decides whether the OK button is
 * enabled. Nothing reaches the options until StoreOptions hands over the worker and the settings.
 */
#include "reports/exports/u_dlgxlso_kartapracovnika.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Worker.h"
#include "reports/exports/u_xls_kartapracovnika.h"
#include "widgets/u_DateEntry.h"
#include "reports/framework/u_FilterDialogs.h"

namespace tulma {

TdlgReportOptionsXLSKartaPracovnika::TdlgReportOptionsXLSKartaPracovnika(QWidget* parent)
    : TVELDReportOptionsDialog(parent) {
    setWindowTitle(QStringLiteral("Sestava - Karta pracovníka"));
    QGroupBox* group = gbReportParams();
    auto* layout = new QVBoxLayout(group);

    gbWorker_ = new QGroupBox(QStringLiteral("Pracovník"), group);
    gbWorker_->setObjectName(QStringLiteral("gbWorker"));
    auto* workerLayout = new QGridLayout(gbWorker_);
    edWorkerNumber_ = new QLineEdit(gbWorker_);
    edWorkerNumber_->setObjectName(QStringLiteral("edWorkerNumber"));
    edWorkerNumber_->setMaxLength(4);
    edWorkerNumber_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    // The event filter sees Enter and loss of focus in this field, the two moments at which a
    // typed number is looked up.
    edWorkerNumber_->installEventFilter(this);
    btSelectWorker_ = new QPushButton(QStringLiteral("..."), gbWorker_);
    btSelectWorker_->setObjectName(QStringLiteral("btSelectWorker"));
    btSelectWorker_->setToolTip(QStringLiteral("Výběr pracovníka"));
    // Checked once while the dialog is built, so the selection function has to be installed before
    // then.
    btSelectWorker_->setEnabled(static_cast<bool>(FilterDialogs().SelectWorker));
    workerLayout->addWidget(new QLabel(QStringLiteral("Číslo pracovníka:"), gbWorker_), 0, 0);
    workerLayout->addWidget(edWorkerNumber_, 0, 1);
    workerLayout->addWidget(btSelectWorker_, 0, 2);

    pnWorkerDetail_ = new QWidget(gbWorker_);
    pnWorkerDetail_->setObjectName(QStringLiteral("pnWorkerDetail"));
    auto* detail = new QFormLayout(pnWorkerDetail_);
    auto label = [this](const char* name) {
        auto* created = new QLabel(pnWorkerDetail_);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    auto flag = [this](const char* name) {
        auto* created = new QCheckBox(pnWorkerDetail_);
        created->setObjectName(QString::fromLatin1(name));
        created->setAttribute(Qt::WA_TransparentForMouseEvents);  // shows the flag, never changes it
        // Refusing focus keeps the keyboard from toggling the box, as the attribute above does for
        // the mouse.
        created->setFocusPolicy(Qt::NoFocus);
        return created;
    };
    lblWorkerCombinedName_ = label("lblWorkerCombinedName");
    lblDepartmentAbbr_ = label("lblDepartmentAbbr");
    lblDepartmentName_ = label("lblDepartmentName");
    chbWorkerForeman_ = flag("chbWorkerForeman");
    chbWorkerExternal_ = flag("chbWorkerExternal");
    auto* department = new QHBoxLayout();
    department->addWidget(lblDepartmentAbbr_);
    department->addWidget(lblDepartmentName_, 1);
    detail->addRow(QStringLiteral("Pracovník:"), lblWorkerCombinedName_);
    detail->addRow(QStringLiteral("Org. jednotka:"), department);
    detail->addRow(QStringLiteral("Mistr:"), chbWorkerForeman_);
    detail->addRow(QStringLiteral("Externí:"), chbWorkerExternal_);
    workerLayout->addWidget(pnWorkerDetail_, 1, 0, 1, 3);
    layout->addWidget(gbWorker_);

    chbNotReturned_ = new QCheckBox(QStringLiteral("Jen nevrácené výpůjčky"), group);
    chbNotReturned_->setObjectName(QStringLiteral("chbNotReturned"));
    layout->addWidget(chbNotReturned_);
    auto* usages = new QHBoxLayout();
    chbUsages_ = new QCheckBox(QStringLiteral("Zahrnout výdeje do spotřeby"), group);
    chbUsages_->setObjectName(QStringLiteral("chbUsages"));
    lblUsagesSince_ = new QLabel(QStringLiteral("od:"), group);
    edUsagesSince_ = new TDateEntry(QStringLiteral("edUsagesSince"), group);
    usages->addWidget(chbUsages_);
    usages->addWidget(lblUsagesSince_);
    usages->addWidget(edUsagesSince_);
    usages->addStretch();
    layout->addLayout(usages);
    // Page counts mean nothing on a worksheet; the box exists for the options but is not shown.
    chbCountPages_ = new QCheckBox(QStringLiteral("Zobrazovat celkový počet stran"), group);
    chbCountPages_->setObjectName(QStringLiteral("chbCountPages"));
    chbCountPages_->setVisible(false);

    connect(btSelectWorker_, &QPushButton::clicked, this, [this] { SelectWorker(); });
    // textEdited fires for typing only, not for setText, so filling the field from code leaves the
    // warning alone. Typing clears the red at once, while the worker changes only at the next
    // lookup.
    connect(edWorkerNumber_, &QLineEdit::textEdited, this, [this] { SetNumberWarned(false); });
    connect(chbUsages_, &QCheckBox::toggled, this, [this] { TestButtons(); });
    connect(edUsagesSince_->Edit(), &QLineEdit::textChanged, this, [this] { TestButtons(); });
    // No worker is held yet, so these two calls start the dialog with blank details and OK
    // disabled.
    ShowWorker();
    TestButtons();
}

TdlgReportOptionsXLSKartaPracovnika::~TdlgReportOptionsXLSKartaPracovnika() = default;

// The worker is deep-copied, department included, so choosing another one here leaves the options'
// worker untouched until StoreOptions.
void TdlgReportOptionsXLSKartaPracovnika::LoadOptions(TVELDReportOptions& options) {
    auto& cardOptions = OptionsAs<TqrpOptionsXLSKartaPracovnika>(options);
    std::unique_ptr<TModel_Worker> worker;
    if (cardOptions.Worker) {
        worker = std::make_unique<TModel_Worker>();
        worker->Assign(*cardOptions.Worker);
    }
    edWorkerNumber_->setText(worker ? QString::number(worker->Number) : QString());
    SetWorker(std::move(worker));
    chbNotReturned_->setChecked(cardOptions.OnlyNotReturned);
    chbUsages_->setChecked(cardOptions.IncludeUsages);
    edUsagesSince_->SetDate(cardOptions.UsagesSince);
    chbCountPages_->setChecked(options.PageCount);
    // setChecked emits toggled only when the state really changes, so the buttons are tested once
    // more after all values are in.
    TestButtons();
    // Without a worker the clerk starts by typing the number (Enter would otherwise reach "Storno").
    if (!cardOptions.Worker) edWorkerNumber_->setFocus(Qt::OtherFocusReason);
}

// Ownership of the worker moves to the options and worker_ is null afterwards, so storing again
// needs a newly loaded or chosen worker first.
void TdlgReportOptionsXLSKartaPracovnika::StoreOptions(TVELDReportOptions& options) {
    auto& cardOptions = OptionsAs<TqrpOptionsXLSKartaPracovnika>(options);
    cardOptions.Worker = std::move(worker_);
    cardOptions.OnlyNotReturned = chbNotReturned_->isChecked();
    cardOptions.IncludeUsages = chbUsages_->isChecked();
    // An unreadable date can get here when usages are switched off; the options then keep their
    // former date.
    if (const auto since = edUsagesSince_->Date()) cardOptions.UsagesSince = *since;
    options.PageCount = chbCountPages_->isChecked();
}

// Loss of focus is looked up and still passed on, because the line edit needs that event itself.
// Only Enter is swallowed.
bool TdlgReportOptionsXLSKartaPracovnika::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edWorkerNumber_) {
        if (event->type() == QEvent::FocusOut) {
            LookUpWorkerNumber();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                LookUpWorkerNumber();
                return true;  // Enter chooses the worker; it does not press "Zobrazit"
            }
        }
    }
    return TVELDReportOptionsDialog::eventFilter(watched, event);
}

// "0042" is read as 42. An empty field is no number, so it skips the query and counts as not
// found.
void TdlgReportOptionsXLSKartaPracovnika::LookUpWorkerNumber() {
    bool isNumber = false;
    const int number = edWorkerNumber_->text().toInt(&isNumber);
    std::unique_ptr<TModel_Worker> worker = isNumber ? TmgrWorker::Instance().GetByNumber(number) : nullptr;
    // Must run before the move below, which leaves worker null and would turn the field red even
    // after a hit.
    SetNumberWarned(!worker);
    // A failed lookup passes null, which drops the worker held before and disables OK, so a card
    // is not made for someone other than the number shown.
    SetWorker(std::move(worker));
}

// Cancelling the selection returns early and keeps the number, the warning and the worker as they
// were. The number typed so far is handed to the dialog, with 0 as the fallback.
void TdlgReportOptionsXLSKartaPracovnika::SelectWorker() {
    const auto& select = FilterDialogs().SelectWorker;
    if (!select) return;
    std::unique_ptr<TModel_Worker> worker = select(this, TrimStrToIntDefault(edWorkerNumber_->text().toStdString(), 0));
    if (!worker) return;
    edWorkerNumber_->setText(QString::number(worker->Number));
    SetNumberWarned(false);
    SetWorker(std::move(worker));
}

// Replace worker_ through this method while the dialog is in use; assigning it directly would
// leave the labels and the OK button showing the previous state.
void TdlgReportOptionsXLSKartaPracovnika::SetWorker(std::unique_ptr<TModel_Worker> worker) {
    worker_ = std::move(worker);
    ShowWorker();
    TestButtons();
}

// Null is allowed at both levels: without a worker everything is blanked, and a worker without a
// department blanks only the two department labels.
void TdlgReportOptionsXLSKartaPracovnika::ShowWorker() {
    const TModel_Worker* worker = worker_.get();
    const TModel_Department* department = worker ? worker->Department() : nullptr;
    lblWorkerCombinedName_->setText(worker ? QString::fromStdString(worker->CombinedName()) : QString());
    lblDepartmentAbbr_->setText(department ? QString::fromStdString(department->Abbreviation) : QString());
    lblDepartmentName_->setText(department ? QString::fromStdString(department->Name) : QString());
    chbWorkerForeman_->setChecked(worker && worker->Foreman);
    chbWorkerExternal_->setChecked(worker && worker->External);
}

void TdlgReportOptionsXLSKartaPracovnika::SetNumberWarned(bool warned) {
    numberWarned_ = warned;
    edWorkerNumber_->setStyleSheet(warned ? QStringLiteral("QLineEdit { background-color: #ffc0c0; }") : QString());
}

// Recomputes everything from the current widgets and worker_, so it may be called at any time and
// in any order. With usages unticked a bad date does not count: it is neither coloured nor blocks
// OK, which then depends on the worker alone.
void TdlgReportOptionsXLSKartaPracovnika::TestButtons() {
    // A date that is no date is light red and keeps "Zobrazit" off while the usages are asked for.
    const bool dateWrong = chbUsages_->isChecked() && !edUsagesSince_->Date();
    edUsagesSince_->Edit()->setStyleSheet(dateWrong ? QStringLiteral("QLineEdit { background-color: #ffc0c0; }") : QString());
    btOk()->setEnabled(worker_ != nullptr && !dateWrong);
    lblUsagesSince_->setVisible(chbUsages_->isChecked());
    edUsagesSince_->setVisible(chbUsages_->isChecked());
}

}  // namespace tulma
