// The stock card minimums' table file in tulma-admin: an old data directory without it is sound, check finds
// a minimum of a stock card that does not exist and a card with two minimums, dump prints the table.
#include <gtest/gtest.h>

#include <string>

#include "u_AdminFixture.h"

namespace tulma::testsupport {
namespace {

class AdminMinimum : public TAdminFixture {
protected:
    AdminMinimum() {
        WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Výdejna"}}});
        WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kusy"}, {"abbrev", "ks"}, {"pieces", "T"}, {"default", "T"}}});
        WriteTable(TTableId::Article, {{{"id", "1"}, {"name", "Vrták"}, {"number", "100001"}, {"type-code", "0"}, {"uom-id", "1"}}});
        WriteTable(TTableId::ArticleRecord, {{{"id", "1"}, {"avail-am", "0"}, {"cart-am", "0"}, {"total-am", "0"},
                                              {"artc-id", "1"}, {"tocr-id", "1"}}});
    }
};

TEST_F(AdminMinimum, ADirectoryWithoutTheMinimumsFileIsSound) {
    ASSERT_FALSE(TableFileExists("ArticleMinimum.xml"));
    TAdminRun run = Run({"check", Dir()});
    EXPECT_EQ(run.Status, 0) << run.Out;
    run = Run({"dump", Dir()});
    EXPECT_NE(run.Out.find("mdArticleMinimum,ArticleMinimum.xml,0\r\n"), std::string::npos) << run.Out;
}

TEST_F(AdminMinimum, CheckFindsAMinimumOfAMissingCardAndACardWithTwoAndDumpPrintsThem) {
    WriteTable(TTableId::ArticleMinimum, {{{"id", "1"}, {"artr-id", "1"}, {"min-am", "5"}, {"order-am", "20"}},
                                          {{"id", "2"}, {"artr-id", "1"}, {"min-am", "3"}},
                                          {{"id", "3"}, {"artr-id", "9"}, {"min-am", "1"}}});
    TAdminRun run = Run({"check", Dir()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("Minimum zásoby 3"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("minimum skladové karty"), std::string::npos) << run.Out;
    run = Run({"dump", Dir(), "ArticleMinimum"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "armn_id,artr_id,armn_min_am,armn_order_am\r\n1,1,5,20\r\n2,1,3,\r\n3,9,1,\r\n");
}

}  // namespace
}  // namespace tulma::testsupport
