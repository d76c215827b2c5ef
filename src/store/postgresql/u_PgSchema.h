// The database form of the stored tables, derived from the table descriptions: one PostgreSQL table per
// stored table holding the fields a table file holds (same names, typed columns), primary keys on the row
// identities, the natural keys the managers keep unique (UniqueKeys), the schema's relations as foreign
// keys, and a column tulma_row numbering the rows in table
// order (the order a table file holds them in); beside them the schema version, the change log the
// desks apply and the desks that are working.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "store/u_TableSchema.h"

namespace tulma {

class TPgConnection;

// The version of the schema this program creates and reads. Version 1 lacked the unique keys, versions 1
// and 2 held passwords in 32 characters (too few for a strong hash); a reader takes them as they are, and
// UpgradeSchema brings them to this version for a writer.
constexpr int kPgSchemaVersion = 3;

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

// A natural key the managers keep unique beside the row identity; a row whose first key column is null
// or empty takes no part (as the data check counts repeats).
struct TPgUniqueKey {
    TTableId Table;
    std::vector<const char*> Columns;
    const char* What;  // the key's Czech name in a refusal
};
const std::vector<TPgUniqueKey>& UniqueKeys();
// The statements adding the unique keys as unique indexes "<table>_<columns>_key".
std::string UniqueKeySql();
// Raises Exception "Data nelze zapsat do databáze: v tabulce T se opakuje <what> (<columns>) „value“ ..."
// for the first key a repeated value in the database breaks; run inside the writing transaction before
// UniqueKeySql, so the administrator reads which row to mend rather than the server's index name.
void RequireUniqueKeys(TPgConnection& connection);
// Brings a schema of an older version to kPgSchemaVersion in one transaction (version 1: adds the unique
// keys, refused as RequireUniqueKeys when the data break one; versions 1 and 2: widens user_pwd to its size
// in the table description); nothing for a current schema. Raises for a
// database without this program's schema or with a later version than this program's.
void UpgradeSchema(TPgConnection& connection);

// The schema version of the database: 0 when it holds no schema of this program.
int ReadSchemaVersion(TPgConnection& connection);
// Whether the database holds no table, view or sequence outside the system's schemas.
bool DatabaseIsEmpty(TPgConnection& connection);

}  // namespace tulma
