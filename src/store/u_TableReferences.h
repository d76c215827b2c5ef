// How many rows of the loaded data store name a row through the schema's relations: the one answer to
// "is this row still in use" for every manager and check.
#pragma once

#include <cstdint>

#include "store/u_TableSchema.h"

namespace tulma {

// The number of rows, over every table with a relation to table, whose relation field names the row identity
// id (a row naming it through two fields counts once). Reads cells only: no current record moves.
int CountReferencing(TTableId table, int64_t id);
// The same, counting only the rows of the table from.
int CountReferencing(TTableId table, int64_t id, TTableId from);

}  // namespace tulma
