/*
 * Builds small report trees, renders them to workbook files in a test folder and reads the files
 * back, so most checks look at what was really written. ExportLayout prepares one table, one
 * column list and a tree that points at both, and its tests differ in what they do around Render.
 * The tests on SpreadsheetTest build smaller trees of their own for edge cases. A node's place in
 * the tree decides its row, so a node added to or removed from SetUp shifts the cell addresses
 * that the ExportLayout tests expect.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/u_ProgressBroker.h"
#include "reports/spreadsheet/u_rastor_CellMetrics.h"
#include "reports/spreadsheet/u_rastor_Exceptions.h"
#include "reports/spreadsheet/u_rastor_XlsxSheet.h"
#include "u_SpreadsheetFixture.h"
#include "u_XlsxTestReader.h"

namespace tulma::test {
namespace {

using Amount = TRastor_DataType;

// The shape of every export: title, empty line, label lines, empty line, header, detail with zeros blank.
class ExportLayout : public SpreadsheetTest {
protected:
    void SetUp() override {
        SpreadsheetTest::SetUp();
        data.AddField("_artno", TFieldType::String, 10);
        data.AddField("artc_nm", TFieldType::String, 50);
        data.AddField("vouc_in_am", TFieldType::Float);
        data.AddField("vouc_eff_dt", TFieldType::Date);
        data.AddField("pice_no", TFieldType::Integer);
        Fill(data, {{"0000000123", "Kleště štípací", "2.5", "03.02.2009", "7"},
                    {"0000000456", "Šroubovák", "0", "", ""},
                    {"0000000789", "", "1234567.891", "31.12.2010", "0"}});
        // Record 2 was filled with an empty date. Overwriting it with the zero date makes D8 test
        // a stored zero instead of a null, and First() then takes the cursor back to the start for
        // the render.
        data.SetRecNo(2);
        data.Edit();
        data.FieldByName("vouc_eff_dt").SetAsDateTime(TDateTime(0.0));
        data.Post();
        data.First();

        // Takes the arguments in reading order and passes them on in the constructor's order,
        // where the number format comes before the field. Both are plain strings, so a swap would
        // still compile.
        auto column = [&](const char* caption, const char* field, const TRastor_DataType* type, const char* format) {
            columns.push_back(std::make_unique<TRastor_DataColumnSpec>(caption, "cellformat_font8", format, field, type));
        };
        column("Číslo materiálu", "_artno", Amount::TextType(10), "default");
        column("Materiál", "artc_nm", Amount::TextType(50), "default");
        column("Přijato", "vouc_in_am", Amount::AmountType(), "cislo3");
        column("Datum", "vouc_eff_dt", Amount::DateType(), "default");
        // A text type on an integer field: the cell is still expected to be the number 7 in E7,
        // and a blank for the 0 in E9.
        column("Kus", "pice_no", Amount::TextType(3), "default");

        root.Add(std::make_unique<TRastor_TitleDef>("TITLE", "Excel - Doklady"));
        root.Add(std::make_unique<TRastor_TextDef>("B1", ""));
        // Add returns the node just added, so the chained call hangs the value under the label,
        // not under the root. That puts "Vše" in B3, beside A3, instead of on a line of its own.
        root.Add(std::make_unique<TRastor_TextDef>("PFiltr", "Filtr:")).Add(std::make_unique<TRastor_TextDef>("V1", "Vše"));
        root.Add(std::make_unique<TRastor_TextDef>("PSestava", "Sestava:"))
            .Add(std::make_unique<TRastor_TextDef>("V2", "TUL-x200-dkl"));
        root.Add(std::make_unique<TRastor_TextDef>("B2", ""));
        root.Add(std::make_unique<TRastor_ColHeaderDef>("DETAIL_COLH", &columns)).CellFormatName = "headerformat_font8";
        root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &data, &columns)).ZeroAsBlank = true;
    }

    // The nodes are given the addresses of the table and the column list. Members are destroyed in
    // reverse order, so declaring root last lets both outlive the tree.
    TMemTable data;
    TRastor_ColumnList columns;
    TRastor_ReportDef root{"ROOT"};
};

TEST(SheetName, KeepsOnlyWhatASpreadsheetProgramAcceptsAsASheetName) {
    // The fourth name is cut to the 31 characters a sheet name may have, counted as letters and
    // not as UTF-8 bytes. In the fifth, the cut drops the x and leaves four trailing spaces, which
    // must go too, so 27 characters remain. Names with nothing left become "List1".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Výpůjčky", "Výpůjčky"},
        {"Stav [1]: a/b\\c*?", "Stav 1 abc"},
        {"'Doklady'", "Doklady"},
        {"Uložení materiálu dle pozic a jejich čísel", "Uložení materiálu dle pozic a j"},
        {"Uložení materiálu dle pozic    x", "Uložení materiálu dle pozic"},
        {"", "List1"},
        {"[]:*?/", "List1"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(SheetNameOf(name), expected) << name;
}

TEST_F(ExportLayout, EveryCellGetsItsValueAndLook) {
    auto renderer = MakeRenderer(Output());
    renderer->Render(root);
    EXPECT_EQ(renderer->LastCode(), TRastor_RenderResult::Rendered);
    EXPECT_EQ(renderer->RecordsWritten(), 3);

    TXlsxTestReader sheet(Output());
    EXPECT_TRUE(sheet.Landscape());
    EXPECT_EQ(sheet.Cell("A1").Text, "Excel - Doklady");
    EXPECT_EQ(sheet.Cell("A1").FontSize, 14);
    EXPECT_EQ(sheet.Cell("A3").Text, "Filtr:");
    EXPECT_EQ(sheet.Cell("B3").Text, "Vše");
    EXPECT_EQ(sheet.Cell("B4").Text, "TUL-x200-dkl");

    const TXlsxCell header = sheet.Cell("A6");
    EXPECT_EQ(header.Text, "Číslo materiálu");
    EXPECT_EQ(header.Fill, "FFFFFF99");
    EXPECT_TRUE(header.Border);
    EXPECT_EQ(header.FontSize, 8);
    EXPECT_EQ(sheet.Cell("E6").Text, "Kus");

    const TXlsxCell number = sheet.Cell("A7");
    EXPECT_TRUE(number.IsText()) << "an article number keeps its leading zeros";
    EXPECT_EQ(number.Text, "0000000123");
    EXPECT_TRUE(number.Border);
    EXPECT_EQ(number.FontSize, 8);
    EXPECT_EQ(sheet.Cell("B7").Text, "Kleště štípací");
    EXPECT_DOUBLE_EQ(sheet.Cell("C7").Number(), 2.5);
    // The format name "cislo3" of the column arrives in the file as this pattern, while the cell
    // keeps the plain number 2.5.
    EXPECT_EQ(sheet.Cell("C7").NumberFormat, "#,##0.000");
    EXPECT_DOUBLE_EQ(sheet.Cell("D7").Number(), 39847);  // 3.2.2009
    // The column asks for "default", so this pattern comes from the date type and not from a named
    // format.
    EXPECT_EQ(sheet.Cell("D7").NumberFormat, "dd.mm.yyyy");
    EXPECT_DOUBLE_EQ(sheet.Cell("E7").Number(), 7);
    EXPECT_DOUBLE_EQ(sheet.Cell("C9").Number(), 1234567.891);

    // Zeros, the zero date, nulls: empty cells that still carry their frame.
    for (const char* empty : {"C8", "D8", "E8", "B9", "E9"}) {
        // C8 and E9 hold zeros, D8 the zero date, and E8 and B9 were filled from empty strings.
        EXPECT_TRUE(sheet.Cell(empty).IsBlank()) << empty << " holds '" << sheet.Cell(empty).Text << "'";
        EXPECT_TRUE(sheet.Cell(empty).Border) << empty;
    }
    EXPECT_EQ(sheet.LastRow(), 9);
    // Header and detail alone make 20 cells, so one format per cell would go well past this limit.
    EXPECT_LE(sheet.CellFormatCount(), 12) << "formats are shared, not created per cell";
}

TEST_F(ExportLayout, HeaderAndDetailColumnsAndRowsAreFittedToTheirContent) {
    auto renderer = MakeRenderer(Output());
    renderer->Render(root);
    // One range for the header and one for the detail; the title and label lines add none, which
    // is why their text has no say in the column widths.
    EXPECT_EQ(renderer->FitRanges(), (std::vector<std::string>{"A6:E6", "A7:E9"}));

    TXlsxTestReader sheet(Output());
    // Column A fits its 15-character 8 pt caption, not the 14 pt title above the ranges.
    ASSERT_TRUE(sheet.ColumnWidth(1));
    EXPECT_GE(*sheet.ColumnWidth(1), FittingWidth(15, 8, false));
    // The title also has 15 characters, so had it been measured, the width would reach this bound.
    // The strict comparison is what shows it was left out.
    EXPECT_LT(*sheet.ColumnWidth(1), FittingWidth(15, 14, false));
    // Column B fits "Kleště štípací" (14 characters), not the label value "TUL-x200-dkl" beside the lines.
    ASSERT_TRUE(sheet.ColumnWidth(2));
    EXPECT_GE(*sheet.ColumnWidth(2), FittingWidth(14, 8, false));
    // Column C fits "1 234 567.891" rather than the caption "Přijato".
    ASSERT_TRUE(sheet.ColumnWidth(3));
    // The 13 characters count the group separators of the formatted number; the bare digits and
    // decimal point would make 11 and give too narrow a column.
    EXPECT_GE(*sheet.ColumnWidth(3), FittingWidth(13, 8, false));

    // A row without a stored height counts as having the default one here. In the loop below the
    // fallback is 0, so there a missing height fails the check.
    EXPECT_DOUBLE_EQ(sheet.RowHeight(1).value_or(DefaultRowHeight), FittingRowHeight(14));
    EXPECT_FALSE(sheet.RowHeight(3)) << "rows in the default font keep the default height";
    for (int row = 6; row <= 9; ++row) EXPECT_DOUBLE_EQ(sheet.RowHeight(row).value_or(0), FittingRowHeight(8)) << row;
}

// The inner braces close the stream, so the old content is on disk and the file is no longer held
// open when the render replaces it.
TEST_F(ExportLayout, OlderFileIsReplacedAndNoTemporaryFileStays) {
    { std::ofstream(Output()) << "old content"; }
    MakeRenderer(Output())->Render(root);
    EXPECT_EQ(TXlsxTestReader(Output()).Cell("A1").Text, "Excel - Doklady");
    // One entry means the report itself; a leftover temporary file would make it two.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Folder())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(ExportLayout, ProgressReportsTheRecordCountAndEachRecord) {
    auto renderer = MakeRenderer(Output());
    int max = -1;
    std::vector<int> positions;
    // The third argument receives positions and the fourth the maximum. The lambdas refer to
    // locals of this test, so the renderer is unregistered before those go out of scope.
    GetProgressBroker().Register(renderer.get(), nullptr, [&](int p) { positions.push_back(p); }, [&](int m) { max = m; });
    renderer->Render(root);
    GetProgressBroker().Unregister(renderer.get());
    EXPECT_EQ(max, 3);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
}

TEST_F(ExportLayout, CancelStopsBeforeTheNextRecordAndStillWritesTheFile) {
    root.Add(std::make_unique<TRastor_TextDef>("AFTER", "never written"));
    auto renderer = MakeRenderer(Output());
    // Cancel is called from inside Render, while position 2 is being reported. Record 2 still gets
    // its row 8, record 3 is not begun, and the message takes row 9 in its place.
    GetProgressBroker().Register(renderer.get(), nullptr, [&](int p) { if (p == 2) renderer->Cancel(); }, nullptr);
    renderer->Render(root);
    GetProgressBroker().Unregister(renderer.get());
    // A cancel is an ordinary return with its own result code, not an exception.
    EXPECT_EQ(renderer->LastCode(), TRastor_RenderResult::Cancelled);

    TXlsxTestReader sheet(Output());
    EXPECT_EQ(sheet.Cell("A8").Text, "0000000456");
    const TXlsxCell message = sheet.Cell("A9");
    EXPECT_EQ(message.Text, "Uživatel přerušil vytváření sestavy");
    EXPECT_EQ(message.FontColor, "FFFF0000");
    EXPECT_EQ(message.FontSize, 14);
    // A9 standing alone shows that no cell of record 3 was written before the stop, and that the
    // node AFTER was not rendered either.
    EXPECT_EQ(sheet.RowCells(9), (std::vector<std::string>{"A9"}));
    EXPECT_EQ(sheet.LastRow(), 9);
}

TEST_F(ExportLayout, FailureWritesTheErrorTextBelowAndIsPassedOn) {
    // The hook throws when the tree has already filled rows 1 to 9, so the test can check that
    // earlier rows survive the failure.
    root.Add(std::make_unique<TRastor_StaticRowDef>("BROKEN", &columns)).OnBeforeRender = [](TRastor_ParentDef&, bool&) {
        throw EVELDException("Zdroj dat není dostupný");
    };
    auto renderer = MakeRenderer(Output());
    try {
        renderer->Render(root);
        FAIL() << "the failure was swallowed";
    } catch (const EVELDException& error) {
        EXPECT_STREQ(error.what(), "Zdroj dat není dostupný");
    }
    // The file is complete and readable although Render threw: the error text is written and the
    // workbook saved before the exception reaches the caller.
    TXlsxTestReader sheet(Output());
    EXPECT_DOUBLE_EQ(sheet.Cell("C9").Number(), 1234567.891);
    EXPECT_EQ(sheet.Cell("A11").Text, "Chyba při vytváření sestavy");  // the broken row was 10
    EXPECT_EQ(sheet.Cell("A11").FontColor, "FFFF0000");
    EXPECT_EQ(sheet.LastRow(), 11);
}

TEST_F(ExportLayout, ARendererRendersOneReport) {
    auto renderer = MakeRenderer(Output());
    renderer->Render(root);
    // The cursor is rewound and a different root is passed, so the refusal comes from reusing the
    // renderer and not from the state of the data or the tree.
    data.First();
    TRastor_ReportDef another("ROOT2");
    EXPECT_THROW(renderer->Render(another), ERastor_DuplicateReportDef);
    EXPECT_EQ(TXlsxTestReader(Output()).Cell("A1").Text, "Excel - Doklady");
}

TEST_F(SpreadsheetTest, MissingFolderIsUnreachableAndNothingIsCreated) {
    const auto target = Folder() / "missing" / "report.xlsx";
    TRastor_ReportDef root("ROOT");
    root.Add(std::make_unique<TRastor_TitleDef>("TITLE", "Sestava"));
    auto renderer = MakeRenderer(target);
    try {
        renderer->Render(root);
        FAIL() << "a file in a missing folder was reported as written";
    } catch (const ERastor_ExcelUnreachable& error) {
        // The message has to name the full target path, so a user can tell which file could not be
        // written.
        EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(target.parent_path()));
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    // After the failure the renderer holds no render state any more.
    EXPECT_EQ(renderer->State(), nullptr);
}

TEST_F(SpreadsheetTest, PathThatIsAFolderIsUnreachable) {
    std::filesystem::create_directory(Output("taken.xlsx"));
    TRastor_ReportDef root("ROOT");
    EXPECT_THROW(MakeRenderer(Output("taken.xlsx"))->Render(root), ERastor_ExcelUnreachable);
    EXPECT_TRUE(std::filesystem::is_directory(Output("taken.xlsx")));
    // The folder must stay as it was, without a temporary file left inside it.
    EXPECT_TRUE(std::filesystem::is_empty(Output("taken.xlsx")));
}

// Adds nothing to its base; it exists to have a class of its own that the renderer does not
// handle.
class TForeignDef : public TRastor_ParentDef {
public:
    using TRastor_ParentDef::TRastor_ParentDef;
};

TEST_F(SpreadsheetTest, UnknownNodeClassIsRefusedByName) {
    TRastor_ReportDef root("ROOT");
    root.Add(std::make_unique<TForeignDef>("ODD"));
    try {
        MakeRenderer(Output())->Render(root);
        FAIL() << "an unknown node was rendered";
    } catch (const ERastor_UnknownDefType& error) {
        // The text is the bare class name, without its namespace.
        EXPECT_STREQ(error.what(), "TForeignDef");
    }
    // The refused node had row 1, so the error text lands one row below, as in the failure test
    // above.
    EXPECT_EQ(TXlsxTestReader(Output()).Cell("A2").Text, "Chyba při vytváření sestavy");
}

TEST_F(SpreadsheetTest, EmptyDetailTakesNoRowAndTheNextNodeFollowsDirectly) {
    TMemTable empty;
    empty.AddField("vouc_in_am", TFieldType::Float);
    // Opened without any records, so the detail is rendered over a valid but empty table.
    empty.Open();
    TRastor_ColumnList columns;
    columns.push_back(std::make_unique<TRastor_DataColumnSpec>("Přijato", "cislo3", "vouc_in_am", TRastor_DataType::AmountType()));
    TRastor_ColumnList totals;
    totals.push_back(std::make_unique<TRastor_TextColumnSpec>("", "label", "Celkem"));
    TRastor_ReportDef root("ROOT");
    root.Add(std::make_unique<TRastor_ColHeaderDef>("COLH", &columns));
    root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &empty, &columns));
    root.Add(std::make_unique<TRastor_StaticRowDef>("TOTAL", &totals));

    auto renderer = MakeRenderer(Output());
    renderer->Render(root);
    TXlsxTestReader sheet(Output());
    EXPECT_EQ(sheet.Cell("A1").Text, "Přijato");
    EXPECT_EQ(sheet.Cell("A2").Text, "Celkem");
    EXPECT_EQ(sheet.LastRow(), 2);
    // A range of one cell is written as a plain address without a colon, and the empty detail
    // contributes no range between the two.
    EXPECT_EQ(renderer->FitRanges(), (std::vector<std::string>{"A1", "A2"}));
}

TEST_F(SpreadsheetTest, TextLinesPutTheirValuesBesideThem) {
    TRastor_ReportDef root("ROOT");
    auto& label = root.Add(std::make_unique<TRastor_TextDef>("PParam", "Parametry:"));
    label.Add(std::make_unique<TRastor_TextDef>("V1", "Jen nevrácené"));
    // A child of another class is not written, yet it keeps its line: the values go down column B
    // in rows 1 to 3 and row 2 stays empty.
    label.Add(std::make_unique<TRastor_TitleDef>("IGNORED", "not a text line"));
    label.Add(std::make_unique<TRastor_TextDef>("V3", "Výdeje od 01.02.2009"));
    root.Add(std::make_unique<TRastor_TextDef>("NEXT", "Zpracováno:"));
    MakeRenderer(Output())->Render(root);

    TXlsxTestReader sheet(Output());
    EXPECT_EQ(sheet.Cell("A1").Text, "Parametry:");
    EXPECT_EQ(sheet.Cell("B1").Text, "Jen nevrácené");
    EXPECT_FALSE(sheet.Cell("B2").Exists);
    EXPECT_EQ(sheet.Cell("B3").Text, "Výdeje od 01.02.2009");
    // The next label starts below the last value and not below its own label, hence row 4.
    EXPECT_EQ(sheet.Cell("A4").Text, "Zpracováno:");
}

TEST_F(SpreadsheetTest, VetoedHeaderWritesNothing) {
    TRastor_ColumnList columns;
    columns.push_back(std::make_unique<TRastor_TextColumnSpec>("Hlavička", "h", ""));
    TRastor_ReportDef root("ROOT");
    // The hook clears the flag to veto the node. The header's row 1 stays reserved, so the next
    // text goes to A2, and no range is recorded for fitting.
    root.Add(std::make_unique<TRastor_ColHeaderDef>("COLH", &columns)).OnBeforeRender = [](TRastor_ParentDef&, bool& render) {
        render = false;
    };
    root.Add(std::make_unique<TRastor_TextDef>("NEXT", "pod"));
    auto renderer = MakeRenderer(Output());
    renderer->Render(root);
    TXlsxTestReader sheet(Output());
    EXPECT_FALSE(sheet.Cell("A1").Exists);
    EXPECT_EQ(sheet.Cell("A2").Text, "pod");
    EXPECT_TRUE(renderer->FitRanges().empty());
}

TEST_F(SpreadsheetTest, DatesKeepTheirDayInTheSpreadsheetCalendar) {
    TMemTable dates;
    dates.AddField("d", TFieldType::Date);
    // The fifth date is a placeholder that the lines below overwrite with the zero date. There is
    // no header, so the records start in row 1.
    Fill(dates, {{"01.03.1900"}, {"28.02.1900"}, {"31.12.1899"}, {"01.01.2050"}, {"02.01.2050"}});
    dates.Last();
    dates.Edit();
    dates.FieldByName("d").SetAsDateTime(TDateTime(0.0));  // the zero date, not null
    dates.Post();
    dates.First();
    TRastor_ColumnList columns;
    columns.push_back(std::make_unique<TRastor_DataColumnSpec>("Datum", "d", TRastor_DataType::DateType()));
    TRastor_ReportDef root("ROOT");
    root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &dates, &columns));
    MakeRenderer(Output())->Render(root);

    TXlsxTestReader sheet(Output());
    // Two neighbouring days get 61 and 59, because the spreadsheet counts a 29.2.1900 as day 60.
    // Dates before March 1900 therefore need a different offset from later ones.
    EXPECT_DOUBLE_EQ(sheet.Cell("A1").Number(), 61);  // the spreadsheet's 1.3.1900
    EXPECT_DOUBLE_EQ(sheet.Cell("A2").Number(), 59);  // its 28.2.1900, before its phantom 29.2.
    EXPECT_EQ(sheet.Cell("A3").Text, "31.12.1899");   // not a day it can count
    EXPECT_TRUE(sheet.Cell("A3").IsText());
    EXPECT_DOUBLE_EQ(sheet.Cell("A4").Number(), 54789);
    EXPECT_TRUE(sheet.Cell("A5").IsBlank()) << "a zero date stays empty without ZeroAsBlank";
}

TEST_F(SpreadsheetTest, DetailChildrenGoBelowTheirRecordAndASkippedChildLeavesNoGap) {
    TMemTable data;
    data.AddField("n", TFieldType::String, 5);
    Fill(data, {{"r1"}, {"r2"}, {"r3"}});
    TRastor_ColumnList columns;
    columns.push_back(std::make_unique<TRastor_DataColumnSpec>("N", "n", TRastor_DataType::TextType(5)));
    TRastor_ColumnList note;
    note.push_back(std::make_unique<TRastor_TextColumnSpec>("", "note", "pod"));
    TRastor_ReportDef root("ROOT");
    auto& detail = root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &data, &columns));
    // The child is rendered while the cursor still stands on its parent record, so the hook can
    // decide by RecNo. It vetoes the note of r2, and r3 follows directly in row 4, unlike a vetoed
    // node under the root, which leaves its row empty.
    detail.Add(std::make_unique<TRastor_StaticRowDef>("NOTE", &note)).OnBeforeRender = [&](TRastor_ParentDef&, bool& render) {
        render = data.RecNo() != 2;
    };
    root.Add(std::make_unique<TRastor_TextDef>("NEXT", "konec"));
    auto renderer = MakeRenderer(Output());
    renderer->Render(root);

    TXlsxTestReader sheet(Output());
    const char* expected[] = {"r1", "pod", "r2", "r3", "pod", "konec"};
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(sheet.Cell("A" + std::to_string(row)).Text, expected[row - 1]) << "row " << row;
    // The ranges of the notes come first, as those rows finish while the detail is still running.
    // The detail's own range follows at its end and spans from the first record to the last note.
    EXPECT_EQ(renderer->FitRanges(), (std::vector<std::string>{"A2", "A5", "A1:A5"}));
}

}  // namespace
}  // namespace tulma::test
