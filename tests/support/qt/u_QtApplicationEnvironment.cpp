// Every test of a Qt test program runs inside one QApplication on the offscreen platform, with the user's
// settings redirected into a temporary folder so no test touches the real ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

class TQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance() != nullptr) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        // Before the application exists: Qt settles where user settings live on their first use, which
        // the application itself may make.
        settingsDir_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", settingsDir_->path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_->path());
        static int argc = 1;
        static char name[] = TULMA_TEST_PROGRAM;
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        // Settings still cached are written when the application goes: into the temporary folder, which
        // goes after it.
        application_.reset();
        settingsDir_.reset();
    }

private:
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QTemporaryDir> settingsDir_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TQtApplicationEnvironment);

}  // namespace
