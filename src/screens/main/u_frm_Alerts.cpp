/*
 * Shows three alert lists as tab pages, each a grid bound by address to a result table of the
 * presenter. Opening, activating and refreshing the window all end in ShowLists, which binds the
 * grids and renews the tab captions. A row is opened through OpenTarget, which asks the presenter
 * what the row stands for and passes that to the navigator. The TAlertsPage value doubles as the
 * index of grid, tab, object names and columns, so their order must agree.
 */
#include "screens/main/u_frm_Alerts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "screens/kit/u_Colours.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_ScreenNavigator.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

namespace {

// AlertCell picks the cells to colour by the names _days_overdue and vouc_exp_dt; renaming either
// here alone would lose its colour.
std::vector<TGridColumn> LoanColumns() {
    return {{"_days_overdue", "Dní po termínu", true, 8}, {"vouc_exp_dt", "Vrátit do", true, 11},
            {"_voucherno", "Doklad č.", true, 11},       {"_workerno", "Prac. č.", true, 6},
            {"_worker_nm", "Pracovník", true, 22},       {"_artno", "Číslo materiálu", true, 12},
            {"artc_nm", "Materiál", true, 28},           {"_pieceno", "Č. kusu", true, 6},
            {"pice_asset_no", "Invent. číslo", true, 12}, {"_pending_am", "Zbývá vrátit", true, 10},
            {"uom_abbr", "MJ", true, 4},                 {"vouc_eff_dt", "Vystaven", true, 11},
            {"tocr_no", "Výd.", true, 4}};
}

// AlertCell reads _days_to_exp by this name to colour the whole row, not just that column.
std::vector<TGridColumn> PieceColumns() {
    return {{"_days_to_exp", "Dní do expirace", true, 8}, {"_exp_state", "Stav", true, 9},
            {"pice_exp_dt", "Datum expirace/revize", true, 12}, {"_artno", "Číslo materiálu", true, 12},
            {"artc_nm", "Materiál", true, 28},            {"_pieceno", "Č. kusu", true, 6},
            {"pice_asset_no", "Invent. číslo", true, 12}, {"pice_serial_no", "Výrobní číslo", true, 12},
            {"artc_sort_desc", "Druh evidence", true, 14}, {"tocr_no", "Výd.", true, 4}};
}

// In this list _missing_am is the one column AlertCell colours.
std::vector<TGridColumn> ShortCardColumns() {
    return {{"_artno", "Číslo materiálu", true, 12}, {"_combined_nm", "Materiál", true, 32},
            {"tocr_no", "Výd.", true, 4},            {"artr_avail_am", "K dispozici", true, 10},
            {"armn_min_am", "Minimum", true, 10},     {"_missing_am", "Chybí", true, 10},
            {"_order_am", "Objednat", true, 10},     {"uom_abbr", "MJ", true, 4}};
}

// Past due or expired rows light red, pieces still before their expiry light yellow.
TCellStyle AlertCell(const TGridCell& cell) {
    // Where the row has this value, every one of its cells is coloured: -3 and 0 give light red,
    // 12 gives light yellow. Only without a value do the column names below decide.
    if (auto days = cell.Integer("_days_to_exp")) return {{}, *days <= 0 ? kLightRed : kLightYellow};
    // In the loan and stock card lists only these cells turn red; the rest of the row keeps the
    // default style.
    if (cell.IsColumn("_days_overdue") || cell.IsColumn("vouc_exp_dt") || cell.IsColumn("_missing_am"))
        return {{}, kLightRed};
    return {};
}

}  // namespace

