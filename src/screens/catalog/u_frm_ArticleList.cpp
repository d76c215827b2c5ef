// The article list window.
#include "screens/catalog/u_frm_ArticleList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "reports/framework/u_ReportLaunch.h"
#include "reports/printed/u_rp_materialovekarty.h"
#include "screens/kit/u_BusyCursor.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/catalog/u_frm_ArticleDetail.h"
#include "screens/catalog/u_frm_ArticleFilter.h"
#include "screens/catalog/u_frm_ArticleForm.h"
#include "screens/kit/u_Widgets.h"
#include "screens/stockcard/u_LabelPrint.h"
#include "screens/kit/u_ScanCodeField.h"

namespace tulma {

namespace {

// Shows the material catalog as a toolbar, a grid of articles and, below it, pages with the
// current article's detail and stock. The presenter holds the lists, the filter and the order; the
// buttons call it, and the bound grids show its lists. Moving to another article refreshes the
// detail, the presenter's dependent data and the buttons. For adding and changing, the window
// passes the presenter a callback that opens the card, so the presenter controls what happens
// before and after it. Both grids are bound before the presenter is first shown.
constexpr const char* kArticleTypeWarning = "Pro změnu použijte tlačítko Změnit v horním panelu.";

}  // namespace

// The order of the steps counts: the two Build methods set the pointers that the tab chain and the
// grid callbacks use, so the presenter is shown only at the end.
TfrmArticleList::TfrmArticleList(QWidget* parent) : TDocumentWindow(parent) {
    setObjectName(QStringLiteral("frmArticleList"));
    setWindowTitle(QStringLiteral("Materiálové karty"));
    resize(980, 680);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Materiálové karty"), this);
    auto* groupLayout = new QVBoxLayout(group);
    layout->addWidget(group, 1);
    BuildToolbar(group, groupLayout);

    dbgArticles_ = new TDBGrid({{"_artno", "Číslo materiálu"},
                                {"_combined_nm", "Název", true, kArticleNameCharacters},
                                {"uom_abbr", "MJ"},
                                {"artc_type_cd", "Kusy"},
                                {"artc_price", "Cena"},
                                {"artc_sort_desc", "Druh evidence"},
                                {"artc_lifespan", "Životnost", false}},
                               group);
    dbgArticles_->setObjectName(QStringLiteral("dbgArticles"));
    dbgArticles_->SetCellStyle(ArticleTypeCells());
    groupLayout->addWidget(dbgArticles_, 1);
    BuildDetailPages(group, groupLayout);
    // Tab follows the work: the number searched, the list, its pages, the actions, the filter and order,
    // printing and closing.
    auto named = [this](const char* name) { return findChild<QWidget*>(name); };
    // Controls without a member are found by object name, so the names given in BuildToolbar must
    // match these; an unknown name yields a null pointer. The accelerator button is left out
    // because it takes no focus.
    OrderTabChain(this, {edFindNumber_, named("btFindNumber"), dbgArticles_, pages_, btArticleAdd_, btArticleUpdate_,
                         btArticleDelete_, named("btFilter"), named("btFilterClear"), mmArticlesFilter_, named("cbSort"),
                         named("btPrint"), named("btLabels"), named("btClose")});
    // Brings along what depends on the current article: the detail page, the presenter's own
    // follow-up, and the buttons that need an article.
    BindGrid(dbgArticles_, presenter_.List(), [this] {
        ClearAndFillControls(detail_, presenter_.DetailProperties());
        presenter_.ArticleMoved();
        UpdateButtons();
    });
    BindGrid(dbgStav_, presenter_.Stock(), [] {});
    // Page 1 is the stock page because BuildDetailPages adds it second, after the detail at index
    // 0. Changing the order of the pages means changing this test.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { presenter_.SetStockPageActive(page == 1); });

    // Lasts to the end of the constructor, so it covers the first load.
    TBusyCursor busy;
    presenter_.Show();
    ShowFilter();
}

void TfrmArticleList::BuildToolbar(QWidget* group, QVBoxLayout* groupLayout) {
    auto* toolbar = new QHBoxLayout;
    groupLayout->addLayout(toolbar);
    auto* btFilter = NamedButton(group, "btFilter", "&Filtr", "Nastavení filtru zobrazení");
    auto* btFilterClear = NamedButton(group, "btFilterClear", "Zr&ušit filtr", "Zrušení filtru zobrazení");
    mmArticlesFilter_ = new QPlainTextEdit(group);
    mmArticlesFilter_->setObjectName(QStringLiteral("mmArticlesFilter"));
    ShowAsReadOnly(mmArticlesFilter_);
    // A line of its own under the buttons, across the whole list: beside them a small screen left it a word
    // per line.
    mmArticlesFilter_->setFixedHeight(mmArticlesFilter_->fontMetrics().lineSpacing() * 2 + 12);
    edFindNumber_ = WholeNumberEdit(group, "edFindNumber", 10);
    edFindNumber_->setMaximumWidth(110);
    // The field takes scanned codes besides plain numbers; ReadArticleEntry in FindNumber turns
    // the text into a number or a refusal.
    AcceptScanCodes(edFindNumber_);
    auto* btFindNumber = NamedButton(group, "btFindNumber", "...", "Vyhledá číslo materiálu v načteném seznamu");
    btFindNumber->setMaximumWidth(28);
    // Exists only for its Alt+H shortcut to the search field. Qt does not fire shortcuts of hidden
    // widgets, so the button is shrunk to one pixel instead of being hidden.
    auto* accelerator = NamedButton(group, "btFindNumberAccelerator", "&hledej");
    accelerator->setFixedSize(1, 1);
    accelerator->setFlat(true);
    accelerator->setFocusPolicy(Qt::NoFocus);
    auto* cbSort = new QComboBox(group);
    cbSort->setObjectName(QStringLiteral("cbSort"));
    cbSort->addItems(QStrList(TprsArticleList::SortNames()));
    // The ampersand makes Alt+5 press the button; function keys go through keyPressEvent.
    btArticleAdd_ = NamedButton(group, "btArticleAdd", "Nová\n(F&5)");
    btArticleUpdate_ = NamedButton(group, "btArticleUpdate", "Změnit\n(F&6)");
    btArticleDelete_ = NamedButton(group, "btArticleDelete", "Zrušit\n(F&8)");
    auto* btPrint = NamedButton(group, "btPrint", "&Tisk");
    auto* btLabels = NamedButton(group, "btLabels", "Štít&ky");
    btLabels->setToolTip(QStringLiteral("Štítky s čárovým kódem materiálů seznamu"));
    auto* btClose = NamedButton(group, "btClose", "&Zavřít okno");
    toolbar->addWidget(btFilter);
    toolbar->addWidget(btFilterClear);
    auto* search = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Caption(group, "Vyhledat číslo:"));
    searchRow->addWidget(edFindNumber_);
    searchRow->addWidget(btFindNumber);
    searchRow->addWidget(accelerator);
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(Caption(group, "Řadit podle:"));
    sortRow->addWidget(cbSort);
    search->addLayout(searchRow);
    search->addLayout(sortRow);
    toolbar->addLayout(search);
    // One minimum height for all, so buttons with one line of text match those with two.
    for (auto* button : {btArticleAdd_, btArticleUpdate_, btArticleDelete_, btPrint, btLabels, btClose}) {
        button->setMinimumHeight(44);
        toolbar->addWidget(button);
    }
    toolbar->addStretch(1);
    groupLayout->addWidget(mmArticlesFilter_);
    connect(btFilter, &QPushButton::clicked, this, [this] { EditFilter(); });
    connect(btFilterClear, &QPushButton::clicked, this, [this] { ClearFilter(); });
    connect(btFindNumber, &QPushButton::clicked, this, [this] { FindNumber(); });
    // Enter clicks the button instead of calling FindNumber, so both ways of searching stay one
    // path.
    OnEnter(edFindNumber_, [btFindNumber] { btFindNumber->click(); });
    // Without this, the mark left by the last search would stay beside a number that has not been
    // looked up yet.
    ResetLookupStateOnEdit(edFindNumber_);
    // On pressed, not clicked: an accelerator's click comes 100 ms after the key, and what the user types
    // meanwhile must already land in the field, replacing the number searched before.
    connect(accelerator, &QPushButton::pressed, this, [this] { FocusSearchField(edFindNumber_); });
    // activated reports the user's choice only. The index is the position in
    // TprsArticleList::SortNames(), from which the list was filled.
    connect(cbSort, &QComboBox::activated, this, [this](int index) {
        TBusyCursor busy;
        presenter_.ChooseSort(index);
    });
    // No wait cursor here: the card, its messages and the information after it are the user's to work in.
    connect(btArticleAdd_, &QPushButton::clicked, this, [this] {
        // The presenter supplies the article and the cribs, and the callback returns whether the
        // card was confirmed. After a cancelled card none of the three arguments has been changed
        // by the dialog.
        presenter_.Add([this](TModel_Article& article, bool& createCards, std::vector<std::unique_ptr<TModel_ToolCrib>>& cribs) {
            return TfrmArticleForm::ExecuteNew(this, article, true, createCards, cribs);
        });
    });
    // An existing article opens without the group of stock cards, so this callback has only the
    // article to pass on.
    connect(btArticleUpdate_, &QPushButton::clicked, this, [this] {
        presenter_.Change([this](TModel_Article& article) { return TfrmArticleForm::Execute(this, article); });
    });
    connect(btArticleDelete_, &QPushButton::clicked, this, [this] { presenter_.Delete(); });
    connect(btPrint, &QPushButton::clicked, this, [this] { Print(); });
    // Takes the same filter as the printed report in PrintLaunchPoint, so labels and report cover
    // the same selection.
    connect(btLabels, &QPushButton::clicked, this, [this] { PrintArticleLabels(presenter_.PrintFilter()); });
    connect(btClose, &QPushButton::clicked, this, [this] { CloseWindow(); });
}

