/*
 * Builds the stock card window, a list of cards above tabbed detail pages, and connects it to
 * presenter_, which holds the lists, the current rows and the rules. User actions go to the
 * presenter mainly through Run, which afterwards repaints with ShowState. In return the presenter
 * has its tables bound to the grids by BindList and gets its dialogs from the methods at the end.
 * The presenter's Show waits for the first showEvent; until then shown_ keeps ShowState from
 * painting.
 */
#include "screens/stockcard/u_frm_ArticleRecordList.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "managers/u_ScanCode.h"
#include "screens/stockcard/u_LabelPrint.h"
#include "screens/catalog/u_frm_ArticleDetail.h"
#include "screens/catalog/u_frm_ArticleForm.h"
#include "screens/stockcard/u_frm_ArticleRecordFilter.h"
#include "screens/stockcard/u_frm_ArticleRecordForm.h"
#include "screens/stockcard/u_StockCardPrint.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_Widgets.h"
#include "screens/vouchers/u_VoucherDialogParts.h"
#include "screens/stockcard/u_frm_AddToCart.h"
#include "screens/stockcard/u_frm_CartPostingForm.h"
#include "screens/stockcard/u_frm_CartReview.h"
#include "screens/stockcard/u_frm_MaterialEntryForm.h"
#include "screens/stockcard/u_frm_PieceForm.h"
#include "screens/stockcard/u_frm_PieceSelection.h"
#include "screens/stockcard/u_frm_ReturnVoucherForm.h"
#include "screens/stockcard/u_frm_StockMinimumForm.h"
#include "screens/stockcard/u_frm_StorageMoveForm.h"

namespace tulma {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The pages in the order of the tab widget.
const std::array<std::pair<const char*, const char*>, kStockCardPageCount> kPages{{
    {"tsFilter", "Filtr zobrazení"},
    {"tsArticle", "Detail materiálu"},
    {"tsArticleRecord", "Stav materiálu"},
    {"tsPieces", "Jednotlivé kusy"},
    {"tsStorage", "Uložení materiálu"},
    {"tsVouchers", "Doklady"},
    {"tsLoans", "Aktuální výpůjčky"},
    {"tsDiscards", "Likvidace"},
}};

}  // namespace

