// SIGTERM (the end of the user's session) ends the desktop program's event loops with the exit code
// 128 + 15, whichever loop runs when it arrives or is started after it, so the program ends in its order.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>

#include "screens/kit/u_TerminationQuit.h"

using namespace tulma;

namespace {

// Ends a loop that nothing else ends, so a fault fails the test instead of hanging it.
class TGuard {
public:
    TGuard() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { QCoreApplication::exit(-2); });
        timer_.start(10000);
    }

private:
    QTimer timer_;
};

TEST(TerminationQuit, ASignalEndsTheDialogLoopAndTheMainLoopAroundIt) {
    auto quit = std::make_unique<TTerminationQuit>();
    TGuard guard;
    int dialogResult = 0;
    QTimer::singleShot(0, [&] {
        QEventLoop dialog;
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        dialogResult = dialog.exec();
    });
    EXPECT_EQ(QCoreApplication::exec(), 128 + SIGTERM);
    EXPECT_EQ(dialogResult, 128 + SIGTERM);
    EXPECT_EQ(quit->ReceivedSignal(), SIGTERM);
}

TEST(TerminationQuit, AMainLoopEnteredAfterTheSignalEndsToo) {
    auto quit = std::make_unique<TTerminationQuit>();
    TGuard guard;
    QEventLoop progress;
    QTimer::singleShot(0, [] { ::raise(SIGINT); });
    EXPECT_EQ(progress.exec(), 128 + SIGINT);
    EXPECT_EQ(QCoreApplication::exec(), 128 + SIGINT);
}

}  // namespace
