/*
 * Renders a report whose summary cells are placed under detail columns by name, and checks
 * placement, formulas, fitted widths and, where LibreOffice is installed, the computed results.
 * Control runs down the tree: the detail fixes the columns and rows, TOTAL places its cells by
 * them, and SHARE then refers to the cells of TOTAL. That order matters, since a reference needs a
 * node that already has its position. The workbook stores formulas without results, so the values
 * shown come from the program that opens it.
 */
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "u_LibreOfficeSheet.h"
#include "u_SpreadsheetFixture.h"
#include "u_XlsxTestReader.h"

namespace tulma::test {
namespace {

// A header (row 1), a detail of three lines with a per-line total (rows 2-4) and two summary rows: TOTAL
// (row 5) places its cells under detail columns by name, SHARE (row 6) refers to a TOTAL cell.
class SummaryRows : public SpreadsheetTest {
protected:
    void SetUp() override {
        SpreadsheetTest::SetUp();
        data.AddField("artc_nm", TFieldType::String, 50);
        data.AddField("vouc_in_am", TFieldType::Float);
        data.AddField("vouc_out_am", TFieldType::Float);
        data.AddField("artc_price", TFieldType::Float);
        data.AddField("vouc_eff_dt", TFieldType::Date);
        // The line totals are (10 - 2.5) * 1000.5 = 7503.75, 4 * 12.25 = 49 and (7 - 7) * 99 = 0,
        // together 7552.75.
        Fill(data, {{"Kleště", "10", "2.5", "1000.5", "03.02.2009"},
                    {"Šroubovák", "4", "0", "12.25", "31.12.2010"},
                    {"Pilník", "7", "7", "99", "15.06.2010"}});

        detail.push_back(std::make_unique<TRastor_DataColumnSpec>("Materiál", "artc_nm", TRastor_DataType::TextType(50)));
        detail.push_back(std::make_unique<TRastor_DataColumnSpec>("Přijato", "cislo3", "vouc_in_am",
                                                                  TRastor_DataType::AmountType()));
        detail.push_back(std::make_unique<TRastor_DataColumnSpec>("Vydáno", "cislo3", "vouc_out_am",
                                                                  TRastor_DataType::AmountType()));
        detail.push_back(std::make_unique<TRastor_DataColumnSpec>("Cena", "cislo2", "artc_price",
                                                                  TRastor_DataType::PriceType()));
        // The references name no node, so they mean the current row; row 2 computes from B2, C2
        // and D2.
        detail.push_back(std::make_unique<TRastor_FormulaColumnSpec>(
            "Celkem", "total", "=($!vouc_in_am$-$!vouc_out_am$)*$!artc_price$", TRastor_DataType::PriceType(), "cislo2"));
        detail.push_back(std::make_unique<TRastor_DataColumnSpec>("Datum", "vouc_eff_dt", TRastor_DataType::DateType()));

        // Sets the target column on a spec and hands it back, so that it can be built and appended
        // in one expression.
        auto under = [](std::unique_ptr<TRastor_ColumnSpec> column, const char* name) {
            column->UnderColumn = name;
            return column;
        };
        // No target column is named, so the label goes to column A.
        totals.push_back(std::make_unique<TRastor_TextColumnSpec>("", "label", "Celkem"));
        // The order in this list does not decide the place: the sum comes before the count but
        // lands in E, and the count in B. The target may be given with its node, as here, or by
        // column name alone, as for the count.
        totals.push_back(under(std::make_unique<TRastor_FormulaColumnSpec>("", "sum", "=SUM($#DETAIL!total$)",
                                                                           TRastor_DataType::PriceType(), "cislo2"),
                               "DETAIL!total"));
        totals.push_back(under(std::make_unique<TRastor_FormulaColumnSpec>("", "count", "=COUNT($#DETAIL!vouc_in_am$)",
                                                                           TRastor_DataType::IntegerType(), "default"),
                               "vouc_in_am"));
        totals.push_back(under(std::make_unique<TRastor_FormulaColumnSpec>("", "last", "=MAX($#DETAIL!vouc_eff_dt$)",
                                                                           TRastor_DataType::DateType(), "default"),
                               "vouc_eff_dt"));
        share.push_back(std::make_unique<TRastor_TextColumnSpec>("", "label", "Průměr"));
        // Refers to cells of TOTAL by their own column names, sum and count, not by the detail
        // columns they stand under; the result is $E$5/$B$5.
        share.push_back(under(std::make_unique<TRastor_FormulaColumnSpec>("", "avg", "=$TOTAL!sum$/$TOTAL!count$",
                                                                          TRastor_DataType::PriceType(), "cislo2"),
                              "total"));

        root.Add(std::make_unique<TRastor_ColHeaderDef>("COLH", &detail));
        root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &data, &detail));
        root.Add(std::make_unique<TRastor_StaticRowDef>("TOTAL", &totals)).CellFormatName = "summary";
        root.Add(std::make_unique<TRastor_StaticRowDef>("SHARE", &share)).CellFormatName = "summary";
    }

    TMemTable data;
    TRastor_ColumnList detail, totals, share;
    TRastor_ReportDef root{"ROOT"};
};

