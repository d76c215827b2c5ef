// "Výpůjčky po termínu" through the pages it hands to the preview: only the loans still out after their due
// day, with the days over, the holder and what is still out; the crib choice of its options.
#include <gtest/gtest.h>

#include "reports/printed/u_rp_vypujckypoterminu.h"
#include "u_PrintedReportFixture.h"

namespace tulma {
namespace {

using reporttest::TPrintedReportFixture;

class OverdueLoansReport : public TPrintedReportFixture {};

TEST_F(OverdueLoansReport, ListsTheLoansStillOutAfterTheirDueDayWithTheCommonFrame) {
    auto options = OptionsFor<TqrpOptionsVypujckyPoTerminu>("TUL-225-ptr");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->ToolCribId, -1);
    const TPageStore* store = Run("TUL-225-ptr", *options);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Orientation, QPageLayout::Landscape);
    const auto texts = AllTexts(*store);
    EXPECT_NE(IndexOf(texts, "TUL-225-ptr"), -1);
    EXPECT_NE(IndexOf(texts, "Tisková sestava systému TULMA"), -1);
    EXPECT_GE(Count(texts, "Výpůjčky po termínu"), 2);  // page header and title
    ASSERT_EQ(store->DetailTables().size(), 1u);
    const TDetailTable& table = store->DetailTables()[0];
    EXPECT_EQ(table.Captions, (std::vector<std::string>{"Dní po termínu", "Termín", "Č. dokladu", "Vystaveno",
                                                        "Prac. č.", "Pracovník", "Č. materiálu", "Materiál", "Kus",
                                                        "Inventární číslo", "Zbývá vrátit", "MJ"}));
    // Due 10.3. and out: five days at 15.3.; returned and due-today loans are not listed.
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-200000", "Dní po termínu"), "5");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-200000", "Pracovník"), "Novák Jan");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-200000", "Kus"), "003");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-200000", "Zbývá vrátit"), "1.000");

    SetNow(TDateTime::EncodeDateTime(2024, 3, 16, 8, 0, 0));
    options->ToolCribId = 1;
    store = Run("TUL-225-ptr", *options);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(IndexOf(AllTexts(*store), "7 - Hlavní výdejna"), -1);
    EXPECT_EQ(store->DetailTables()[0].Rows.size(), 2u);  // the loan due 15.3. joins it
    options->ToolCribId = 2;
    EXPECT_TRUE(Run("TUL-225-ptr", *options)->DetailTables()[0].Rows.empty());
}

}  // namespace
}  // namespace tulma
