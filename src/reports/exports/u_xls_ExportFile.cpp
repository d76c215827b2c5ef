/*
 * Chooses the folder and a unique name for a new workbook and hands the finished file to the
 * desktop. ReserveExportFile claims the name by creating an empty file, which the export fills
 * later, and OpenExportFile comes after that. The folder override is one value shared by the whole
 * process.
 */
#include "reports/exports/u_xls_ExportFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_UserInteraction.h"
#include "widgets/u_DesktopOpener.h"

namespace tulma {

namespace {

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

// Hyphens replace the colons of the time, giving names usable on more file systems: 7:05:09
// becomes "07-05-09". Padding with zeros makes names with the same title sort by time.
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
    // Without a documents folder the home folder takes its place; an override is returned as it
    // stands, with no "TULMA" added.
    const std::filesystem::path base = documents.isEmpty() ? std::filesystem::path(QDir::homePath().toStdString())
                                                           : std::filesystem::path(documents.toStdString());
    return base / "TULMA";
}

void SetExportFolder(std::filesystem::path folder) { FolderOverride() = std::move(folder); }

std::filesystem::path ReserveExportFile(const std::filesystem::path& folder, const std::string& title,
                                        TDateTime moment) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error for create_directories, so the outcome is judged by the error
    // code and by what is really there.
    if (error || !std::filesystem::is_directory(folder))
        throw Exception("Nelze vytvořit složku pro sestavy \"" + folder.string() + "\": " + error.message());
    const std::string stem = title + " " + MomentText(moment);
    // The first attempt has no suffix, the second adds " (2)", and the last one tried is " (999)".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string suffix = attempt == 1 ? "" : " (" + std::to_string(attempt) + ")";
        const std::filesystem::path path = folder / (stem + suffix + ".xlsx");
        // O_EXCL makes the check and the creation one step, so two exports in the same second
        // cannot get the same file.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name is worth another attempt; a failure such as a denied permission would
        // repeat for every name.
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

}  // namespace

void OpenExportFile(const std::filesystem::path& path) {
    // The callback carries its own copy of path, since it may run after this function has
    // returned.
    OpenWithDesktop(path, [path] { ShowWhereTheWorkbookIs(path); });
}

void SetExportFileOpener(std::function<bool(const std::filesystem::path&)> opener) { SetDesktopOpener(std::move(opener)); }

}  // namespace tulma
