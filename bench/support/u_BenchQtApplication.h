// The Qt benchmark programs run inside one QApplication, on the offscreen platform unless QT_QPA_PLATFORM
// names another, so that they run on a machine without a screen.
#pragma once

#include <QApplication>

namespace tulma::bench {

// Makes the program's QApplication and answers what run answers while it lives.
template <class TRun>
int WithQApplication(int& argc, char** argv, TRun run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return run();
}

}  // namespace tulma::bench
