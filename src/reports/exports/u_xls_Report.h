// The report object every spreadsheet export is: Execute builds the export's work object, writes a new
// workbook under the progress dialog and hands it to the desktop; ExportToFile does the same without windows.
#pragma once

#include <filesystem>
#include <memory>

#include "reports/exports/u_xls_Export.h"
#include "reports/framework/u_VELDReport.h"

namespace tulma {

class TReportXLS : public TVELDReport {
public:
    using TVELDReport::TVELDReport;

    // Builds the data ("Sestava je prázdná" and errors of the managers propagate, before any file exists),
    // writes a new workbook into ExportFolder() named after Title and now under the progress dialog, and
    // opens it. A file left empty by a failed render is removed.
    void Execute(TVELDReportOptions& options) override;
    // The same sheet written to path, without dialogs; every error propagates.
    void ExportToFile(TVELDReportOptions& options, const std::filesystem::path& path);

    // A new work object of this export for options (of the report's options class).
    virtual std::unique_ptr<TXLSExport> CreateExport(TVELDReportOptions& options) = 0;
};

// An export whose options are of TOptions and whose work object TWork is made from them.
template <class TOptions, class TWork>
class TReportXLSFor : public TReportXLS {
public:
    explicit TReportXLSFor(TReportDialogClass dialogClass)
        : TReportXLS(TReportOptionsClass::Of<TOptions>(), std::move(dialogClass)) {}

    std::unique_ptr<TXLSExport> CreateExport(TVELDReportOptions& options) override {
        return std::make_unique<TWork>(OptionsAs<TOptions>(options));
    }
};

}  // namespace tulma
