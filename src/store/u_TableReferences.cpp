/*
 * Answers by walking the rows of each table that has a relation to the asked one, so the cost
 * grows with the data and nothing has to be kept up to date.
 */
#include "store/u_TableReferences.h"

#include <vector>

#include "store/u_dmDatabase.h"

namespace tulma {
namespace {

// The rows of from naming id of table through any of from's relations to table.
int CountRowsOf(TTableId from, TTableId table, int64_t id) {
    const TTableSchema& schema = SchemaOf(from);
    // A table may point at the same target twice, as StorageMove does with its source and
    // destination places.
    std::vector<int> fields;
    for (const TRelation& relation : TableRelations())
        if (relation.From == from && relation.To == table) fields.push_back(SchemaFieldIndex(schema, relation.Field));
    if (fields.empty()) return 0;
    const TMemTable& rows = GetDatabase().Table(from);
    int count = 0;
    for (int row = 0, total = rows.RecordCount(); row < total; ++row) {
        for (int field : fields) {
            // The null test keeps an empty cell from matching id 0.
            if (!rows.CellIsNull(row, field) && rows.CellInteger(row, field) == id) {
                ++count;
                break;
            }
        }
    }
    return count;
}

}  // namespace

int CountReferencing(TTableId table, int64_t id) {
    int count = 0;
    for (const TTableSchema& schema : TableSchemas()) count += CountRowsOf(schema.Id, table, id);
    return count;
}

int CountReferencing(TTableId table, int64_t id, TTableId from) { return CountRowsOf(from, table, id); }

}  // namespace tulma
