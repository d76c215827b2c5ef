// "Excel - Materiál k objednání" read back from the workbook: the short cards with what to order and the
// total line, whose value is the sum of the rows'.
#include <gtest/gtest.h>

#include "reports/exports/u_xls_materialkobjednani.h"
#include "u_ExportFixture.h"

namespace tulma::test {
namespace {

class ArticlesToOrderExport : public ExportTest {
protected:
    ArticlesToOrderExport() {
        // The first card has an order amount of 50 beside its minimum of 20, the third only a
        // minimum of 4; the test expects 50 and 4 as what to order. The second, with a minimum of
        // 1, is not expected among the short cards.
        WriteTable(TTableId::ArticleMinimum, {{{"id", "1"}, {"artr-id", "1"}, {"min-am", "20"}, {"order-am", "50"}},
                                              {{"id", "2"}, {"artr-id", "2"}, {"min-am", "1"}},
                                              {{"id", "3"}, {"artr-id", "3"}, {"min-am", "4"}}});
        // The reload comes after the write, so the loaded tables hold these minimums.
        ReloadDatabase();
    }
};

TEST_F(ArticlesToOrderExport, TheWorkbookListsWhatToOrderAndItsTotal) {
    auto options = OptionsOf("TUL-x130-obj");
    const TXlsxTestReader sheet = Run("TUL-x130-obj", *options);
    EXPECT_EQ(sheet.Cell("A1").Text.rfind("Excel - Materiál k objednání", 0), 0u);
    const int label = RowWith(sheet, "A", "Výdejna:");
    ASSERT_GT(label, 0);
    EXPECT_EQ(sheet.Cell("B" + std::to_string(label)).Text, "* vše *");
    // The same word with a colon marks the filter line; without it, the table's heading row.
    const int header = RowWith(sheet, "A", "Výdejna");
    ASSERT_GT(header, 0);
    EXPECT_EQ(sheet.Cell("J" + std::to_string(header)).Text, "Hodnota");
    const int total = RowWith(sheet, "C", "Celkem: 2 karty");
    ASSERT_GT(total, header);
    double sum = 0;
    // The cards fill the rows between heading and total: with the heading in row 5 the total must
    // stand in row 8, leaving rows 6 and 7.
    for (int row = header + 1; row < total; ++row) sum += sheet.Cell("J" + std::to_string(row)).Number();
    EXPECT_EQ(total - header - 1, 2) << "two short cards";
    EXPECT_DOUBLE_EQ(sum, 510.0);
    EXPECT_DOUBLE_EQ(sheet.Cell("J" + std::to_string(total)).Number(), sum);
    EXPECT_DOUBLE_EQ(sheet.Cell("H" + std::to_string(header + 1)).Number(), 4.0) << "gloves, number 3: what is missing";
    EXPECT_DOUBLE_EQ(sheet.Cell("H" + std::to_string(header + 2)).Number(), 50.0) << "screws, number 100: the order amount";
}

}  // namespace
}  // namespace tulma::test
