/*
 * Checks the list of relations between tables and the counting built on it. The first two tests
 * look only at the schemas: each relation has to name an existing integer field and lead to a
 * table that starts with an integer field. The fixture test then writes table files, loads them
 * and counts the rows that name a given id, in one table or across all related ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/u_Exceptions.h"
#include "store/u_TableReferences.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

TEST(TableRelations, EveryRelationNamesAnIntegerFieldAndATableWithAnIdentity) {
    for (const TRelation& relation : TableRelations()) {
        const TTableSchema& from = SchemaOf(relation.From);
        SCOPED_TRACE(std::string(from.TableName) + "." + relation.Field);
        // An unknown field name raises here instead of giving an index, so the array access below
        // is reached only with a valid position.
        const int field = SchemaFieldIndex(from, relation.Field);
        EXPECT_EQ(from.Fields[static_cast<size_t>(field)].Type, TFieldType::Integer);
        EXPECT_EQ(SchemaOf(relation.To).Fields.front().Type, TFieldType::Integer);
    }
}

TEST(TableRelations, AFieldTheTableLacksIsRefusedNamingFieldAndTable) {
    try {
        SchemaFieldIndex(SchemaOf(TTableId::Worker), "wrkr_nm");
        // FAIL returns from the test rather than throwing, so the handler below never sees it.
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Tabulka mdWorker nemá pole wrkr_nm");
    }
}

class References : public TTestDatabase {};

TEST_F(References, RowsNamingARowAreCountedOncePerRowAndPerTable) {
    WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "A"}, {"tocr-id", "1"}},
                                        {{"id", "2"}, {"name", "B"}, {"tocr-id", "1"}}});
    WriteTable(TTableId::Storage, {{{"id", "1"}, {"amount", "1"}, {"artc-id", "7"}, {"stpl-id", "1"}},
                                   {{"id", "2"}, {"amount", "1"}, {"artc-id", "7"}, {"stpl-id", "2"}},
                                   {{"id", "3"}, {"amount", "1"}, {"artc-id", "8"}, {"stpl-id", "1"}}});
    // A move from place 1 to place 1 names it twice and counts once.
    WriteTable(TTableId::StorageMove, {{{"id", "1"}, {"amount", "1"}, {"artc-id", "7"}, {"source", "1"}, {"dest", "1"}},
                                       {{"id", "2"}, {"amount", "1"}, {"artc-id", "7"}, {"source", "2"}, {"dest", "1"}}});
    ReloadDatabase();
    // Storage rows 1 and 3 name place 1, which gives 2. Both moves name it as well, so the call
    // without a table adds 2 and 2 to 4.
    EXPECT_EQ(CountReferencing(TTableId::StoragePlace, 1, TTableId::Storage), 2);
    EXPECT_EQ(CountReferencing(TTableId::StoragePlace, 1, TTableId::StorageMove), 2);
    EXPECT_EQ(CountReferencing(TTableId::StoragePlace, 1), 4);
    EXPECT_EQ(CountReferencing(TTableId::StoragePlace, 2), 2);
    EXPECT_EQ(CountReferencing(TTableId::StoragePlace, 3), 0);
    // Storage rows 1 and 2 and both moves name article 7. No article record was written, so
    // counting looks at the naming fields and does not need the named row to exist.
    EXPECT_EQ(CountReferencing(TTableId::Article, 7), 4);
    EXPECT_EQ(CountReferencing(TTableId::StoragePlace, 1, TTableId::Worker), 0) << "no relation, no rows";
}

}  // namespace
