/*
 * Runs the program's main window: a work area for document windows, the menu, the start buttons
 * shown while the area is empty, and the status bar. The constructor builds the widgets and
 * registers the screens; FormCreate must follow, as it runs the start-up steps and then begins to
 * follow other desks and show alerts. Menu items, function keys and start buttons lead mostly to
 * OpenScreen or RunModalScreen, which look a screen id up in the registry. Status texts are
 * refreshed by a timer, by window changes and by touches reported by the windows syncer.
 */
#include "screens/main/u_frm_Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ProgramFiles.h"
#include "managers/u_mgr_Login.h"
#include "widgets/u_DesktopOpener.h"
#include "widgets/u_ProgressDialog.h"
#include "reports/framework/u_frm_Preview.h"
#include "screens/kit/u_Application.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/main/u_prs_CloseQuery.h"
#include "screens/presenters/main/u_prs_Alerts.h"
#include "screens/presenters/main/u_prs_Manual.h"
#include "screens/presenters/main/u_StartButtonsLayout.h"
#include "screens/main/u_ScreenCatalog.h"
#include "screens/main/u_frm_AboutBox.h"
#include "screens/main/u_frm_Alerts.h"
#include "screens/main/u_frm_ChangePassword.h"
#include "screens/main/u_frm_CloseQuery.h"
#include "screens/main/u_frm_Import.h"
#include "screens/main/u_frm_Login.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "screens/workers/u_frm_WorkersCard.h"
#include "store/u_BackupManager.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// Handed to the progress windows of loading and backup as the answer to an attempt to stop them.
void WarnCannotStop() { ShowWarning("Tuto operaci nelze přerušit!"); }

// One row of the start button table. Action is a pointer to a member function that receives
// ScreenId, so a button can be pointed at another method of the same signature without new code.
struct TStartButton {
    const char* Name;
    const char* Caption;
    const char* Picture;
    void (TfrmMain::*Action)(const std::string&);
    const char* ScreenId;
};

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("TULMA"));
    setWindowIcon(PictureIcon("TULMA"));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);
    windows_ = new TDocumentWindows(mdiArea_);
    // The start buttons and the document windows share the work area, so the buttons give way
    // before a window opens and return after the last one has closed.
    windows_->OnBeforeOpen = [this] { HideStartButtons(); };
    windows_->OnLastClosed = [this] { ShowStartButtons(); };
    // OpenScreen and RunModalScreen find only what is registered here; for an unknown id they just
    // show a message.
    RegisterScreens(ScreenRegistry());
    // Needs windows_ to exist already, because building the menu also lists the open windows.
    BuildMenu();
    BuildStartButtons();
    BuildStatusBar();
    BuildShortcuts();
    resize(1024, 700);
    ShowStartButtons();
}

// Cuts every path by which a timer, the syncer or a child widget could call back into a
// half-destroyed window. Setting closing_ first makes ShowStartButtons and PollOtherDesks return
// at once if something still reaches them.
TfrmMain::~TfrmMain() {
    closing_ = true;
    if (tmOtherDesks_ != nullptr) tmOtherDesks_->stop();
    // The listener captures this window, so it must not stay registered after the window is gone.
    GetWindowsSyncer().SetTouchListener({});
    // The work area's children go after this body has run; their activations must not reach this window.
    disconnect(mdiArea_, nullptr, this, nullptr);
    windows_->OnBeforeOpen = nullptr;
    windows_->OnLastClosed = nullptr;
    // Empty when FormCreate was never called; then there is nothing to finish.
    if (startup_) startup_->Finish();
}

// Fills the start-up sequence with the program's real actions: loading and backup run under a
// progress window, and the login is the modal dialog. The order in which they run is decided by
// TStartupSequence, not by this list.
TStartupSteps TfrmMain::ProgramStartupSteps() {
    TStartupSteps steps;
    steps.RunLoad = [](const std::function<void()>& task) {
        RunWithProgress(&GetDatabase(), "Načítání dat", "Načítání dat...", task, WarnCannotStop);
    };
    steps.Login = [] { return TfrmLogin::Execute(); };
    steps.RegisterPreview = [] { RegisterReportPreview(); };
    steps.RunBackup = [](const std::function<void()>& task) {
        RunWithProgress(&GetBackupManager(), "Zálohování dat", "Probíhá zálohování dat ...", task, WarnCannotStop);
    };
    steps.ShowUnhandled = [](const std::exception* error) { ShowUnhandledError(error); };
    return steps;
}

