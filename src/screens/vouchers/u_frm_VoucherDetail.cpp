/*
 * Shows one voucher with its article, piece and, except for entries, its worker, and lets the user
 * look up another by number. The kind given to the constructor decides which rows and boxes exist,
 * and a lookup does not change that layout. The presenter holds the voucher and supplies the
 * properties; ShowVoucher spreads them over the panels by control name. The dialog's own code
 * edits no voucher data: the number field serves the lookup alone.
 */
#include "screens/vouchers/u_frm_VoucherDetail.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_VELDCheckBox.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

namespace {

// Entries are the one kind shown without a worker box, so pnWorkerDetail_ must be checked before
// use.
bool HasWorker(TVoucherType kind) { return kind != vtEntry; }
bool IsLoan(TVoucherType kind) { return kind == vtShortTermLoan || kind == vtLongTermLoan; }

// The dashes stand for a value that has not been filled in.
QLabel* ValueLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel("---", parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The presenter is given its own copy of the voucher, so a later lookup can replace what is shown
// without touching the caller's object.
TfrmVoucherDetail::TfrmVoucherDetail(TVoucherType kind, const TModel_Voucher& voucher, QWidget* parent)
    : QDialog(parent),
      presenter_(std::make_unique<TVoucherDetailPresenter>(kind, CopyOwned(&voucher))) {
    setWindowTitle(QString::fromStdString(TVoucherDetailPresenter::CaptionOf(kind)));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    // The number field stays outside the panel the voucher fills, so clearing the panel keeps what was typed.
    auto* voucherBox = new QGroupBox("Doklad", this);
    auto* voucherLayout = new QFormLayout(voucherBox);
    edVoucherNumber_ = new QLineEdit(voucherBox);
    edVoucherNumber_->setObjectName("edVoucherNumber");
    // Two digits, a dash and six digits, with an underscore for each position still blank, as in
    // 24-000123. That makes 2 + 1 + 6 = 9 characters, the maximum length set next.
    edVoucherNumber_->setInputMask("99-999999;_");
    edVoucherNumber_->setMaxLength(9);
    OnEnterOrLeave(edVoucherNumber_, [this] { edVoucherNumberExit(); });
    voucherLayout->addRow("Číslo dokladu:", edVoucherNumber_);
    // Has to exist before the first AddVoucherField call, which makes it the parent of each field.
    pnVoucherDetail_ = new QWidget(voucherBox);
    pnVoucherDetail_->setObjectName("pnVoucherDetail");
    auto* form = new QFormLayout(pnVoucherDetail_);
    form->setContentsMargins(0, 0, 0, 0);
    voucherLayout->addRow(pnVoucherDetail_);
    AddVoucherField(form, "VoucherDate", "Vystaven:");
    AddVoucherField(form, "VoucherSubtype", "Typ:");
    AddVoucherField(form, "VoucherToolcrib", "Výdejna:");
    AddVoucherField(form, "VoucherArticle", "Materiál:");
    AddVoucherField(form, "VoucherPiece", "Kus:");
    AddVoucherField(form, "CreatorName", "Vystavil:");
    AddVoucherField(form, "VoucherAmountIn", "Přijato:");
    // An entry only brings material in, so it gets no row for an issued amount.
    if (kind != vtEntry) AddVoucherField(form, "VoucherAmountOut", "Vydáno:");
    // Both loan kinds add the returned amount, the state with its picture and the end of the loan;
    // the short-term loan alone has a date to return by.
    if (IsLoan(kind)) {
        AddVoucherField(form, "VoucherAmountReturned", "Vráceno:");
        auto* state = new QHBoxLayout;
        auto* image = new QLabel(pnVoucherDetail_);
        image->setObjectName("imgLoanStateBitmap");
        state->addWidget(image);
        state->addWidget(ValueLabel(pnVoucherDetail_, "lblLoanState"), 1);
        form->addRow("Stav:", state);
        AddVoucherField(form, "LoanEnd", "Vráceno:");
        if (kind == vtShortTermLoan) AddVoucherField(form, "ShortTermLoanExpires", "Vrátit do:");
    }
    if (kind != vtUsage) AddVoucherField(form, "VoucherNote", "Poznámka:");
    columns->addWidget(voucherBox);

    auto* side = new QVBoxLayout;
    auto* articleBox = new QGroupBox("Materiál", this);
    pnArticleDetail_ = articleBox;
    articleBox->setObjectName("pnArticleDetail");
    auto* articleForm = new QFormLayout(articleBox);
    for (const auto& [key, caption] : std::vector<std::pair<const char*, const char*>>{
             {"ArticleNumber", "Číslo materiálu:"}, {"ArticleName", "Název:"}, {"ArticleManufacturer", "Výrobce:"},
             {"ArticleModel", "Model:"}, {"ArticleUnitOfMeasure", "Měrná j.:"}, {"ArticlePrice", "Cena/j.:"}})
        articleForm->addRow(caption, ValueLabel(articleBox, QString("lbl") + key));
    side->addWidget(articleBox);
    auto* pieceBox = new QGroupBox("Kus", this);
    pnPieceDetail_ = pieceBox;
    pieceBox->setObjectName("pnPieceDetail");
    auto* pieceForm = new QFormLayout(pieceBox);
    for (const auto& [key, caption] : std::vector<std::pair<const char*, const char*>>{
             {"PieceNumber", "Číslo:"}, {"PieceAssetNumber", "Invent. č.:"}, {"PieceSerialNumber", "Výrob. č.:"}})
        pieceForm->addRow(caption, ValueLabel(pieceBox, QString("lbl") + key));
    side->addWidget(pieceBox);
    // The worker's box is built on the same condition that ShowVoucher later tests through the
    // pointer.
    if (HasWorker(kind)) {
        auto* workerBox = new QGroupBox("Pracovník", this);
        pnWorkerDetail_ = workerBox;
        workerBox->setObjectName("pnWorkerDetail");
        auto* workerForm = new QFormLayout(workerBox);
        workerForm->addRow("Pracovník:", ValueLabel(workerBox, "lblWorkerCombinedName"));
        auto* external = new TVELDCheckBox(workerBox);
        external->setObjectName("chbWorkerExternal");
        external->SetReadOnly(true);
        workerForm->addRow("Externí:", external);
        auto* department = new QHBoxLayout;
        department->addWidget(ValueLabel(workerBox, "lblDepartmentAbbr"));
        department->addWidget(ValueLabel(workerBox, "lblDepartmentName"), 1);
        workerForm->addRow("Org. jednotka:", department);
        side->addWidget(workerBox);
    }
    side->addStretch(1);
    columns->addLayout(side);

    auto* buttons = new QHBoxLayout;
    auto* btPrint = new QPushButton("&Tisk dokladu", this);
    btPrint->setObjectName("btPrint");
    // Qt makes buttons in a dialog auto-default, so Enter in the number field would press one of
    // them. With this off for both buttons, Enter is left to the lookup.
    btPrint->setAutoDefault(false);
    auto* btOk = new QPushButton("&Ok", this);
    btOk->setObjectName("btOk");
    btOk->setAutoDefault(false);
    buttons->addWidget(btPrint);
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    layout->addLayout(buttons);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btPrint, &QPushButton::clicked, this,
            [] { ShowWarning(TVoucherDetailPresenter::PrintUnavailableText()); });
    ResetLookupStateOnEdit(edVoucherNumber_);
    // The panels are filled before the number is written. The number field lies outside them, so
    // it needs this separate step and stays blank when the presenter has no voucher.
    ShowVoucher();
    if (const TModel_Voucher* shown = presenter_->Voucher())
        edVoucherNumber_->setText(QString::fromStdString(FormatVoucherNo(shown->Number)));
}

TfrmVoucherDetail::~TfrmVoucherDetail() = default;

// The object name is the key with "ed" in front: VoucherDate gives edVoucherDate, which ties the
// field to the property of that name. The minimum width is 58 times the width of an x, so 406
// pixels where an x takes 7.
void TfrmVoucherDetail::AddVoucherField(QFormLayout* form, const char* key, const QString& caption) {
    auto* field = new QLineEdit("---", pnVoucherDetail_);
    field->setObjectName(QString("ed") + key);
    ShowAsReadOnly(field);
    // Wide enough for the article's number with its combined name and for the piece's numbers, which the
    // narrow default width cut off.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 58);
    form->addRow(caption, field);
}

// Each panel is cleared as it is filled, so nothing of the previous voucher remains where the new
// one has no value. Runs once from the constructor and again after each lookup.
void TfrmVoucherDetail::ShowVoucher() {
    ClearAndFillControls(pnVoucherDetail_, presenter_->VoucherProperties());
    ClearAndFillControls(pnArticleDetail_, presenter_->ArticleProperties());
    ClearAndFillControls(pnPieceDetail_, presenter_->PieceProperties());
    if (pnWorkerDetail_) ClearAndFillControls(pnWorkerDetail_, presenter_->WorkerProperties());
}

// Runs on Enter as well as on leaving the field, so the same number can be looked up twice in a
// row. The text still contains the mask's dash, even when no digit was typed. The panels are
// refreshed whether or not the number was found, since they must match what the presenter holds
// after the lookup; a failed one also marks the field.
void TfrmVoucherDetail::edVoucherNumberExit() {
    const bool found = presenter_->LookUpNumber(edVoucherNumber_->text().toStdString());
    ShowVoucher();
    ShowLookupState(edVoucherNumber_, found ? TLookupState::Normal : TLookupState::NotFound);
}

// Picks the dialog class for the kind and runs it modally; the result is ignored because closing
// the window has nothing to save. The voucher is only read here.
void ExecuteVoucherDetail(TVoucherDetailKind kind, const TModel_Voucher& voucher, QWidget* parent) {
    std::unique_ptr<TfrmVoucherDetail> dialog;
    switch (kind) {
        case TVoucherDetailKind::Entry: dialog = std::make_unique<TfrmMaterialEntryDetail>(voucher, parent); break;
        case TVoucherDetailKind::Usage: dialog = std::make_unique<TfrmUsageDetail>(voucher, parent); break;
        case TVoucherDetailKind::ShortTermLoan:
            dialog = std::make_unique<TfrmShortTermLoanDetail>(voucher, parent);
            break;
        case TVoucherDetailKind::LongTermLoan:
            dialog = std::make_unique<TfrmLongTermLoanDetail>(voucher, parent);
            break;
        // Returns before the pointer is used, because no dialog was created. A new kind needs its
        // own case for the same reason: the line after the switch dereferences the pointer
        // unconditionally.
        case TVoucherDetailKind::None: return;
    }
    RunModalDialog(*dialog);
}

}  // namespace tulma
