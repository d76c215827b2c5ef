/*
 * Asks for a worker and a choice of loans and issues, then prints them as one composite report: a
 * heading part followed by list parts. From LoadOptions on, the dialog holds a pointer to the
 * caller's options. A worker found by number or picked in the selection dialog goes into them at
 * once, while the boxes and the date wait for StoreOptions. Execute turns the options into one
 * selection, builds a data set from it for each list part and only then adds the bands, because
 * their print handlers keep a pointer to that data set.
 */
#include "reports/printed/u_rp_kartapracovnika.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Worker.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/data/u_rd_VoucherSets.h"
#include "reports/data/u_rd_VoucherValues.h"
#include "widgets/u_DateEntry.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/printed/u_PageEngineMetrics.h"
#include "reports/printed/u_rp_CompositeParts.h"

namespace tulma {

// Taken once, at construction: options made on 17 May start the usages at 1 May and keep that date
// even when they are used in June.
TqrpOptionsWorkerCard::TqrpOptionsWorkerCard() : UsagesSince(FirstDayOfMonth(dmCommon().CurrentDateTime())) {}

// Dereferences Worker, so the caller tests it first, as Execute does. Now is read anew on each
// call; where several data sets must agree on the moment, take one selection and reuse it.
TWorkerCardSelection TqrpOptionsWorkerCard::Selection() const {
    TWorkerCardSelection selection;
    selection.WorkerId = Worker->Id;
    selection.OnlyNotReturned = OnlyNotReturned;
    selection.IncludeUsages = IncludeUsages;
    selection.UsagesSince = UsagesSince;
    selection.Now = dmCommon().CurrentDateTime();
    return selection;
}

namespace {

// A worker may have no department; the empty text then leaves the label with nothing after it.
std::string DepartmentText(const TModel_Worker& worker) {
    return worker.Department() != nullptr ? worker.Department()->ToString() : std::string();
}

}  // namespace

TdlgReportOptionsKartaPracovnika::TdlgReportOptionsKartaPracovnika(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Karta pracovníka", parent) {
    auto* gbWorker = new QGroupBox(QStringLiteral("Pracovník"), gbReportParams());
    gbWorker->setObjectName(QStringLiteral("gbWorker"));
    auto* workerForm = new QFormLayout(gbWorker);
    edWorkerNumber_ = new QLineEdit(gbWorker);
    edWorkerNumber_->setObjectName(QStringLiteral("edWorkerNumber"));
    edWorkerNumber_->setMaxLength(4);
    // Together with the length limit this keeps typing to numbers up to 9999. An empty field
    // remains possible and reads as 0 in WorkerNumberEntered.
    edWorkerNumber_->setValidator(new QIntValidator(0, 9999, edWorkerNumber_));
    edWorkerNumber_->installEventFilter(this);
    auto* btSelectWorker = new QPushButton(QStringLiteral("..."), gbWorker);
    btSelectWorker->setObjectName(QStringLiteral("btSelectWorker"));
    // The state is taken once, here, so SelectWorker has to be set before the dialog is built for
    // the button to be enabled.
    btSelectWorker->setEnabled(static_cast<bool>(FilterDialogs().SelectWorker));
    auto* numberRow = new QHBoxLayout();
    numberRow->addWidget(edWorkerNumber_);
    numberRow->addWidget(btSelectWorker);
    workerForm->addRow(QStringLiteral("Číslo pracovníka:"), numberRow);
    pnWorkerDetail_ = new QLabel(gbWorker);
    pnWorkerDetail_->setObjectName(QStringLiteral("pnWorkerDetail"));
    workerForm->addRow(pnWorkerDetail_);
    Params()->addRow(gbWorker);

    chbNotReturned_ = new QCheckBox(QStringLiteral("Jen nevrácené výpůjčky"), gbReportParams());
    chbNotReturned_->setObjectName(QStringLiteral("chbNotReturned"));
    Params()->addRow(chbNotReturned_);
    chbUsages_ = new QCheckBox(QStringLiteral("Zahrnout výdeje do spotřeby"), gbReportParams());
    chbUsages_->setObjectName(QStringLiteral("chbUsages"));
    lblUsagesSince_ = new QLabel(QStringLiteral("od:"), gbReportParams());
    edUsagesSince_ = new TDateEntry(QStringLiteral("edUsagesSince"), gbReportParams());
    auto* usagesRow = new QHBoxLayout();
    usagesRow->addWidget(chbUsages_);
    usagesRow->addWidget(lblUsagesSince_);
    usagesRow->addWidget(edUsagesSince_);
    usagesRow->addStretch();
    Params()->addRow(usagesRow);
    AddCountPages();

    connect(chbUsages_, &QCheckBox::toggled, this, [this] { TestButtons(); });
    connect(edUsagesSince_->Edit(), &QLineEdit::textChanged, this, [this] { TestButtons(); });
    // textEdited fires for the user's typing and not for setText. It only takes the colour away;
    // the lookup waits until editing finishes, and the options keep their worker until then.
    connect(edWorkerNumber_, &QLineEdit::textEdited, this, [this] { SetWarning(false); });
    connect(edWorkerNumber_, &QLineEdit::editingFinished, this, [this] { WorkerNumberEntered(); });
    connect(btSelectWorker, &QPushButton::clicked, this, [this] {
        if (options_ == nullptr || !FilterDialogs().SelectWorker) return;
        // The number in the field goes along, 0 when it is none. If no worker comes back, the
        // field, its colour and the options stay as they were.
        auto worker = FilterDialogs().SelectWorker(this, TrimStrToIntDefault(edWorkerNumber_->text().toStdString(), 0));
        if (!worker) return;
        // Number is read before the move below empties the local pointer. As setText emits no
        // textEdited, the warning has to be reset explicitly.
        edWorkerNumber_->setText(QString::number(worker->Number));
        SetWarning(false);
        options_->Worker = std::move(worker);
        ShowWorker();
        TestButtons();
    });
    // options_ is still null here, so the dialog starts with the OK button disabled until
    // LoadOptions supplies options with a worker.
    TestButtons();
}

// Enter in the number field starts the lookup here instead of travelling on to the dialog, where
// it would press a default button. Returning true ends the key event, so the line edit never sees
// it and sends no editingFinished of its own for that key. Other keys and other widgets go to the
// base class.
bool TdlgReportOptionsKartaPracovnika::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edWorkerNumber_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            WorkerNumberEntered();
            return true;
        }
    }
    return TdlgReportOptionsKit::eventFilter(watched, event);
}

