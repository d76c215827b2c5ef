/*
 * Derives the database's tables from the program's own table descriptions and produces the SQL
 * that creates, constrains and upgrades them. PgTables translates the descriptions once, and the
 * SQL builders read that translation, so names and column types agree between them. The builders
 * only return text; a caller runs it, and WriteDataSet does so in the order tables, rows, unique
 * keys, foreign keys. For a database that already holds data, UpgradeSchema compares the stored
 * version with the program's and applies the missing steps in one transaction.
 */
#include "store/postgresql/u_PgSchema.h"

#include <cctype>

#include "foundation/u_Exceptions.h"
#include "store/postgresql/u_PgConnection.h"

namespace tulma {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// char above 127 may be.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsRelationField(TTableId table, std::string_view field) {
    for (const TRelation& relation : TableRelations())
        if (relation.From == table && field == relation.Field) return true;
    return false;
}

// Gives nullptr for a field without a file column, which BuildTable takes as a derived field. The
// pointer leads into schema.Columns and lives as long as that does.
const TColumnSchema* FileColumnOf(const TTableSchema& schema, std::string_view field) {
    for (const TColumnSchema& column : schema.Columns)
        if (field == column.Field) return &column;
    return nullptr;
}

// The result keeps the address of schema, which must therefore outlive it. A column's Field is its
// index among the schema's fields, not among the stored columns: when field 1 of 0, 1, 2 is
// skipped, the columns carry 0 and 2. IdentityColumn, by contrast, indexes the stored columns, and
// stays -1 when field 0 is itself skipped or is a relation.
TPgTable BuildTable(const TTableSchema& schema) {
    TPgTable table{&schema, LowerCase(schema.TableName), {}, -1, {}};
    for (size_t i = 0; i < schema.Fields.size(); ++i) {
        const TFieldDefinition& field = schema.Fields[i];
        const TColumnSchema* column = FileColumnOf(schema, field.Name);
        // Derived fields and fields a load does not read are not part of a stored row.
        if (column == nullptr || column->Rule == TReadRule::NotRead) continue;
        const bool withDefault = column->Rule == TReadRule::Amount || column->Rule == TReadRule::Int0 ||
                                 column->Rule == TReadRule::ArticleSortCode;
        table.Columns.push_back({static_cast<int>(i), field.Name, field.Type, field.Size, column->Rule, withDefault,
                                 column->ZeroDateWrittenEmpty});
        if (!table.ColumnList.empty()) table.ColumnList += ", ";
        table.ColumnList += field.Name;
    }
    // The first field is the row identity unless it names another table's row (the voucher notes).
    if (!table.Columns.empty() && table.Columns.front().Field == 0 && !IsRelationField(schema.Id, schema.Fields[0].Name))
        table.IdentityColumn = 0;
    return table;
}

// A string with a size of 20 becomes varchar(20), one with size 0 becomes text. WidenColumnSql
// uses the same mapping, so an upgraded column gets the type a new database would have.
std::string ColumnType(const TPgColumn& column) {
    switch (column.Type) {
        case TFieldType::Integer: return "integer";
        case TFieldType::Smallint: return "smallint";
        case TFieldType::Float: return "double precision";
        case TFieldType::Date: return "date";
        case TFieldType::String: return column.Size > 0 ? "varchar(" + std::to_string(column.Size) + ")" : "text";
    }
    return "text";
}

}  // namespace

// Built at the first call, which the language makes safe from several threads, and unchanged
// afterwards, so references and pointers into it stay valid. Each table sits at the index equal to
// its id, hence the ids must run from 0 below kTableCount.
const std::array<TPgTable, kTableCount>& PgTables() {
    static const std::array<TPgTable, kTableCount> tables = [] {
        std::array<TPgTable, kTableCount> built;
        for (const TTableSchema& schema : TableSchemas()) built[static_cast<size_t>(schema.Id)] = BuildTable(schema);
        return built;
    }();
    return tables;
}

