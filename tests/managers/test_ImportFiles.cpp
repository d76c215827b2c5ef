// Reading the files the import takes: CSV in both encodings and with either separator, quoted fields as
// RFC 4180 writes them, and .xlsx workbooks with shared or inline strings, numbers, dates and named sheets.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "managers/u_ImportFile.h"
#include "support/u_TestEnvironment.h"

using namespace tulma;

namespace {

using TRows = std::vector<std::vector<std::string>>;

TEST(ImportCsv, EncodingsSeparatorsAndQuotingAreDetected) {
    struct TCase {
        const char* Name;
        // Bytes as they lie in the file. For the windows-1250 case they come from Utf8ToCp1250,
        // because this source is itself UTF-8, while the expected cells are UTF-8 in every case.
        std::string Bytes;
        std::vector<std::string> Columns;
        TRows Rows;
        std::vector<int> RowNumbers;
    };
    // A hex escape takes in every hex digit that follows it. The byte order mark can stand right
    // before "Název" only because N is no hex digit; before a header starting with A to F the
    // literal would have to be split.
    const std::vector<TCase> cases = {
        {"UTF-8 with its byte order mark, ';'", "\xEF\xBB\xBFNázev;Cena\r\nŠroub;1,5\r\n", {"Název", "Cena"}, {{"Šroub", "1,5"}}, {2}},
        {"UTF-8, ','", "Název,Cena\nŠroub,\"1,5\"\n", {"Název", "Cena"}, {{"Šroub", "1,5"}}, {2}},
        {"windows-1250, ';'", Utf8ToCp1250("Název;Výrobce\r\nŽluťoučký kůň;Čeština\r\n"), {"Název", "Výrobce"},
         {{"Žluťoučký kůň", "Čeština"}}, {2}},
        {"quoted ';', line breaks and quotes", "a;b\r\n\"x;y\";\"dva\r\nřádky\"\r\n\"řekl \"\"ne\"\"\";z\r\n", {"a", "b"},
         {{"x;y", "dva\r\nřádky"}, {"řekl \"ne\"", "z"}}, {2, 3}},
        {"blank rows left out, short rows filled, no final line break", "a;b;c\r\n;;\r\n\r\n1\r\n2;3;4", {"a", "b", "c"},
         {{"1", "", ""}, {"2", "3", "4"}}, {4, 5}},
        {"cells trimmed, a header with unknown columns", " Název ; Něco jiného \n  x ;y\n", {"Název", "Něco jiného"}, {{"x", "y"}}, {2}},
        {"a tab between fields", "a\tb\n1\t2\n", {"a", "b"}, {{"1", "2"}}, {2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TImportTable table = ParseCsvText(c.Bytes);
        EXPECT_EQ(table.Columns, c.Columns);
        EXPECT_EQ(table.Rows, c.Rows);
        EXPECT_EQ(table.RowNumbers, c.RowNumbers);
        EXPECT_TRUE(table.Overflow.empty());
    }
}

TEST(ImportCsv, ARowWiderThanTheHeaderIsMarkedAndAnOpenQuoteRefusesTheFile) {
    // Row 2 has a filled third cell under two columns and is marked. Row 3 is wider still, but its
    // surplus cells are empty, so it is not.
    EXPECT_EQ(ParseCsvText("a;b\n1;2;3\n1;2;;\n").Overflow, std::vector<int>{2});
    try {
        // The quote opened in row 2 takes the separator and the line break into the cell and is
        // still open when the text ends.
        ParseCsvText("a;b\n\"1;2\n");
        ADD_FAILURE() << "accepted";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Soubor končí uvnitř uvozovek (řádek 2).");
    }
    // Blank rows alone leave no header to read, which is an error and not an empty table.
    EXPECT_THROW(ParseCsvText("\r\n\r\n"), Exception);
}

TEST(ImportCsv, WrittenRecordsReadBackUnchanged) {
    std::string text;
    AppendCsvRecord(text, {"Název", "Poznámka"});
    // The second record holds what needs quoting: a separator, quotes and a line break. The first
    // one is read back as the header, so only this one appears in Rows.
    AppendCsvRecord(text, {"a;b", "\"x\"\r\ny"});
    const TImportTable table = ParseCsvText(text);
    // The parentheses around the braced list are needed, since the preprocessor would otherwise
    // split the macro's arguments at its commas.
    EXPECT_EQ(table.Rows, (TRows{{"a;b", "\"x\"\r\ny"}}));
}

class ImportXlsx : public testsupport::TTestEnvironment {
protected:
    // A workbook of two sheets: "Materiál" (shared strings, a number, a date with a date format, a boolean,
    // a gap in the columns) and "Sklad".
    std::filesystem::path Workbook(bool constantMemory) {
        const std::filesystem::path path = TempDir() / (constantMemory ? "inline.xlsx" : "shared.xlsx");
        lxw_workbook_options options{};
        // With constant_memory the library writes strings into the cells and keeps only the
        // current row, so the calls below must go row by row; a cell of an earlier row could no
        // longer be added.
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* first = workbook_add_worksheet(workbook, "Materiál");
        lxw_worksheet* second = workbook_add_worksheet(workbook, "Sklad");
        lxw_format* date = workbook_add_format(workbook);
        format_set_num_format(date, "dd.mm.yyyy");
        worksheet_write_string(first, 0, 0, "Název", nullptr);
        worksheet_write_string(first, 0, 1, "Cena", nullptr);
        // Column index 2 gets no cell in any row; the reader must still give it a place, or
        // "Expirace" would slide under the wrong header.
        worksheet_write_string(first, 0, 3, "Expirace", nullptr);
        worksheet_write_string(first, 0, 4, "Kusy", nullptr);
        worksheet_write_string(first, 1, 0, "Šroub M8", nullptr);
        worksheet_write_number(first, 1, 1, 0.1, nullptr);
        lxw_datetime when = {2024, 3, 15, 0, 0, 0};
        worksheet_write_datetime(first, 1, 3, &when, date);
        worksheet_write_boolean(first, 1, 4, 1, nullptr);
        // Row index 2 is skipped, so this is row 4 of the sheet.
        worksheet_write_string(first, 3, 0, "Matice", nullptr);
        worksheet_write_number(first, 3, 1, 12345678, nullptr);
        worksheet_write_string(second, 0, 0, "Číslo materiálu", nullptr);
        worksheet_write_number(second, 1, 0, 101, nullptr);
        // Closing is what writes the file, and it frees the workbook, so no sheet or format may be
        // used afterwards. An ASSERT would not compile here, because it returns without a value.
        EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
        return path;
    }
};

TEST_F(ImportXlsx, TheFirstSheetReadsWithSharedOrInlineStringsNumbersAndDateSerials) {
    for (bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "inline strings" : "shared strings");
        const TImportTable table = ReadImportFile(Workbook(constantMemory));
        EXPECT_EQ(table.Columns, (std::vector<std::string>{"Název", "Cena", "", "Expirace", "Kusy"}));
        // Dates come back as their serial: 1 January 2024 is 45292, and 31 + 29 + 14 days later is
        // 45366. The boolean reads as "1", and cells missing at the end of a row as "".
        EXPECT_EQ(table.Rows, (TRows{{"Šroub M8", "0.1", "", "45366", "1"}, {"Matice", "12345678", "", "", ""}}))
            << "15.03.2024 is day 45366";
        EXPECT_EQ(table.RowNumbers, (std::vector<int>{2, 4}));
    }
}

TEST_F(ImportXlsx, ASheetIsChosenByNameAndAMissingOneIsNamedInTheRefusal) {
    const std::filesystem::path path = Workbook(false);
    EXPECT_EQ(ReadImportFile(path, "Sklad").Rows, (TRows{{"101"}}));
    // The sheet is found although the letter case of its name differs.
    EXPECT_EQ(ReadImportFile(path, "sklad").Columns, std::vector<std::string>{"Číslo materiálu"});
    try {
        ReadImportFile(path, "Pracovníci");
        ADD_FAILURE() << "accepted";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Soubor " + path.string() + " nemá list „Pracovníci“ (listy: Materiál, Sklad).");
    }
}

TEST_F(ImportXlsx, AFileThatIsNoWorkbookOrOfAnotherSuffixIsRefused) {
    const std::filesystem::path fake = TempDir() / "fake.xlsx";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is read. The content would pass as CSV, but the suffix calls for a workbook.
    std::ofstream(fake) << "Název;Cena\n";
    EXPECT_THROW(ReadImportFile(fake), Exception);
    const std::filesystem::path other = TempDir() / "list.ods";
    std::ofstream(other) << "x";
    EXPECT_THROW(ReadImportFile(other), Exception);
    EXPECT_THROW(ReadImportFile(TempDir() / "missing.csv"), Exception);
}

}  // namespace