void TdlgReportOptionsKartaPracovnika::WorkerNumberEntered() {
    if (options_ == nullptr) return;
    // Text that is no number reads as 0 and is not looked up. Zero and an unknown number end
    // alike: no worker, a coloured field and a disabled OK button. The assignment also frees the
    // worker held before, so pointers to it must not be kept.
    const int number = TrimStrToIntDefault(edWorkerNumber_->text().toStdString(), 0);
    options_->Worker = number > 0 ? TmgrWorker::Instance().GetByNumber(number) : nullptr;
    SetWarning(!options_->Worker);
    ShowWorker();
    TestButtons();
}

void TdlgReportOptionsKartaPracovnika::SetWarning(bool warning) {
    // An empty style sheet gives the field its normal look back.
    edWorkerNumber_->setStyleSheet(warning ? QStringLiteral("background-color: rgb(255, 200, 200);") : QString());
}

// Reads the worker from the options and not from the field, so call it after options_->Worker has
// been set. Without options or worker the label is emptied, lest the previous worker's details
// remain.
void TdlgReportOptionsKartaPracovnika::ShowWorker() {
    const TModel_Worker* worker = options_ != nullptr ? options_->Worker.get() : nullptr;
    if (worker == nullptr) {
        pnWorkerDetail_->clear();
        return;
    }
    pnWorkerDetail_->setText(QString::fromStdString(worker->CombinedName() + "\nOrg. jednotka: " + DepartmentText(*worker) +
                                                    "\nMistr: " + YesNo(worker->Foreman) +
                                                    "   Externí: " + YesNo(worker->External)));
}

// Sets both the OK button and the visibility of the date, so whatever changes the worker, the date
// or the usages box has to call it. With the usages unticked a half-typed date is hidden and does
// not hold the button back.
void TdlgReportOptionsKartaPracovnika::TestButtons() {
    // A date that is no date is light red and keeps "Zobrazit" off while the usages are asked for.
    const bool dateWrong = chbUsages_->isChecked() && !edUsagesSince_->Date();
    edUsagesSince_->Edit()->setStyleSheet(dateWrong ? QStringLiteral("background-color: rgb(255, 200, 200);") : QString());
    btOk()->setEnabled(options_ != nullptr && options_->Worker != nullptr && !dateWrong);
    lblUsagesSince_->setVisible(chbUsages_->isChecked());
    edUsagesSince_->setVisible(chbUsages_->isChecked());
}

