// TfrmMain: the program's main window: the menu with every screen, the four start buttons shown while no
// document window is open, the status bar, the function keys, the start-up run at its creation and the
// close query that ends the run.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

#include "screens/kit/u_DocumentWindow.h"
#include "screens/kit/u_ScreenNavigator.h"
#include "screens/presenters/main/u_OtherDesksWatcher.h"
#include "screens/presenters/main/u_StartupSequence.h"
#include "widgets/u_ElidedLabel.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;

namespace tulma {

class TfrmMain : public QMainWindow, public TScreenNavigator {
    Q_OBJECT
public:
    // Builds the window and registers the program's screens; runs nothing yet.
    explicit TfrmMain(QWidget* parent = nullptr);
    // Sets the closing flag and removes the running token when this run created it.
    ~TfrmMain() override;

    // The start-up: formats are set by the program before; token, load, login, preview, backup. True when
    // the window may show; false ends the program (the failure has been shown).
    bool FormCreate();
    // The start-up with other steps (tests); the defaults are the program's dialogs.
    bool FormCreate(TStartupSteps steps);
    // The program's own start-up steps: progress dialogs, the login dialog, the report preview.
    static TStartupSteps ProgramStartupSteps();

    // Open or show the document window of screenId; a screen not yet registered says so.
    void OpenScreen(const std::string& screenId);
    // Modal management: close the document windows, hide the start buttons, run the screen, show them.
    void RunModalScreen(const std::string& screenId);

    TDocumentWindows& DocumentWindows() const { return *windows_; }
    QMdiArea* MdiArea() const { return mdiArea_; }
    bool StartButtonsVisible() const;
    // Places the start buttons by the layout formula for the client area's size.
    void LayoutStartButtons();
    // The third and fourth status bar panels anew: "Po termínu: N" and "Pod minimem: N" (also on every
    // change of the active window, after every touch of the vouchers and once a minute).
    void UpdateOverdueStatus();
    // After the login: opens the alerts window when there is anything to show.
    void ShowAlertsIfAny();
    // A desk on a shared database (FormCreate starts it when the store uses one): a timer polls the other
    // desks about four times a second through a watcher over source (empty parts: the program's store and
    // synchroniser); the front document window follows their changes, the status bar shows a lost
    // connection. A later call replaces the watcher.
    void FollowOtherDesks(TOtherDesksSource source = {});
    // The timer's poll: nothing before FollowOtherDesks or while a modal dialog is open (a dialog's edit, or
    // an operation waiting for the clerk's answer, never sees the tables change under it).
    void PollOtherDesks();
    QTimer* OtherDesksTimer() const { return tmOtherDesks_; }

    // TScreenNavigator: through the document windows it opens.
    void OpenWorkersCardAt(const std::string& workerNumber, int32_t shortTermLoanNumber) override;
    void FindOnStockCardScreen(const std::string& code) override;
    void OpenStockCardAt(int32_t cardId, int32_t toolCribId) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* AddMenu(const char* name, const char* caption);
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (TfrmMain::*handler)());
    void BuildMenu();
    void BuildStartButtons();
    void BuildStatusBar();
    void BuildShortcuts();
    void RebuildWindowMenu();
    void HideStartButtons();
    void ShowStartButtons();
    bool FormCloseQuery();

    void miToolcribsClick();
    void miUnitsOfMeasureClick();
    void miExportExcelClick();
    void miImportClick();
    void miPasswordChangeClick();
    void miExitClick();
    void miArticleRecordListClick();
    void miVoucherListClick();
    void miStoragePlacesClick();
    void miArticleListClick();
    void miAlertsClick();
    void miWorkersCardClick();
    void miWorkerListClick();
    void miDepartmentsClick();
    void miCascadeClick();
    void miCloseAllClick();
    void miHelpAboutClick();
    void miChangeLogClick();
    void miHelpHelpClick();

    QMdiArea* mdiArea_;
    TDocumentWindows* windows_;
    QMenu* miOkno_ = nullptr;
    std::array<QToolButton*, 4> startButtons_{};
    QLabel* lblHint_ = nullptr;
    QLabel* lblOverdue_ = nullptr;
    QLabel* lblShortCards_ = nullptr;
    TElidedLabel* lblConnection_ = nullptr;
    QTimer* tmOtherDesks_ = nullptr;
    std::unique_ptr<TOtherDesksWatcher> otherDesks_;
    std::unique_ptr<TStartupSequence> startup_;
    bool closing_ = false;
};

}  // namespace tulma