bool TfrmMain::FormCreate() { return FormCreate(ProgramStartupSteps()); }

// Runs the start-up with the steps it is given and returns false when the sequence does not
// succeed; nothing after it is started then. Only after success are the data there to fill the
// status texts and check for alerts.
bool TfrmMain::FormCreate(TStartupSteps steps) {
    closing_ = false;
    // Kept as a member because the destructor calls Finish on the same sequence.
    startup_ = std::make_unique<TStartupSequence>(std::move(steps));
    if (!startup_->Run()) return false;
    // Watching other desks makes sense only when the data live in a database.
    if (GetDatabase().UsesDatabase()) FollowOtherDesks();
    UpdateOverdueStatus();
    ShowAlertsIfAny();
    return true;
}

void TfrmMain::ShowAlertsIfAny() {
    // A failure here is shown but not passed on, so an error in the alerts does not stop a program
    // that has otherwise started.
    try {
        if (TprsAlerts::AnythingToShow()) OpenScreen(kAlertsScreenId);
    } catch (const std::exception& error) {
        ShowError("Nelze zobrazit upozornění!", &error, true);
    }
}

// Creates the watcher and connects its two reports: changed categories go to the current document
// window, connection failures to the status bar. A second call replaces the watcher but keeps
// using the same timer.
void TfrmMain::FollowOtherDesks(TOtherDesksSource source) {
    otherDesks_ = std::make_unique<TOtherDesksWatcher>(std::move(source));
    otherDesks_->OnActiveWindowChanges = [this](const std::vector<TSyncCategory>& categories) {
        // The window in front of the work area, also while another program has the keyboard: a desk left
        // showing its stock cards keeps them current.
        if (QMdiSubWindow* sub = mdiArea_->currentSubWindow())
            if (auto* window = qobject_cast<TDocumentWindow*>(sub->widget())) window->FollowOtherDesks(categories);
    };
    // An empty text means the connection works and hides the label; any other text is shown as the
    // failure.
    otherDesks_->OnConnectionChanged = [this](const std::string& failure) {
        lblConnection_->SetFullText(QString::fromStdString(failure));
        lblConnection_->setVisible(!failure.empty());
    };
    if (tmOtherDesks_ == nullptr) {
        tmOtherDesks_ = new QTimer(this);
        tmOtherDesks_->setObjectName(QStringLiteral("tmOtherDesks"));
        // Polls four times a second; PollOtherDesks decides whether a tick does anything.
        tmOtherDesks_->setInterval(250);
        connect(tmOtherDesks_, &QTimer::timeout, this, &TfrmMain::PollOtherDesks);
    }
    tmOtherDesks_->start();
}

void TfrmMain::PollOtherDesks() {
    // While a modal dialog is open the tick is skipped, so windows behind it do not change under
    // the user's hands. Nothing needs to be caught up by hand, since the timer keeps running and a
    // later tick polls again.
    if (!otherDesks_ || closing_ || QApplication::activeModalWidget() != nullptr) return;
    otherDesks_->Poll();
}

// Opens the screen first and then looks its window up by the same id. If the screen could not be
// opened, or the window is of another type, the cast gives null and the jump to the voucher is
// left out. The two stock card methods below work the same way.
void TfrmMain::OpenWorkersCardAt(const std::string& workerNumber, int32_t shortTermLoanNumber) {
    OpenScreen(ScreenId::WorkersCard);
    if (auto* card = qobject_cast<TfrmWorkersCard*>(DocumentWindows().Find(ScreenId::WorkersCard)))
        card->ShowWorkerVoucher(workerNumber, wcpShortTermLoans, shortTermLoanNumber);
}

void TfrmMain::FindOnStockCardScreen(const std::string& code) {
    OpenScreen(ScreenId::ArticleRecordList);
    if (auto* stock = qobject_cast<TfrmArticleRecordList*>(DocumentWindows().Find(ScreenId::ArticleRecordList)))
        stock->FindCode(code);
}

