/*
 * Exercises the storage rows: listing them with joined names, adding and removing amounts,
 * reserving, and deleting a row. The rows are written as tables and loaded by the constructor, and
 * most results are read back through the list as text. Adding and removing leave the commit to the
 * caller, so the tests commit before they reload, while deleting commits by itself. Bulk rows may
 * stay at zero, whereas the row of a piece exists just as long as the piece lies there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/u_mgr_Storage.h"
#include "u_StockFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// Article 1 "Lano" (bulk, unit m, number 12) and article 2 "Vrtačka" (pieces 1 and 2); storage rows:
// 1: 3 of article 1 on place 2, 1 of it reserved; 2: piece 1 on place 2; 3: 4 of article 1 on place 9,
// which does not exist.
class StorageRows : public TStockFixture {
protected:
    // Places and cribs are not written here; they come from the base fixture. The reload at the
    // end is needed because the managers work on the loaded tables, not on the written ones.
    StorageRows() {
        WriteTable(TTableId::Article, {{{"id", "1"}, {"number", "12"}, {"name", "Lano"}, {"uom-id", "2"}, {"type-code", "0"}},
                                       {{"id", "2"}, {"number", "3"}, {"name", "Vrtačka"}, {"type-code", "1"}}});
        WriteTable(TTableId::Piece, {{{"id", "1"}, {"number", "1"}, {"state-code", "1"}, {"artc-id", "2"}, {"tocr-id", "1"}},
                                     {{"id", "2"}, {"number", "2"}, {"state-code", "1"}, {"artc-id", "2"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::Storage,
                   {{{"id", "1"}, {"amount", "3"}, {"cart-am", "1"}, {"artc-id", "1"}, {"stpl-id", "2"}},
                    {{"id", "2"}, {"amount", "1"}, {"artc-id", "2"}, {"pice-id", "1"}, {"stpl-id", "2"}},
                    {{"id", "3"}, {"amount", "4"}, {"artc-id", "1"}, {"stpl-id", "9"}}});
        ReloadDatabase();
    }

    // Joins the fields of each row with a bar after every value, so that an empty one stays
    // visible: a bulk row shows "||" where the piece number would be.
    static std::vector<std::string> Rows(const TFilter_Storage& filter = TFilter_Storage()) {
        auto list = TmgrStorage::Instance().List(filter);
        std::vector<std::string> rows;
        for (list->First(); !list->Eof(); list->Next()) {
            std::string row;
            for (const char* field : {"stor_id", "stpl_nm", "tocr_no", "_artno", "_pieceno", "uom_abbr", "stor_am",
                                      "stor_cart_am", "_avail_am"})
                row += list->FieldByName(field).AsString() + "|";
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(StorageRows, ListJoinsPlacesArticlesAndPiecesAndSkipsMissingPlaces) {
    // Row 3 is left out because its place 9 does not exist. Article number 3 comes before 12,
    // hence row 2 before row 1. The last value is the amount less the reservation, 3 - 1 = 2 for
    // the rope.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2|Regál A|10|0000000003|001||1|0|1|",
                                                "1|Regál A|10|0000000012||m|3|1|2|"}));
    TFilter_Storage filter;
    filter.ToolCribId = 2;
    EXPECT_TRUE(Rows(filter).empty());
    filter.ToolCribId = 1;
    // Amounts are matched with a tolerance: 3.0004 still finds the row holding 3, while the other
    // row of the crib, holding 1, is filtered out.
    filter.SetAmountCriterion(FloatExpression(TExpressionOperator::Equal(), 3.0004));
    EXPECT_EQ(Rows(filter).size(), 1u);
    EXPECT_EQ(filter.GetDescription(), "");
    auto list = TmgrStorage::Instance().List(filter);
    EXPECT_EQ(list->FieldByName("_avail_am").DisplayFormat, ",0.000");
}

TEST_F(StorageRows, PuttingAndTakingBulkAmounts) {
    // Row 1 goes 3 + 2 - 1 = 4. The last argument true also takes the removed 1 off the
    // reservation, so it ends at 0. Place 4 has no row for the article yet and gets the new row 4.
    TmgrStorage::Instance().AddToStorage(1, 1, -1, 2, 2);
    TmgrStorage::Instance().RemoveFromStorage(1, 1, -1, 2, 1, true);
    TmgrStorage::Instance().AddToStorage(2, 1, -1, 4, 1.5);
    Database().Commit();
    ReloadDatabase();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"2|Regál A|10|0000000003|001||1|0|1|",
                                                "1|Regál A|10|0000000012||m|4|0|4|",
                                                "4|Regál B|20|0000000012||m|1.5|0|1.5|"}));
}

TEST_F(StorageRows, PiecesLieInOneRowEach) {
    // Piece 1 already has a row, and a second one would put it in two places, so the call is
    // refused.
    EXPECT_EQ(PlainMessageOf([] { TmgrStorage::Instance().AddToStorage(1, 2, 1, 2, 1); }), "Chyba integrity dat!");
    TmgrStorage::Instance().AddToStorage(1, 2, 2, 2, 1);
    // Taking a piece out removes its row instead of leaving it at zero. The same call again
    // therefore finds nothing and reports an integrity error.
    TmgrStorage::Instance().RemoveFromStorage(1, 2, 1, 2, 1, false);
    EXPECT_EQ(PlainMessageOf([] { TmgrStorage::Instance().RemoveFromStorage(1, 2, 1, 2, 1, false); }),
              "Chyba integrity dat!");
    TFilter_Storage pieces;
    pieces.ArticleId = 2;
    EXPECT_EQ(Rows(pieces), std::vector<std::string>{"4|Regál A|10|0000000003|002||1|0|1|"});
}

TEST_F(StorageRows, ReservationsFollowTheRow) {
    // The first argument 7 does not keep the reservation from reaching row 2: the row is found by
    // article, piece and place.
    TmgrStorage::Instance().AddCartAmount(7, 2, 1, 2, 1);
    TmgrStorage::Instance().AddCartAmount(1, 1, -1, 4, 1);  // no row there: nothing
    auto piece = TmgrStorage::Instance().GetById(2);
    EXPECT_EQ(piece->CartAmount, 1);
    EXPECT_EQ(piece->FreeAmount(), 0);
    ASSERT_NE(piece->Piece(), nullptr);
    EXPECT_EQ(piece->Piece()->Number, 1);
    EXPECT_EQ(piece->Place()->Name, "Regál A");
    EXPECT_EQ(piece->Article()->Name, "Vrtačka");
}

TEST_F(StorageRows, OnlyEmptyBulkRowsCanBeDeleted) {
    EXPECT_EQ(MessageOf([] { TmgrStorage::Instance().Delete(2); }), "Nelze zrušit uložení konkrétního kusu!");
    EXPECT_EQ(MessageOf([] { TmgrStorage::Instance().Delete(1); }),
              "Nelze zrušit záznam o uložení materiálu, pokud je množství nenulové!");
    // Taking all 3 leaves the bulk row in place with amount 0, and from then on Delete accepts it.
    TmgrStorage::Instance().RemoveFromStorage(1, 1, -1, 2, 3, false);
    Database().Commit();
    TmgrStorage::Instance().Delete(1);
    ReloadDatabase();
    EXPECT_FALSE(TmgrStorage::Instance().GetById(1));
    EXPECT_TRUE(TmgrStorage::Instance().GetById(2));
}

TEST_F(StorageRows, AFailedDeleteLeavesTheLastCommittedState) {
    TmgrStorage::Instance().RemoveFromStorage(1, 1, -1, 2, 3, false);
    Database().Commit();
    ReloadDatabase();
    const std::string before = Snapshot();
    // Switched on after the preparation is committed, so that the commit inside Delete is the one
    // that fails. The row removed in memory has to come back for the snapshots to match.
    FailCommits();
    EXPECT_THROW(TmgrStorage::Instance().Delete(1), std::exception);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
