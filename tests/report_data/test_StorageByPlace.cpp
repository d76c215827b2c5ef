// The working table of storage by place: which storage rows it keeps, what it joins, how it is ordered.
#include <gtest/gtest.h>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "report_data/u_ReportDataFixture.h"
#include "reports/data/u_rd_StorageByPlace.h"

namespace tulma {
namespace {

// Checks the row set BuildStorageByPlaceSet returns against the storage rows the fixture loads.
// One test passes three empty filters and looks at joins, order and display settings. The other
// narrows by amount, place and article together, then by amount alone. Both rely on the fixture's
// exact numbers, so a change to its storage rows changes the counts here.
class StorageByPlace : public testsupport::TReportDataFixture {};

// Puts neighbouring columns side by side with bars, so one search can check several of them:
// "|0.000|||ks" means a zero amount, no piece number, no asset number and the unit ks. Leaves the
// table's cursor at the end.
std::vector<std::string> Rows(TMemTable& table) {
    std::vector<std::string> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back(table.FieldByName("stpl_nm").AsString() + "|" + table.FieldByName("_artno").AsString() + "|" +
                       table.FieldByName("stor_am").DisplayText() + "|" + table.FieldByName("_pieceno").AsString() + "|" +
                       table.FieldByName("pice_asset_no").AsString() + "|" + table.FieldByName("uom_abbr").AsString());
    return rows;
}

TEST_F(StorageByPlace, KeepsRowsWithArticleAndPlaceSortedByPlaceThenArticleNumber) {
    auto table = BuildStorageByPlaceSet(TFilter_Article(), TFilter_StoragePlace(), TFilter_Storage());
    const auto rows = Rows(*table);
    // Six storage rows go in; row 5 names article 99 and row 6 place 99, neither of which exists,
    // so both drop out. The zero amount of row 4 is kept.
    ASSERT_EQ(rows.size(), 4u);
    // Place 2 first (its rows by article number 3, 20, 100), then place 3.
    EXPECT_NE(rows[0].find("Regál A|"), std::string::npos);
    EXPECT_NE(rows[0].find("|0.000|||ks"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("|1.000|001|INV-001|ks"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("|7.500|||m"), std::string::npos) << rows[2];
    EXPECT_EQ(rows[3].rfind("Regál B|", 0), 0u) << rows[3];
    // Rows() ran the cursor past the last record, so the table has to be positioned again before a
    // field is read.
    table->First();
    EXPECT_EQ(table->FieldByName("stpl_desc").AsString(), "Vlevo u dveří");
    table->Last();
    EXPECT_EQ(table->FieldByName("_combined_nm").AsString(), "Šroub M8;Acme;X;pozink");
    EXPECT_EQ(table->FieldByName("artc_no").AsInteger(), 100);
    EXPECT_EQ(table->FieldByName("stor_am").DisplayWidth, 15);
}

TEST_F(StorageByPlace, AllThreeFiltersApply) {
    TFilter_Storage storage;
    storage.SetAmountCriterion(FloatExpression(TExpressionOperator::Greater(), 0));
    TFilter_StoragePlace places;
    // The criteria differ from the stored names in case and, for "sroub", in the háček too, so
    // matching has to ignore both.
    places.SetNameCriterion(TextExpression(TExpressionOperator::BeginsWith(), "regál a"));
    TFilter_Article articles;
    articles.SetNameCriterion(TextExpression(TExpressionOperator::Contains(), "sroub"));
    auto table = BuildStorageByPlaceSet(articles, places, storage);
    ASSERT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->FieldByName("stor_id").AsInteger(), 2);
    // With the amount filter alone, rows 1, 2 and 3 remain: row 4 holds zero, and rows 5 and 6
    // still fail the joins although their amount is 4.
    EXPECT_EQ(BuildStorageByPlaceSet(TFilter_Article(), TFilter_StoragePlace(), storage)->RecordCount(), 3);
}

}  // namespace
}  // namespace tulma