// The detail page must be added first, as the constructor recognises the stock page by its index
// 1.
void TfrmArticleList::BuildDetailPages(QWidget* group, QVBoxLayout* groupLayout) {
    pages_ = new QTabWidget(group);
    pages_->setObjectName(QStringLiteral("pcArticle"));
    AddPageKeys(pages_, this);
    detail_ = NewArticleDetail(pages_, "tsArticleDetail");
    pages_->addTab(detail_, QStringLiteral("Detail materiálu"));
    auto* stockPage = new QWidget(pages_);
    stockPage->setObjectName(QStringLiteral("tsArticleStock"));
    auto* stockLayout = new QVBoxLayout(stockPage);
    dbgStav_ = new TDBGrid({{"tocr_no", "Výdejna"}, {"artr_total_am", "Celkem evid."}, {"artr_avail_am", "Stav"}},
                           stockPage);
    dbgStav_->setObjectName(QStringLiteral("dbgStav"));
    stockLayout->addWidget(dbgStav_);
    pages_->addTab(stockPage, QStringLiteral("Stav materiálu"));
    // The limit leaves the remaining height to the article grid, which has the stretch in this
    // layout.
    pages_->setMaximumHeight(300);
    groupLayout->addWidget(pages_);
    // The box is used without a test, so NewArticleDetail must create it under exactly this name.
    // eventFilter recognises it by the same name.
    detail_->findChild<QCheckBox*>(QStringLiteral("chbArticleType"))->installEventFilter(this);
}

