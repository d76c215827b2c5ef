// Shared set-up of the renderer tests: a fresh output folder per test, the styles the exports use, and
// quick construction of small data sets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "reports/spreadsheet/u_rastor_XlsxRenderer.h"
#include "store/u_MemTable.h"

namespace tulma::test {

class SpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The output path of this test's report.
    std::filesystem::path Output(const std::string& name = "report.xlsx") const { return folder_ / name; }
    const std::filesystem::path& Folder() const { return folder_; }

    // A renderer for path with the default style (coloured header) plus the two 8 pt formats of the exports.
    static std::unique_ptr<TRastor_XlsxRenderer> MakeRenderer(const std::filesystem::path& path);

    // Fills table (fields already added) by rows of texts, one per field in field order; "" is null.
    static void Fill(TMemTable& table, const std::vector<std::vector<std::string>>& rows);

private:
    std::filesystem::path folder_;
};

}  // namespace tulma::test
