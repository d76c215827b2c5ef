// The desktop program's entry: the working directory and the log (the per-user folder of an installed
// program), the application object, the Czech program formats, the Qt message boxes, the program clock's
// timers, then the main window, whose creation runs the start-up (with the first start when there is no
// data yet); the settings are written back at the end of the run.
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "foundation/u_Clock.h"
#include "foundation/u_Logger.h"
#include "store/u_dmDatabase.h"
#include "foundation/u_FormatSettings.h"
#include "foundation/u_Settings.h"
#include "foundation/u_UserInteraction.h"
#include "widgets/u_ProgressDialog.h"
#include "widgets/u_QtUserInteraction.h"
#include "widgets/u_StandardDialogTexts.h"
#include "screens/kit/u_Application.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_TerminationQuit.h"
#include "screens/kit/u_frm_CompositeException.h"
#include "screens/presenters/main/u_prs_ProgramPlaces.h"
#include "screens/main/u_frm_FirstStart.h"
#include "screens/main/u_frm_Main.h"

#ifndef TULMA_VERSION
#define TULMA_VERSION "0.0.0"
#endif

namespace {

// The program clock: one tick a second, re-based from the system clock every ten minutes.
void StartProgramClock(QObject* owner) {
    tulma::dmCommon().SetFollowsTimeSource(false);
    auto* tmPassage = new QTimer(owner);
    tmPassage->setInterval(1000);
    QObject::connect(tmPassage, &QTimer::timeout, [] { tulma::dmCommon().Tick(); });
    tmPassage->start();
    auto* tmKeepConnection = new QTimer(owner);
    tmKeepConnection->setInterval(600000);
    QObject::connect(tmKeepConnection, &QTimer::timeout, [tmPassage] {
        tmPassage->stop();
        tulma::dmCommon().Rebase();
        tmPassage->start();
    });
    tmKeepConnection->start();
}

// Folds the change journal into the table files once the clerk has paused for the configured idle time, so
// the table files on disk stay close to the data a program that knows nothing of the journal would read.
// A failed attempt changes nothing (the journal still holds every commit); the store tells the clerk
// (WarnOfFailingCheckpoints) and tries again once the idle time has passed once more.
void StartIdleCheckpoints(QObject* owner) {
    auto* tmCheckpoint = new QTimer(owner);
    tmCheckpoint->setInterval(10000);
    QObject::connect(tmCheckpoint, &QTimer::timeout, [] {
        try {
            tulma::GetDatabase().CheckpointIfIdle(tulma::dmCommon().CurrentDateTime());
        } catch (const std::exception& error) {
            tulma::GetLogger().Warning(std::string("Přenos deníku změn do souborů tabulek se nezdařil: ") + error.what());
        }
    });
    tmCheckpoint->start();
}

// A checkpoint that fails (a full disk) is told once: a warning in the status bar for as long as they fail,
// and one message. The store calls from inside a commit, so both wait for the event loop.
void WarnOfFailingCheckpoints(QMainWindow& window) {
    auto* warning = new QLabel(QStringLiteral("Pozor: data se nedaří zapsat do souborů tabulek, změny jsou zatím jen v deníku změn"), &window);
    warning->setObjectName(QStringLiteral("lblCheckpointWarning"));
    warning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    warning->hide();
    window.statusBar()->addPermanentWidget(warning);
    tulma::GetDatabase().SetCheckpointFailureHandler([warning](const std::string& message) {
        QTimer::singleShot(0, warning, [warning, message] {
            warning->setVisible(!message.empty());
            if (!message.empty()) tulma::ShowWarning(message);
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tulma;
    // Before anything reads the settings or logs.
    const TProgramPlaces places = UseProgramPlaces();
    TTULMAApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kavor"));
    QCoreApplication::setApplicationName(QStringLiteral("TULMA"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TULMA_VERSION));
    QApplication::setWindowIcon(PictureIcon("TULMA"));
    // Czech for month and day names and the widgets' own texts; dates and numbers keep the program's
    // formats ("dd.MM.yyyy", "." as decimal separator), which every text of the program is made with.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    InstallStandardDialogTexts();
    SetFormatSettings();
    InstallUserInteraction(std::make_unique<TQtUserInteraction>());
    InstallCompositeErrorDialog();
    InstallProgressMessagePump();
    StartProgramClock(&application);
    StartIdleCheckpoints(&application);
    // SIGTERM at the end of the session ends the loops, so the shutdown below removes the running token.
    const TTerminationQuit terminationQuit;

    int result = 1;
    {
        TfrmMain frmMain;
        TStartupSteps steps = TfrmMain::ProgramStartupSteps();
        steps.FirstStart = [](const std::filesystem::path& dir) { return TfrmFirstStart::Execute(dir); };
        if (frmMain.FormCreate(std::move(steps))) {
            // The whole screen also where no window manager maximizes the window (a bare X server).
            frmMain.setGeometry(frmMain.screen()->availableGeometry());
            frmMain.showMaximized();
            // The keyboard goes to the main window at once (F10–F12), also where no window manager hands
            // it the focus after the login dialog closes.
            frmMain.activateWindow();
            WarnOfFailingCheckpoints(frmMain);
            result = QApplication::exec();
            GetDatabase().SetCheckpointFailureHandler({});
        }
    }
    ReleaseSettings();
    // A cancelled first start keeps nothing, so it leaves none of the folders made for it.
    RemoveUnusedPlaceFolders(places);
    return result;
}
