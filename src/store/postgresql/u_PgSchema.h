// The database form of the stored tables, derived from the table descriptions: one PostgreSQL table per
// stored table holding the fields a table file holds (same names, typed columns), primary keys on the row
// identities, the schema's relations as foreign keys, and a column tulma_row numbering the rows in table
// order (the order a table file holds them in); beside them the schema version, the change log the
// desks apply and the desks that are working.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "store/u_TableSchema.h"

namespace tulma {

class TPgConnection;

// The version of the schema this program creates and reads. A later program upgrades older versions.
constexpr int kPgSchemaVersion = 1;

// A stored field as a column.
struct TPgColumn {
    int Field;             // index in the table
    const char* Name;
    TFieldType Type;
    int Size;              // characters of a String field
    TReadRule Rule;
    // A row in the database holds what a load of the table file written from the same row would give:
    // amounts and whole numbers read with a default (Amount, Int0) hold 0 for null, and the dates written
    // empty for the zero date hold null for it.
    bool NullAsZero;
    bool ZeroDateAsNull;
};

struct TPgTable {
    const TTableSchema* Schema;
    std::string Name;                 // the table name in lower case ("mdarticle"), as the server folds it
    std::vector<TPgColumn> Columns;   // the fields a table file reads, in definition order
    int IdentityColumn;               // index in Columns of the row identity; -1 for a table without one
    std::string ColumnList;           // "artc_id, artc_no, ..." for statements
};

// Every table's database form, in table order.
const std::array<TPgTable, kTableCount>& PgTables();
const TPgTable& PgTableOf(TTableId id);

// The statements creating the schema's tables with their primary keys, the schema version row, the change
// log and the desks; no foreign keys (ForeignKeySql), so rows can be copied in first and checked at once.
std::string SchemaTablesSql();
// The statements adding the relations as foreign keys, deferrable, so one transaction may write rows in
// any order. A relation that may name no row by -1 checks a generated column "<field>_ref" that is null
// for -1.
std::string ForeignKeySql();

// The schema version of the database: 0 when it holds no schema of this program.
int ReadSchemaVersion(TPgConnection& connection);
// Whether the database holds no table, view or sequence outside the system's schemas.
bool DatabaseIsEmpty(TPgConnection& connection);

}  // namespace tulma