void TfrmMain::OpenStockCardAt(int32_t cardId, int32_t toolCribId) {
    OpenScreen(ScreenId::ArticleRecordList);
    if (auto* stock = qobject_cast<TfrmArticleRecordList*>(DocumentWindows().Find(ScreenId::ArticleRecordList)))
        stock->FindCard(cardId, toolCribId);
}

void TfrmMain::UpdateOverdueStatus() {
    // The timer, a window change or a syncer touch can call this before the data are loaded; the
    // labels then keep their text.
    if (!GetDatabase().IsLoaded()) return;
    try {
        lblOverdue_->setText(QString::fromStdString(TprsAlerts::OverdueStatusText()));
        lblShortCards_->setText(QString::fromStdString(TprsAlerts::ShortCardsStatusText()));
    } catch (const std::exception&) {
        // Both texts are cleared together, so that an old count does not stay beside a failed one.
        // No message is shown, as this runs unasked every minute.
        lblOverdue_->clear();  // the next update tries again
        lblShortCards_->clear();
    }
}

QMenu* TfrmMain::AddMenu(const char* name, const char* caption) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and the action that represents it in the menu bar are separate objects, so the name
    // is set on both.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Creates a menu item whose click calls the given member function on this window.
QAction* TfrmMain::AddItem(QMenu* menu, const char* name, const char* caption, void (TfrmMain::*handler)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void TfrmMain::BuildMenu() {
    menuBar()->setObjectName(QStringLiteral("mnMain"));
    QMenu* system = AddMenu("miSystem", "&Systém");
    AddItem(system, "miToolcribs", "Správa &výdejen...", &TfrmMain::miToolcribsClick);
    AddItem(system, "miUnitsOfMeasure", "Správa &měrných jednotek...", &TfrmMain::miUnitsOfMeasureClick);
    system->addSeparator();
    AddItem(system, "miExportExcel", "&Export do MS Excel...", &TfrmMain::miExportExcelClick);
    AddItem(system, "miImport", "&Import ze souboru...", &TfrmMain::miImportClick);
    system->addSeparator();
    AddItem(system, "miPasswordChange", "Změna &hesla", &TfrmMain::miPasswordChangeClick);
    system->addSeparator();
    AddItem(system, "miExit", "&Konec...", &TfrmMain::miExitClick);

    QMenu* records = AddMenu("miArticleRecords", "&Výdejna");
    AddItem(records, "miArticleRecordList", "&Skladové karty...", &TfrmMain::miArticleRecordListClick);
    AddItem(records, "miVoucherList", "&Doklady...", &TfrmMain::miVoucherListClick);
    AddItem(records, "miStoragePlaces", "U&ložení materiálu...", &TfrmMain::miStoragePlacesClick);
    records->addSeparator();
    AddItem(records, "miArticleList", "&Materiálové karty...", &TfrmMain::miArticleListClick);
    records->addSeparator();
    AddItem(records, "miAlerts", "&Upozornění...", &TfrmMain::miAlertsClick);

    QMenu* workers = AddMenu("miWorkers", "&Pracovníci");
    AddItem(workers, "miWorkersCard", "&Karta pracovníka...", &TfrmMain::miWorkersCardClick);
    workers->addSeparator();
    AddItem(workers, "miWorkerList", "&Seznam pracovníků...", &TfrmMain::miWorkerListClick);
    AddItem(workers, "miDepartments", "Správa &organizačních jednotek...", &TfrmMain::miDepartmentsClick);

    miOkno_ = AddMenu("miOkno", "&Okno");
    // The list of windows is rebuilt just before the menu opens, so it needs no upkeep when
    // windows open, close or change their title.
    connect(miOkno_, &QMenu::aboutToShow, this, [this] { RebuildWindowMenu(); });
    // Filled once now as well, so the menu is not empty before its first opening.
    RebuildWindowMenu();

    QMenu* help = AddMenu("miHelp", "&Nápověda");
    AddItem(help, "miHelpAbout", "&O aplikaci...", &TfrmMain::miHelpAboutClick);
    AddItem(help, "miChangeLog", "Historie &verzí...", &TfrmMain::miChangeLogClick);
    help->addSeparator();
    AddItem(help, "miHelpHelp", "&Nápověda...", &TfrmMain::miHelpHelpClick);
}

void TfrmMain::RebuildWindowMenu() {
    // Deletes the old items too. Their handlers hold pointers to windows that may have been closed
    // since, which is why the list is always built anew and not extended.
    miOkno_->clear();
    AddItem(miOkno_, "miCascade", "&Kaskáda", &TfrmMain::miCascadeClick);
    AddItem(miOkno_, "miCloseAll", "&Zavřít vše", &TfrmMain::miCloseAllClick);
    const auto subWindows = windows_->SubWindows();
    if (subWindows.empty()) return;
    miOkno_->addSeparator();
    int number = 1;
    for (QMdiSubWindow* sub : subWindows) {
        // The number doubles as the access key: the second window, titled "Doklady", appears as
        // "&2 Doklady" and is chosen with 2.
        QAction* action = miOkno_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()));
        action->setCheckable(true);
        action->setChecked(sub == mdiArea_->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, sub] { mdiArea_->setActiveSubWindow(sub); });
    }
}