void TdlgReportOptionsKartaPracovnika::LoadOptions(TVELDReportOptions& baseOptions) {
    // Set first, because ShowWorker reads it and the setters below can already reach TestButtons
    // through their signals. The pointer does not own the options, which must outlive its use by
    // the dialog. Options of another class make the cast throw std::bad_cast.
    options_ = &dynamic_cast<TqrpOptionsKartaPracovnika&>(baseOptions);
    LoadCommon(*options_);
    edWorkerNumber_->setText(options_->Worker ? QString::number(options_->Worker->Number) : QString());
    chbNotReturned_->setChecked(options_->OnlyNotReturned);
    chbUsages_->setChecked(options_->IncludeUsages);
    edUsagesSince_->SetDate(options_->UsagesSince);
    // Called explicitly, since a box that already has the loaded state sends no toggled signal and
    // setText on the number field starts no lookup.
    ShowWorker();
    TestButtons();
    // Without a worker the clerk starts by typing the number (Enter would otherwise reach "Storno").
    if (!options_->Worker) edWorkerNumber_->setFocus(Qt::OtherFocusReason);
}

// The worker is missing here because WorkerNumberEntered and the selection button have already put
// it into the options.
void TdlgReportOptionsKartaPracovnika::StoreOptions(TVELDReportOptions& baseOptions) {
    auto& options = dynamic_cast<TqrpOptionsKartaPracovnika&>(baseOptions);
    StoreCommon(options);
    options.IncludeUsages = chbUsages_->isChecked();
    // With the usages unticked the field may hold no valid date; the options then keep their
    // previous UsagesSince.
    if (const auto since = edUsagesSince_->Date()) options.UsagesSince = *since;
    options.OnlyNotReturned = chbNotReturned_->isChecked();
}