// Create runs before the widgets are built, since the builders ask the presenter for the current
// page and the crib names. The top and bottom panels are built by their own methods and then found
// by object name, so both must exist before they are added to the layout.
TfrmArticleRecordList::TfrmArticleRecordList(TStockCardSync sync, QWidget* parent)
    : TDocumentWindow(parent), presenter_(*this, std::move(sync)) {
    setObjectName("frmArticleRecordList");
    setWindowTitle("Skladové karty");
    presenter_.Create();
    auto* layout = new QVBoxLayout(this);
    BuildTop();
    auto* recordsGroup = new QGroupBox("Seznam skladových karet", this);
    auto* recordsLayout = new QVBoxLayout(recordsGroup);
    records_ = new TDBGrid({{"tocr_no", "Výd."},
                                         {"_artno", "Číslo materiálu"},
                                         {"uom_abbr", "MJ"},
                                         {"artc_type_cd", "Kusy"},
                                         {"_crib_am", "Ve výdejně"},
                                         {"artr_avail_am", "K dispozici"},
                                         {"artr_total_am", "Celkem"},
                                         {"_combined_nm", "Název", true, kArticleNameCharacters},
                                         {"artc_price", "Cena za j."},
                                         {"artc_sort_desc", "Druh evidence"}},
                                        recordsGroup);
    records_->setObjectName("dbgRecords");
    // The available amount of a card below its minimum in the red of every other shortfall.
    records_->SetCellStyle(CombineCellStyles({ArticleTypeCells(), [this](const TGridCell& cell) -> TCellStyle {
        // Styles the available amount column only. A row without a card id or without an amount is
        // left as it is, because the presenter needs both to tell whether the card is short.
        if (!cell.IsColumn("artr_avail_am")) return {};
        const auto card = cell.Integer("artr_id");
        const auto available = cell.Number("artr_avail_am");
        if (card && available && presenter_.IsShortCard(static_cast<int32_t>(*card), *available)) return {{}, kLightRed};
        return {};
    }}));
    recordsLayout->addWidget(records_);
    QPushButton* refresh = Button("btArticleRecordsRefresh", "O&bnovit", recordsGroup);
    recordsLayout->addWidget(refresh, 0, Qt::AlignLeft);
    connect(refresh, &QPushButton::clicked, this, [this] { Run([this] { presenter_.RefreshRecords(); }); });
    // The grid leads here: its new row becomes the presenter's current card, and only then is the
    // page below redrawn for it. Rows set before the window was first shown do not redraw the
    // page.
    records_->OnAfterScroll = [this] {
        presenter_.SetCurrentRecord(presenter_.Records().RecNo());
        if (shown_) ShowPageContent();
    };
    // A replaced list is a new table that the grid must be bound to again, while an edited list
    // keeps its table and needs only a refresh of the model. Edits are followed here for the card
    // list alone.
    presenter_.OnListReplaced = [this](TStockCardList list) { BindList(list); };
    presenter_.OnListEdited = [this](TStockCardList list) {
        if (list == TStockCardList::Records) records_->Model().Refresh();
    };
    BuildPages();
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(recordsGroup);
    splitter->addWidget(pages_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(findChild<QWidget*>("pnMatKartaTop"));
    layout->addWidget(splitter, 1);
    BuildBottom();
    layout->addWidget(findChild<QWidget*>("pnBottom"));
    // Tab follows the work: the number searched, the list, its pages, the actions, the list's order and
    // filter, then the bottom row with printing and closing.
    auto named = [this](const char* name) { return findChild<QWidget*>(name); };
    OrderTabChain(this, {findNumber_, recordsGroup, pages_, named("btAddToCart"), named("btShortLoanAdd"),
                         named("btLongLoanAdd"), named("btUsageAdd"), named("btMaterialEntryAdd"), named("btRecordAdd"),
                         named("btDiscardAdd"), named("gbCartInfo"), sort_, named("btFilterAlt"), named("pnBottom")});
    resize(1200, 820);
}

// BindList gives the grids the addresses of the presenter's tables. C++ destroys the member
// presenter_ before the QWidget base deletes the child grids, so the grids are released here,
// while the tables still exist.
TfrmArticleRecordList::~TfrmArticleRecordList() { ReleaseGrids(); }

// The object name is more than a label: the tab chain and the enabling code find buttons by it, so
// renaming a button means changing those places too.
QPushButton* TfrmArticleRecordList::Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The common path for user actions: an action may change the cart, the filter or the current page,
// so the whole state is shown again and not just the part that seems concerned. The action
// finishes first, with the dialogs it opens; if it throws, nothing is repainted here.
void TfrmArticleRecordList::Run(const std::function<void()>& action) {
    action();
    ShowState();
}

// Takes the same path as a number typed and searched by the user. setText does not emit
// textEdited, so the presenter is not told of an edit.
void TfrmArticleRecordList::FindCode(const std::string& code) {
    findNumber_->setText(QString::fromStdString(code));
    btFindNumberClick();
}

// Here the presenter leads and the widgets follow: it picks crib and card, then the combo box and
// the grid are moved to match. The focus goes to the list only when the card was found.
void TfrmArticleRecordList::FindCard(int32_t cardId, int32_t toolCribId) {
    const bool found = presenter_.FindCard(cardId, toolCribId);
    {
        // The presenter has already changed the crib. Without the blocker the combo box would
        // report the new index and SelectToolCrib would run a second time; the braces end the
        // block right after the change.
        const QSignalBlocker blockCrib(toolCrib_);
        toolCrib_->setCurrentIndex(presenter_.ToolCribIndex());
    }
    records_->ShowCurrentRecord();
    ShowState();
    if (found) records_->setFocus();
}

// The search may change the current card, the page and the piece filter in the presenter, so the
// grid, tab and combo box are brought in line afterwards. The focus then shows the outcome: a
// failed search stays in the number field for another try, a found piece goes to the pieces, a
// found card to the card list.
void TfrmArticleRecordList::btFindNumberClick() {
    const TEntryColour colour = presenter_.FindNumber(findNumber_->text().toStdString());
    records_->ShowCurrentRecord();
    if (pages_->currentIndex() != static_cast<int>(presenter_.Page())) {
        // A piece code shows the pieces page; its piece is already current in the list.
        const QSignalBlocker blockState(pieceState_);
        pieceState_->setCurrentIndex(presenter_.PieceStateFilterIndex());
        pages_->setCurrentIndex(static_cast<int>(presenter_.Page()));
    }
    ShowState();
    ShowEntryColour(findNumber_, colour);
    if (colour != TEntryColour::Found) findNumber_->setFocus();
    else if (presenter_.FoundPiece()) pieces_->setFocus();
    else records_->setFocus();
}

// Creates the search field, the sort box, the action buttons and the cart box under one panel. The
// constructor finds the panel by its name, and the shortcuts of the action buttons are registered
// on the whole window.
void TfrmArticleRecordList::BuildTop() {
    // Search, order and filter above the seven action buttons, the cart box beside both rows: the panel
    // fits a 1280 pixels wide screen.
    auto* top = new QWidget(this);
    top->setObjectName("pnMatKartaTop");
    auto* panel = new QHBoxLayout(top);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* rows = new QVBoxLayout;
    panel->addLayout(rows, 1);
    auto* row = new QHBoxLayout;
    auto* actionRow = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(actionRow);
    QPushButton* find = Button("btFindNumber", "Vyh&ledat číslo:", top);
    // The caption of the field it searches (Enter there does the same): no stop of the Tab key.
    find->setFocusPolicy(Qt::NoFocus);
    findNumber_ = MakeEdit("edFindNumber", kScanCodeMaxLength, top);
    findNumber_->setMaximumWidth(140);
    // The minimum is the width of ten digits in the current font plus 12 pixels for the frame and
    // margins, so a ten-digit number stays readable.
    findNumber_->setMinimumWidth(findNumber_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    connect(find, &QPushButton::clicked, this, &TfrmArticleRecordList::btFindNumberClick);
    connect(findNumber_, &QLineEdit::returnPressed, this, &TfrmArticleRecordList::btFindNumberClick);
    // The colour tells the outcome of the last search, which no longer belongs to the text once
    // the user changes it.
    connect(findNumber_, &QLineEdit::textEdited, this, [this] {
        presenter_.FindNumberEdited();
        ShowEntryColour(findNumber_, TEntryColour::Normal);
    });
    QPushButton* accelerator = Button("btFindNumberAccelerator", "&hledej", top);
    accelerator->setFixedSize(0, 0);
    // Only its access key counts: Tab never stops on the invisible button.
    accelerator->setFocusPolicy(Qt::NoFocus);
    connect(accelerator, &QPushButton::clicked, this, [this] { findNumber_->setFocus(); });
    row->addWidget(find);
    row->addWidget(findNumber_);
    row->addWidget(accelerator);
    row->addWidget(new QLabel("Řadit podle:", top));
    sort_ = new QComboBox(top);
    sort_->setObjectName("cbSort");
    sort_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string& name : TprsArticleRecordList::SortNames()) sort_->addItem(Q(name));
    // Connected after the names are added: the first item added to an empty combo box becomes
    // current and signals, which would otherwise start a sort while the window is still being
    // built.
    connect(sort_, &QComboBox::currentIndexChanged, this, [this](int index) {
        Run([this, index] { presenter_.SelectSort(index); });
    });
    row->addWidget(sort_);
    QPushButton* filter = Button("btFilterAlt", "&Filtr", top);
    connect(filter, &QPushButton::clicked, this, [this] { Run([this] { presenter_.EditFilter(); }); });
    row->addWidget(filter);
    // One row per action: the object name, the caption, the function key and what it does. Button,
    // shortcut and tool row are all made from it in the loop below, so a new action needs only a
    // row here and its name in the tab chain.
    struct TAction {
        const char* Name;
        const char* Caption;
        Qt::Key Key;
        std::function<void()> Do;
    };
    const TAction actions[] = {
        {"btAddToCart", "Do košíku", Qt::Key_F2, [this] { presenter_.CartActions().AddToCart(); }},
        {"btShortLoanAdd", "Výpůjčka KD", Qt::Key_F3, [this] { presenter_.CartActions().PostCart(vtShortTermLoan); }},
        {"btLongLoanAdd", "Výpůjčka DD", Qt::Key_F4, [this] { presenter_.CartActions().PostCart(vtLongTermLoan); }},
        {"btUsageAdd", "Výdejka", Qt::Key_F5, [this] { presenter_.CartActions().PostCart(vtUsage); }},
        {"btMaterialEntryAdd", "Příjem", Qt::Key_F6, [this] { presenter_.ReceiptActions().MaterialEntry(); }},
        {"btRecordAdd", "Nová karta", Qt::Key_F7, [this] { presenter_.RecordAdd(); }},
        {"btDiscardAdd", "Likvidace", Qt::Key_F8, [this] { presenter_.CartActions().PostCart(vtDiscard); }},
    };
    for (const TAction& action : actions) {
        // The access key is the digit of the function key: Alt+2 as F2.
        const QString key = QKeySequence(action.Key).toString();
        // The key text is split after its first letter: F2 gives "F" and "2", so the caption
        // becomes "Do košíku (F&2)" and the digit is the access key.
        QPushButton* button = Button(action.Name, QString("%1 (%2&%3)").arg(action.Caption, key.left(1), key.mid(1)), top);
        // The function is copied into the handler, because the actions array ends with this method
        // while the button lives on.
        connect(button, &QPushButton::clicked, this, [this, run = action.Do] { Run(run); });
        // The key clicks the button and does not call the action directly, so a disabled button
        // also disables its key and both ways go through Run.
        OnWindowKey(this, action.Key, [button] { button->click(); });
        actionRow->addWidget(button);
    }
    actionRow->addStretch(1);
    row->addStretch(1);
    panel->addWidget(BuildCartBox(top));
}

// The two labels stay empty here; ShowState writes the cart's count and crib into them after each
// action.
QGroupBox* TfrmArticleRecordList::BuildCartBox(QWidget* top) {
    auto* cart = new QGroupBox("Košík", top);
    cart->setObjectName("gbCartInfo");
    cart->setMinimumWidth(170);
    auto* cartLayout = new QFormLayout(cart);
    cartCount_ = new QLabel(cart);
    cartCount_->setObjectName("lblCartCount");
    cartToolCrib_ = new QLabel(cart);
    cartToolCrib_->setObjectName("lblCartToolCrib");
    cartLayout->addRow("obsahuje:", cartCount_);
    cartLayout->addRow("Výdejna:", cartToolCrib_);
    QPushButton* show = Button("btCartShow", "D&etail", cart);
    connect(show, &QPushButton::clicked, this, [this] { Run([this] { presenter_.CartActions().ShowCart(); }); });
    cartLayout->addRow(show);
    return cart;
}

// The position in kPages, the tab index and the value of TStockCardPage must agree, since the
// index is cast to the enumeration and back. A page added or moved in one of them has to change in
// the others and in the builder calls below.
void TfrmArticleRecordList::BuildPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pcRecordDetail");
    AddPageKeys(pages_, this);
    std::array<QWidget*, kStockCardPageCount> page{};
    for (size_t i = 0; i < kPages.size(); ++i) {
        page[i] = new QWidget(pages_);
        page[i]->setObjectName(kPages[i].first);
        pages_->addTab(page[i], kPages[i].second);
    }
    BuildFilterPage(page[0]);
    BuildArticlePage(page[1]);
    BuildAmountsPage(page[2]);
    BuildPiecesPage(page[3]);
    BuildStoragePage(page[4]);
    BuildVouchersPage(page[5]);
    BuildLoansPage(page[6]);
    BuildDiscardsPage(page[7]);
    // Set before the connection, so the starting page is not reported back to the presenter it
    // came from.
    pages_->setCurrentIndex(static_cast<int>(presenter_.Page()));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        presenter_.ShowPage(static_cast<TStockCardPage>(index));
        ShowPageContent();
    });
}

