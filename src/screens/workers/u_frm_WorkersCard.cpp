/*
 * Builds and drives the window that lists one worker's loans and consumption issues on three tabs
 * and lets material be returned from them. The presenter holds the worker, the listings and the
 * selected rows; the window passes user input to it and calls Refresh(), which rebinds a grid only
 * when its listing generation has changed. A row change in a grid goes back to the presenter and
 * redraws the labels below. For returns the presenter calls back through TWorkersCardActions,
 * which the window implements. Page values, tab indexes, CardPages() and pages_ must share one
 * order.
 */
#include "screens/workers/u_frm_WorkersCard.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/u_ErrorDisplay.h"
#include "screens/kit/u_BusyCursor.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_VELDCheckBox.h"
#include "screens/kit/u_Widgets.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/kit/u_ScanCodeField.h"
#include "widgets/u_ChooserButton.h"
#include "screens/vouchers/u_VoucherReportLaunch.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/stockcard/u_frm_ReturnVoucherForm.h"
#include "screens/presenters/common/u_StoreFailure.h"

namespace tulma {

namespace {

// What differs between the tabs, as data for BuildPage(). Suffix is appended to the names of the
// detail controls, so the same property key can appear on each tab under its own object name.
struct TCardPageLayout {
    const char* Name;
    const char* Caption;
    const char* GridName;
    const char* StateName;   // nullptr: no state list
    const char* ReturnName;
    const char* ReturnHint;
    const char* Suffix;
    std::vector<TGridColumn> Columns;
};

// The number columns (tool crib, voucher, article, piece) on light cyan, the issued amount on light green.
TGridColumn NumberColumn(const char* field, const char* caption) { return {field, caption, true, 0, kLightCyan}; }
TGridColumn IssuedColumn() { return {"vouc_out_am", "Vydáno", true, 0, kLightGreen}; }

// Gives 14 columns, or 15 with the due date, which then stands eighth, between the returned amount
// and the state. The first two must stay the tool crib and the voucher number, because BuildPage()
// freezes two columns.
std::vector<TGridColumn> LoanColumns(bool withDueDate) {
    std::vector<TGridColumn> columns{NumberColumn("tocr_no", "Výd."),
                                     NumberColumn("_voucherno", "Doklad č."),
                                     NumberColumn("_artno", "Číslo materiálu"),
                                     NumberColumn("_pieceno", "Č. kusu"),
                                     {"vouc_eff_dt", "Vystaven"},
                                     IssuedColumn(),
                                     {"vouc_ret_am", "Vráceno"}};
    if (withDueDate) columns.push_back({"vouc_exp_dt", "Vrátit do"});
    for (TGridColumn column : std::vector<TGridColumn>{{"#vouc_end_dt", "Stav"},
                                                       {"vouc_end_dt", "Vrác. dne"},
                                                       {"artc_nm", "Materiál"},
                                                       {"pice_asset_no", "Inv. číslo"},
                                                       {"vouc_note", "Poznámka"},
                                                       {"artc_sort_desc", "Druh evidence", false},
                                                       {"artc_lifespan", "Životnost", false}})
        columns.push_back(column);
    return columns;
}

const std::array<TCardPageLayout, kWorkersCardPageCount>& CardPages() {
    // Built on the first call and kept for the life of the program, so references to the entries
    // stay valid. BuildPage() and ShowDetail() index it by TWorkersCardPage, so a new page has to
    // go in at the position of its enum value.
    static const std::array<TCardPageLayout, kWorkersCardPageCount> pages{{
        {"tsShortTermLoans", "Krátkodobé výpůjčky (F2)", "dbgShortTermLoans", "cbLoanState_ShortLoan",
         "btReturnShortTermLoan", "Vrátit materiál vybrané výpůjčky", "_ShortLoan", LoanColumns(true)},
        {"tsLongTermLoans", "Dlouhodobé výpůjčky (F3)", "dbgLongTermLoans", "cbLoanState_LongLoan",
         "btReturnLongTermLoan", "Vrátit materiál vybrané výpůjčky", "_LongLoan", LoanColumns(false)},
        {"tsUsages", "Výdeje do spotřeby (F4)", "dbgUsages", nullptr, "btReturnUsage", "Vrátit materiál vybrané výdejky",
         "_Usage",
         {NumberColumn("tocr_no", "Výd."), NumberColumn("_voucherno", "Doklad č."),
          NumberColumn("_artno", "Číslo materiálu"), {"vouc_eff_dt", "Vystaven"}, IssuedColumn(),
          {"vouc_ret_am", "Vráceno"}, {"artc_nm", "Materiál"}, {"vouc_note", "Poznámka"},
          {"artc_sort_desc", "Druh evidence", false}}},
    }};
    return pages;
}

// A detail field: property key, caption and an optional unit shown after the value.
struct TDetailField {
    const char* Key;
    const char* Caption;
    const char* Unit = nullptr;
};
using TFieldList = std::vector<TDetailField>;

// A group of value labels named key + suffix.
QGroupBox* DetailGroup(const QString& title, const QString& name, const TFieldList& fields, const QString& suffix,
                       QWidget* parent) {
    // The object names link the labels to their values: key "ArticleLifespan" with suffix "_Usage"
    // gives "lblArticleLifespan_Usage", and ShowDetail() passes the same suffix when it fills the
    // group. Renaming a key here without the presenter's property would leave the label without
    // its value.
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name + suffix);
    auto* form = new QFormLayout(group);
    form->setContentsMargins(6, 4, 6, 4);
    for (const auto& [key, caption, unit] : fields) {
        auto* value = new QLabel("---", group);
        value->setObjectName(QString("lbl") + key + suffix);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        if (unit == nullptr) {
            form->addRow(caption, value);
            continue;
        }
        // With a unit the value and the unit share one row, and the stretch at its end keeps the
        // unit right beside the value instead of at the far edge.
        auto* row = new QHBoxLayout;
        row->addWidget(value);
        row->addWidget(new QLabel(unit, group));
        row->addStretch(1);
        form->addRow(caption, row);
    }
    return group;
}

// Shows a flag without letting the user change it; without focus the box is also left out of the
// Tab order.
QCheckBox* ReadOnlyBox(const char* name, QWidget* parent) {
    auto* box = new TVELDCheckBox(parent);
    box->setObjectName(name);
    box->SetReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

// The cast has to be made here: TWorkersCardActions is a private base, so make_unique, being
// outside the class, could not convert the window pointer itself. The presenter must exist before
// the pages are built, because BuildPage() asks it for the loan states.
TfrmWorkersCard::TfrmWorkersCard(QWidget* parent)
    : TDocumentWindow(parent), presenter_(std::make_unique<TWorkersCardPresenter>(static_cast<TWorkersCardActions*>(this))) {
    setObjectName("frmWorkersCard");
    setWindowTitle("Karta vybavení pracovníka");
    auto* layout = new QVBoxLayout(this);

    auto* gbWorker = new QGroupBox("Pracovník", this);
    gbWorker->setObjectName("gbWorker");
    auto* workerRow = new QHBoxLayout(gbWorker);
    workerRow->addWidget(new QLabel("Číslo pracovníka:", gbWorker));
    edWorkerNumber_ = WorkerNumberEdit(gbWorker, "edWorkerNumber");
    edWorkerNumber_->setFixedWidth(60);
    OnEnterOrLeave(edWorkerNumber_, [this] { edWorkerNumberExit(); });
    workerRow->addWidget(edWorkerNumber_);
    auto* btSelectWorker = new QToolButton(gbWorker);
    btSelectWorker->setObjectName("btSelectWorker");
    btSelectWorker->setText("...");
    btSelectWorker->setToolTip("Výběr pracovníka");
    // F4 in the number field opens the chooser; Tab goes from the field straight on.
    AttachChooserButton(btSelectWorker, {edWorkerNumber_});
    workerRow->addWidget(btSelectWorker);
    // A button of one pixel that exists for its shortcut: Alt+H clicks it, and the handler
    // connected below moves the focus to the number field. It takes no focus itself, so Tab does
    // not stop on it.
    auto* accelerator = new QPushButton("&hledej", gbWorker);
    accelerator->setObjectName("btWorkerNumberAccelerator");
    accelerator->setFixedSize(1, 1);
    accelerator->setFocusPolicy(Qt::NoFocus);
    workerRow->addWidget(accelerator);
    // ShowWorker() clears and fills this panel as a whole, so the worker's value controls belong
    // inside it, while the number field stays outside and keeps what was typed.
    pnWorkerDetail_ = new QWidget(gbWorker);
    pnWorkerDetail_->setObjectName("pnWorkerDetail");
    auto* detail = new QHBoxLayout(pnWorkerDetail_);
    detail->addWidget(new QLabel("Pracovník:", pnWorkerDetail_));
    auto* name = new QLabel("---", pnWorkerDetail_);
    name->setObjectName("lblWorkerCombinedName");
    name->setMinimumWidth(160);
    detail->setSpacing(10);
    detail->addWidget(name);
    detail->addWidget(new QLabel("Org. jednotka:", pnWorkerDetail_));
    for (const char* labelName : {"lblDepartmentAbbr", "lblDepartmentName"}) {
        auto* label = new QLabel("---", pnWorkerDetail_);
        label->setObjectName(labelName);
        detail->addWidget(label);
    }
    detail->addWidget(new QLabel("Mistr:", pnWorkerDetail_));
    detail->addWidget(ReadOnlyBox("chbWorkerForeman", pnWorkerDetail_));
    detail->addWidget(new QLabel("Externí:", pnWorkerDetail_));
    detail->addWidget(ReadOnlyBox("chbWorkerExternal", pnWorkerDetail_));
    detail->addStretch(1);
    workerRow->addWidget(pnWorkerDetail_, 1);
    layout->addWidget(gbWorker);

    pcVouchers_ = new QTabWidget(this);
    pcVouchers_->setObjectName("pcVouchers");
    AddPageKeys(pcVouchers_, this);
    // Built in enum order, which makes the tab index equal to the page value. This comes before
    // currentChanged is connected, because adding the first tab already emits that signal, at a
    // time when the other pages have no grid yet.
    for (int page = 0; page < kWorkersCardPageCount; ++page) BuildPage(static_cast<TWorkersCardPage>(page));
    layout->addWidget(pcVouchers_, 1);

    auto* bottom = new QHBoxLayout;
    auto* btPrint = new QPushButton("&Tisk", this);
    btPrint->setObjectName("btPrint");
    btPrint->setToolTip("Tiskové výstupy");
    auto* btClose = new QPushButton("&Zavři okno", this);
    btClose->setObjectName("btClose");
    btClose->setToolTip("Zavřít okno karty pracovníka");
    bottom->addWidget(btPrint);
    bottom->addStretch(1);
    bottom->addWidget(btClose);
    layout->addLayout(bottom);

    ResetLookupStateOnEdit(edWorkerNumber_);
    connect(btSelectWorker, &QToolButton::clicked, this, &TfrmWorkersCard::btSelectWorkerClick);
    connect(accelerator, &QPushButton::clicked, this, [this] { edWorkerNumber_->setFocus(); });
    connect(pcVouchers_, &QTabWidget::currentChanged, this, [this](int index) {
        // Page changes made in code set changingPage_ and call the presenter themselves; without
        // this check they would be handled twice. The index is negative when no tab is current.
        if (changingPage_ || index < 0) return;
        presenter_->ShowPage(static_cast<TWorkersCardPage>(index));
        Refresh();
    });
    connect(btPrint, &QPushButton::clicked, this, &TfrmWorkersCard::btPrintClick);
    connect(btClose, &QPushButton::clicked, this, &TDocumentWindow::CloseWindow);
    // Key codes of the function keys are consecutive, so page 0 gets F2, page 1 F3 and page 2 F4,
    // as the tab captions say. The page is captured by value because the loop variable is gone
    // when the key is pressed.
    for (int key = 0; key < kWorkersCardPageCount; ++key)
        OnWindowKey(this, Qt::Key_F2 + key, [this, key] { SelectPage(static_cast<TWorkersCardPage>(key)); });
    // Asks for the page when the key is pressed, so F5 acts on the tab then shown.
    OnWindowKey(this, Qt::Key_F5, [this] { btReturnClick(presenter_->ShownPage()); });
}

// This has to happen in the destructor body: presenter_ is destroyed right after it, while the
// grids, as child widgets, live on until the base class destructor and would otherwise still refer
// to the presenter's listings.
TfrmWorkersCard::~TfrmWorkersCard() { ReleaseGrids(); }

// Creates one tab from its layout entry and stores in pages_ the widgets that are needed later.
// The handlers capture the page value and look the widgets up again, so they do not depend on the
// local references.
void TfrmWorkersCard::BuildPage(TWorkersCardPage page) {
    const TCardPageLayout& layout = CardPages().at(page);
    const QString suffix = layout.Suffix;
    TPageWidgets& widgets = pages_.at(page);
    auto* tab = new QWidget(pcVouchers_);
    tab->setObjectName(layout.Name);
    auto* box = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    if (layout.StateName != nullptr) {
        top->addWidget(new QLabel("Stav:", tab));
        widgets.LoanState = new QComboBox(tab);
        widgets.LoanState->setObjectName(layout.StateName);
        for (const std::string& state : TWorkersCardPresenter::LoanStateNames())
            widgets.LoanState->addItem(QString::fromStdString(state));
        // The items and the initial state are set before the signal is connected, so building the
        // page does not count as a choice and starts no refresh. The index is a position in
        // LoanStateNames().
        widgets.LoanState->setCurrentIndex(presenter_->LoanState(page));
        top->addWidget(widgets.LoanState);
        connect(widgets.LoanState, &QComboBox::currentIndexChanged, this, [this, page](int index) {
            presenter_->SetLoanState(page, index);
            Refresh();
        });
    }
    top->addStretch(1);
    auto* returnButton = new QPushButton("Vrátit vybranou položku (F&5)", tab);
    returnButton->setObjectName(layout.ReturnName);
    returnButton->setToolTip(layout.ReturnHint);
    connect(returnButton, &QPushButton::clicked, this, [this, page] { btReturnClick(page); });
    top->addWidget(returnButton);
    box->addLayout(top);

    widgets.Grid = new TDBGrid(layout.Columns, tab);
    widgets.Grid->setObjectName(layout.GridName);
    widgets.Grid->SetFrozenColumns(2);
    // Due date styling is added only on the short-term page, the one whose columns include
    // vouc_exp_dt.
    widgets.Grid->SetCellStyle(page == wcpShortTermLoans ? CombineCellStyles({LoanStateCells(), DueDateCells()})
                                                         : LoanStateCells());
    // Keeps the presenter's selected row in step with the grid. The row is passed on first,
    // because ShowDetail() then reads the properties of the row the presenter has selected.
    // Without a table there is no row to pass, but the labels are still redrawn.
    widgets.Grid->OnAfterScroll = [this, page] {
        if (const TMemTable* shown = pages_.at(page).Grid->ResultTable()) presenter_->SelectRow(page, shown->RecNo());
        ShowDetail(page);
    };
    box->addWidget(widgets.Grid, 1);
    // The table comes before the button that acts on its row.
    QWidget::setTabOrder(widgets.Grid, returnButton);

    auto* panels = new QHBoxLayout;
    widgets.Article = DetailGroup("Materiál", "pnArticleDetail",
                                  {{"ArticleNumber", "Číslo materiálu:"}, {"ArticleName", "Název:"},
                                   {"ArticleManufacturer", "Výrobce:"}, {"ArticleModel", "Model:"},
                                   {"ArticleTypeSpec", "Typ:"}, {"ArticleUnitOfMeasure", "Měrná j.:"},
                                   {"ArticlePrice", "Cena/j.:"}, {"ArticleSort_cd", "Druh evidence:"},
                                   {"ArticleLifespan", "Životnost:", "(týdny)"}},
                                  suffix, tab);
    panels->addWidget(widgets.Article, 2);
    // Usages have no piece, neither as a column nor as a group. Piece then stays nullptr, which
    // ShowDetail() checks.
    if (page != wcpUsages) {
        widgets.Piece = DetailGroup("Kus", "pnPieceDetail",
                                    {{"PieceNumber", "Číslo:"}, {"PieceAssetNumber", "Invent. č.:"},
                                     {"PieceSerialNumber", "Výrob. č.:"}, {"PieceExpiration", "Datum expirace/revize.:"}},
                                    suffix, tab);
        panels->addWidget(widgets.Piece, 1);
    }
    TFieldList voucherFields{{"VoucherDate", "Vystaven:"},     {"VoucherAmountOut", "Vydáno:"},
                             {"VoucherAmountReturned", "Vráceno:"}, {"VoucherNumber", "Doklad:"},
                             {"CreatorName", "Vystavil:"}};
    if (page == wcpShortTermLoans) voucherFields.push_back({"ShortTermLoanExpires", "Vrátit do:"});
    widgets.Voucher = DetailGroup("Doklad", "pnVoucherDetail", voucherFields, suffix, tab);
    panels->addWidget(widgets.Voucher, 1);
    box->addLayout(panels);
    widgets.Note = DetailGroup("", "pnVoucherNote", {{"VoucherNote", "Poznámka dokladu:"}}, suffix, tab);
    box->addWidget(widgets.Note);
    pcVouchers_->addTab(tab, layout.Caption);
}

void TfrmWorkersCard::showEvent(QShowEvent* event) {
    TDocumentWindow::showEvent(event);
    // A window gets a show event each time it is shown again, so the empty start without a worker
    // is made only the first time; later the card keeps its worker.
    if (shown_) return;
    shown_ = true;
    presenter_->SetWorker(nullptr);
    ShowWorker();
    Refresh();
}

void TfrmWorkersCard::FormActivate() {
    // An activation that comes before the first show is ignored, since showEvent() has yet to set
    // the starting state.
    if (!shown_) return;
    TTULMAWindowsSyncer& syncer = GetWindowsSyncer();
    // Both categories are asked in separate statements, so a change in vouchers does not skip the
    // question about workers. The worker's details are rewritten only when Activate() returns
    // true, whereas Refresh() can always run because it compares generations.
    const bool vouchers = syncer.HasChanged(TSyncCategory::Vouchers, presenter_->VouchersSeen);
    const bool workers = syncer.HasChanged(TSyncCategory::Workers, presenter_->WorkersSeen);
    if (presenter_->Activate(vouchers, workers)) ShowWorker();
    Refresh();
}

void TfrmWorkersCard::edWorkerNumberExit() {
    using TEntry = TWorkersCardPresenter::TNumberEntry;
    // A refused entry puts the presenter's number back and leaves the lookup mark, the worker and
    // the lists alone. The other results both redraw the card from the presenter; they differ only
    // in the mark on the field, Normal when found and NotFound otherwise.
    const TEntry entry = presenter_->EnterWorkerNumber(edWorkerNumber_->text().toStdString());
    if (entry == TEntry::Refused) {
        edWorkerNumber_->setText(QString::fromStdString(presenter_->WorkerNumberText()));
        return;
    }
    ShowLookupState(edWorkerNumber_, entry == TEntry::Found ? TLookupState::Normal : TLookupState::NotFound);
    ShowWorker();
    Refresh();
}

void TfrmWorkersCard::btSelectWorkerClick() {
    const auto& select = ScreenDialogs().SelectWorker;
    if (!select) return;
    // The chooser starts at the number now typed in the field. No worker back means the choice was
    // cancelled, and the card stays as it is.
    std::unique_ptr<TModel_Worker> worker = select(this, TypedWorkerNumber(edWorkerNumber_));
    if (!worker) return;
    presenter_->SetWorker(std::move(worker));
    edWorkerNumber_->setText(QString::fromStdString(presenter_->WorkerNumberText()));
    // An earlier failed lookup may have left the field marked as not found; the chosen worker
    // clears that.
    ShowLookupState(edWorkerNumber_, TLookupState::Normal);
    ShowWorker();
    Refresh();
}

void TfrmWorkersCard::btReturnClick(TWorkersCardPage page) {
    // The presenter runs the return and opens the dialog through the ExecuteLoanReturn or
    // ExecuteUsageReturn override below. The refresh follows whatever the outcome, and costs
    // little when no listing was filled again.
    presenter_->Return(page);
    Refresh();
}

void TfrmWorkersCard::btPrintClick() {
    // Caught here because an exception must not pass through Qt's signal delivery, from which this
    // method is called.
    try {
        LaunchWorkersCardReport(*presenter_, this);
    } catch (const std::exception& error) {
        ShowError("", &error, true);
    }
}

void TfrmWorkersCard::SelectPage(TWorkersCardPage page) {
    // The flag silences the currentChanged handler, and the presenter is told directly instead. It
    // is thus told exactly once, even if the page was already current, when Qt emits no signal.
    changingPage_ = true;
    pcVouchers_->setCurrentIndex(page);
    changingPage_ = false;
    presenter_->ShowPage(page);
    Refresh();
}

void TfrmWorkersCard::ShowVoucher(TWorkersCardPage page, int32_t number) {
    changingPage_ = true;
    pcVouchers_->setCurrentIndex(page);
    changingPage_ = false;
    // The presenter selects the row first, then Refresh() gives the grid the listing it belongs
    // to, and only then can the grid move to the record. Scrolling before the refresh could act on
    // the previous listing.
    const bool found = presenter_->ShowVoucher(page, number);
    Refresh();
    if (found) pages_.at(page).Grid->ShowCurrentRecord();
}

void TfrmWorkersCard::ShowWorkerVoucher(const std::string& workerNumber, TWorkersCardPage page, int32_t number) {
    edWorkerNumber_->setText(QString::fromStdString(workerNumber));
    // The worker comes first, because the voucher is looked for in the listings of the worker on
    // the card.
    edWorkerNumberExit();
    ShowVoucher(page, number);
}

void TfrmWorkersCard::ShowWorker() { ClearAndFillControls(pnWorkerDetail_, presenter_->WorkerProperties()); }

void TfrmWorkersCard::Refresh() {
    // Goes through all pages, not just the visible one, so a hidden tab is already up to date when
    // the user switches to it.
    for (int page = 0; page < kWorkersCardPageCount; ++page) RefreshPage(static_cast<TWorkersCardPage>(page));
}

void TfrmWorkersCard::RefreshPage(TWorkersCardPage page) {
    TPageWidgets& widgets = pages_.at(page);
    const unsigned generation = presenter_->ListingGeneration(page);
    // The generation tells a newly filled listing from one already shown. If the grid holds 3 and
    // the presenter reports 4, then 4 is noted and the table bound again, with the labels
    // following through OnAfterScroll; at 4 and 4 the grid keeps its table and position and only
    // the labels are redrawn.
    if (generation != widgets.BoundGeneration) {
        widgets.BoundGeneration = generation;
        widgets.Grid->SetResultTable(presenter_->Listing(page));
    } else {
        ShowDetail(page);
    }
}

void TfrmWorkersCard::ShowDetail(TWorkersCardPage page) {
    const std::string suffix = CardPages().at(page).Suffix;
    TPageWidgets& widgets = pages_.at(page);
    // Fetched once, because the note and the voucher group both show properties of the same
    // voucher.
    const TValueList voucher = presenter_->VoucherProperties(page);
    ClearAndFillControls(widgets.Note, voucher, suffix);
    ClearAndFillControls(widgets.Voucher, voucher, suffix);
    ClearAndFillControls(widgets.Article, presenter_->ArticleProperties(page), suffix);
    if (widgets.Piece) ClearAndFillControls(widgets.Piece, presenter_->PieceProperties(page), suffix);
}

bool TfrmWorkersCard::ExecuteLoanReturn(TModel_ReturnVoucher& returnVoucher, const TModel_LoanVoucher& loan,
                                        bool& discard, int32_t& discardSubtypeId, std::string& discardReason,
                                        const std::function<void()>& post) {
    // A dialog registered in ScreenDialogs() takes precedence over the built-in form. Because of
    // the &&, posting is tried only after that dialog was confirmed, and the result is true only
    // if both succeeded.
    if (const auto& dialog = ScreenDialogs().ExecuteLoanReturn) {
        return dialog(this, returnVoucher, loan, discard, discardSubtypeId, discardReason) && PostKeepingDialog(post);
    }
    TReturnDiscard answer{discard, discardSubtypeId, discardReason};
    // The dialog fills the answer in before it posts.
    return TfrmReturnVoucherForm::Execute(this, returnVoucher, loan, &answer, [&] {
        // The answer goes into the caller's variables before post() runs, so that posting finds
        // the discard choice already there. If the form never posts, these variables keep their
        // old values.
        discard = answer.Discard;
        discardSubtypeId = answer.SubtypeId;
        discardReason = answer.Reason;
        post();
    });
}

bool TfrmWorkersCard::ExecuteUsageReturn(TModel_ReturnVoucher& returnVoucher, const TModel_UsageVoucher& usage,
                                         const std::function<void()>& post) {
    if (const auto& dialog = ScreenDialogs().ExecuteUsageReturn) {
        return dialog(this, returnVoucher, usage) && PostKeepingDialog(post);
    }
    // Same two ways as for a loan, but the null answer means a usage return carries no discard
    // data.
    return TfrmReturnVoucherForm::Execute(this, returnVoucher, usage, nullptr, post);
}

// The cursor object's lifetime is the busy state. Calls do not nest: a second true replaces the
// object, and a single false ends it; false without a preceding true does nothing.
void TfrmWorkersCard::SetBusy(bool busy) {
    if (busy)
        busy_ = std::make_unique<TBusyCursor>();
    else
        busy_.reset();
}

}  // namespace tulma
