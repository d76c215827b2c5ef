/*
 * Takes an export from its options to a finished workbook, through a reserved file or straight to
 * a given path.
 */
#include "reports/exports/u_xls_Report.h"

#include <system_error>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "reports/exports/u_xls_ExportFile.h"

namespace tulma {

void TReportXLS::Execute(TVELDReportOptions& options) {
    std::unique_ptr<TXLSExport> work = CreateExport(options);
    work->Prepare();
    // Reserved only after Prepare succeeds, so an empty selection leaves no file behind.
    const std::filesystem::path path = ReserveExportFile(ExportFolder(), Title, dmCommon().CurrentDateTime());
    if (work->RenderWithProgress(path)) {
        OpenExportFile(path);
    } else {
        // A failed removal is ignored, as nothing depends on it.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}

void TReportXLS::ExportToFile(TVELDReportOptions& options, const std::filesystem::path& path) {
    std::unique_ptr<TXLSExport> work = CreateExport(options);
    work->Prepare();
    work->RenderToFile(path);
}

}  // namespace tulma
