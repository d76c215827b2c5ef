// What each export writes: title, label lines, header row and the values of a small known crib, read back
// from the workbook.
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Expression.h"
#include "model/u_model_VoucherTypes.h"
#include "managers/u_mgr_Worker.h"
#include "reports/data/u_rd_VoucherValues.h"
#include "reports/exports/u_xls_Registration.h"
#include "reports/exports/u_xls_doklady.h"
#include "reports/exports/u_xls_kartapracovnika.h"
#include "reports/exports/u_xls_prijmy.h"
#include "reports/exports/u_xls_stavskladu.h"
#include "reports/exports/u_xls_ulozenimaterialupozice.h"
#include "reports/exports/u_xls_vypujcky.h"
#include "u_ExportFixture.h"

namespace tulma::test {
namespace {

using Row = std::vector<std::string>;

// The texts of row's cells from column A on (numbers as the reader stores them).
Row TextsOf(const TXlsxTestReader& sheet, int row, int columns) {
    Row texts;
    // The column letter is a single character counted from 'A', so this reaches at most 26
    // columns. Column index 2 in row 8 gives "C8".
    for (int column = 0; column < columns; ++column)
        texts.push_back(sheet.Cell(std::string(1, static_cast<char>('A' + column)) + std::to_string(row)).Text);
    return texts;
}

// Adds nothing to ExportTest; it gives these tests a suite name of their own.
class ExportSheets : public ExportTest {};

// Fixes the layout the other voucher sheets share: title in row 1, label lines in rows 3 to 6,
// header in row 8 and data from row 9 on.
TEST_F(ExportSheets, DokladyShowsItsLabelLinesHeaderAndPricedRows) {
    auto options = OptionsOf("TUL-x200-dkl");
    const TXlsxTestReader sheet = Run("TUL-x200-dkl", *options);
    EXPECT_EQ(sheet.Cell("A1").Text, "Excel - Doklady");
    EXPECT_EQ(sheet.Cell("A1").FontSize, 14);
    // Row 2 separates the title from the labels. The cell may be missing or be there without text;
    // only visible text fails.
    EXPECT_FALSE(sheet.Cell("A2").Exists && !sheet.Cell("A2").Text.empty());
    // The expected text comes from a newly built filter, so this also shows that the options start
    // without a condition of their own.
    EXPECT_EQ(TextsOf(sheet, 3, 2), (Row{"Filtr:", TFilter_Voucher().GetDescription()}));
    EXPECT_EQ(TextsOf(sheet, 4, 2), (Row{"Řazení:", "Datum vystavení - od nejnovějšího"}));
    EXPECT_EQ(TextsOf(sheet, 5, 2), (Row{"Zpracováno:", "15.03.2024 10:00:00"}));
    EXPECT_EQ(TextsOf(sheet, 6, 2), (Row{"Sestava:", "TUL-x200-dkl"}));
    EXPECT_EQ(TextsOf(sheet, 8, 14),
              (Row{"Číslo dokladu", "Typ dokladu", "Datum", "Číslo materiálu", "Materiál", "Přijato", "Vydáno",
                   "Vráceno", "Vyřazeno", "MJ", "Kus", "Cena/MJ", "Cena Celkem", "Pracovník"}));
    EXPECT_EQ(sheet.Cell("A8").Fill, "FFFFFF99");
    EXPECT_EQ(sheet.Cell("A8").FontSize, 8);
    EXPECT_TRUE(sheet.Cell("N8").Border);
    EXPECT_EQ(sheet.LastRow(), 8 + 8) << "eight vouchers from row 9 on";
    // Newest first.
    EXPECT_EQ(sheet.Cell("C9").NumberFormat, "dd.mm.yyyy");
    EXPECT_EQ(sheet.Cell("A9").Text, "24-200002");

    // A receipt of 2.5 units at price 10.
    const int receipt = RowWith(sheet, "A", "24-100000");
    // RowWith gives 0 for a number it does not find, and the header is row 8. Anything up to 8
    // would make the cell names below point at the wrong rows, so the test stops here.
    ASSERT_GT(receipt, 8);
    const std::string r = std::to_string(receipt);
    EXPECT_DOUBLE_EQ(sheet.Cell("F" + r).Number(), 2.5);
    EXPECT_EQ(sheet.Cell("F" + r).NumberFormat, "#,##0.000");
    EXPECT_EQ(sheet.Cell("F" + r).FontSize, 8);
    // A voucher fills one of the four quantity columns F to I. For a receipt that is F, and the
    // others have to be blank, not zero.
    for (const char* empty : {"G", "H", "I"}) EXPECT_TRUE(sheet.Cell(empty + r).IsBlank()) << empty;
    EXPECT_DOUBLE_EQ(sheet.Cell("L" + r).Number(), 10.0);
    EXPECT_EQ(sheet.Cell("L" + r).NumberFormat, "General") << "prices keep the general format here";
    // The total is quantity times price: 2.5 × 10 = 25.
    EXPECT_DOUBLE_EQ(sheet.Cell("M" + r).Number(), 25.0);
    EXPECT_EQ(sheet.Cell("J" + r).Text, "m");
    // The cell stores the date as a count of days, the same number TDateTime holds, here 45352.
    // Only the number format turns it into a date, so sorting and calculating in the sheet keep
    // working.
    EXPECT_DOUBLE_EQ(sheet.Cell("C" + r).Number(), TDateTime::EncodeDate(2024, 3, 1).Value());
    // A discard of one unit: a negative total.
    const int discard = RowWith(sheet, "A", "24-600000");
    EXPECT_DOUBLE_EQ(sheet.Cell("M" + std::to_string(discard)).Number(), -10.0);
    EXPECT_DOUBLE_EQ(sheet.Cell("I" + std::to_string(discard)).Number(), 1.0);
    // Header and data columns are fitted.
    for (int column = 1; column <= 14; ++column) EXPECT_TRUE(sheet.ColumnWidth(column).has_value()) << column;
}

TEST_F(ExportSheets, PrijmyListsTheReceiptsOfTheFilter) {
    // The options come from the menu presets, whose filter keeps the receipts only. That is why a
    // single row remains of the eight vouchers.
    auto options = SpreadsheetExportPresets().CreateOptionsFor(Export("TUL-x210-prj"));
    const TXlsxTestReader sheet = Run("TUL-x210-prj", *options);
    EXPECT_EQ(sheet.Cell("A1").Text, "Excel - Příjmy do výdejny");
    EXPECT_EQ(sheet.Cell("B6").Text, "TUL-x210-prj");
    EXPECT_EQ(TextsOf(sheet, 8, 12),
              (Row{"Číslo dokladu", "Datum", "Číslo materiálu", "Materiál", "Typ příjmu", "Přjato", "MJ", "Cena/MJ",
                   "Kus", "Inventární číslo", "Sériové číslo", "Poznámka"}));
    EXPECT_EQ(sheet.LastRow(), 9);
    // The date cell is compared with itself, which only fills its place in the row; the other four
    // texts are what is checked.
    EXPECT_EQ(TextsOf(sheet, 9, 5), (Row{"24-100000", sheet.Cell("B9").Text, "0000000100", "Šroub M8", "Nákup"}));
    // This sheet gives prices two decimals, unlike the voucher sheet, where they keep the general
    // format.
    EXPECT_EQ(sheet.Cell("H9").NumberFormat, "#,##0.00");
    EXPECT_DOUBLE_EQ(sheet.Cell("F9").Number(), 2.5);
}

TEST_F(ExportSheets, VypujckyShowsWhatIsBackAndWhatIsStillOut) {
    auto options = SpreadsheetExportPresets().CreateOptionsFor(Export("TUL-x220-vyp"));
    const TXlsxTestReader sheet = Run("TUL-x220-vyp", *options);
    EXPECT_EQ(sheet.Cell("A1").Text, "Excel - Výpůjčky");
    EXPECT_EQ(TextsOf(sheet, 8, 14),
              (Row{"Vráceno", "Číslo dokladu", "Číslo materiálu", "Materiál", "Typ dokladu", "Datum", "Vydáno",
                   "Zbývá vrátit", "MJ", "Termín", "Kus", "Inventární číslo", "Pracovník", "Poznámka"}));
    // Five loans, in rows 9 to 13. Returned and open ones are both listed, since the preset
    // restricts the voucher type and not the state.
    EXPECT_EQ(sheet.LastRow(), 8 + 5);
    // A returned loan says "Ano" in column A and leaves the remaining quantity blank.
    const std::string back = std::to_string(RowWith(sheet, "B", "24-200001"));
    EXPECT_EQ(sheet.Cell("A" + back).Text, "Ano");
    EXPECT_TRUE(sheet.Cell("H" + back).IsBlank()) << "nothing left to return";
    const std::string open = std::to_string(RowWith(sheet, "B", "24-300000"));
    // For an open loan it is the other way round: column A is blank and column H holds what is
    // still out. There is no "Ne" on this sheet.
    EXPECT_TRUE(sheet.Cell("A" + open).IsBlank());
    EXPECT_DOUBLE_EQ(sheet.Cell("H" + open).Number(), 2.5);
    EXPECT_EQ(sheet.Cell("M" + open).Text, "Novák Jan");
    const std::string piece = std::to_string(RowWith(sheet, "B", "24-200000"));
    // The piece number is text, so its leading zeros survive.
    EXPECT_EQ(sheet.Cell("K" + piece).Text, "003");
    EXPECT_EQ(sheet.Cell("J" + piece).NumberFormat, "dd.mm.yyyy");
    EXPECT_EQ(sheet.Cell("N" + piece).Text, "vrátit do pátku");
}

// This sheet has no line for the sort order, so the header moves up to row 7 and the three cards
// take rows 8 to 10.
TEST_F(ExportSheets, StavSkladuListsTheCardsByArticleNumber) {
    auto options = OptionsOf("TUL-x120-sts");
    const TXlsxTestReader sheet = Run("TUL-x120-sts", *options);
    EXPECT_EQ(sheet.Cell("A1").Text, "Excel - Aktuální stav skladu  Dne:15.03.2024");
    // Only the label is read here; the description beside it is left unchecked.
    EXPECT_EQ(TextsOf(sheet, 3, 1), Row{"Filtr:"});
    EXPECT_EQ(TextsOf(sheet, 4, 2), (Row{"Zpracováno:", "15.03.2024 10:00:00"}));
    EXPECT_EQ(TextsOf(sheet, 5, 2), (Row{"Sestava:", "TUL-x120-sts"}));
    EXPECT_EQ(TextsOf(sheet, 7, 6), (Row{"Číslo materiálu", "Materiál", "Cena/MJ", "Ve výdejně", "Celkem", "MJ"}));
    // Stops the test on a wrong count, because the checks below name fixed rows.
    ASSERT_EQ(sheet.LastRow(), 10);
    EXPECT_EQ(sheet.Cell("A8").Text, "0000000003");
    EXPECT_TRUE(sheet.Cell("D8").IsBlank()) << "zero amounts are empty cells";
    EXPECT_TRUE(sheet.Cell("E8").IsBlank());
    EXPECT_EQ(sheet.Cell("A10").Text, "0000000100");
    EXPECT_DOUBLE_EQ(sheet.Cell("D10").Number(), 12.5);
    // The total is larger than the amount in the crib, 16.5 against 12.5, so swapping the two
    // columns would be noticed.
    EXPECT_DOUBLE_EQ(sheet.Cell("E10").Number(), 16.5);
    EXPECT_EQ(sheet.Cell("C10").NumberFormat, "#,##0.00");
    EXPECT_EQ(sheet.Cell("D10").NumberFormat, "#,##0.000");
}

TEST_F(ExportSheets, UlozeniListsEveryStorageRowWithItsPlace) {
    auto options = SpreadsheetExportPresets().CreateOptionsFor(Export("TUL-x310-ump"));
    const TXlsxTestReader sheet = Run("TUL-x310-ump", *options);
    EXPECT_EQ(sheet.Cell("A1").Text, "Excel - Uložení materiálu dle pozic  Dne:15.03.2024");
    // Places and material are filtered separately and described in a line each. The identifier
    // therefore stands in row 6 and the header in row 8.
    EXPECT_EQ(TextsOf(sheet, 3, 1), Row{"Filtr - úložná místa:"});
    EXPECT_EQ(TextsOf(sheet, 4, 1), Row{"Filtr - materiál:"});
    EXPECT_EQ(TextsOf(sheet, 6, 2), (Row{"Sestava:", "TUL-x310-ump"}));
    EXPECT_EQ(TextsOf(sheet, 8, 7),
              (Row{"Místo", "Číslo materiálu", "Materiál", "Množství", "MJ", "Kus", "Inventární číslo"}));
    // Amount > 0 only, dangling rows left out, by place and article number.
    ASSERT_EQ(sheet.LastRow(), 11);
    EXPECT_EQ(TextsOf(sheet, 9, 2), (Row{"Regál A", "0000000020"}));
    EXPECT_EQ(sheet.Cell("F9").Text, "001");
    EXPECT_EQ(sheet.Cell("G9").Text, "INV-001");
    // The same article lies in two places and gets a row for each, with the amount of that place.
    // Here it is 7.5 in "Regál A"; the row for "Regál B" follows.
    EXPECT_EQ(TextsOf(sheet, 10, 2), (Row{"Regál A", "0000000100"}));
    EXPECT_DOUBLE_EQ(sheet.Cell("D10").Number(), 7.5);
    EXPECT_EQ(TextsOf(sheet, 11, 2), (Row{"Regál B", "0000000100"}));
}

TEST_F(ExportSheets, UlozeniNamesItsPlaceCondition) {
    auto options = SpreadsheetExportPresets().CreateOptionsFor(Export("TUL-x310-ump"));
    // A reference into the same options object, so the condition set through it reaches Run below.
    auto& placeOptions = dynamic_cast<TqrpOptionsXLSUlozeniMaterialuPozice&>(*options);
    placeOptions.StoragePlaceFilter->SetNameCriterion(TextExpression(TExpressionOperator::Equal(), "Regál B"));
    const TXlsxTestReader sheet = Run("TUL-x310-ump", *options);
    EXPECT_EQ(sheet.Cell("B3").Text, placeOptions.StoragePlaceFilter->GetDescription());
    // Two empty texts would also be equal, so the description has to be shown to say something.
    EXPECT_FALSE(sheet.Cell("B3").Text.empty());
    // One row is left of the three the sheet has without the condition.
    EXPECT_EQ(sheet.LastRow(), 9);
    EXPECT_EQ(sheet.Cell("A9").Text, "Regál B");
}

// A spreadsheet program shows the sheet's name on its tab and prints on the sheet's paper: the export's
// name and A4 (without a paper size LibreOffice takes Letter).
TEST_F(ExportSheets, EachSheetIsNamedAfterItsExportAndPrintsOnA4) {
    // The worker card is not in this list because it cannot run without a worker; its sheet name
    // is checked in its own test.
    const std::vector<std::pair<std::string, std::string>> exports = {
        {"TUL-x120-sts", "Aktuální stav skladu"},  {"TUL-x200-dkl", "Doklady"},
        {"TUL-x210-prj", "Příjmy do výdejny"},     {"TUL-x220-vyp", "Výpůjčky"},
        {"TUL-x310-ump", "Uložení materiálu dle pozic"}};
    for (const auto& [id, name] : exports) {
        auto options = OptionsOf(id);
        const TXlsxTestReader sheet = Run(id, *options);
        EXPECT_EQ(sheet.SheetName(), name) << id;
        // 9 is the code for A4 in the page setup of a workbook.
        EXPECT_EQ(sheet.PaperSize(), 9) << id;
    }
}

// The worker card refuses to run until a worker is chosen, so its tests build their options here
// and not straight from the presets.
class WorkerCardSheet : public ExportTest {
protected:
    std::unique_ptr<TVELDReportOptions> OptionsFor(int workerNumber) {
        auto options = SpreadsheetExportPresets().CreateOptionsFor(Export("TUL-x240-vyp"));
        // The worker is looked up by number through the manager, so the crib data must already be
        // loaded when a test calls this.
        Card(*options).Worker = TmgrWorker::Instance().GetByNumber(workerNumber);
        return options;
    }
    static TqrpOptionsXLSKartaPracovnika& Card(TVELDReportOptions& options) {
        return dynamic_cast<TqrpOptionsXLSKartaPracovnika&>(options);
    }
};

TEST_F(WorkerCardSheet, ListsLoanStatesBlockByBlock) {
    auto options = OptionsFor(12);
    const TXlsxTestReader sheet = Run("TUL-x240-vyp", *options);
    EXPECT_EQ(sheet.Cell("A1").Text, "Excel - Karta pracovníka");
    EXPECT_EQ(sheet.SheetName(), "Karta pracovníka");
    EXPECT_EQ(TextsOf(sheet, 3, 2), (Row{"Pracovník:", "Novák Jan"}));
    EXPECT_EQ(TextsOf(sheet, 4, 2), (Row{"Org. jednotka:", "DIL: Dílna"}));
    EXPECT_EQ(TextsOf(sheet, 5, 2), (Row{"Externí:", "Ne"}));
    EXPECT_EQ(TextsOf(sheet, 6, 2), (Row{"Mistr:", "Ano"}));
    // The text describes the two switches as the presets leave them, both on: only loans not yet
    // returned, and issues to consumption as well.
    EXPECT_EQ(TextsOf(sheet, 7, 2), (Row{"Parametry:", "jen dosud nevrácené výpůjčky a výdeje do spotřeby od 01.03.2024"}));
    EXPECT_EQ(TextsOf(sheet, 9, 2), (Row{"Sestava:", "TUL-x240-vyp"}));
    EXPECT_EQ(TextsOf(sheet, 11, 12),
              (Row{"Typ", "Číslo dokladu", "Datum", "Č. materiálu", "Materiál", "Vydáno", "Zbývá vrátit", "MJ",
                   "Termín", "Kus", "Inventární číslo", "Vráceno"}));
    // Open loans only: short-term 8 (due today) and 3 (overdue), newest first, then long-term 4.
    ASSERT_EQ(sheet.LastRow(), 14);
    EXPECT_EQ(TextsOf(sheet, 12, 2), (Row{"Krátkodobá výpůjčka", "24-200002"}));
    // The last column tells apart the states of a loan on the day of the export, 15.03.2024: blank
    // when due that day, a warning once the term has passed, and a plain "Ne" for the long-term
    // loan still out.
    EXPECT_TRUE(sheet.Cell("L12").IsBlank()) << "due today";
    EXPECT_EQ(TextsOf(sheet, 13, 2), (Row{"Krátkodobá výpůjčka", "24-200000"}));
    EXPECT_EQ(sheet.Cell("L13").Text, "Ne - po výpůjční době !!!");
    // The expected name is built by the fixture's helper, so the test does not repeat how the
    // parts of an article name are joined.
    EXPECT_EQ(sheet.Cell("E13").Text, ArticleCombinedName(2));
    EXPECT_EQ(TextsOf(sheet, 14, 2), (Row{"Dlouhodobá výpůjčka", "24-300000"}));
    EXPECT_EQ(sheet.Cell("L14").Text, "Ne");
    EXPECT_DOUBLE_EQ(sheet.Cell("G14").Number(), 2.5);
}

TEST_F(WorkerCardSheet, IssuesToConsumptionDoNotReturn) {
    auto options = OptionsFor(7);
    const TXlsxTestReader sheet = Run("TUL-x240-vyp", *options);
    EXPECT_EQ(sheet.Cell("B4").Text, "") << "no department";
    ASSERT_EQ(sheet.LastRow(), 12);
    EXPECT_EQ(TextsOf(sheet, 12, 2), (Row{"Výdej do spotřeby", "24-400000"}));
    // The leading space belongs to the expected text; the comparison is exact.
    EXPECT_EQ(sheet.Cell("L12").Text, " Nevrací se");
    // Nothing is expected back from an issue to consumption, so the remaining quantity is blank
    // although 3 units were issued.
    EXPECT_TRUE(sheet.Cell("G12").IsBlank());
    EXPECT_DOUBLE_EQ(sheet.Cell("F12").Number(), 3.0);
}

TEST_F(WorkerCardSheet, ParametersWithBothOptionsOff) {
    auto options = OptionsFor(12);
    // Both switches are turned off after the presets turned them on. The sheet then takes loans of
    // the last twelve months as well, and the parameter line changes its wording.
    Card(*options).OnlyNotReturned = false;
    Card(*options).IncludeUsages = false;
    const TXlsxTestReader sheet = Run("TUL-x240-vyp", *options);
    EXPECT_EQ(sheet.Cell("B7").Text, "Výpůjčky za posl. 12 měsíců nebo dosud nevrácené     01.03.2024");
    // Loans back within the last year come along; the one of 2022 does not.
    EXPECT_NE(RowWith(sheet, "B", "24-200001"), 0);
    // RowWith gives 0 when no row matches. The old loan is looked for with and without the dash,
    // so it cannot slip through in the other spelling.
    EXPECT_EQ(RowWith(sheet, "B", "22200000"), 0);
    EXPECT_EQ(RowWith(sheet, "B", "22-200000"), 0);
}

TEST_F(WorkerCardSheet, WithoutAWorkerNothingIsWritten) {
    // The presets alone leave the worker unset. Execute has to refuse before it creates a
    // workbook, which the empty list of files confirms.
    auto options = SpreadsheetExportPresets().CreateOptionsFor(Export("TUL-x240-vyp"));
    EXPECT_THROW(Export("TUL-x240-vyp").Execute(*options), EVELDException);
    EXPECT_TRUE(WrittenFiles().empty());
}

}  // namespace
}  // namespace tulma::test