TEST_F(SummaryRows, CellsGoUnderTheNamedColumnsAndMayBeReferredTo) {
    MakeRenderer(Output())->Render(root);
    TXlsxTestReader sheet(Output());
    EXPECT_EQ(sheet.Cell("A5").Text, "Celkem");
    EXPECT_EQ(sheet.Cell("E5").Formula, "SUM($E$2:$E$4)");
    EXPECT_EQ(sheet.Cell("B5").Formula, "COUNT($B$2:$B$4)");
    EXPECT_EQ(sheet.Cell("B5").Align, "right");
    EXPECT_EQ(sheet.Cell("F5").Formula, "MAX($F$2:$F$4)");
    EXPECT_EQ(sheet.Cell("F5").NumberFormat, "dd.mm.yyyy");
    EXPECT_FALSE(sheet.Cell("C5").Exists) << "columns not named stay empty";
    EXPECT_EQ(sheet.Cell("E6").Formula, "$E$5/$B$5");
    EXPECT_EQ(sheet.Cell("E6").Fill, "FFFFFF99");
}

TEST_F(SummaryRows, FormulasAreStoredWithoutAResult) {
    MakeRenderer(Output())->Render(root);
    TXlsxTestReader sheet(Output());
    for (const char* reference : {"E2", "E5", "B5", "F5", "E6"}) {
        EXPECT_FALSE(sheet.Cell(reference).Formula.empty()) << reference;
        // An empty text shows that no cached value was stored with the formula; a program that
        // only reads cached values would show nothing here.
        EXPECT_EQ(sheet.Cell(reference).Text, "") << reference << " carries a stored result";
    }
}

TEST_F(SummaryRows, AnUnknownColumnNameFailsTheReport) {
    // The last column of TOTAL is the date maximum. Its new target exists in no detail, so the row
    // fails instead of putting the cell in some other column.
    totals.back()->UnderColumn = "DETAIL!nope";
    EXPECT_THROW(MakeRenderer(Output())->Render(root), Exception);
    TXlsxTestReader sheet(Output());
    // TOTAL failed at row 5, so the error text is in row 6, where SHARE would have been.
    EXPECT_EQ(sheet.Cell("A6").Text, TRastor_XlsxRenderer::ErrorText);
}

TEST_F(SummaryRows, DetailStartsAtTheFirstRecordWhereverTheDataSetStands) {
    // Leaves the cursor on the third record. Without a rewind by the detail only Pilník would be
    // written, and the total would move up to row 3.
    data.Last();
    MakeRenderer(Output())->Render(root);
    TXlsxTestReader sheet(Output());
    EXPECT_EQ(sheet.Cell("A2").Text, "Kleště");
    EXPECT_EQ(sheet.Cell("A4").Text, "Pilník");
    EXPECT_EQ(sheet.Cell("A5").Text, "Celkem");
}

// The widest total, 1.5 * (10 - 2.5) * 1000.5 + ... = 7 553.75 + 49 = 7 552.75: fitted from that value, a
// summary column is no wider than the same value written as a number would make it.
TEST_F(SummaryRows, SummaryFormulaColumnsAreFittedFromTheirValues) {
    MakeRenderer(Output())->Render(root);
    // Column 5 is E, which holds the line totals and the sum. Its width has to be worked out from
    // formula results, which the file itself does not contain.
    const double fitted = *TXlsxTestReader(Output()).ColumnWidth(5);

    TMemTable plain;
    plain.AddField("v", TFieldType::Float);
    // The grand total as a plain number. The second report gives it the same caption, type and
    // number format, so the widths can differ only if the formula's value was measured
    // differently.
    Fill(plain, {{"7552.75"}});
    TRastor_ColumnList one;
    one.push_back(std::make_unique<TRastor_DataColumnSpec>("Celkem", "cislo2", "v", TRastor_DataType::PriceType()));
    TRastor_ReportDef other("ROOT");
    other.Add(std::make_unique<TRastor_StaticRowDef>("PAD", nullptr));
    other.Add(std::make_unique<TRastor_ColHeaderDef>("COLH", &one));
    // Uses the format of the TOTAL row, so both values are measured in the same look.
    other.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &plain, &one)).CellFormatName = "summary";
    MakeRenderer(Output("plain.xlsx"))->Render(other);
    // Compared for equality: fitting by the formula text, or ignoring the formula, would give
    // another width than the 8 characters of 7 552.75.
    EXPECT_DOUBLE_EQ(fitted, *TXlsxTestReader(Output("plain.xlsx")).ColumnWidth(1));
}

// What a clerk sees opening the file in LibreOffice Calc with default settings.
TEST_F(SummaryRows, LibreOfficeShowsTheComputedValues) {
    // Skips instead of failing, so the other tests still stand on a machine without LibreOffice.
    if (!FindLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; the workbook is not opened";
    MakeRenderer(Output())->Render(root);
    TLibreOfficeSheet calc(Output());
    // These are displayed texts, so they check the number format along with the value.
    EXPECT_EQ(calc.Cell("E2"), "7,503.75");
    EXPECT_EQ(calc.Cell("E3"), "49.00");
    EXPECT_EQ(calc.Cell("E4"), "0.00");
    EXPECT_EQ(calc.Cell("E5"), "7,552.75");
    EXPECT_EQ(calc.Cell("B5"), "3");
    EXPECT_EQ(calc.Cell("F5"), "31.12.2010");
    // 7552.75 / 3 is 2517.5833, shown with two decimals. It depends on E5 and B5, so it also
    // proves that formulas resting on other formulas are calculated on opening.
    EXPECT_EQ(calc.Cell("E6"), "2,517.58");
}

}  // namespace
}  // namespace tulma::test