void TfrmMain::BuildStartButtons() {
    // In the captions "&" marks the access key and is not shown: "(F1&0)" reads "(F10)" with the 0
    // underlined, so Alt+0 presses the button as well. F10 itself is bound in BuildShortcuts, and
    // the two have to be changed together.
    static const TStartButton buttons[4] = {
        {"btArticleRecordList", "Skladové\nkarty\n(F1&0)", "START_ARTICLERECORDS", &TfrmMain::OpenScreen,
         ScreenId::ArticleRecordList},
        {"btWorkersCard", "Karta\npracovníka\n(F1&1)", "START_WORKERSCARD", &TfrmMain::OpenScreen, ScreenId::WorkersCard},
        {"btVoucherList", "Doklady\n\n(F1&2)", "START_VOUCHERS", &TfrmMain::OpenScreen, ScreenId::VoucherList},
        {"btStoragePlaceList", "&Uložení\nmateriálu", "START_STORAGEPLACES", &TfrmMain::OpenScreen,
         ScreenId::StoragePlaceList},
    };
    // Size changes of the work area arrive at its viewport and not at this window, so they are
    // caught with an event filter.
    mdiArea_->viewport()->installEventFilter(this);
    for (size_t i = 0; i < 4; ++i) {
        // The buttons are children of the viewport, which makes the positions set in
        // LayoutStartButtons relative to the work area.
        auto* button = new QToolButton(mdiArea_->viewport());
        button->setObjectName(QString::fromLatin1(buttons[i].Name));
        button->setText(QString::fromUtf8(buttons[i].Caption));
        button->setIcon(PictureIcon(buttons[i].Picture));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(kStartButtonWidth, kStartButtonHeight);
        button->setAutoRaise(false);
        const TStartButton& spec = buttons[i];
        connect(button, &QToolButton::clicked, this, [this, spec] { (this->*spec.Action)(spec.ScreenId); });
        startButtons_[i] = button;
    }
}

