/*
 * Points the global export settings at the test's own folder and at an opener that records paths,
 * and takes both away again when the fixture ends. Run executes a registered export and reads the
 * workbook whose path the opener recorded last, so the test sees exactly what the export handed
 * over. Reports are looked up by identifier in the global report manager, which is why
 * registration comes first.
 */
#include "u_ExportFixture.h"

#include <algorithm>

#include "reports/exports/u_xls_ExportFile.h"
#include "reports/exports/u_xls_Registration.h"

namespace tulma::test {

ExportTest::ExportTest() {
    RegisterSpreadsheetExports();
    SetExportFolder(OutputFolder());
    SetExportFileOpener([this](const std::filesystem::path& path) {
        opened_.push_back(path);
        return desktopOpens_;
    });
}

ExportTest::~ExportTest() {
    // The opener captures this, so it must be dropped before opened_ is destroyed.
    SetExportFileOpener({});
    SetExportFolder({});
}

TReportXLS& ExportTest::Export(const std::string& id) {
    auto* report = dynamic_cast<TReportXLS*>(GlobalReportManager().FindById(id));
    if (!report) throw std::runtime_error("export " + id + " is not registered");
    return *report;
}

std::unique_ptr<TVELDReportOptions> ExportTest::OptionsOf(const std::string& id) {
    return Export(id).OptionsClass().Create();
}

TXlsxTestReader ExportTest::Run(const std::string& id, TVELDReportOptions& options) {
    // Earlier runs leave their paths in opened_, so success means growth by exactly one.
    const size_t before = opened_.size();
    Export(id).Execute(options);
    if (opened_.size() != before + 1) throw std::runtime_error("the export opened no workbook");
    return TXlsxTestReader(opened_.back());
}

std::vector<std::filesystem::path> ExportTest::WrittenFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The overload with error_code turns a folder not yet created into an empty list instead of an
    // exception.
    if (!std::filesystem::is_directory(OutputFolder(), error)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(OutputFolder())) files.push_back(entry.path());
    // directory_iterator promises no order; sorting makes the result comparable.
    std::sort(files.begin(), files.end());
    return files;
}

int ExportTest::RowWith(const TXlsxTestReader& sheet, const std::string& column, const std::string& text, int firstRow) {
    for (int row = firstRow; row <= sheet.LastRow(); ++row)
        if (sheet.Cell(column + std::to_string(row)).Text == text) return row;
    return 0;
}

}  // namespace tulma::test
