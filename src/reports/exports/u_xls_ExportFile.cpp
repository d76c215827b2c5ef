/*
 * Gives an export a new, uniquely named file and later shows the finished workbook to the user. A
 * caller first asks for the folder, then reserves an empty file there, fills it and finally has it
 * opened. The folder and the opener can each be replaced through a setting shared by the whole
 * process; while a setting is empty, the desktop's own folder and programs are used.
 */
#include "reports/exports/u_xls_ExportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_UserInteraction.h"

namespace tulma {

namespace {

// Returns a reference to one static path, so the setter and the reader work on the same object,
// created on first use.
std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

// An empty function means that no replacement is set, which OpenExportFile tests before calling
// it.
std::function<bool(const std::filesystem::path&)>& Opener() {
    static std::function<bool(const std::filesystem::path&)> opener;
    return opener;
}

// Hyphens replace the colons of the time to suit file names, and zero padding makes names sort by
// time: 7:08:09 becomes "07-08-09".
std::string MomentText(TDateTime moment) {
    const TCalendarDate date = moment.Date();
    const TTimeOfDay time = moment.Time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", date.Year, date.Month, date.Day, time.Hour,
                  time.Minute, time.Second);
    return text;
}

}  // namespace

std::filesystem::path ExportFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents location the home folder serves as the base, so the path does not become
    // relative.
    const std::filesystem::path base = documents.isEmpty() ? std::filesystem::path(QDir::homePath().toStdString())
                                                           : std::filesystem::path(documents.toStdString());
    return base / "TULMA";
}

void SetExportFolder(std::filesystem::path folder) { FolderOverride() = std::move(folder); }

std::filesystem::path ReserveExportFile(const std::filesystem::path& folder, const std::string& title,
                                        TDateTime moment) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The result of create_directories is not used, as it is also false for a folder that already
    // exists; the error code and the folder test decide.
    if (error || !std::filesystem::is_directory(folder))
        throw Exception("Nelze vytvořit složku pro sestavy \"" + folder.string() + "\": " + error.message());
    const std::string stem = title + " " + MomentText(moment);
    // Attempt 1 has no suffix, attempt 2 gives " (2)" and the last one " (999)"; after that the
    // function throws.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string suffix = attempt == 1 ? "" : " (" + std::to_string(attempt) + ")";
        const std::filesystem::path path = folder / (stem + suffix + ".xlsx");
        // O_EXCL makes the test for the name and its creation one step, so two exports in the same
        // second cannot get the same file.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            // The closed empty file stays behind and holds the name until the caller writes to it
            // or removes it.
            return path;
        }
        // Only a taken name is worth another number; other errors end the search at once.
        if (errno != EEXIST)
            throw Exception("Nelze vytvořit soubor sestavy \"" + path.string() + "\": " +
                            std::generic_category().message(errno));
    }
    throw Exception("Nelze vytvořit soubor sestavy ve složce \"" + folder.string() + "\": názvy jsou vyčerpány");
}

namespace {

void ShowWhereTheWorkbookIs(const std::filesystem::path& path) {
    ShowInfo("Sešit nelze otevřít, žádný program jej neotevřel. Je uložen v souboru:\n" + path.string());
}

// The desktop's opener (xdg-open) knows whether a program took the file only after it ran: it exits non-zero
// when none did (QDesktopServices reports merely that it started). It runs without blocking the window; its
// output goes nowhere, so the program it starts outlives this one, and the message follows its verdict.
void StartDesktopOpener(const QString& launcher, const std::filesystem::path& path) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Both handlers are connected before start, so an early failure is not missed. They use
    // deleteLater because the process is still emitting the signal when they run.
    QObject::connect(process, &QProcess::finished, process, [process, path](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) ShowWhereTheWorkbookIs(path);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, path](QProcess::ProcessError error) {
        // A process that failed to start never emits finished, so it is handled here. A crash
        // emits both signals and is left to the other handler, which keeps the message from
        // appearing twice.
        if (error != QProcess::FailedToStart) return;
        ShowWhereTheWorkbookIs(path);
        process->deleteLater();
    });
    process->start(launcher, QStringList{QString::fromStdString(path.string())});
}

}  // namespace

void OpenExportFile(const std::filesystem::path& path) {
    // A replacement opener takes precedence over the desktop, and its answer is awaited.
    if (Opener()) {
        if (!Opener()(path)) ShowWhereTheWorkbookIs(path);
        return;
    }
    const QString launcher = QStandardPaths::findExecutable("xdg-open");
    if (!launcher.isEmpty()) {
        StartDesktopOpener(launcher, path);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string()))))
        ShowWhereTheWorkbookIs(path);
}

void SetExportFileOpener(std::function<bool(const std::filesystem::path&)> opener) { Opener() = std::move(opener); }

}  // namespace tulma
