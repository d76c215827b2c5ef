// Any spreadsheet export written to a given file without windows, with the menu's presets and the choices
// a command line can make (crib, year, dates, worker, article): what tulma-report runs for an .xlsx file.
#pragma once

#include <filesystem>
#include <string>

#include "reports/data/u_rd_ReportChoices.h"

namespace tulma {

// Writes export reportId (letter case ignored; registering the exports when needed) to path: the options
// the menu gives it, the choices applied (crib, year, dates, worker, article; the others are not read), the
// sheet rendered. Raises Exception with a Czech message for an unknown export, crib, worker or article, for
// "Karta pracovníka" without a worker, for an empty selection ("Sestava je prázdná") and for a file that
// cannot be written.
void WriteSpreadsheetExport(const std::string& reportId, const TReportChoices& choices,
                            const std::filesystem::path& path);

}  // namespace tulma
