/*
 * Renders a small report with formula columns to a workbook and reads the cells back to see what
 * was stored. The detail's formulas point into their own row, the summary formulas at the whole
 * detail column above them. Both kinds depend on the positions fixed while rendering, so the
 * expected addresses follow from the order of the nodes and columns added in SetUp. The last test
 * covers texts that must not end up as formulas.
 */
#include <gtest/gtest.h>

#include "u_SpreadsheetFixture.h"
#include "u_XlsxTestReader.h"

namespace tulma::test {
namespace {

// A header in row 1, a detail of three amounts in rows 2-4 with a per-row formula, and a summary row 5
// whose formulas refer to the detail's column.
class Formulas : public SpreadsheetTest {
protected:
    void SetUp() override {
        SpreadsheetTest::SetUp();
        data.AddField("artno", TFieldType::String, 10);
        data.AddField("amount", TFieldType::Float);
        Fill(data, {{"1", "1.5"}, {"2", "2"}, {"3", "0.25"}});

        detailColumns.push_back(std::make_unique<TRastor_DataColumnSpec>("Číslo", "artno", TRastor_DataType::TextType(10)));
        detailColumns.push_back(
            std::make_unique<TRastor_DataColumnSpec>("Množství", "cislo3", "amount", TRastor_DataType::AmountType()));
        // Without a node name the reference means this detail and the row being written, so the
        // same template gives $B2*2 in row 2 and $B4*2 in row 4.
        detailColumns.push_back(std::make_unique<TRastor_FormulaColumnSpec>("Dvojnásobek", "double", "=$!amount$*2",
                                                                           TRastor_DataType::PriceType(), "cislo2"));

        // Columns are appended in call order after the label in A, so inserting a call shifts the
        // cells of all later ones and the addresses the tests expect.
        auto formula = [&](const char* text, const TRastor_DataType* type, const char* dataFormat) {
            totals.push_back(std::make_unique<TRastor_FormulaColumnSpec>("", "f", text, type, dataFormat));
        };
        totals.push_back(std::make_unique<TRastor_TextColumnSpec>("", "label", "Celkem"));
        formula("=SUM($#DETAIL!amount$)", TRastor_DataType::AmountType(), "cislo3");  // B5
        formula("=ROWS($#DETAIL!amount$)", TRastor_DataType::IntegerType(), "default");  // C5
        formula("=TODAY()", TRastor_DataType::DateType(), "default");                 // D5
        formula("=\"Položek: \"&ROWS($#DETAIL!amount$)", TRastor_DataType::TextType(20), "default");  // E5
        formula("=SUM($#NOPE!amount$)+1", TRastor_DataType::AmountType(), "cislo3");  // F5
        formula("12.5", TRastor_DataType::AmountType(), "cislo3");                     // G5

        root.Add(std::make_unique<TRastor_ColHeaderDef>("COLH", &detailColumns));
        root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &data, &detailColumns));
        // The detail must stand before this row: its end row has to be known when the ranges are
        // expanded.
        root.Add(std::make_unique<TRastor_StaticRowDef>("TOTAL", &totals)).CellFormatName = "summary";
    }

    TMemTable data;
    TRastor_ColumnList detailColumns;
    TRastor_ColumnList totals;
    TRastor_ReportDef root{"ROOT"};
};

TEST_F(Formulas, DetailFormulasReferToTheirOwnRow) {
    MakeRenderer(Output())->Render(root);
    TXlsxTestReader sheet(Output());
    // The file holds the formula without the leading equals sign of the template.
    EXPECT_EQ(sheet.Cell("C2").Formula, "$B2*2");
    EXPECT_EQ(sheet.Cell("C4").Formula, "$B4*2");
    EXPECT_EQ(sheet.Cell("C2").NumberFormat, "#,##0.00");
    EXPECT_EQ(sheet.Cell("C2").Align, "right");
    EXPECT_TRUE(sheet.Cell("C2").Border);
}

TEST_F(Formulas, SummaryFormulasAreWrittenByTheirKind) {
    MakeRenderer(Output())->Render(root);
    TXlsxTestReader sheet(Output());
    struct Expected {
        const char* Cell;
        const char* Formula;
        const char* Align;
        const char* NumberFormat;
    };
    // The column type decides the alignment: numbers right, dates centred, texts left. With the
    // data format "default" it also decides the number format, so D5 gets dd.mm.yyyy and E5 gets
    // @, while B5 takes its three decimals from cislo3.
    const Expected cases[] = {
        {"B5", "SUM($B$2:$B$4)", "right", "#,##0.000"},
        {"C5", "ROWS($B$2:$B$4)", "right", "General"},
        {"D5", "TODAY()", "center", "dd.mm.yyyy"},
        {"E5", "\"Položek: \"&ROWS($B$2:$B$4)", "left", "@"},
    };
    for (const Expected& e : cases) {
        const TXlsxCell cell = sheet.Cell(e.Cell);
        EXPECT_EQ(cell.Formula, e.Formula) << e.Cell;
        EXPECT_EQ(cell.Align, e.Align) << e.Cell;
        EXPECT_EQ(cell.NumberFormat, e.NumberFormat) << e.Cell;
        EXPECT_EQ(cell.Fill, "FFFFFF99") << e.Cell << " takes the row's summary format";
    }
    EXPECT_EQ(sheet.Cell("A5").Text, "Celkem");
}

TEST_F(Formulas, BrokenReferenceShowsAsTextAndPlainValuesAsValues) {
    MakeRenderer(Output())->Render(root);
    TXlsxTestReader sheet(Output());
    const TXlsxCell broken = sheet.Cell("F5");
    // A failed expansion is written as plain text with its error code, equals sign included, so
    // the reader of the sheet sees where the reference broke.
    EXPECT_TRUE(broken.Formula.empty());
    EXPECT_TRUE(broken.IsText());
    EXPECT_EQ(broken.Text, "=SUM(Err2");
    // A template without a leading equals sign is no formula; 12.5 is stored as a number.
    const TXlsxCell plain = sheet.Cell("G5");
    EXPECT_TRUE(plain.Formula.empty());
    EXPECT_DOUBLE_EQ(plain.Number(), 12.5);
}

}  // namespace
}  // namespace tulma::test
