/*
 * Runs the built tools as child processes and digests folder contents, and uses the same runner to
 * fill the temporary folder that the tests of a TDemoDataSuite share.
 */
#include "support/qt/u_ReportToolRun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace tulma::testsupport {

QString ReportToolPath() { return QStringLiteral(TULMA_BINARY_DIR "/tulma-report"); }

QString AdminToolPath() { return QStringLiteral(TULMA_BINARY_DIR "/tulma-admin"); }

TRun RunProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(120000);
    // exitCode() means nothing after a crash, so -1 is answered in its place.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()).toStdString(),
            QString::fromUtf8(process.readAllStandardError()).toStdString()};
}

std::map<QString, QByteArray> DirectoryDigest(const QString& dir) {
    std::map<QString, QByteArray> files;
    // Hidden files are listed too, so a change to one also shows when two digests are compared.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files[path] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

void TDemoDataSuite::SetUpTestSuite() {
    demo_ = new QTemporaryDir();
    // Data() dereferences demo_, so the folder object has to exist before this call and until
    // TearDownTestSuite.
    const TRun made = RunProgram(AdminToolPath(), {QStringLiteral("demo"), Data()});
    ASSERT_EQ(made.Status, 0) << made.Err;
}

void TDemoDataSuite::TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
}

QString TDemoDataSuite::Data() { return demo_->filePath(QStringLiteral("data")); }

}  // namespace tulma::testsupport
