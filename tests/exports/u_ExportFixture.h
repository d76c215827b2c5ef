// The spreadsheet export tests' set-up: the small tool crib of the report data tests, the exports
// registered, workbooks written into the test's own folder and "opened" by a recorder instead of the desktop.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "report_data/u_ReportDataFixture.h"
#include "reports/exports/u_xls_Report.h"
#include "u_XlsxTestReader.h"

namespace tulma::test {

class ExportTest : public testsupport::TReportDataFixture {
protected:
    ExportTest();
    ~ExportTest() override;

    // The registered export with that identifier (fails the test when there is none).
    static TReportXLS& Export(const std::string& id);
    // A new options object of the export's options class, with its defaults.
    static std::unique_ptr<TVELDReportOptions> OptionsOf(const std::string& id);
    // Runs the export's Execute and reads the one workbook it opened.
    TXlsxTestReader Run(const std::string& id, TVELDReportOptions& options);

    // The folder the workbooks go to and the files in it.
    std::filesystem::path OutputFolder() const { return TempDir() / "Dokumenty" / "TULMA"; }
    std::vector<std::filesystem::path> WrittenFiles() const;
    // Every path the exports asked the desktop to open, in order.
    const std::vector<std::filesystem::path>& Opened() const { return opened_; }
    // Whether the desktop "opens" what it is asked to (true by default).
    void SetDesktopOpens(bool opens) { desktopOpens_ = opens; }

    // The row (from firstRow on) whose column holds text; 0 when none does.
    static int RowWith(const TXlsxTestReader& sheet, const std::string& column, const std::string& text,
                       int firstRow = 1);

private:
    std::vector<std::filesystem::path> opened_;
    bool desktopOpens_ = true;
};

}  // namespace tulma::test
