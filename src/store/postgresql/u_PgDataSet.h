// A whole data set between the in-memory tables and a database: written into an empty database in one
// transaction (all or nothing), and loaded from one consistent snapshot, read on a few connections at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "store/u_TableSchema.h"

namespace tulma {

class TMemTable;
class TPgConnection;

// The in-memory table of each stored table (the data store's, or a caller's own).
using TTableAccess = std::function<TMemTable&(TTableId)>;

// Creates the schema in the connection's database and copies every table's rows into it, then adds the
// foreign keys, all in one transaction; returns the rows written per table, in table order. A database
// that holds anything already is refused ("Databáze ... není prázdná"), and so is a row the schema's keys
// refuse (a repeated or missing identity, a repeated unique key named with its table and value, a
// reference to no row): then nothing is written.
std::array<int, kTableCount> WriteDataSet(TPgConnection& connection, const TTableAccess& tables);

// How a load reads.
struct TPgLoadOptions {
    // The connections it reads on at most, the caller's included; 0 takes a few by the machine's cores.
    unsigned Connections = 0;
    // Called once the snapshot is taken (and handed out, when more connections are to read), before any
    // other connection takes it up and before any table is read.
    std::function<void()> SnapshotExported;
};

// Appends every table's rows from the database, in table order, from one snapshot (what other desks commit
// meanwhile is not seen halfway). When a table is large, a few more connections to the same database read
// in that same snapshot beside the caller's, a large table in ranges of rows; where no more connections can
// be made (a server short of connection slots) the caller's connection reads everything. The tables are
// emptied by the caller. A database without this program's schema, or with a schema version this program
// does not know, is refused before anything is read; a value a field does not take raises naming the
// table, the row (counted in the whole table) and the column. Returns the last change-log
// sequence of that snapshot: the tables hold every change through it, and a desk applies the changes after
// it (TPgChangeLog::ChangesAfter).
int64_t LoadDataSet(TPgConnection& connection, const TTableAccess& tables, const TPgLoadOptions& options = {});

}  // namespace tulma