void TfrmMain::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    lblHint_ = new QLabel(statusBar());
    lblHint_->setObjectName(QStringLiteral("lblHint"));
    lblHint_->setFixedWidth(400);
    auto* flags = new QLabel(QStringLiteral("flags"), statusBar());
    flags->setObjectName(QStringLiteral("lblFlags"));
    flags->setFixedWidth(100);
    statusBar()->addWidget(lblHint_);
    statusBar()->addWidget(flags);
    lblOverdue_ = new QLabel(statusBar());
    lblOverdue_->setObjectName(QStringLiteral("lblOverdue"));
    lblOverdue_->setMinimumWidth(120);
    statusBar()->addWidget(lblOverdue_);
    lblShortCards_ = new QLabel(statusBar());
    lblShortCards_->setObjectName(QStringLiteral("lblShortCards"));
    lblShortCards_->setMinimumWidth(120);
    statusBar()->addWidget(lblShortCards_);
    lblConnection_ = new TElidedLabel(statusBar());
    lblConnection_->setObjectName(QStringLiteral("lblConnection"));
    lblConnection_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    lblConnection_->hide();
    // The stretch gives this label the width left over by the others. It stays hidden until
    // FollowOtherDesks reports a failure.
    statusBar()->addWidget(lblConnection_, 1);
    // Switching document windows also refreshes the counts; the destructor cuts this connection
    // before the windows go down.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { UpdateOverdueStatus(); });
    // Every loan, return and other posting touches the vouchers: the count follows at once.
    GetWindowsSyncer().SetTouchListener([this](TSyncCategory category) {
        // Postings touch the vouchers; a changed minimum or cart touches the stock cards.
        if (category == TSyncCategory::Vouchers || category == TSyncCategory::ArticleRecords) UpdateOverdueStatus();
    });
    auto* overdueTimer = new QTimer(this);
    overdueTimer->setObjectName(QStringLiteral("tmOverdue"));
    // Once a minute, so that the texts do not grow old while nobody posts anything or switches
    // windows.
    overdueTimer->setInterval(60000);
    connect(overdueTimer, &QTimer::timeout, this, &TfrmMain::UpdateOverdueStatus);
    overdueTimer->start();
}

void TfrmMain::BuildShortcuts() {
    const std::pair<Qt::Key, std::function<void()>> keys[] = {
        {Qt::Key_F1, [this] { miHelpHelpClick(); }},
        {Qt::Key_F10, [this] { OpenScreen(ScreenId::ArticleRecordList); }},
        {Qt::Key_F11, [this] { OpenScreen(ScreenId::WorkersCard); }},
        {Qt::Key_F12, [this] { OpenScreen(ScreenId::VoucherList); }},
    };
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The keys work while this window or something inside it has the focus, but not from a
        // separate dialog.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    }
    // The work area's own Ctrl+Tab serves the page controls inside a window with pages; these keys switch
    // the document windows from anywhere.
    const std::pair<QKeyCombination, void (QMdiArea::*)()> windowKeys[] = {
        {Qt::CTRL | Qt::Key_F6, &QMdiArea::activateNextSubWindow},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, &QMdiArea::activatePreviousSubWindow},
    };
    for (const auto& [key, switchWindow] : windowKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, mdiArea_, switchWindow);
    }
}

// The four buttons are always shown and hidden together, so the first one speaks for all.
bool TfrmMain::StartButtonsVisible() const { return startButtons_[0]->isVisible(); }

void TfrmMain::LayoutStartButtons() {
    const QSize client = mdiArea_->viewport()->size();
    const TStartButtonsLayout layout = StartButtonsLayout(client.width(), client.height());
    for (size_t i = 0; i < 4; ++i) startButtons_[i]->move(layout.Left[i], layout.Top);
}

void TfrmMain::HideStartButtons() {
    for (QToolButton* button : startButtons_) button->hide();
}

void TfrmMain::ShowStartButtons() {
    // During destruction the work area may report its last window closed; the buttons must not be
    // touched then.
    if (closing_) return;
    // Positions are set before showing, so the buttons do not appear in an old place and then
    // jump.
    LayoutStartButtons();
    for (QToolButton* button : startButtons_) button->show();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdiArea_->viewport() && event->type() == QEvent::Resize) LayoutStartButtons();
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::event(QEvent* event) {
    // QMainWindow would show the tip as a temporary status bar message, which hides the normal
    // labels while it lasts. Here it goes to the hint label instead, and an empty tip clears that
    // label; returning true ends the handling.
    if (event->type() == QEvent::StatusTip) {
        lblHint_->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::WindowActivate) LayoutStartButtons();
    return QMainWindow::event(event);
}

// Opens a document window or brings up the one already open for this id. The registry supplies the
// factory that makes the window and says whether it starts maximised.
void TfrmMain::OpenScreen(const std::string& screenId) {
    const TScreenRegistry::TDocumentEntry* entry = ScreenRegistry().FindDocument(screenId);
    if (entry == nullptr) {
        ShowInfo(kNotImplemented);
        return;
    }
    windows_->OpenOrShow(screenId, entry->Factory, entry->Maximized);
}