const TPgTable& PgTableOf(TTableId id) { return PgTables()[static_cast<size_t>(id)]; }

// The tables come without the foreign keys and the indexes of UniqueKeys, which WriteDataSet adds
// once the rows are in. The version is written here too, so a database created now needs no
// upgrade step.
std::string SchemaTablesSql() {
    std::string sql =
        "CREATE TABLE tulma_schema (version integer NOT NULL, created_at timestamptz NOT NULL DEFAULT now());\n"
        "INSERT INTO tulma_schema (version) VALUES (" + std::to_string(kPgSchemaVersion) + ");\n";
    for (const TPgTable& table : PgTables()) {
        sql += "CREATE TABLE " + table.Name + " (";
        for (size_t i = 0; i < table.Columns.size(); ++i) {
            const TPgColumn& column = table.Columns[i];
            if (i > 0) sql += ", ";
            sql += std::string(column.Name) + " " + ColumnType(column);
        }
        // The table's order: rows take rising numbers as they are appended, as the in-memory table keeps them.
        sql += ", tulma_row bigint GENERATED ALWAYS AS IDENTITY";
        // An optional relation stores -1 for "no row", which a foreign key would refuse. The
        // generated column turns -1 into NULL, which a foreign key does not check, and keeps any
        // other value: 57 stays 57. ForeignKeySql puts the constraint on this column, so both must
        // build the name with the same _ref suffix.
        for (const TRelation& relation : TableRelations()) {
            if (relation.From != table.Schema->Id || relation.Required) continue;
            sql += ", " + std::string(relation.Field) + "_ref integer GENERATED ALWAYS AS (nullif(" + relation.Field +
                   ", -1)) STORED";
        }
        // The primary key is also what ForeignKeySql refers to, since a foreign key needs a unique
        // target.
        if (table.IdentityColumn >= 0)
            sql += ", PRIMARY KEY (" + std::string(table.Columns[static_cast<size_t>(table.IdentityColumn)].Name) + ")";
        sql += ");\n";
        // Without an identity the first column may repeat, so it gets a plain index for lookups.
        if (table.IdentityColumn < 0 && !table.Columns.empty())
            sql += "CREATE INDEX " + table.Name + "_" + table.Columns.front().Name + " ON " + table.Name + " (" +
                   table.Columns.front().Name + ");\n";
    }
    // Who is working: one row per connected desk, removed when it leaves.
    sql += "CREATE TABLE tulma_desk (desk_id serial PRIMARY KEY, host_name text NOT NULL, process_id integer NOT NULL, "
           "login text, backend_pid integer, backend_start timestamptz, started_at timestamptz NOT NULL DEFAULT now(), "
           "seen_at timestamptz NOT NULL DEFAULT now());\n";
    // Every commit's change set, in commit order; the other desks apply what they have not seen yet.
    sql += "CREATE TABLE tulma_change (change_seq bigserial PRIMARY KEY, "
           "desk_id integer REFERENCES tulma_desk ON DELETE SET NULL, commit_id text UNIQUE, change_set bytea NOT NULL, "
           "committed_at timestamptz NOT NULL DEFAULT now());\n";
    return sql;
}

// Needs the tables of SchemaTablesSql to exist. Because the constraints are deferred, a later
// transaction may write a referring row before the row it refers to; the check comes at its
// commit.
std::string ForeignKeySql() {
    std::string sql;
    for (const TRelation& relation : TableRelations()) {
        const TPgTable& from = PgTableOf(relation.From);
        const TPgTable& to = PgTableOf(relation.To);
        if (to.IdentityColumn < 0) throw Exception("Tabulka " + std::string(to.Schema->TableName) + " nemá identitu řádku.");
        const std::string column = std::string(relation.Field) + (relation.Required ? "" : "_ref");
        sql += "ALTER TABLE " + from.Name + " ADD CONSTRAINT " + from.Name + "_" + relation.Field + "_fkey FOREIGN KEY (" +
               column + ") REFERENCES " + to.Name + " (" + to.Columns[static_cast<size_t>(to.IdentityColumn)].Name +
               ") DEFERRABLE INITIALLY DEFERRED;\n";
    }
    return sql;
}