void TfrmArticleList::ShowFilter() { mmArticlesFilter_->setPlainText(QStr(presenter_.FilterDescription())); }

// An empty list has no current article, which leaves nothing to change or delete; adding stays
// possible.
void TfrmArticleList::UpdateButtons() {
    const bool current = presenter_.Current() != nullptr;
    btArticleUpdate_->setEnabled(current);
    btArticleDelete_->setEnabled(current);
}

// The dialog edits the presenter's own filter object, so the presenter learns of the change only
// through FilterChanged. A cancelled dialog leaves the filter alone and the method returns without
// reloading. The wait cursor starts after the dialog, which the user has to work in.
void TfrmArticleList::EditFilter() {
    if (!TfrmArticleFilter::Execute(this, presenter_.Filter())) return;
    ShowFilter();
    TBusyCursor busy;
    presenter_.FilterChanged();
}

void TfrmArticleList::ClearFilter() {
    TBusyCursor busy;
    presenter_.ClearFilter();
    // The description is made from the filter, so it is read after clearing.
    ShowFilter();
}

// Looks the entry up in the presenter's list and marks the field with the outcome. A refused entry
// shows its reason and is marked as not found without a search; with an empty list the method ends
// without marking anything.
void TfrmArticleList::FindNumber() {
    const TArticleEntry entry = ReadArticleEntry(StdStr(edFindNumber_->text()), true);
    if (!entry.Refused.empty()) {
        ShowWarning(entry.Refused);
        ShowLookupState(edFindNumber_, TLookupState::NotFound);
        return;
    }
    if (presenter_.List().IsEmpty()) return;
    // An entry that was not refused but holds no number is looked up as 0.
    if (presenter_.FindNumber(entry.Number.value_or(0))) {
        // The presenter has moved to the article, and the grid still has to show that record.
        // Focus goes to the list on success, and back to the field for another try on failure.
        dbgArticles_->ShowCurrentRecord();
        ShowLookupState(edFindNumber_, TLookupState::Found);
        dbgArticles_->setFocus();
    } else {
        ShowLookupState(edFindNumber_, TLookupState::NotFound);
        edFindNumber_->setFocus();
    }
}

void TfrmArticleList::FormActivate() {
    TBusyCursor busy;
    presenter_.Activate();
}

// Gets the keys that the focused control did not use, as Qt passes those up to the parent. A key
// that PressListKey handles ends here; the rest go to the base class.
void TfrmArticleList::keyPressEvent(QKeyEvent* event) {
    if (PressListKey(*event, btArticleAdd_, btArticleUpdate_, btArticleDelete_)) {
        event->accept();
        return;
    }
    TDocumentWindow::keyPressEvent(event);
}

// A check box changes its state when the mouse button is released. Returning true keeps that event
// from the box, so a click brings up the warning and the box goes on showing the article's stored
// kind.
bool TfrmArticleList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QStringLiteral("chbArticleType")) {
        ShowWarning(kArticleTypeWarning);
        return true;
    }
    return TDocumentWindow::eventFilter(watched, event);
}

TReportLaunchPoint TfrmArticleList::PrintLaunchPoint() {
    TReportLaunchPoint point;
    point.OfferedIds = {"TUL-010-mak"};
    // The filter is read when this preset runs and not when the launch point is built, so a filter
    // changed in between still counts.
    point.Presets.On<TqrpOptionsMaterialoveKarty>(
        [this](TqrpOptionsMaterialoveKarty& options) { options.ArticleFilter = presenter_.PrintFilter(); });
    return point;
}

void TfrmArticleList::Print() { PrintLaunchPoint().Launch(); }

}  // namespace tulma