// The two text fields describe the filter in words and are filled by ShowState. The filter button
// here does the same as the one in the top panel.
void TfrmArticleRecordList::BuildFilterPage(QWidget* page) {
    auto* l = new QGridLayout(page);
    recordsFilter_ = new QTextEdit(page);
    recordsFilter_->setObjectName("mmRecordsFilter");
    ShowAsReadOnly(recordsFilter_);
    articlesFilter_ = new QTextEdit(page);
    articlesFilter_->setObjectName("mmArticlesFilter");
    ShowAsReadOnly(articlesFilter_);
    QPushButton* filter = Button("btFilter", "F&iltr", page);
    QPushButton* clear = Button("btFilterClear", "Zr&ušit filtr", page);
    connect(filter, &QPushButton::clicked, this, [this] { Run([this] { presenter_.EditFilter(); }); });
    connect(clear, &QPushButton::clicked, this, [this] { Run([this] { presenter_.ClearFilter(); }); });
    l->addWidget(recordsFilter_, 0, 0);
    l->addWidget(articlesFilter_, 0, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(filter);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    l->addLayout(buttons, 0, 2);
}

// The keys shared with other article panels are extended by two that only this page adds. The
// check box is placed inside the panel because ShowPageContent clears and fills the panel as a
// whole; it is disabled, so it shows the article's setting without letting the user change it.
void TfrmArticleRecordList::BuildArticlePage(QWidget* page) {
    auto* l = new QHBoxLayout(page);
    auto keys = ArticlePanelKeys();
    keys.push_back({"ArticleLifespan", "Životnost ( týdny ):"});
    keys.push_back({"ArticleSort_cd", "Druh evidence:"});
    articleDetail_ = PropertyGroup("pnArticleDetail", "", keys, page);
    auto* pieces = new QCheckBox("Evidovat kusy", articleDetail_);
    pieces->setObjectName("chbArticleType");
    pieces->setEnabled(false);
    articleDetail_->layout()->addWidget(pieces);
    l->addWidget(articleDetail_, 1);
    QPushButton* change = Button("btArticleUpdate", "Změnit &materiál", page);
    connect(change, &QPushButton::clicked, this, [this] { Run([this] { presenter_.ArticleUpdate(); }); });
    l->addWidget(change, 0, Qt::AlignTop);
}

// The names and captions are parallel arrays, and ShowAmounts lists its values in the same order:
// total, available, in carts, lent, in the crib. A change to one list must be made in all three.
void TfrmArticleRecordList::BuildAmountsPage(QWidget* page) {
    auto* l = new QHBoxLayout(page);
    auto* form = new QFormLayout;
    const char* names[] = {"edArticleRecordTotalQuantity", "edArticleRecordAvailableQuantity",
                           "edArticleRecordCartQuantity", "edArticleRecordLoanedQuantity",
                           "edArticleRecordCribQuantity"};
    const char* captions[] = {"Celkové množství:", "K dispozici:", "V košíku:", "Zapůjčeno:", "Ve výdejně:"};
    for (size_t i = 0; i < amounts_.size(); ++i) {
        auto* row = new QHBoxLayout;
        amounts_[i] = MakeReadOnly(names[i], "", page);
        amounts_[i]->setAlignment(Qt::AlignRight);
        units_[i] = MakeReadOnly(QString(names[i]) + "Unit", "", page);
        units_[i]->setMaximumWidth(60);
        row->addWidget(amounts_[i]);
        row->addWidget(units_[i]);
        // The heading goes in just before the last row, the amount in the crib, which has index 4.
        if (i == 4) form->addRow(new QLabel("z toho:", page));
        form->addRow(captions[i], row);
    }
    QPushButton* minimum = Button("btMinimumEdit", "M&inimum...", page);
    minimum->setToolTip("Minimální množství a objednávané množství skladové karty");
    connect(minimum, &QPushButton::clicked, this, [this] { Run([this] { presenter_.MinimumEdit(); }); });
    form->addRow(minimum);
    l->addLayout(form);
    // Adding the series hands it over to the chart, and the chart view takes over the chart, so
    // pie_ is only a pointer for refilling the slices and must not be deleted here.
    pie_ = new QPieSeries(this);
    auto* chart = new QChart;
    chart->setTitle("Stav materiálu ve výdejně");
    chart->addSeries(pie_);
    chart->legend()->hide();
    chart_ = new QChartView(chart, page);
    chart_->setObjectName("chartArticleRecord");
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(360, 220);
    l->addWidget(chart_, 1);
}

// Holds two alternatives, a note for bulk material and the panel with the pieces; ShowPageContent
// shows one and hides the other. Choosing a row makes it the presenter's current piece and
// refreshes only the detail beside the list.
void TfrmArticleRecordList::BuildPiecesPage(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    bulkNote_ = new QLabel("Hromadně evidovaný materiál - seznam kusů není k dispozici", page);
    l->addWidget(bulkNote_);
    piecesPanel_ = new QWidget(page);
    piecesPanel_->setObjectName("pnPieces");
    auto* pl = new QHBoxLayout(piecesPanel_);
    auto* left = new QVBoxLayout;
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel("Zobrazit:", piecesPanel_));
    pieceState_ = new QComboBox(piecesPanel_);
    pieceState_->setObjectName("cbPieceFilter_State");
    for (const std::string& name : TprsArticleRecordList::PieceStateFilterNames()) pieceState_->addItem(Q(name));
    // Connected after the names are added, so filling the box does not set a filter. Later changes
    // made by code must block the signal, as the number search does.
    connect(pieceState_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Run([this, index] { presenter_.SelectPieceStateFilter(index); }); });
    filterRow->addWidget(pieceState_);
    QPushButton* refresh = Button("btPiecesRefresh", "Obnov&it", piecesPanel_);
    connect(refresh, &QPushButton::clicked, this, [this] { Run([this] { presenter_.RefreshPieces(); }); });
    filterRow->addWidget(refresh);
    filterRow->addStretch(1);
    left->addLayout(filterRow);
    pieces_ = new TDBGrid({{"_pieceno", "Č. kusu"},
                                        {"pice_asset_no", "Invent. číslo"},
                                        {"pice_serial_no", "Výrobní číslo"},
                                        {"pice_state_cd", "Stav"},
                                        {"pice_note", "Poznámka"},
                                        {"pice_exp_dt", "Datum expirace/revize"}},
                                       piecesPanel_);
    pieces_->setObjectName("dbgPieces");
    pieces_->SetCellStyle(PieceStateCells());
    pieces_->OnAfterScroll = [this] {
        presenter_.SetCurrentPiece(presenter_.Pieces().RecNo());
        ShowPieceDetail();
    };
    left->addWidget(pieces_);
    pl->addLayout(left, 3);
    pieceDetail_ = PropertyGroup("pnPieceDetail", "", PiecePanelKeys(), piecesPanel_);
    // The picture and the edit button join the property panel's own layout. The picture has no
    // text, so ShowPieceDetail gives it the name of the state as a tooltip.
    pieceStatePicture_ = new QLabel(pieceDetail_);
    pieceStatePicture_->setObjectName("imgPieceState");
    pieceDetail_->layout()->addWidget(pieceStatePicture_);
    QPushButton* edit = Button("btPieceEdit", "Z&měnit", pieceDetail_);
    connect(edit, &QPushButton::clicked, this, [this] { Run([this] { presenter_.PieceEdit(); }); });
    pieceDetail_->layout()->addWidget(edit);
    pl->addWidget(pieceDetail_, 1);
    l->addWidget(piecesPanel_, 1);
}