TfrmAlerts::TfrmAlerts(QWidget* parent) : TDocumentWindow(parent) {
    setObjectName("frmAlerts");
    setWindowTitle("Upozornění – výpůjčky a kusy");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pcAlerts");
    AddPageKeys(pages_, this);
    // Entries stand in TAlertsPage order, because the loop below casts its index to the page. A
    // further page needs an entry here and in columns, or the loop reads past their ends.
    const std::pair<const char*, const char*> names[] = {{"tsOverdueLoans", "dbgOverdueLoans"},
                                                         {"tsExpiringPieces", "dbgExpiringPieces"},
                                                         {"tsShortCards", "dbgShortCards"}};
    const std::vector<TGridColumn> columns[] = {LoanColumns(), PieceColumns(), ShortCardColumns()};
    for (size_t i = 0; i < grids_.size(); ++i) {
        auto* page = new QWidget(pages_);
        page->setObjectName(names[i].first);
        auto* l = new QVBoxLayout(page);
        grids_[i] = new TDBGrid(columns[i], page);
        grids_[i]->setObjectName(names[i].second);
        grids_[i]->SetCellStyle(AlertCell);
        const auto alertPage = static_cast<TAlertsPage>(i);
        // The page is captured by value, so each grid keeps opening its own page after the loop
        // has moved on.
        grids_[i]->OnDoubleClick = [this, alertPage] { OpenTarget(alertPage); };
        // Enter on a row opens it as a double click does, so the list can be worked with the keyboard alone.
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            // Qt reports the main Enter key and the one on the keypad as different keys, so each
            // needs a shortcut.
            auto* open = new QShortcut(QKeySequence(key), grids_[i]);
            // Fires only while the grid itself has the focus; the window-wide default would also
            // take Enter away from the buttons.
            open->setContext(Qt::WidgetShortcut);
            connect(open, &QShortcut::activated, this, [this, alertPage] { OpenTarget(alertPage); });
        }
        l->addWidget(grids_[i]);
        // The caption stays empty until ShowLists, called at the end of the constructor, sets it.
        pages_->addTab(page, QString());
    }
    layout->addWidget(pages_, 1);
    auto* bottom = new QHBoxLayout;
    auto* refresh = new QPushButton("O&bnovit", this);  // the main menu holds Alt+O, S, V, P and N
    refresh->setObjectName("btRefresh");
    connect(refresh, &QPushButton::clicked, this, [this] {
        presenter_.Reload();
        ShowLists();
    });
    auto* open = new QPushButton("Ot&evřít", this);
    open->setObjectName("btOpen");
    open->setToolTip("Otevřít kartu pracovníka nebo skladovou kartu u vybraného řádku");
    // The page is looked up at the click, so the button acts on the tab then in front.
    connect(open, &QPushButton::clicked, this, [this] { OpenTarget(static_cast<TAlertsPage>(pages_->currentIndex())); });
    auto* close = new QPushButton("&Zavři okno", this);
    close->setObjectName("btClose");
    connect(close, &QPushButton::clicked, this, &TfrmAlerts::CloseWindow);
    bottom->addWidget(refresh);
    bottom->addWidget(open);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    // Binds the grid even if the table's address is unchanged, which ShowLists would skip. It
    // indexes grids_, so it is set after the loop has filled them.
    presenter_.OnListReplaced = [this](TAlertsPage page) {
        grids_[static_cast<size_t>(page)]->SetResultTable(&presenter_.List(page));
    };
    ShowLists();
    resize(1000, 500);
}

// A grid already bound to the presenter's table is left alone, while the caption is set on each
// call because its text may have changed.
void TfrmAlerts::ShowLists() {
    for (size_t i = 0; i < grids_.size(); ++i) {
        const auto page = static_cast<TAlertsPage>(i);
        if (grids_[i]->ResultTable() != &presenter_.List(page)) grids_[i]->SetResultTable(&presenter_.List(page));
        pages_->setTabText(static_cast<int>(i), QString::fromStdString(presenter_.PageCaption(page)));
    }
}

// The presenter goes first, so that the captions and tables are taken from its state after
// activation.
void TfrmAlerts::FormActivate() {
    presenter_.Activate();
    ShowLists();
}

// Double click, Enter and the open button all end here. Without a target, or outside a window that
// offers a navigator, nothing happens.
void TfrmAlerts::OpenTarget(TAlertsPage page) {
    const TAlertTarget target = presenter_.TargetOf(page);
    TScreenNavigator* navigator = NavigatorOf(this);
    if (target.Kind == TAlertTarget::None || navigator == nullptr) return;
    // The last branch takes every kind not named before it, so a new kind of target needs its own
    // test above it or it would be searched for by PieceCode.
    if (target.Kind == TAlertTarget::WorkersCard) navigator->OpenWorkersCardAt(target.WorkerNumber, target.VoucherNumber);
    else if (target.Kind == TAlertTarget::StockCardRecord) navigator->OpenStockCardAt(target.StockCardId, target.ToolCribId);
    else navigator->FindOnStockCardScreen(target.PieceCode);
}

}  // namespace tulma
