/*
 * Gives each test a uniquely named temporary folder and deletes it afterwards, and builds the
 * styled renderers and filled in-memory tables the tests work with.
 */
#include "u_SpreadsheetFixture.h"

#include <random>

namespace tulma::test {

void SpreadsheetTest::SetUp() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("tulma-spreadsheet-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
}

void SpreadsheetTest::TearDown() {
    // The error code overload keeps a failed removal from throwing out of the tear-down.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::unique_ptr<TRastor_XlsxRenderer> SpreadsheetTest::MakeRenderer(const std::filesystem::path& path) {
    auto renderer = std::make_unique<TRastor_XlsxRenderer>(path);
    // The style has to be in place first, because both formats below are added to the renderer's
    // current style.
    renderer->SetStyle(renderer->CreateDefaultStyle(true));
    renderer->GetStyle().AddCellFormat(
        "headerformat_font8", std::make_unique<TRastor_CellFormat>(0x99FFFF, TRastor_CellFormat::ColorNotSet, 1, 8));
    renderer->GetStyle().AddCellFormat(
        "cellformat_font8",
        std::make_unique<TRastor_CellFormat>(TRastor_CellFormat::ColorNotSet, TRastor_CellFormat::ColorNotSet, 1, 8));
    return renderer;
}

void SpreadsheetTest::Fill(TMemTable& table, const std::vector<std::vector<std::string>>& rows) {
    if (!table.Active()) table.Open();
    for (const auto& row : rows) {
        table.Append();
        // Stops at the shorter of row and field list: three texts for a table of two fields set
        // two fields.
        for (size_t i = 0; i < row.size() && static_cast<int>(i) < table.FieldCount(); ++i)
            table.Fields(static_cast<int>(i)).SetAsString(row[i]);
        table.Post();
    }
    table.First();
}

}  // namespace tulma::test