// Moving and cancelling depend on CanChangeStorage, and ShowPageContent finds both buttons by
// their names to enable them. Refreshing is open at all times.
void TfrmArticleRecordList::BuildStoragePage(QWidget* page) {
    auto* l = new QHBoxLayout(page);
    storage_ = new TDBGrid({{"stpl_nm", "Místo"},
                                         {"stor_am", "Množství"},
                                         {"_avail_am", "K dispozici"},
                                         {"uom_abbr", "MJ"},
                                         {"_pieceno", "Kus"}},
                                        page);
    storage_->setObjectName("dbgStorage");
    l->addWidget(storage_, 1);
    auto* buttons = new QVBoxLayout;
    QPushButton* move = Button("btStorageMove", "Pře&místit", page);
    QPushButton* remove = Button("btStorageDelete", "Zr&ušit", page);
    QPushButton* refresh = Button("btStorageRefresh", "Obnov&it", page);
    connect(move, &QPushButton::clicked, this, [this] { Run([this] { presenter_.StorageActions().StorageMove(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { Run([this] { presenter_.StorageActions().StorageDelete(); }); });
    connect(refresh, &QPushButton::clicked, this, [this] { Run([this] { presenter_.RefreshStorage(); }); });
    buttons->addWidget(move);
    buttons->addWidget(remove);
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    l->addLayout(buttons);
}

// Only a list: it has no scroll handler and no detail, so BindList alone supplies its content.
void TfrmArticleRecordList::BuildVouchersPage(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    vouchers_ = new TDBGrid({{"_voucherno", "Doklad č."},
                                          {"vouc_eff_dt", "Vystaven"},
                                          {"_vouchertype", "Typ dokladu"},
                                          {"vouc_in_am", "Přijato"},
                                          {"vouc_out_am", "Vydáno"},
                                          {"vouc_ret_am", "Vráceno"},
                                          {"vouc_disc_am", "Zrušeno"},
                                          {"_pieceno", "Č. kusu"},
                                          {"_workerno", "Prac. č."},
                                          {"wrkr_last_nm", "Pracovník"},
                                          {"vouc_note", "Poznámka"}},
                                         page);
    vouchers_->setObjectName("dbgVouchers");
    l->addWidget(vouchers_);
}

// The list leads the detail beside it: a new row becomes the presenter's current loan, then the
// detail and the return button are brought up to date. Two cell styles are combined, one for the
// state of the loan and one for its due date.
void TfrmArticleRecordList::BuildLoansPage(QWidget* page) {
    auto* l = new QHBoxLayout(page);
    loans_ = new TDBGrid({{"_voucherno", "Doklad č."},
                                       {"_vouchertype", "Typ dokladu"},
                                       {"vouc_out_am", "Vydáno"},
                                       {"_pieceno", "Č. kusu"},
                                       {"vouc_ret_am", "Vráceno"},
                                       {"vouc_eff_dt", "Vystaven"},
                                       {"#vouc_end_dt", "Stav"},
                                       {"vouc_exp_dt", "Vrátit do"},
                                       {"_workerno", "Prac č."},
                                       {"wrkr_last_nm", "Pracovník"},
                                       {"vouc_note", "Poznámka"}},
                                      page);
    loans_->setObjectName("dbgLoans");
    loans_->SetCellStyle(CombineCellStyles({LoanStateCells(), DueDateCells()}));
    // This can also run while another page is open, for example when the table is replaced;
    // ShowPageContent then redraws that page, and the loan detail is filled when its own page is
    // opened.
    loans_->OnAfterScroll = [this] {
        presenter_.SetCurrentLoan(presenter_.Loans().RecNo());
        ShowPageContent();
    };
    l->addWidget(loans_, 3);
    auto* right = new QVBoxLayout;
    loanDetail_ = PropertyGroup("pnLoanDetail", "",
                                {{"VoucherNumber", "Doklad:"},
                                 {"VoucherType", "Typ:"},
                                 {"VoucherAmountIn", "Přijato:"},
                                 {"VoucherAmountOut", "Vydáno:"},
                                 {"VoucherArticle", "Materiál:"},
                                 {"VoucherPiece", "Kus:"},
                                 {"ShortTermLoanExpires", "Vrátit do:"},
                                 {"VoucherWorker", "Pracovník:"}},
                                page);
    right->addWidget(loanDetail_);
    QPushButton* refresh = Button("btLoans", "Obnov&it", page);
    QPushButton* giveBack = Button("btLoanReturn", "V&rátit vybranou položku", page);
    connect(refresh, &QPushButton::clicked, this, [this] { Run([this] { presenter_.RefreshLoans(); }); });
    connect(giveBack, &QPushButton::clicked, this, [this] { Run([this] { presenter_.ReturnActions().ReturnLoan(); }); });
    right->addWidget(giveBack);
    right->addWidget(refresh);
    right->addStretch(1);
    l->addLayout(right, 1);
}

// As with the vouchers, the rows come from BindList and choosing one has no effect on other
// controls.
void TfrmArticleRecordList::BuildDiscardsPage(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    discards_ = new TDBGrid({{"_voucherno", "Doklad č."},
                                          {"vouc_eff_dt", "Vystaven"},
                                          {"_vouchertype", "Typ dokladu"},
                                          {"vouc_disc_am", "Zrušeno"},
                                          {"_pieceno", "Č. kusu"},
                                          {"discard_reason", "Důvod"}},
                                         page);
    discards_->setObjectName("dbgDiscards");
    l->addWidget(discards_);
}

// The crib names come from the presenter, which must have been through Create by now. The box is
// connected after it is filled, so adding the first name does not select a crib.
void TfrmArticleRecordList::BuildBottom() {
    auto* bottom = new QWidget(this);
    bottom->setObjectName("pnBottom");
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Výdejna:", bottom));
    toolCrib_ = new QComboBox(bottom);
    toolCrib_->setObjectName("cbToolCrib");
    for (const std::string& name : presenter_.ToolCribNames()) toolCrib_->addItem(Q(name));
    connect(toolCrib_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Run([this, index] { presenter_.SelectToolCrib(index); }); });
    row->addWidget(toolCrib_);
    row->addStretch(1);
    QPushButton* print = Button("btPrint", "&Tisk", bottom);
    QPushButton* printMaterial = Button("btPrintMaterial", "Tisk v&ybraného materiálu", bottom);
    QPushButton* labels = Button("btLabels", "Štít&ky", bottom);
    labels->setToolTip("Štítky s čárovým kódem: vybraný kus na stránce kusů, jinak všechny kusy karty");
    // Without a result there is nothing to print. Otherwise ArticleFilter decides: when it is set,
    // article labels are printed and it is moved to the printing function; when it is none, piece
    // labels are printed from the three ids.
    connect(labels, &QPushButton::clicked, this, [this] {
        std::optional<TStockCardLabels> prepared = presenter_.PrintActions().PrepareLabels();
        if (!prepared) return;
        if (prepared->ArticleFilter) PrintArticleLabels(std::move(prepared->ArticleFilter));
        else PrintPieceLabels(prepared->ToolCribId, prepared->ArticleId, prepared->PieceId);
    });
    QPushButton* close = Button("btClose", "&Zavři okno", bottom);
    // Both print buttons share one handler and differ in the flag: false for the plain print, true
    // for the selected material. The flag is copied into the handler by name, since C++17 does not
    // let a lambda capture a structured binding directly.
    for (auto [button, material] : {std::pair{print, false}, std::pair{printMaterial, true}})
        connect(button, &QPushButton::clicked, this, [this, material = material] {
            if (std::optional<TStockCardPrint> prepared = presenter_.PrintActions().PreparePrint(material))
                LaunchStockCardPrint(*prepared, this);
        });
    // Inside an MDI area the window is the content of a QMdiSubWindow, so the frame is closed and
    // takes the content with it. Anywhere else the window closes itself.
    connect(close, &QPushButton::clicked, this, [this] {
        if (QWidget* frame = parentWidget(); frame != nullptr && frame->inherits("QMdiSubWindow")) frame->close();
        else QWidget::close();
    });
    row->addWidget(print);
    row->addWidget(printMaterial);
    row->addWidget(labels);
    row->addWidget(close);
}

// Qt sends a show event each time a hidden window appears again, but the presenter's Show must run
// once. shown_ is set before that call, so scroll handlers it triggers may already redraw the
// page.
void TfrmArticleRecordList::showEvent(QShowEvent* event) {
    TDocumentWindow::showEvent(event);
    if (shown_) return;
    shown_ = true;
    presenter_.Show();
    ShowState();
}

// An activation can come before the first show event; it is skipped then, because Show does the
// first load.
void TfrmArticleRecordList::FormActivate() {
    if (!shown_) return;
    presenter_.Activate();
    ShowState();
}

// Changes by other desks that arrive before the first show are dropped, as Show has not run yet.
// Later ones go to the presenter, and the state is shown again whatever the categories were.
void TfrmArticleRecordList::FollowOtherDesks(const std::vector<TSyncCategory>& categories) {
    if (!shown_) return;
    presenter_.FollowOtherDesks(categories);
    ShowState();
}

// Must run again whenever the presenter replaces a table, as the grid would otherwise keep the
// address of the old one. The switch has no default, so compilers can warn when a new list is
// added to the enumeration but not here.
void TfrmArticleRecordList::BindList(TStockCardList list) {
    switch (list) {
        case TStockCardList::Records: records_->SetResultTable(&presenter_.Records()); break;
        case TStockCardList::Pieces: pieces_->SetResultTable(&presenter_.Pieces()); break;
        case TStockCardList::Storage: storage_->SetResultTable(&presenter_.Storage()); break;
        case TStockCardList::Vouchers: vouchers_->SetResultTable(&presenter_.Vouchers()); break;
        case TStockCardList::Loans: loans_->SetResultTable(&presenter_.Loans()); break;
        case TStockCardList::Discards: discards_->SetResultTable(&presenter_.Discards()); break;
    }
}

// Shows what lies outside the pages' own lists: the filter texts, the cart box and the content of
// the open page. The early return keeps it harmless to call before the first show.
void TfrmArticleRecordList::ShowState() {
    if (!shown_) return;
    recordsFilter_->setPlainText(Q(presenter_.RecordsFilterText()));
    articlesFilter_->setPlainText(Q(presenter_.ArticlesFilterText()));
    cartCount_->setText(Q(presenter_.CartCountText()));
    cartToolCrib_->setText(Q(presenter_.CartToolCribText()));
    ShowPageContent();
}

// Updates the open page only, so it has to run on each page change as well as after each change of
// the data. The page is taken from the presenter and not from the tab widget, so the presenter
// must know the new page first.
void TfrmArticleRecordList::ShowPageContent() {
    switch (presenter_.Page()) {
        case TStockCardPage::Article:
            // Cleared before filling, so a value of the previous article does not stay where the
            // new one has none.
            ClearControls(articleDetail_);
            FillControls(articleDetail_, presenter_.ArticleDetail());
            break;
        case TStockCardPage::ArticleRecord: ShowAmounts(); break;
        case TStockCardPage::Pieces:
            bulkNote_->setVisible(!presenter_.PiecesVisible());
            piecesPanel_->setVisible(presenter_.PiecesVisible());
            pieces_->SetColumnVisible("pice_exp_dt", presenter_.PieceExpiryColumnVisible());
            ShowPieceDetail();
            break;
        case TStockCardPage::Storage:
            for (const char* name : {"btStorageMove", "btStorageDelete"})
                findChild<QPushButton*>(name)->setEnabled(presenter_.CanChangeStorage());
            break;
        case TStockCardPage::Loans:
            ClearControls(loanDetail_);
            FillControls(loanDetail_, presenter_.LoanDetail());
            findChild<QPushButton*>("btLoanReturn")->setEnabled(presenter_.CanReturnLoan());
            break;
        // The filter page gets its texts in ShowState, and the vouchers and discards are plain
        // lists bound by BindList, so they need nothing here.
        default: break;
    }
}

// Called when the pieces page is shown and when another piece is chosen. Text, picture, tooltip
// and edit button all come from the presenter's current piece, so SetCurrentPiece has to run
// first.
void TfrmArticleRecordList::ShowPieceDetail() {
    ClearControls(pieceDetail_);
    FillControls(pieceDetail_, presenter_.PieceDetail());
    ShowPicture(pieceStatePicture_, presenter_.PieceStatePicture());
    pieceStatePicture_->setToolTip(Q(presenter_.PieceStateName()));
    findChild<QPushButton*>("btPieceEdit")->setEnabled(presenter_.CanEditPiece());
}

void TfrmArticleRecordList::ShowAmounts() {
    const TStockCardAmounts amounts = presenter_.Amounts();
    // Points into the local amounts, which lives until the end of the method. The order must match
    // the rows made in BuildAmountsPage, as the index is all that links a value to its field.
    const std::string* values[] = {&amounts.Total, &amounts.Available, &amounts.InCarts, &amounts.Lent, &amounts.InCrib};
    for (size_t i = 0; i < amounts_.size(); ++i) {
        amounts_[i]->setText(Q(*values[i]));
        units_[i]->setText(Q(amounts.Unit));
    }
    // Clearing deletes the old slices but keeps the series in its chart, so the pie is refilled in
    // place. Without it, each refresh would add the new slices to the old ones.
    pie_->clear();
    for (const TStockCardAmounts::TSlice& slice : amounts.Slices) {
        QPieSlice* piece = pie_->append(Q(slice.Label), slice.Value);
        const QColor colour = CellColourOf(slice.Colour);
        piece->setBrush(colour);
        piece->setLabelVisible(true);
    }
}

// --- Dialogs ------------------------------------------------------------------------------------------------

bool TfrmArticleRecordList::AddToCart(int32_t toolCribId, TModel_CartItem& item) {
    return TfrmAddToCart::Execute(this, toolCribId, item);
}

// The dialog takes over the table of pieces; the caller's pointer is empty afterwards. The chosen
// piece comes back owned by the caller.
std::unique_ptr<TModel_Piece> TfrmArticleRecordList::SelectPiece(int32_t toolCribId, std::unique_ptr<TMemTable> pieces,
                                                                 bool askExpiry) {
    return TfrmPieceSelection::Execute(this, toolCribId, std::move(pieces), askExpiry);
}

void TfrmArticleRecordList::ReviewCart(int32_t cartId) { TfrmCartReview::Execute(this, cartId); }

// The posting itself is not done here: the callback goes to the form along with the cart, which
// the form receives as a pointer.
std::unique_ptr<TModel_Voucher> TfrmArticleRecordList::PostingTemplate(TVoucherType type, const TModel_Cart& cart,
                                                                       const std::function<void(TModel_Voucher&)>& post) {
    return TfrmCartPostingForm::Execute(this, type, &cart, post);
}

std::optional<TMaterialEntryResult> TfrmArticleRecordList::MaterialEntry(
    double unitPrice, int32_t toolCribId, int32_t articleId, const std::function<bool(TMaterialEntryResult&)>& post) {
    return TfrmMaterialEntryForm::Execute(this, unitPrice, toolCribId, articleId, post);
}

// returnVoucher is passed on for editing, while the issue it belongs to is constant. discard is a
// pointer and goes to the form unchecked, as does the posting callback.
bool TfrmArticleRecordList::ReturnVoucher(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issue,
                                          TReturnDiscard* discard, const std::function<void()>& post) {
    return TfrmReturnVoucherForm::Execute(this, returnVoucher, issue, discard, post);
}

bool TfrmArticleRecordList::EditPiece(TModel_Piece& piece, bool expiryFields) {
    return TfrmPieceForm::Execute(this, piece, expiryFields);
}

// The choices come back through move and moveAll, so the caller should read them only when the
// result is true.
bool TfrmArticleRecordList::MoveStorage(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll) {
    return TfrmStorageMoveForm::Execute(this, source, move, moveAll);
}

bool TfrmArticleRecordList::EditFilter(TFilter_ArticleRecord& filter) {
    return TfrmArticleRecordFilter::Execute(this, filter);
}

// Translates the dialog's result for the presenter: a result without a card means cancelled and
// becomes nullopt. Otherwise the card and the minimum are moved out, so the new card has one owner
// throughout, and PlaceId is copied, with -1 for no place.
std::optional<TNewStockCard> TfrmArticleRecordList::NewStockCard(const TModel_ToolCrib* toolCrib) {
    TNewArticleRecord created = TfrmArticleRecordForm::Execute(this, toolCrib);
    if (!created.Card) return std::nullopt;
    return TNewStockCard{std::move(created.Card), created.PlaceId, std::move(created.Minimum)};
}

bool TfrmArticleRecordList::EditArticle(TModel_Article& article) { return TfrmArticleForm::Execute(this, article); }

bool TfrmArticleRecordList::EditMinimum(const TModel_ArticleRecord& card, TStockMinimumTexts& texts) {
    return TfrmStockMinimumForm::Execute(this, card, texts);
}

}  // namespace tulma
