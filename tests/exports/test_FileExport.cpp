// Exports written to a named file without windows, with the choices of a command line.
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "reports/exports/u_xls_FileExport.h"
#include "u_ExportFixture.h"

namespace tulma::test {
namespace {

class FileExport : public ExportTest {
protected:
    // The cases of a test share this one path, so a later workbook replaces the earlier one,
    // unlike the numbered names in the export folder.
    std::filesystem::path Out() const { return TempDir() / "vystup.xlsx"; }
};

TEST_F(FileExport, ChoicesNarrowTheSheet) {
    struct TCase {
        const char* Id;
        TReportChoices Choices;
        // The header row plus the rows left by the choices: 8 + 1 = 9 for Doklady, 7 + 1 = 8 for
        // the stock sheet, 8 + 3 = 11 for storage places, 11 + 3 = 14 for the worker's card.
        int LastRow;
    };
    TReportChoices year;
    year.Year = 2022;
    TReportChoices days;
    // Both ends belong to the range: 2 to 4 March gives three vouchers and a last row of 8 + 3 =
    // 11.
    days.From = TDateTime::EncodeDate(2024, 3, 2);
    days.To = TDateTime::EncodeDate(2024, 3, 4);
    TReportChoices article;
    article.ArticleNumber = 20;
    TReportChoices worker;
    worker.WorkerNumber = 12;
    TReportChoices crib;
    crib.CribNumber = 7;
    const TCase cases[] = {
        {"TUL-x200-dkl", year, 9},          // one voucher of 2022
        {"TUL-x200-dkl", days, 11},         // 2., 3. and 4.3.2024
        {"tul-x200-dkl", article, 9},       // the drill's loan; identifiers in any letter case
        {"TUL-x220-vyp", worker, 8 + 5},    // Novák's five loans
        {"TUL-x120-sts", article, 8},       // one stock card
        {"TUL-x310-ump", crib, 11},         // the crib's three storage rows above zero
        {"TUL-x240-vyp", worker, 14},       // Novák's card
    };
    for (const TCase& c : cases) {
        WriteSpreadsheetExport(c.Id, c.Choices, Out());
        EXPECT_EQ(TXlsxTestReader(Out()).LastRow(), c.LastRow) << c.Id;
    }
    EXPECT_TRUE(Opened().empty()) << "nothing is opened";
}

TEST_F(FileExport, WrongChoicesAreRefusedInCzechAndWriteNothing) {
    // Serves two cases that fail for different reasons: the card needs a worker, and TUL-200-dkl,
    // without the x, names no spreadsheet export.
    TReportChoices none;
    TReportChoices unknownCrib;
    unknownCrib.CribNumber = 99;
    TReportChoices unknownWorker;
    unknownWorker.WorkerNumber = 999;
    TReportChoices emptyYear;
    emptyYear.Year = 1999;
    const std::pair<const char*, TReportChoices> cases[] = {{"TUL-x240-vyp", none},
                                                             {"TUL-x200-dkl", unknownCrib},
                                                             {"TUL-x220-vyp", unknownWorker},
                                                             {"TUL-x200-dkl", emptyYear},
                                                             {"TUL-200-dkl", none}};
    for (const auto& [id, choices] : cases) {
        EXPECT_THROW(WriteSpreadsheetExport(id, choices, Out()), Exception) << id;
        // Checked after every case, because they share the path and a file left by one would show
        // up under the next.
        EXPECT_FALSE(std::filesystem::exists(Out())) << id;
    }
}

}  // namespace
}  // namespace tulma::test