namespace {

using A = TTextAlign;

// The detail of a loan part: two lines of values, a third with the note when it is not blank, a thin line
// below each record.
void AddLoanDetail(TFramedReport& part, bool shortTerm) {
    TBandReport& report = part.Report();
    // The short-term part has two columns more than the long-term one: the due date in this line
    // and the overdue icon in the second.
    std::vector<TColumnLayout> first = {FieldColumn("Č. dokladu", "_voucherno", 20), FieldColumn("Datum", "vouc_eff_dt", 20)};
    if (shortTerm) {
        first.push_back(FieldColumn("Termín", "vouc_exp_dt", 20));
        first.back().Bold = true;
    }
    first.push_back(FieldColumn("Číslo materiálu", "_artno", 25));
    first.push_back(ElementColumn("Zbývá vrátit", TColumnKind::Computed, "lblPending", 25, A::Right));
    first.push_back(FieldColumn("Vydáno", "vouc_out_am", 25, A::Right));
    first.push_back(FieldColumn("MJ", "uom_abbr", 12));
    std::vector<TColumnLayout> second = {ElementColumn("", TColumnKind::Icon, "imgReturned", 5)};
    if (shortTerm) second.push_back(ElementColumn("", TColumnKind::Icon, "imgOverdue", 5));
    second.push_back(ElementColumn("Materiál", TColumnKind::Computed, "lblArticle", 100));
    second.push_back(FieldColumn("Kus", "_pieceno", 12, A::Center));
    second.push_back(FieldColumn("Inventární číslo", "pice_asset_no", 30));
    // Fitted only after the optional columns are in, and each line on its own, so both variants
    // are fitted to the part's width.
    first = FitColumns(first, part.Width());
    second = FitColumns(second, part.Width());
    const std::vector<TColumnLayout> third = {FieldColumn("[Poznámka]", "vouc_note", part.Width(), A::Left, true)};
    AddColumnHeader(report, {first, second, third});
    TBand& detail = AddDetail(report, {first, second, third});
    detail.Frame.Bottom = true;
    detail.Frame.PenWidthMm = 0.1;
    // The print handler keeps this raw pointer, so the part's data set must be in place before
    // this function is called and must stay there while the report prints. The time is also read
    // once, so the part's rows are judged overdue against the same moment.
    const TMemTable* data = report.DataSet();
    const TDateTime now = dmCommon().CurrentDateTime();
    // The same band elements serve record after record, so texts, weight and visibility are set
    // for both outcomes; a value set only under a condition would carry over to the next record.
    // For an empty data set no field is read: the texts are blank and the icons hidden.
    detail.BeforePrint = [data, shortTerm, now](TBand& band, bool&) {
        const bool empty = data->IsEmpty();
        auto& pending = band.Get<TReportLabel>("lblPending");
        const double amount = empty ? 0.0 : PendingAmount(*data);
        pending.Caption = empty ? std::string() : AmountText(amount);
        // Short-term amounts are always bold. A long-term amount is bold only from AmountTolerance
        // up, so a tiny remainder prints in regular type.
        pending.Font.Bold = shortTerm || std::fabs(amount) >= AmountTolerance;
        band.Get<TReportLabel>("lblArticle").Caption = empty ? std::string() : data->FieldByName("_art_cname").AsString();
        auto& returned = band.Get<TReportImage>("imgReturned");
        returned.PictureId = kPictureReturned;
        returned.Visible = !empty && IsLoanReturned(*data);
        // Only the short-term band has imgOverdue, so it must not be fetched outside this
        // condition.
        if (shortTerm) {
            auto& overdue = band.Get<TReportImage>("imgOverdue");
            overdue.PictureId = kPictureOverdue;
            overdue.Visible = !empty && IsLoanOverdue(*data, now);
        }
        const bool note = !empty && !IsBlank(data->FieldByName("vouc_note").AsString());
        band.Get<TDataField>("fldvouc_note").Visible = note;
        // 96ths of an inch turned into millimetres: 51 gives about 13.5 with the note line, 35
        // about 9.3 without it. Hiding the field alone would leave its empty space under the
        // record.
        band.Height = note ? 51 * 25.4 / 96 : 35 * 25.4 / 96;
    };
}

// One line per issue, with no return icons and no note. As with the loans, the data set must
// already be in the report.
void AddUsageDetail(TFramedReport& part) {
    TBandReport& report = part.Report();
    auto columns = FitColumns({FieldColumn("Č. dokladu", "_voucherno", 20), FieldColumn("Datum", "vouc_eff_dt", 20),
                               FieldColumn("Číslo materiálu", "_artno", 25),
                               ElementColumn("Materiál", TColumnKind::Computed, "lblArticle", 80),
                               ElementColumn("Vydáno", TColumnKind::Computed, "lblIssued", 25, A::Right),
                               FieldColumn("MJ", "uom_abbr", 12)},
                              part.Width());
    // Index 4 is lblIssued; a column inserted before it would shift the bold type unless the index
    // follows.
    columns[4].Bold = true;
    AddColumns(report, columns);
    const TMemTable* data = report.DataSet();
    // AddColumns has to come first, as the detail band looked up here is the one it adds.
    report.FindBand(TBandKind::Detail)->BeforePrint = [data](TBand& band, bool&) {
        const bool empty = data->IsEmpty();
        band.Get<TReportLabel>("lblArticle").Caption = empty ? std::string() : data->FieldByName("_art_cname").AsString();
        band.Get<TReportLabel>("lblIssued").Caption = empty ? std::string() : AmountText(PendingAmount(*data));
    };
}

class TReportKartaPracovnika : public TPrintedReport {
public:
    TReportKartaPracovnika()
        : TPrintedReport("TUL-110-kpr", "Karta pracovníka", TReportOptionsClass::Of<TqrpOptionsKartaPracovnika>(), DialogClassOf<TdlgReportOptionsKartaPracovnika>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsKartaPracovnika&>(baseOptions);
        // Tested before Selection, which dereferences the worker. The one selection below serves
        // two or three data sets, which therefore share the same moment and settings.
        if (!options.Worker) throw EVELDException("Není vybrán pracovník");
        const TModel_Worker& worker = *options.Worker;
        const TWorkerCardSelection selection = options.Selection();

        TCompositeParts parts(Title);
        parts.AddHeader(ReportId, Title, {{"", FormatWorkerNo(worker.Number)}, {"", worker.CombinedName()}}, -1,
                        {{"Pracovník",
                          {{"Jméno:", worker.FirstName},
                           {"Příjmení:", worker.LastName},
                           {"Org. jednotka:", DepartmentText(worker)},
                           {"Externí:", YesNo(worker.External)},
                           {"Mistr:", YesNo(worker.Foreman)}}}});
        // Has to agree with what OnlyNotReturned makes the data sets select, as both loan parts
        // print it.
        const std::string loanHeading =
            options.OnlyNotReturned ? "(jen dosud nevrácené)" : "(za posl. 12 měsíců nebo dosud nevrácené)";
        const std::string pageHeader = "Karta pracovníka " + worker.ToString();
        for (const bool shortTerm : {true, false}) {
            TFramedReport& part = parts.AddList(pageHeader, {}, shortTerm ? "Krátkodobé výpůjčky" : "Dlouhodobé výpůjčky",
                                                loanHeading);
            // The report takes the data set over before AddLoanDetail asks for its pointer; in the
            // reverse order the handler would not see these rows.
            part.Report().SetOwnedDataSet(BuildWorkerCardBlock(
                selection, shortTerm ? TWorkerCardBlock::ShortTermLoans : TWorkerCardBlock::LongTermLoans));
            AddLoanDetail(part, shortTerm);
        }
        // When unticked, neither the part nor its data set is made and the card ends with the
        // long-term loans.
        if (options.IncludeUsages) {
            TFramedReport& part = parts.AddList(pageHeader, {}, "Výdeje do spotřeby", "od: " + DateText(options.UsagesSince));
            part.Report().SetOwnedDataSet(BuildWorkerCardBlock(selection, TWorkerCardBlock::Usages));
            AddUsageDetail(part);
        }
        parts.Preview();
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateKartaPracovnikaReport() { return std::make_unique<TReportKartaPracovnika>(); }

}  // namespace tulma
