// "Materiál k objednání": the short stock cards of the report data set with what to order, and its totals
// checked against the data, in the pages and in the PDF file as pdftotext reads it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "reports/data/u_rd_ArticlesToOrder.h"
#include "reports/printed/u_PageEngineExport.h"
#include "reports/printed/u_rp_materialkobjednani.h"
#include "u_PrintedReportFixture.h"

namespace tulma {
namespace {

using reporttest::TPrintedReportFixture;

// Crib 7 holds 12.5 m of screws (price 10), one drill (1500) and no gloves (2.5): the screws' minimum is 20
// with an order of 50, the drill's is 1 (equal, not short), the gloves' 4.
class ArticlesToOrderReport : public TPrintedReportFixture {
protected:
    // The base fixture is already constructed when this body runs, so the minimum table is added
    // to its data and the reload then brings it into the database the reports read. Only the
    // screws have an order amount; leaving it out for the gloves exercises the case where the
    // shortage itself is ordered.
    ArticlesToOrderReport() {
        WriteTable(TTableId::ArticleMinimum, {{{"id", "1"}, {"artr-id", "1"}, {"min-am", "20"}, {"order-am", "50"}},
                                              {{"id", "2"}, {"artr-id", "2"}, {"min-am", "1"}},
                                              {{"id", "3"}, {"artr-id", "3"}, {"min-am", "4"}}});
        ReloadDatabase();
    }
};

TEST_F(ArticlesToOrderReport, TheTotalsAreTheSumOfWhatIsOrdered) {
    // With -1 the set is not narrowed to one crib.
    auto set = BuildArticlesToOrderSet(-1);
    const std::vector<TOrderTotal> totals = ArticlesToOrderTotals(*set);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].CribNumber, 7);
    // The last total carries -1 in place of a crib number and sums over the cribs. With one crib
    // in the data it covers the same two cards.
    EXPECT_EQ(totals[1].CribNumber, -1);
    EXPECT_EQ(totals[1].Cards, 2);
    double sum = 0;
    // The sum is taken again from the rows, so the totals are checked against the set itself and,
    // below, against fixed numbers: 50 screws at 10 make 500, 4 gloves at 2.5 make 10, together
    // 510.
    for (set->First(); !set->Eof(); set->Next())
        sum += set->FieldByName("_order_am").AsFloat() * set->FieldByName("artc_price").AsFloat();
    EXPECT_DOUBLE_EQ(totals[1].Value, sum);
    EXPECT_DOUBLE_EQ(totals[1].Value, 50 * 10 + 4 * 2.5);
}

TEST_F(ArticlesToOrderReport, ListsTheShortCardsPerCribWithTheirTotals) {
    auto options = OptionsFor<TqrpOptionsMaterialKObjednani>("TUL-130-obj");
    ASSERT_NE(options, nullptr);
    const TPageStore* store = Run("TUL-130-obj", *options);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Orientation, QPageLayout::Landscape);
    const auto texts = AllTexts(*store);
    EXPECT_NE(IndexOf(texts, "TUL-130-obj"), -1);
    EXPECT_GE(Count(texts, "Materiál k objednání"), 2);
    EXPECT_NE(IndexOf(texts, "Celkem: 2 karty, hodnota objednávky 510.00"), -1);
    ASSERT_EQ(store->DetailTables().size(), 1u);
    const TDetailTable& table = store->DetailTables()[0];
    EXPECT_EQ(table.Captions, (std::vector<std::string>{"Číslo mat.", "Materiál", "MJ", "K dispozici", "Minimum", "Chybí",
                                                        "Objednat", "Cena / MJ", "Hodnota"}));
    ASSERT_EQ(table.Rows.size(), 2u) << "the drill at its minimum is not listed";
    // Cell finds the row by its unit, which works because the two listed cards differ in it: "m"
    // is the screws, "ks" the gloves. The shortage is 20 - 12.5 = 7.5, yet 50 is ordered, as the
    // card's order amount says.
    EXPECT_EQ(Cell(table, "MJ", "m", "Chybí"), "7.500");
    EXPECT_EQ(Cell(table, "MJ", "m", "Objednat"), "50.000");
    EXPECT_EQ(Cell(table, "MJ", "m", "Hodnota"), "500.00");
    EXPECT_EQ(Cell(table, "MJ", "ks", "Hodnota"), "10.00");

    // Choosing a crib by id has to name it in the printed text, by its number and name.
    options->ToolCribId = 1;
    EXPECT_NE(IndexOf(AllTexts(*Run("TUL-130-obj", *options)), "7 - Hlavní výdejna"), -1);
}

TEST_F(ArticlesToOrderReport, ThePdfCarriesTheRowsAndTheTotal) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is missing";
    auto options = OptionsFor<TqrpOptionsMaterialKObjednani>("TUL-130-obj");
    const TPageStore* store = Run("TUL-130-obj", *options);
    ASSERT_NE(store, nullptr);
    // The directory and the PDF in it go away with this object, so it must outlive the pdftotext
    // run.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("objednavka.pdf"));
    SaveStoreAs(*store, path.toStdString(), TExportFormat::Pdf);
    QProcess process;
    // The option -layout keeps the text placed as on the page, and the final "-" sends it to
    // standard output, where it is read below.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const std::string text = QString::fromUtf8(process.readAllStandardOutput()).toStdString();
    EXPECT_NE(text.find("Celkem: 2 karty, hodnota objednávky 510.00"), std::string::npos) << text;
    EXPECT_NE(text.find("500.00"), std::string::npos);
    EXPECT_NE(text.find("Šroub M8"), std::string::npos);
    // The drill has exactly its minimum of 1, so its name must be absent from the whole file.
    EXPECT_EQ(text.find("Vrtačka"), std::string::npos) << "the drill is not short";
}

}  // namespace
}  // namespace tulma
