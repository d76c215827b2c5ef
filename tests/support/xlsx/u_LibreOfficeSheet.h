// Opens a workbook in LibreOffice Calc without a screen (soffice --headless) and reads what Calc shows:
// the sheet converted to CSV, cell by cell, as a clerk opening the file with default settings would see it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tulma::test {

// The soffice program on PATH, or nullopt where LibreOffice is not installed.
std::optional<std::filesystem::path> FindLibreOffice();

class TLibreOfficeSheet {
public:
    // Converts workbook to CSV in a private profile and folder; raises std::runtime_error when the
    // conversion fails. Cells read as shown, their number formats applied (in the conversion's locale: ","
    // groups thousands, "." marks decimals).
    explicit TLibreOfficeSheet(const std::filesystem::path& workbook);

    // The shown text of the cell at an A1 reference; empty outside the sheet.
    std::string Cell(const std::string& reference) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace tulma::test
