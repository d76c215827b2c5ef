/*
 * Shows the stored vouchers in a document window with one tab per page, each a grid beside a panel
 * with the fields of the current voucher. The presenter keeps the filter, year, tool crib, order
 * and shown page; a change of these goes to it first, and Refresh then gives each grid the listing
 * the presenter answers. In return a grid's scroll callback reports the current row to the
 * presenter and refills the panel. Names, columns and fields of the pages come from one static
 * table. Loading waits for the first showEvent, and FormActivate later brings in changes to
 * vouchers and workers.
 */
#include "screens/vouchers/u_frm_VoucherList.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "foundation/u_Clock.h"
#include "foundation/u_ErrorDisplay.h"
#include "managers/u_ScanCode.h"
#include "reports/framework/u_ReportLaunch.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_UpDown_Rok.h"
#include "screens/kit/u_Widgets.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/vouchers/u_frm_VoucherDetail.h"
#include "screens/vouchers/u_frm_VoucherFilter.h"
#include "screens/vouchers/u_VoucherReportLaunch.h"

namespace tulma {

namespace {

// Describes one page for BuildPage. Suffix ends the object names of the value labels, as in
// lblVoucherNumber_Loan, so that a key used on several pages still gives distinct names;
// ShowDetail passes the same suffix when it fills them.
struct TPageLayout {
    const char* Name;
    const char* Caption;
    const char* GridName;
    const char* DetailName;
    const char* Suffix;
    const char* DetailButton;  // nullptr: the page has no detail dialog
    std::vector<TGridColumn> Columns;
    std::vector<std::pair<const char*, const char*>> Fields;  // (property key, caption)
};

// The entries must stand in the order of TVoucherListPage, because BuildPage and ShowDetail index
// them by page and the captions name the keys F2 to F6 that the constructor assigns by position.
// One field can have different captions: vouc_in_am is "Přijato" among the entries and "Vráceno"
// among the returns. The table is built on the first call and lives until the program ends, so
// references to it stay valid.
const std::array<TPageLayout, kVoucherListPageCount>& PageLayouts() {
    static const std::array<TPageLayout, kVoucherListPageCount> layouts{{
        {"tsEntries", "Příjemky (F2)", "dbgEntryVouchers", "pnEntryDetail", "_Entry", "btEntryDetail",
         {{"tocr_no", "Výd."}, {"_voucherno", "Doklad č."}, {"_vouchertype", "Typ dokladu"},
          {"vouc_eff_dt", "Vystaven"}, {"_artno", "Číslo materiálu"}, {"vouc_in_am", "Přijato"},
          {"artc_nm", "Název materiálu"}, {"_pieceno", "Č. kusu"}, {"pice_asset_no", "Invent. číslo"}},
         {{"VoucherNumber", "Doklad:"}, {"VoucherType", "Typ dokladu:"}, {"VoucherDate", "Vystaven:"}, {"VoucherSubtype", "Typ:"},
          {"VoucherToolcrib", "Výdejna:"}, {"VoucherArticle", "Materiál:"}, {"VoucherPiece", "Kus:"},
          {"VoucherAmountIn", "Přijato:"}, {"CreatorName", "Vystavil:"}, {"VoucherNote", "Poznámka:"}}},
        {"tsLoans", "Výpůjčky (F3)", "dbgLoans", "pnLoanDetail", "_Loan", "btLoanDetail",
         {{"tocr_no", "Výd."}, {"_voucherno", "Doklad č."}, {"_vouchertype", "Typ dokladu"},
          {"vouc_eff_dt", "Vystaven"}, {"_artno", "Číslo materiálu"}, {"_pieceno", "Č. kusu"},
          {"#vouc_end_dt", "Stav"}, {"vouc_out_am", "Vydáno"}, {"vouc_ret_am", "Vráceno"},
          {"vouc_end_dt", "Vrác. dne"}, {"vouc_exp_dt", "Vrátit do"}, {"_workerno", "Prac č."},
          {"wrkr_last_nm", "Pracovník"}},
         {{"VoucherNumber", "Doklad:"}, {"VoucherType", "Typ dokladu:"}, {"VoucherDate", "Vystaven:"}, {"VoucherSubtype", "Typ:"},
          {"VoucherToolcrib", "Výdejna:"}, {"VoucherArticle", "Materiál:"}, {"VoucherPiece", "Kus:"},
          {"VoucherAmountOut", "Vydáno:"}, {"VoucherAmountReturned", "Vráceno:"}, {"LoanState", "Stav:"},
          {"LoanEnd", "Vrác. dne:"}, {"ShortTermLoanExpires", "Vrátit do:"}, {"VoucherWorker", "Pracovník:"},
          {"CreatorName", "Vystavil:"}, {"VoucherNote", "Poznámka:"}}},
        {"tsUsages", "Výdeje do spotřeby (F4)", "dbgUsages", "pnUsageDetail", "_Usage", "btUsageDetail",
         {{"tocr_no", "Výd."}, {"_voucherno", "Doklad č."}, {"_vouchertype", "Typ dokladu"},
          {"vouc_eff_dt", "Vystaven"}, {"_artno", "Číslo materiálu"}, {"vouc_out_am", "Vydáno"},
          {"vouc_ret_am", "Vráceno"}, {"_workerno", "Prac č."}, {"wrkr_last_nm", "Pracovník"}},
         {{"VoucherNumber", "Doklad:"}, {"VoucherType", "Typ dokladu:"}, {"VoucherDate", "Vystaven:"}, {"VoucherSubtype", "Typ:"},
          {"VoucherToolcrib", "Výdejna:"}, {"VoucherArticle", "Materiál:"}, {"VoucherAmountOut", "Vydáno:"},
          {"VoucherAmountReturned", "Vráceno:"}, {"VoucherWorker", "Pracovník:"}, {"CreatorName", "Vystavil:"},
          {"VoucherNote", "Poznámka:"}}},
        {"tsReturns", "Vrácenky (F5)", "dbgReturns", "pnReturnDetail", "_Return", nullptr,
         {{"tocr_no", "Výd."}, {"_voucherno", "Doklad č."}, {"_vouchertype", "Typ dokladu"},
          {"vouc_eff_dt", "Vystaven"}, {"_artno", "Číslo materiálu"}, {"_pieceno", "Č. kusu"},
          {"vouc_in_am", "Vráceno"}, {"_workerno", "Prac č."}, {"wrkr_last_nm", "Pracovník"}},
         {{"VoucherNumber", "Doklad:"}, {"VoucherType", "Typ dokladu:"}, {"VoucherDate", "Vystaven:"}, {"VoucherSubtype", "Typ:"},
          {"VoucherToolcrib", "Výdejna:"}, {"VoucherArticle", "Materiál:"}, {"VoucherPiece", "Kus:"},
          {"VoucherAmountIn", "Vráceno:"}, {"VoucherWorker", "Pracovník:"}, {"CreatorName", "Vystavil:"},
          {"VoucherNote", "Poznámka:"}}},
        {"tsDiscards", "Likvidace (F6)", "dbgDiscards", "pnDiscardDetail", "_Discard", nullptr,
         {{"tocr_no", "Výd."}, {"_voucherno", "Doklad č."}, {"vouc_eff_dt", "Vystaven"},
          {"_vouchertype", "Typ dokladu"}, {"_artno", "Číslo materiálu"}, {"vouc_disc_am", "Vyřazeno"},
          {"_pieceno", "Č. kusu"}, {"discard_reason", "Důvod"}},
         {{"VoucherNumber", "Doklad:"}, {"VoucherType", "Typ dokladu:"}, {"VoucherDate", "Vystaven:"}, {"VoucherSubtype", "Typ:"},
          {"VoucherToolcrib", "Výdejna:"}, {"VoucherArticle", "Materiál:"}, {"VoucherPiece", "Kus:"},
          {"VoucherAmountDiscarded", "Vyřazeno:"}, {"DiscardReason", "Důvod:"}, {"CreatorName", "Vystavil:"},
          {"VoucherNote", "Poznámka:"}}},
    }};
    return layouts;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

TfrmVoucherList::TfrmVoucherList(QWidget* parent)
    : TDocumentWindow(parent), presenter_(std::make_unique<TVoucherListPresenter>()) {
    setObjectName("frmVoucherList");
    setWindowTitle("Seznam dokladů");
    auto* layout = new QVBoxLayout(this);

    auto* toolbar = new QWidget(this);
    toolbar->setObjectName("pnArticlesToolbar");
    // The controls in one row, the filter description below them across the whole window, so that a
    // filter of several conditions can be read at 1280 pixels as well.
    auto* rows = new QVBoxLayout(toolbar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    rows->addLayout(top);
    top->addWidget(new QLabel("Vyhledat číslo:", toolbar));
    edFindNumber_ = new QLineEdit(toolbar);
    edFindNumber_->setObjectName("edFindNumber");
    edFindNumber_->setMaxLength(kScanCodeMaxLength);  // a scanned label code arrives whole, to be refused
    edFindNumber_->setFixedWidth(90);
    top->addWidget(edFindNumber_);
    QPushButton* btFindNumber = Button("btFindNumber", "Na&jít", toolbar);
    top->addWidget(btFindNumber);
    // Exists only for its shortcut: Alt+H puts the cursor into the search field. It is shrunk to
    // one pixel instead of hidden, as the shortcut of a hidden button does not work, and NoFocus
    // keeps it out of the tab order.
    QPushButton* accelerator = Button("btFindNumberAccelerator", "&hledej", toolbar);
    accelerator->setFixedSize(1, 1);
    accelerator->setFocusPolicy(Qt::NoFocus);
    top->addWidget(accelerator);
    top->addSpacing(12);
    top->addWidget(new QLabel("Výdejna:", toolbar));
    cbToolCrib_ = new QComboBox(toolbar);
    cbToolCrib_->setObjectName("cbToolCrib");
    for (const std::string& crib : presenter_->ToolCribChoices()) cbToolCrib_->addItem(QString::fromStdString(crib));
    top->addWidget(cbToolCrib_);
    top->addWidget(new QLabel("Rok:", toolbar));
    edFilterYear_ = new QLineEdit(toolbar);
    edFilterYear_->setObjectName("edFilterYear");
    // The year cannot be typed; it changes through udFilterYear_, whose PositionChanged is handled
    // below.
    edFilterYear_->setReadOnly(true);
    edFilterYear_->setFixedWidth(48);
    top->addWidget(edFilterYear_);
    udFilterYear_ = new TUpDown_Rok(presenter_->Year(), edFilterYear_, toolbar);
    udFilterYear_->setObjectName("udFilterYear");
    top->addWidget(udFilterYear_);
    top->addWidget(new QLabel("Řadit podle:", toolbar));
    cbOrderBy_ = new QComboBox(toolbar);
    cbOrderBy_->setObjectName("cbOrderBy");
    cbOrderBy_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string& name : TVoucherListPresenter::OrderNames()) cbOrderBy_->addItem(QString::fromStdString(name));
    top->addWidget(cbOrderBy_);
    QPushButton* btFilter = Button("btFilter", "&Filtr", toolbar);
    QPushButton* btFilterClear = Button("btFilterClear", "Zr&ušit filtr", toolbar);
    top->addWidget(btFilter);
    top->addWidget(btFilterClear);
    mmVoucherFilter_ = new QPlainTextEdit(toolbar);
    mmVoucherFilter_->setObjectName("mmVoucherFilter");
    ShowAsReadOnly(mmVoucherFilter_);
    // Room for two lines of text plus 12 pixels: a line spacing of 16 gives a height of 44.
    mmVoucherFilter_->setFixedHeight(mmVoucherFilter_->fontMetrics().lineSpacing() * 2 + 12);
    top->addStretch(1);
    rows->addWidget(mmVoucherFilter_);
    layout->addWidget(toolbar);

    pcVouchers_ = new QTabWidget(this);
    pcVouchers_->setObjectName("pcVouchers");
    AddPageKeys(pcVouchers_, this);
    for (int page = 0; page < kVoucherListPageCount; ++page) BuildPage(static_cast<TVoucherListPage>(page));
    layout->addWidget(pcVouchers_, 1);

    auto* bottom = new QHBoxLayout;
    QPushButton* btPrint = Button("btPrint", "&Tisk", this);
    QPushButton* btClose = Button("btClose", "&Zavřít okno", this);
    bottom->addWidget(btPrint);
    bottom->addStretch(1);
    bottom->addWidget(btClose);
    layout->addLayout(bottom);

    // The signals are connected only after the lists and tabs are filled. The first item added to
    // a combo box and the first tab added both fire a change signal, which would otherwise run
    // Refresh before the window is shown.
    connect(btFindNumber, &QPushButton::clicked, this, &TfrmVoucherList::btFindNumberClick);
    connect(edFindNumber_, &QLineEdit::returnPressed, this, &TfrmVoucherList::btFindNumberClick);
    ResetLookupStateOnEdit(edFindNumber_);
    connect(accelerator, &QPushButton::clicked, this, [this] { edFindNumber_->setFocus(); });
    // The index is passed on as it is, so the box must hold the cribs in the order of
    // ToolCribChoices; cbOrderBy_ depends on OrderNames in the same way.
    connect(cbToolCrib_, &QComboBox::currentIndexChanged, this, [this](int index) {
        presenter_->SetToolCribIndex(index);
        Refresh();
    });
    connect(udFilterYear_, &TUpDown_Rok::PositionChanged, this, [this](int year) {
        presenter_->SetYear(year);
        Refresh();
    });
    connect(cbOrderBy_, &QComboBox::currentIndexChanged, this, [this](int index) {
        presenter_->SetOrderIndex(index);
        Refresh();
    });
    connect(pcVouchers_, &QTabWidget::currentChanged, this, [this](int index) {
        // SelectPage sets changingPage_ because it does this work itself. An index of -1 means
        // that there is no current tab.
        if (changingPage_ || index < 0) return;
        presenter_->ShowPage(static_cast<TVoucherListPage>(index));
        Refresh();
    });
    connect(btFilter, &QPushButton::clicked, this, &TfrmVoucherList::btFilterClick);
    connect(btFilterClear, &QPushButton::clicked, this, &TfrmVoucherList::btFilterClearClick);
    connect(btPrint, &QPushButton::clicked, this, &TfrmVoucherList::btPrintClick);
    connect(btClose, &QPushButton::clicked, this, &TDocumentWindow::CloseWindow);

    // Qt numbers the function keys in sequence, so page 0 gets F2 and page 4 gets F6. A sixth page
    // would take F7, which opens the detail.
    for (int key = 0; key < kVoucherListPageCount; ++key)
        OnWindowKey(this, Qt::Key_F2 + key, [this, key] { SelectPage(static_cast<TVoucherListPage>(key)); });
    OnWindowKey(this, Qt::Key_F7, [this] { OpenDetail(presenter_->ShownPage()); });
    mmVoucherFilter_->setPlainText(QString::fromStdString(presenter_->FilterDescription()));
}

// The members are destroyed right after this body, but the grids only later, as children of the
// window. They would outlive the presenter whose listings they show, so they are released while it
// still exists.
TfrmVoucherList::~TfrmVoucherList() { ReleaseGrids(); }

void TfrmVoucherList::BuildPage(TVoucherListPage page) {
    const TPageLayout& layout = PageLayouts().at(page);
    TPageWidgets& widgets = pages_.at(page);
    auto* tab = new QWidget(pcVouchers_);
    tab->setObjectName(layout.Name);
    auto* box = new QHBoxLayout(tab);
    widgets.Grid = new TDBGrid(layout.Columns, tab);
    widgets.Grid->setObjectName(layout.GridName);
    if (page == vlpLoans) widgets.Grid->SetCellStyle(CombineCellStyles({LoanStateCells(), DueDateCells()}));
    // The row is reported before the panel is filled, because ShowDetail reads the properties of
    // the presenter's current voucher. A grid without a table has no row to report, but its panel
    // is still refreshed.
    widgets.Grid->OnAfterScroll = [this, page] {
        if (const TMemTable* shown = pages_.at(page).Grid->ResultTable()) presenter_->SelectRow(page, shown->RecNo());
        ShowDetail(page);
    };
    box->addWidget(widgets.Grid, 1);

    widgets.Detail = new QWidget(tab);
    widgets.Detail->setObjectName(layout.DetailName);
    widgets.Detail->setFixedWidth(300);
    auto* form = new QFormLayout(widgets.Detail);
    for (const auto& [key, caption] : layout.Fields) {
        auto* value = new QLabel("---", widgets.Detail);
        // ClearAndFillControls gets the panel, the properties and the suffix, so this name is the
        // link between a label and its property: change the pattern and the label no longer fits.
        value->setObjectName(QString("lbl") + key + layout.Suffix);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        form->addRow(caption, value);
    }
    // Without a detail dialog the page gets neither the button nor the double click; F7 still
    // reaches OpenDetail, which checks for itself.
    if (layout.DetailButton != nullptr) {
        widgets.DetailButton = Button(layout.DetailButton, "Detail dokladu (F&7)", widgets.Detail);
        form->addRow(widgets.DetailButton);
        connect(widgets.DetailButton, &QPushButton::clicked, this, [this, page] { OpenDetail(page); });
        widgets.Grid->OnDoubleClick = [this, page] { OpenDetail(page); };
    }
    box->addWidget(widgets.Detail);
    // Tabs are added in page order, so a tab index can be cast to TVoucherListPage and back.
    pcVouchers_->addTab(tab, layout.Caption);
}

void TfrmVoucherList::showEvent(QShowEvent* event) {
    TDocumentWindow::showEvent(event);
    // Qt sends this event each time the window is shown again; the flag keeps the first load from
    // being repeated.
    if (shown_) return;
    shown_ = true;
    presenter_->ShowFilter();
    Refresh();
}

void TfrmVoucherList::FormActivate() {
    // Before the first show there is nothing to bring up to date, as showEvent does the first
    // load.
    if (!shown_) return;
    TTULMAWindowsSyncer& syncer = GetWindowsSyncer();
    // Vouchers and workers are asked about separately, each against the presenter's own mark, and
    // both answers are handed on. Refresh follows even when neither has changed; a grid whose
    // table is still the same then only has its panel refilled.
    const bool vouchers = syncer.HasChanged(TSyncCategory::Vouchers, presenter_->VouchersSeen);
    const bool workers = syncer.HasChanged(TSyncCategory::Workers, presenter_->WorkersSeen);
    presenter_->Activate(vouchers, workers);
    Refresh();
}

// setCurrentIndex fires currentChanged at once, and its handler would also call ShowPage and
// Refresh; the flag holds it back so that the work is done once. The explicit calls are still
// needed, because choosing the page already shown fires no signal.
void TfrmVoucherList::SelectPage(TVoucherListPage page) {
    changingPage_ = true;
    pcVouchers_->setCurrentIndex(page);
    changingPage_ = false;
    presenter_->ShowPage(page);
    Refresh();
}

void TfrmVoucherList::Refresh() {
    mmVoucherFilter_->setPlainText(QString::fromStdString(presenter_->FilterDescription()));
    // The hidden pages are visited too, so that no grid holds on to a table the presenter has
    // replaced.
    for (int page = 0; page < kVoucherListPageCount; ++page) RefreshPage(static_cast<TVoucherListPage>(page));
}

void TfrmVoucherList::RefreshPage(TVoucherListPage page) {
    TDBGrid* grid = pages_.at(page).Grid;
    TMemTable* listing = presenter_->Listing(page);
    // Tables are compared by address. A different one is handed to the grid, and filling the panel
    // is left to its OnAfterScroll; the same one is not set again, but the properties may have
    // changed, so the panel is refilled here.
    if (listing != grid->ResultTable())
        grid->SetResultTable(listing);
    else
        ShowDetail(page);
}

void TfrmVoucherList::ShowDetail(TVoucherListPage page) {
    const TPageLayout& layout = PageLayouts().at(page);
    ClearAndFillControls(pages_.at(page).Detail, presenter_->CurrentProperties(page), layout.Suffix);
}

void TfrmVoucherList::btFilterClick() {
    // The dialog writes straight into the presenter's own filter when confirmed, so FilterEdited
    // has to tell the presenter before Refresh asks for listings. Cancelled, nothing is reloaded.
    if (TfrmVoucherFilter::Execute(presenter_->EditableFilter(), TVoucherFilterMode::List, this)) {
        presenter_->FilterEdited();
        Refresh();
    }
}

void TfrmVoucherList::btFilterClearClick() {
    presenter_->ClearFilter();
    Refresh();
}

// The search itself is the presenter's. A failure only marks the field and leaves the grid where
// it is; a hit makes the shown page's grid move to the record.
void TfrmVoucherList::btFindNumberClick() {
    const TVoucherListPage page = presenter_->ShownPage();
    if (!presenter_->FindNumber(edFindNumber_->text().toStdString())) {
        ShowLookupState(edFindNumber_, TLookupState::NotFound);
        return;
    }
    pages_.at(page).Grid->ShowCurrentRecord();
}

// Reached from the button, a double click and F7. F7 works on each page, so both checks are
// needed: the page may have no current voucher, or no detail dialog. Nothing is refreshed
// afterwards, as the dialog works on a copy.
void TfrmVoucherList::OpenDetail(TVoucherListPage page) {
    const TModel_Voucher* voucher = presenter_->Current(page);
    const TVoucherDetailKind kind = presenter_->DetailKindOf(page);
    if (voucher == nullptr || kind == TVoucherDetailKind::None) return;
    ExecuteVoucherDetail(kind, *voucher, this);
}

void TfrmVoucherList::btPrintClick() {
    // Qt does not support exceptions that leave a slot and pass through its event loop, so a
    // failed report is caught and shown here.
    try {
        LaunchVoucherListReport(*presenter_);
    } catch (const std::exception& error) {
        ShowError("", &error, true);
    }
}

}  // namespace tulma