// The first column of a key has a special part: KeyCondition looks at it alone to decide whether a
// row is subject to the key. The last text is put into the message of RequireUniqueKeys.
const std::vector<TPgUniqueKey>& UniqueKeys() {
    using T = TTableId;
    // Worker numbers are left out: a number the caller gives is taken as it is, so the data may repeat one.
    static const std::vector<TPgUniqueKey> keys = {
        {T::Article, {"artc_no"}, "číslo materiálu"},
        {T::ArticleRecord, {"tocr_id", "artc_id"}, "dvojice výdejna a materiál"},
        {T::Piece, {"artc_id", "pice_no"}, "číslo kusu materiálu"},
        {T::UserHist, {"user_uid"}, "přihlašovací jméno"},
        {T::Voucher, {"vouc_no"}, "číslo dokladu"},
        {T::VoucherNote, {"vouc_id", "vcnt_type"}, "poznámka dokladu téhož druhu"},
        {T::ArticleMinimum, {"artr_id"}, "minimum skladové karty"},
    };
    return keys;
}

namespace {

// For the columns tocr_id and artc_id, the separator "_" gives tocr_id_artc_id for an index name
// and ", " gives a column list.
std::string JoinedColumns(const TPgUniqueKey& key, const char* separator) {
    std::string text;
    for (const char* column : key.Columns) text += (text.empty() ? "" : separator) + std::string(column);
    return text;
}

// Only stored columns are searched, so a key naming a derived or unread field raises here instead
// of producing wrong SQL.
bool IsTextColumn(const TPgTable& table, std::string_view name) {
    for (const TPgColumn& column : table.Columns)
        if (name == column.Name) return column.Type == TFieldType::String;
    throw Exception("Tabulka " + std::string(table.Schema->TableName) + " nemá sloupec " + std::string(name) + ".");
}

// The rows taking part in a key: those whose first key column is filled.
std::string KeyCondition(const TPgUniqueKey& key) {
    // Rows left out may repeat freely. The comparison with '' is added for text columns only,
    // because the server cannot read '' as an integer. UniqueKeySql and RequireUniqueKeys both use
    // this condition, so the check looks at the same rows the index will cover.
    const TPgTable& table = PgTableOf(key.Table);
    const std::string first = key.Columns.front();
    return IsTextColumn(table, first) ? first + " IS NOT NULL AND " + first + " <> ''" : first + " IS NOT NULL";
}

// The statement giving an existing column the type the table description gives it now.
std::string WidenColumnSql(TTableId id, std::string_view name) {
    // The type is taken from the current description, not from the one valid when an upgrade step
    // was added.
    const TPgTable& table = PgTableOf(id);
    for (const TPgColumn& column : table.Columns)
        if (name == column.Name)
            return "ALTER TABLE " + table.Name + " ALTER COLUMN " + column.Name + " TYPE " + ColumnType(column);
    throw Exception("Tabulka " + std::string(table.Schema->TableName) + " nemá sloupec " + std::string(name) + ".");
}

}  // namespace

std::string UniqueKeySql() {
    std::string sql;
    for (const TPgUniqueKey& key : UniqueKeys()) {
        const TPgTable& table = PgTableOf(key.Table);
        sql += "CREATE UNIQUE INDEX " + table.Name + "_" + JoinedColumns(key, "_") + "_key ON " + table.Name + " (" +
               JoinedColumns(key, ", ") + ") WHERE " + KeyCondition(key) + ";\n";
    }
    return sql;
}

