// The progress dialog: runs its action once after it is up, shows what the action reports through the
// progress broker, lets Stop reach the caller's handler and hands an error of the action back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "foundation/u_Exceptions.h"
#include "foundation/u_ProgressBroker.h"
#include "widgets/u_ProgressDialog.h"

namespace tulma {
namespace {

// Gives null when no modal widget is open or when it is of another class.
TProgressDialog* OpenProgressDialog() { return qobject_cast<TProgressDialog*>(QApplication::activeModalWidget()); }

TEST(ProgressDialog, ShowsWhatTheSourceReportsAndRepaintsBetweenNotifications) {
    // Only the address matters: it ties the broker's reports to the dialog opened for the same
    // source.
    const int source = 0;
    std::vector<std::string> seen;
    int stops = 0;
    bool pumped = false;
    RunWithProgress(
        &source, "Načítání dat", "Načítání dat...",
        [&] {
            TProgressDialog* dialog = OpenProgressDialog();
            // A failed assertion leaves just this lambda; seen then stays empty and the comparison
            // after the run fails as well.
            ASSERT_NE(dialog, nullptr);
            seen.push_back(dialog->windowTitle().toStdString());
            auto* text = dialog->findChild<QLabel*>(QStringLiteral("lbText"));
            auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("pbProgress"));
            seen.push_back(text->text().toStdString());
            // A zero timer fires only when events are processed, so pumped proves that this
            // happened before RunWithProgress returned.
            QTimer::singleShot(0, [&pumped] { pumped = true; });
            GetProgressBroker().SetMax(&source, 40);
            GetProgressBroker().SetPosition(&source, 10);
            GetProgressBroker().SetText(&source, "Tabulka Article");
            seen.push_back(text->text().toStdString());
            seen.push_back(std::to_string(bar->value()) + "/" + std::to_string(bar->maximum()));
            // click() emits its signal synchronously, inside the running action.
            dialog->findChild<QPushButton*>(QStringLiteral("btStop"))->click();
        },
        [&stops] { ++stops; });
    // In order: the title, the initial text, the reported text, and position 10 of maximum 40.
    EXPECT_EQ(seen, (std::vector<std::string>{"Načítání dat", "Načítání dat...", "Tabulka Article", "10/40"}));
    EXPECT_TRUE(pumped);
    EXPECT_EQ(stops, 1);
    // Unregistered afterwards: reporting from the source reaches no dialog.
    GetProgressBroker().SetText(&source, "po skončení");
}

TEST(ProgressDialog, AnErrorOfTheActionClosesTheDialogAndReachesTheCaller) {
    const int source = 0;
    int runs = 0;
    EXPECT_THROW(RunWithProgress(&source, "Zálohování dat", "Probíhá zálohování dat ...",
                                 [&runs] {
                                     // Counted before the throw, so the check below also shows
                                     // that the failed action was not tried again.
                                     ++runs;
                                     throw EVELDException("Záloha selhala.");
                                 }),
                 EVELDException);
    EXPECT_EQ(runs, 1);
    // The exception must not leave a modal dialog behind to block the application.
    EXPECT_EQ(OpenProgressDialog(), nullptr);
}

TEST(ProgressDialog, RunsItsActionOnceEvenWhenActivatedDuringIt) {
    TProgressDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Titulek dialogu");
    int runs = 0;
    dialog.SetAction([&] {
        ++runs;
        // Two triggers are tried while the action is still running: an activation event sent
        // directly, and the dialog's own timer, started again. processEvents gives the timer its
        // chance to fire; without it the second trigger would go untested.
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(&dialog, &activation);
        dialog.tmAkce()->start(0);
        QCoreApplication::processEvents();
    });
    // Neither trigger may change the result: the dialog still ends as accepted.
    EXPECT_EQ(dialog.ExecuteAction(), QDialog::Accepted);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tulma
