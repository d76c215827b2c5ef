// The .xlsx producers of the spreadsheet exports: each export with the presets of the export menu and the
// command line's choices, its sheet written to a temporary file beside the target and renamed into place.
#include "reports/exports/u_xls_FileExport.h"
#include "reports/exports/u_xls_Registration.h"
#include "reports/framework/u_VELDReport.h"
#include "u_report_Producers.h"

namespace tulma::report {

void RegisterExportProducers() {
    RegisterSpreadsheetExports();
    for (const std::string& id : SpreadsheetExportIds()) {
        const TVELDReport* report = GlobalReportManager().FindById(id);
        if (report == nullptr) continue;
        RegisterFileProducer({report->ReportId, report->Title, ".xlsx",
                              [id](const TReportChoices& choices, const std::string& outFile) {
                                  WriteAtomically(outFile, [&](const std::string& temporary) {
                                      WriteSpreadsheetExport(id, choices, temporary);
                                  });
                              }});
    }
}

}  // namespace tulma::report
