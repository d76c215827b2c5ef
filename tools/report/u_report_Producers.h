// The file producers of tulma-report: for each report or export identifier, the file suffix it writes and
// the routine that writes it from a loaded data directory and the command line's choices. The printed
// reports register PDF producers; the spreadsheet exports register .xlsx producers under their own ids.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"

namespace tulma::report {

// The choices a clerk scripts on the command line; unset ones keep the report's defaults.
struct TReportChoices {
    std::optional<int> CribNumber;        // --crib N: the tool crib with this number
    std::optional<int> Year;              // --year Y: vouchers of that year
    std::optional<TDateTime> From, To;    // --from/--to dd.mm.yyyy: vouchers issued on those days, ends included
    std::optional<int> WorkerNumber;      // --worker N
    std::optional<long long> ArticleNumber;  // --article N
    std::optional<std::string> UserLogin;    // --user LOGIN: whose cart
    std::optional<std::string> Labels;       // --labels kusy|materialy|mista: what the label sheet is for
    std::optional<int> PieceNumber;          // --piece N: one piece of --article on the label sheet
    bool CountPages = false;              // --count-pages: "/ N" after every page number
};

// Writes the report to outFile (through a temporary file beside it, renamed into place only when complete).
// Raises Exception with a Czech message when the report cannot be made (a missing object, an empty cart,
// a file that cannot be written).
using TFileProducer = std::function<void(const TReportChoices& choices, const std::string& outFile)>;

struct TProducerEntry {
    std::string ReportId;
    std::string Title;
    std::string Suffix;  // ".pdf", ".xlsx"
    TFileProducer Produce;
};

// Adds a producer; a second producer of the same identifier and suffix replaces the first.
void RegisterFileProducer(TProducerEntry entry);
// Every producer, sorted by identifier.
std::vector<const TProducerEntry*> FileProducers();
// The producer of reportId (letter case ignored) for the suffix of outFile; Exception when there is none.
const TProducerEntry& FindFileProducer(const std::string& reportId, const std::string& outFile);

// Registers the producers of every printed report (PDF).
void RegisterPrintedReportProducers();
// Registers every producer the tool offers: the printed reports' and, once they exist, the spreadsheet
// exports' (a RegisterExportProducers of their own, called from here, registering ".xlsx" producers under
// the exports' identifiers).
void RegisterBuiltInProducers();

// Writes to a temporary file beside path and renames it over path when write returns; the temporary file
// is removed when write raises. Exception "Soubor '<path>' nelze zapsat." when the rename fails.
void WriteAtomically(const std::string& path, const std::function<void(const std::string& temporaryPath)>& write);

}  // namespace tulma::report
