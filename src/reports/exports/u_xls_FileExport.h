// Any spreadsheet export written to a given file without windows, with the menu's presets and the choices
// a command line can make (crib, year, dates, worker, article): what tulma-report runs for an .xlsx file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/u_DateTime.h"

namespace tulma {

// The choices by the numbers a clerk knows; unset ones keep the export's defaults.
struct TXLSFileChoices {
    std::optional<int> CribNumber;           // the tool crib of every filter
    std::optional<int> Year;                 // vouchers of that year
    std::optional<TDateTime> From, To;       // vouchers issued on those days, both ends included
    std::optional<int> WorkerNumber;         // the worker of the vouchers; the worker of "Karta pracovníka"
    std::optional<long long> ArticleNumber;  // the article of the vouchers, stock cards or storage rows
};

// Writes export reportId (letter case ignored; registering the exports when needed) to path: the options
// the menu gives it, the choices applied, the sheet rendered. Raises Exception with a Czech message for an
// unknown export, crib, worker or article, for "Karta pracovníka" without a worker, for an empty selection
// ("Sestava je prázdná") and for a file that cannot be written.
void WriteSpreadsheetExport(const std::string& reportId, const TXLSFileChoices& choices,
                            const std::filesystem::path& path);

}  // namespace tulma
