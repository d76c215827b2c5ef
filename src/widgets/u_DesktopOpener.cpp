#include "widgets/u_DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tulma {

namespace {

std::function<bool(const std::filesystem::path&)>& Opener() {
    static std::function<bool(const std::filesystem::path&)> opener;
    return opener;
}

// xdg-open knows whether a program took the file only after it ran: it exits non-zero when none did
// (QDesktopServices reports merely that it started). Its output goes nowhere, so the program it starts
// outlives this one; onFailed follows its verdict.
void StartDesktopOpener(const QString& launcher, const std::filesystem::path& path, std::function<void()> onFailed) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, onFailed](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && onFailed) onFailed();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, onFailed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        if (onFailed) onFailed();
        process->deleteLater();
    });
    process->start(launcher, QStringList{QString::fromStdString(path.string())});
}

}  // namespace

void OpenWithDesktop(const std::filesystem::path& path, std::function<void()> onFailed) {
    if (Opener()) {
        if (!Opener()(path) && onFailed) onFailed();
        return;
    }
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!launcher.isEmpty()) {
        StartDesktopOpener(launcher, path, std::move(onFailed));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string()))) && onFailed) onFailed();
}

void SetDesktopOpener(std::function<bool(const std::filesystem::path&)> opener) { Opener() = std::move(opener); }

}  // namespace tulma