// Runs before the indexes are created because a failing CREATE UNIQUE INDEX would reach the user
// only as a general refusal, while this message names the table, the key and the value. It stops
// at the first key with a repeat and raises a plain Exception, which passes by WriteDataSet's
// handler for EDatabaseError.
void RequireUniqueKeys(TPgConnection& connection) {
    for (const TPgUniqueKey& key : UniqueKeys()) {
        const TPgTable& table = PgTableOf(key.Table);
        std::string value;
        // A two-column key is shown as "3, 17". The coalesce is needed because joining with a NULL
        // would make the whole text NULL.
        for (const char* column : key.Columns)
            value += (value.empty() ? "" : " || ', ' || ") + std::string("coalesce(") + column + "::text, '')";
        // Ordering by the shown text makes the reported value the same on each run over the same
        // data.
        TPgResult repeated = connection.Execute("SELECT " + value + ", count(*) FROM " + table.Name + " WHERE " +
                                                KeyCondition(key) + " GROUP BY " + JoinedColumns(key, ", ") +
                                                " HAVING count(*) > 1 ORDER BY 1 LIMIT 1");
        if (repeated.Rows() == 0) continue;
        throw Exception("Data nelze zapsat do databáze: v tabulce " + std::string(table.Schema->TableName) +
                        " se opakuje " + key.What + " (" + JoinedColumns(key, ", ") + ") „" +
                        std::string(repeated.Text(0, 0)) + "“ (" + std::string(repeated.Text(0, 1)) +
                        "×); opakované hodnoty vypíše tulma-admin check.");
    }
}

void UpgradeSchema(TPgConnection& connection) {
    TPgConnection::TTransaction transaction(connection);
    // Checked before the lock, since locking a table that does not exist would fail with the
    // server's error instead of this message.
    if (ReadSchemaVersion(connection) == 0)
        throw Exception("V databázi " + connection.Name() + " nejsou data výdejny; založí je tulma-admin db-import.");
    // Two writers upgrading at once take turns; the second finds the current version.
    connection.Execute("LOCK TABLE tulma_schema IN EXCLUSIVE MODE");
    // Read again because another program may have finished the upgrade while this one waited for
    // the lock.
    const int version = ReadSchemaVersion(connection);
    // Leaving without Commit rolls back, which only releases the lock, as nothing has been
    // changed.
    if (version == kPgSchemaVersion) return;
    if (version > kPgSchemaVersion)
        throw Exception("Data v databázi " + connection.Name() + " mají verzi schématu " + std::to_string(version) +
                        ", tento program zná nejvýše verzi " + std::to_string(kPgSchemaVersion) +
                        "; použijte novější verzi programu.");
    // The steps add up: version 1 goes through both, version 2 only through the second. Repeated
    // values found here raise and leave the database at its old version.
    if (version < 2) {
        RequireUniqueKeys(connection);
        connection.Execute(UniqueKeySql());
    }
    if (version < 3) connection.Execute(WidenColumnSql(TTableId::UserHist, "user_pwd"));
    // Written in the same transaction as the steps, so the number cannot get ahead of the tables.
    connection.Execute("UPDATE tulma_schema SET version = " + std::to_string(kPgSchemaVersion));
    transaction.Commit();
}

// Gives 0 both when the table is absent and when it has no row. Asking to_regclass first matters
// because selecting from a missing table is an error, and an error would abort the transaction the
// callers have open.
int ReadSchemaVersion(TPgConnection& connection) {
    TPgResult exists = connection.Execute("SELECT to_regclass('tulma_schema') IS NOT NULL");
    if (exists.Text(0, 0) != "t") return 0;
    TPgResult version = connection.Execute("SELECT coalesce(max(version), 0) FROM tulma_schema");
    return std::stoi(std::string(version.Text(0, 0)));
}

// Counts tables, partitioned tables, views, materialized views, sequences and foreign tables in
// every schema but the system's, not just the default one. Functions, types and empty schemas do
// not count.
bool DatabaseIsEmpty(TPgConnection& connection) {
    TPgResult found = connection.Execute(
        "SELECT count(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg_toast%' "
        "AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')");
    return found.Text(0, 0) == "0";
}

}  // namespace tulma
