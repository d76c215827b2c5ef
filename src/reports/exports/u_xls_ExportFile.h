// Where a spreadsheet export's workbook goes and how it is opened: a new file in the user's documents
// folder "TULMA", named after the export and the moment, never replacing a file, opened by the desktop.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/u_DateTime.h"

namespace tulma {

// The folder new workbooks go to: <documents>/TULMA (QStandardPaths), or the folder SetExportFolder set.
std::filesystem::path ExportFolder();
// Makes every later ExportFolder answer folder (an empty path restores the documents folder).
void SetExportFolder(std::filesystem::path folder);

// Creates folder when needed and an empty file in it named "<title> yyyy-MM-dd hh-mm-ss.xlsx" after
// moment, or "<title> yyyy-MM-dd hh-mm-ss (2).xlsx" and so on when that name is taken, and returns its path.
// The file is created exclusively, so no existing file is ever replaced. Raises Exception naming the
// folder when it cannot be created or written.
std::filesystem::path ReserveExportFile(const std::filesystem::path& folder, const std::string& title,
                                        TDateTime moment);

// Opens the workbook with the desktop's program for it (xdg-open, else QDesktopServices) without waiting
// for that program; when none opens it, an information message says where the file is (with xdg-open as
// soon as it has given up).
void OpenExportFile(const std::filesystem::path& path);
// Replaces how OpenExportFile asks the desktop (true = opened); an empty function restores QDesktopServices.
void SetExportFileOpener(std::function<bool(const std::filesystem::path&)> opener);

}  // namespace tulma