// Runs a screen that needs the work area empty: all document windows are closed first, and the
// start buttons stay hidden until the screen is done.
void TfrmMain::RunModalScreen(const std::string& screenId) {
    const TScreenRegistry::TModalAction* action = ScreenRegistry().FindModal(screenId);
    if (action == nullptr) {
        ShowInfo(kNotImplemented);
        return;
    }
    windows_->CloseAll();
    // Closed windows may be waiting for deferred deletion, which normally happens in the event
    // loop. It is forced here so that they are really gone before the modal screen starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comes after the closing, because OnLastClosed shows the buttons when the last window goes.
    HideStartButtons();
    // The destructor brings the buttons back on leaving the method, also when the action throws.
    struct TShowAfter {
        TfrmMain* Main;
        ~TShowAfter() { Main->ShowStartButtons(); }
    } showAfter{this};
    (*action)(this);
}

// The title bar button and the menu item for exit both arrive here, the latter through close().
// Ignoring the event keeps the program running.
void TfrmMain::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TfrmMain::FormCloseQuery() {
    // The presenter decides whether the question is needed and what an answer means; this window
    // only lends it the dialog.
    return TCloseQueryPresenter::MayClose([this](bool askAboutCart) { return TfrmCloseQuery::Ask(askAboutCart, this); });
}

void TfrmMain::miToolcribsClick() { RunModalScreen(ScreenId::ToolCribList); }
void TfrmMain::miUnitsOfMeasureClick() { RunModalScreen(ScreenId::UnitOfMeasureList); }
void TfrmMain::miDepartmentsClick() { RunModalScreen(ScreenId::DepartmentList); }

// Unlike RunModalScreen this leaves the document windows open, so it looks the action up and
// starts it on its own.
void TfrmMain::miExportExcelClick() {
    const TScreenRegistry::TModalAction* action = ScreenRegistry().FindModal(ScreenId::ExportChooser);
    if (action == nullptr) {
        ShowInfo(kNotImplemented);
        return;
    }
    (*action)(this);
}

void TfrmMain::miImportClick() { TfrmImport::Execute(this); }

void TfrmMain::miPasswordChangeClick() {
    const TModel_User* user = TmgrLogin::Instance().CurrentUser();
    // With nobody logged in the dialog gets an empty login name.
    TfrmChangePassword::Execute(user != nullptr ? QString::fromStdString(user->Login) : QString(), this);
}

void TfrmMain::miExitClick() { close(); }
void TfrmMain::miArticleRecordListClick() { OpenScreen(ScreenId::ArticleRecordList); }
void TfrmMain::miVoucherListClick() { OpenScreen(ScreenId::VoucherList); }
void TfrmMain::miStoragePlacesClick() { OpenScreen(ScreenId::StoragePlaceList); }
void TfrmMain::miArticleListClick() { OpenScreen(ScreenId::ArticleList); }
void TfrmMain::miAlertsClick() { OpenScreen(kAlertsScreenId); }
void TfrmMain::miWorkersCardClick() { OpenScreen(ScreenId::WorkersCard); }
void TfrmMain::miWorkerListClick() { OpenScreen(ScreenId::WorkerList); }
void TfrmMain::miChangeLogClick() { OpenScreen(ScreenId::ChangeLog); }
void TfrmMain::miCascadeClick() { windows_->Cascade(); }

void TfrmMain::miCloseAllClick() {
    windows_->CloseAll();
    // Finishes the deferred deletion of the closed windows at once, before the start buttons
    // appear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShowStartButtons();
}

void TfrmMain::miHelpAboutClick() { TfrmAboutBox::Execute(this); }

void TfrmMain::miHelpHelpClick() {
    const std::filesystem::path manual = FindProgramFile("manual.pdf");
    // A missing manual gets its own message with the path; the callback below covers a manual that
    // exists but could not be opened. The path is copied into the callback, so it does not depend
    // on this method still running.
    if (!std::filesystem::exists(manual)) {
        ShowWarning(ManualMissingMessage(manual));
        return;
    }
    OpenWithDesktop(manual, [manual] { ShowWarning(ManualNotOpenedMessage(manual)); });
}

}  // namespace tulma
