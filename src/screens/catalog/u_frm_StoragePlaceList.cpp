// The storage place list window and the place card.
#include "screens/catalog/u_frm_StoragePlaceList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/u_UserInteraction.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Piece.h"
#include "reports/framework/u_ReportLaunch.h"
#include "reports/printed/u_rp_ulozenimaterialupozice.h"
#include "reports/printed/u_rp_uloznamista.h"
#include "screens/kit/u_BusyCursor.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/catalog/u_frm_ArticleDetail.h"
#include "screens/kit/u_FilterRowWidgets.h"
#include "screens/kit/u_Widgets.h"
#include "screens/catalog/u_frm_StoragePlaceForm.h"
#include "screens/stockcard/u_LabelPrint.h"

namespace tulma {

namespace {

// Runs the window in which a tool crib's storage places and their contents are browsed and
// changed. The presenter holds the data and decides which place actions are allowed; the window
// forwards clicks and keys to it and redraws when it calls back. Moving to another place leads
// through AfterScroll to ShowPlace, and moving in the storage grid leads to ShowStorage. Both end
// in UpdateButtons. Moving material and editing a place use dialogs passed to the presenter as
// callbacks, and printing hands the current crib and name condition to the reports.
TStorageMoveDialog& MoveDialog() {
    // Created on the first call, so the setter can run at any point of the program's start. Until
    // then the function is empty, which Move tests for.
    static TStorageMoveDialog dialog;
    return dialog;
}

}  // namespace

// One dialog function serves every list window, including those already open, because Move looks
// it up at each use. Setting an empty function brings the warning back.
void SetStorageMoveDialog(TStorageMoveDialog dialog) { MoveDialog() = std::move(dialog); }

TfrmStoragePlaceList::TfrmStoragePlaceList(QWidget* parent) : TDocumentWindow(parent) {
    setObjectName(QStringLiteral("frmStoragePlaceList"));
    setWindowTitle(QStringLiteral("Správa úložných míst"));
    resize(980, 700);
    auto* layout = new QVBoxLayout(this);
    // The Build methods assign the widget pointers that the rest of the constructor uses, so they
    // have to run before the tab chain and the callbacks are set up.
    layout->addWidget(BuildTopPanel());
    auto* groups = new QHBoxLayout;
    groups->addWidget(BuildPlacesGroup(), 1);
    groups->addWidget(BuildStorageGroup(), 1);
    layout->addLayout(groups, 1);
    // Tab follows the work: the crib and the name condition, the places with their actions, what lies on the
    // place, then printing and closing.
    auto named = [this](const char* name) { return findChild<QWidget*>(name); };
    // The named widgets are looked up by object name, and an unknown name yields null. The two
    // grids stand for their whole group boxes, taken through parentWidget.
    OrderTabChain(this, {cbToolCrib_, named("chbStoragePlaceNameFilter"), named("cbStoragePlaceNameExp"),
                         named("edStoragePlaceNameParam1"), btRefreshPlaces_, dbgPlaces_->parentWidget(),
                         dbgStorage_->parentWidget(), named("btPrint"), named("btLabels"), named("btClose")});

    // The callbacks are connected before Show below, so that the first load already reaches the
    // grid and the description.
    presenter_.Places().OnTableReplaced = [this](TMemTable* table) { dbgPlaces_->SetResultTable(table); };
    presenter_.OnPlaceChanged = [this] { ShowPlace(); };
    dbgPlaces_->OnAfterScroll = [this] {
        // While a table is being replaced, the grid and the presenter can hold different tables. A
        // scroll in the old one must not be taken for a move in the new one.
        if (dbgPlaces_->ResultTable() == presenter_.Places().Table()) {
            TBusyCursor busy;
            presenter_.Places().AfterScroll();
        }
    };
    BindGrid(dbgStorage_, presenter_.Storage(), [this] { ShowStorage(); });
    // Going through the button keeps its enabling rule: click does nothing on a disabled button,
    // so a double click cannot open the card when changing is not allowed.
    dbgPlaces_->OnDoubleClick = [this] { btPlaceChange_->click(); };

    TBusyCursor busy;
    presenter_.Show();
    // The index is known once Show has run. setCurrentIndex does not emit activated, so this does
    // not call ChooseToolCrib and load the places a second time.
    cbToolCrib_->setCurrentIndex(presenter_.ToolCribIndex());
    // Called directly so that the description and the buttons are right even if Show reported no
    // change of place, for example with an empty list.
    ShowPlace();
}

QWidget* TfrmStoragePlaceList::BuildTopPanel() {
    auto* top = new QWidget(this);
    auto* topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(0, 0, 0, 0);
    cbToolCrib_ = new QComboBox(top);
    cbToolCrib_->setObjectName(QStringLiteral("cbToolCrib"));
    // The items keep the order of ToolCribs, because the position in the box is what
    // ChooseToolCrib receives and ToolCribIndex returns.
    for (const auto& item : presenter_.ToolCribs()) cbToolCrib_->addItem(QStr(item.Text));
    topGrid->addWidget(Caption(top, "Výdejna:"), 0, 0);
    topGrid->addWidget(cbToolCrib_, 0, 1);
    auto* topRow = new QGridLayout;
    nameRow_ = std::make_unique<TFilterRowWidgets>(top, topRow, 0, "StoragePlaceNameFilter", "Název místa",
                                                   presenter_.NameCondition,
                                                   NamedEdit(top, "edStoragePlaceNameParam1", 20));
    // The constructor finds the operator box by this name for the tab chain, so the two must stay
    // the same.
    nameRow_->Operators()->setObjectName(QStringLiteral("cbStoragePlaceNameExp"));
    topGrid->addLayout(topRow, 0, 2);
    btRefreshPlaces_ = NamedButton(top, "btRefreshPlaces", "Načíst &data");
    btRefreshPlaces_->setDefault(true);
    auto* btPrint = NamedButton(top, "btPrint", "&Tisk");
    auto* btLabels = NamedButton(top, "btLabels", "Štít&ky");
    btLabels->setToolTip(QStringLiteral("Štítky s čárovým kódem úložných míst výdejny"));
    auto* btClose = NamedButton(top, "btClose", "&Zavři okno");
    topGrid->addWidget(btRefreshPlaces_, 0, 3);
    topGrid->addWidget(btPrint, 0, 4);
    topGrid->addWidget(btLabels, 0, 5);
    topGrid->addWidget(btClose, 0, 6);
    topGrid->setColumnStretch(2, 1);
    // activated reports a choice made by the user, not one set by the program, which lets the
    // constructor select the crib without starting a load.
    connect(cbToolCrib_, &QComboBox::activated, this, [this](int index) {
        TBusyCursor busy;
        presenter_.ChooseToolCrib(index);
    });
    connect(btRefreshPlaces_, &QPushButton::clicked, this, [this] {
        // Takes the condition from the widgets into the presenter before the reload, which would
        // otherwise use the one read earlier.
        nameRow_->Read();
        TBusyCursor busy;
        presenter_.RefreshPlaces();
    });
    connect(btPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(btLabels, &QPushButton::clicked, this, [this] {
        auto filter = std::make_unique<TFilter_StoragePlace>();
        // The id -1 stands for no chosen crib. The name condition is not passed on, so labels are
        // requested for the crib as a whole even when the grid shows a narrower list.
        filter->ToolCribId = presenter_.ToolCrib() != nullptr ? presenter_.ToolCrib()->Id : -1;
        PrintStoragePlaceLabels(std::move(filter));
    });
    connect(btClose, &QPushButton::clicked, this, [this] { CloseWindow(); });
    return top;
}

QGroupBox* TfrmStoragePlaceList::BuildPlacesGroup() {
    auto* places = new QGroupBox(QStringLiteral("Úložná místa"), this);
    auto* placesLayout = new QGridLayout(places);
    dbgPlaces_ = new TDBGrid({{"stpl_nm", "Místo"}, {"stpl_desc", "Popis"}}, places);
    dbgPlaces_->setObjectName(QStringLiteral("dbgPlaces"));
    mmDescription_ = new QPlainTextEdit(places);
    mmDescription_->setObjectName(QStringLiteral("mmDescription"));
    ShowAsReadOnly(mmDescription_);
    mmDescription_->setMaximumHeight(60);
    btPlaceAdd_ = NamedButton(places, "btPlaceAdd", "Přidat (F&5)");
    btPlaceChange_ = NamedButton(places, "btPlaceChange", "Změnit (F&6)");
    btPlaceDelete_ = NamedButton(places, "btPlaceDelete", "Zrušit (F&8)");
    placesLayout->addWidget(dbgPlaces_, 0, 0, 1, 4);
    placesLayout->addWidget(Caption(places, "Popis vybraného místa:"), 1, 0, 1, 4);
    placesLayout->addWidget(mmDescription_, 2, 0, 1, 4);
    placesLayout->addWidget(btPlaceAdd_, 3, 0);
    placesLayout->addWidget(btPlaceChange_, 3, 1);
    placesLayout->addWidget(btPlaceDelete_, 3, 2);
    // The presenter calls this when it has a place to edit, and a false result tells it that the
    // user cancelled. Adding and changing share the same card.
    auto openCard = [this](TModel_StoragePlace& place) { return TfrmStoragePlaceForm::Execute(this, place); };
    connect(btPlaceAdd_, &QPushButton::clicked, this, [this, openCard] { presenter_.AddPlace(openCard); });
    connect(btPlaceChange_, &QPushButton::clicked, this, [this, openCard] { presenter_.ChangePlace(openCard); });
    connect(btPlaceDelete_, &QPushButton::clicked, this, [this] { presenter_.DeletePlace(); });
    return places;
}

QGroupBox* TfrmStoragePlaceList::BuildStorageGroup() {
    auto* storage = new QGroupBox(QStringLiteral("Obsazení místa"), this);
    auto* storageLayout = new QGridLayout(storage);
    dbgStorage_ = new TDBGrid({{"_artno", "Číslo materiálu"},
                               {"_pieceno", "Kus"},
                               {"stor_am", "Množství"},
                               {"_avail_am", "K dispozici"},
                               {"uom_abbr", "MJ"}},
                              storage);
    dbgStorage_->setObjectName(QStringLiteral("dbgStorage"));
    auto* pages = new QTabWidget(storage);
    AddPageKeys(pages, this);
    tsArticle_ = NewArticleDetail(pages, "tsArticle", {true, false});
    pages->addTab(tsArticle_, QStringLiteral("Materiál"));
    tsPiece_ = new QWidget(pages);
    tsPiece_->setObjectName(QStringLiteral("tsPiece"));
    auto* pieceGrid = new QGridLayout(tsPiece_);
    const char* pieceLabels[][2] = {{"Číslo:", "lblPieceNumber"},
                                    {"Invent. č.:", "lblPieceAssetNumber"},
                                    {"Výrob. č.:", "lblPieceSerialNumber"},
                                    {"Pozn.:", "lblPieceNote"}};
    int row = 0;
    for (const auto& label : pieceLabels) {
        pieceGrid->addWidget(Caption(tsPiece_, label[0]), row, 0);
        pieceGrid->addWidget(DetailLabel(tsPiece_, label[1]), row++, 1);
    }
    imgPieceState_ = new QLabel(tsPiece_);
    imgPieceState_->setObjectName(QStringLiteral("imgPieceState"));
    pieceGrid->addWidget(Caption(tsPiece_, "Stav:"), row, 0);
    pieceGrid->addWidget(imgPieceState_, row++, 1);
    // The four labels leave row at 4, the state takes row 4, and the stretch goes to the empty row
    // 5, which keeps the lines together at the top. A further line belongs before this call.
    pieceGrid->setRowStretch(row, 1);
    pieceGrid->setColumnStretch(1, 1);
    pages->addTab(tsPiece_, QStringLiteral("Kus"));
    btStorageMove_ = NamedButton(storage, "btStorageMove", "Přemístit (F&7)", "Přemístit materiál na jiné místo");
    btStorageDelete_ = NamedButton(storage, "btStorageDelete", "Z&rušit", "Zrušit nulové uložení materiálu");
    storageLayout->addWidget(dbgStorage_, 0, 0, 1, 3);
    storageLayout->addWidget(pages, 1, 0, 1, 3);
    storageLayout->addWidget(btStorageMove_, 2, 0);
    storageLayout->addWidget(btStorageDelete_, 2, 1);
    connect(btStorageMove_, &QPushButton::clicked, this, [this] { Move(); });
    connect(btStorageDelete_, &QPushButton::clicked, this, [this] { presenter_.DeleteStorage(); });
    return storage;
}

// The grids are child widgets and are destroyed by the base class, after the member presenter_ is
// gone. They have to let go of its tables here, while the presenter still exists.
TfrmStoragePlaceList::~TfrmStoragePlaceList() { ReleaseGrids(); }

void TfrmStoragePlaceList::ShowPlace() {
    mmDescription_->setPlainText(QStr(presenter_.Description()));
    UpdateButtons();
}

void TfrmStoragePlaceList::ShowStorage() {
    // Both pages are refreshed whichever one is open, so switching tabs needs no loading and
    // cannot show the previous row.
    ClearAndFillControls(tsArticle_, presenter_.ArticleProperties());
    ClearAndFillControls(tsPiece_, presenter_.PieceProperties());
    // Piece returns null when there is no piece to show for the current row.
    if (const TModel_Piece* piece = presenter_.Piece()) {
        ShowPieceState(imgPieceState_, piece->State);
        imgPieceState_->setToolTip(QStr(TmgrPiece::Instance().StateName(piece->State)));
    } else {
        // Without this the tooltip would still name the state of the piece shown before.
        imgPieceState_->setToolTip(QString());
    }
    UpdateButtons();
}

void TfrmStoragePlaceList::UpdateButtons() {
    btPlaceAdd_->setEnabled(presenter_.AddEnabled());
    btPlaceChange_->setEnabled(presenter_.ChangeEnabled());
    btPlaceDelete_->setEnabled(presenter_.DeleteEnabled());
    // Moving and deleting depend on there being a current row and on nothing else. The amount is
    // not tested here, so DeleteStorage can also be reached for a row that is not zero.
    const bool row = presenter_.Storage().Current() != nullptr;
    btStorageMove_->setEnabled(row);
    btStorageDelete_->setEnabled(row);
}

void TfrmStoragePlaceList::Move() {
    // Calling an empty std::function throws std::bad_function_call. The test comes before the
    // presenter is involved, so no move is begun without a dialog.
    if (!MoveDialog()) {
        ShowWarning(kNotImplemented);
        return;
    }
    presenter_.Move([this](const TModel_Storage& storage, TModel_StorageMove& move, bool& moveAll) {
        return MoveDialog()(this, storage, move, moveAll);
    });
}

void TfrmStoragePlaceList::FormActivate() {
    TBusyCursor busy;
    presenter_.Activate();
}

void TfrmStoragePlaceList::keyPressEvent(QKeyEvent* event) {
    // The buttons are passed in the order add, change, delete, move, whose captions announce F5,
    // F6, F8 and F7. Swapping two arguments would tie a key to the wrong action.
    if (PressListKey(*event, btPlaceAdd_, btPlaceChange_, btPlaceDelete_, btStorageMove_)) {
        event->accept();
        return;
    }
    // "Načíst data" is the window's default button: Enter that no control took presses it, or the button
    // that has the focus (a window outside a dialog has no default button of its own).
    const int key = event->key();
    // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out and both Enter
    // keys count. With Shift held the remaining value is not zero, and the key goes on to the base
    // class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        // The cast gives null when the focus is on something other than a push button, such as the
        // crib box, and then the refresh button is clicked.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused != nullptr ? focused : btRefreshPlaces_)->click();
        event->accept();
        return;
    }
    TDocumentWindow::keyPressEvent(event);
}

TReportLaunchPoint TfrmStoragePlaceList::PrintLaunchPoint() {
    // The name condition as the window shows it, also when it was changed without "Načíst data".
    nameRow_->Read();
    const int32_t crib = presenter_.ToolCrib() != nullptr ? presenter_.ToolCrib()->Id : -1;
    TReportLaunchPoint point;
    point.OfferedIds = {"TUL-310-ump", "TUL-300-ulm"};
    // crib is copied into the preset now, while the name condition is read through the window when
    // the preset is applied. The same holds for the second report.
    point.Presets.On<TqrpOptionsUlozeniMaterialuPozice>([this, crib](TqrpOptionsUlozeniMaterialuPozice& options) {
        options.StorageFilter->ToolCribId = crib;
        options.StoragePlaceFilter->ToolCribId = crib;
        options.StoragePlaceFilter->SetNameCriterion(presenter_.NameCondition.TextCondition());
    });
    point.Presets.On<TqrpOptionsUloznaMista>([this, crib](TqrpOptionsUloznaMista& options) {
        options.StoragePlaceFilter->ToolCribId = crib;
        options.StoragePlaceFilter->SetNameCriterion(presenter_.NameCondition.TextCondition());
    });
    return point;
}

void TfrmStoragePlaceList::Print() { PrintLaunchPoint().Launch(); }

}  // namespace tulma
