#include "store/postgresql/u_PgDataSet.h"

#include "foundation/u_Exceptions.h"
#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgSchema.h"
#include "store/postgresql/u_PgTableCopy.h"

namespace tulma {
namespace {

// Serialises writers of a whole data set into one database: the second waits, then finds it not empty.
constexpr const char* kDataSetLock = "SELECT pg_advisory_xact_lock(7361626)";

// A row the schema's keys refused, said for the administrator who fixes the data directory.
[[noreturn]] void RaiseRefusedRows(const EDatabaseError& error) {
    std::string why;
    if (error.SqlState == "23505") why = "identita řádku se v tabulce opakuje";
    else if (error.SqlState == "23503") why = "řádek odkazuje na řádek jiné tabulky, který neexistuje";
    else if (error.SqlState == "23502") why = "řádek nemá vyplněnou identitu";
    else throw error;
    throw EDatabaseError("Data nelze zapsat do databáze, " + why + " (tulma-admin check vypíše chyby dat): " +
                             error.Message(),
                         error.SqlState);
}

}  // namespace

std::array<int, kTableCount> WriteDataSet(TPgConnection& connection, const TTableAccess& tables) {
    std::array<int, kTableCount> written{};
    TPgConnection::TTransaction transaction(connection);
    connection.Execute(kDataSetLock);
    if (!DatabaseIsEmpty(connection))
        throw Exception("Databáze " + connection.Name() +
                        " není prázdná; data výdejny lze zapsat jen do prázdné databáze (vytvoří ji createdb).");
    try {
        connection.Execute(SchemaTablesSql());
        for (const TPgTable& form : PgTables()) {
            TMemTable& table = tables(form.Schema->Id);
            TPgTableCopy(form, table).CopyIn(connection);
            written[static_cast<size_t>(form.Schema->Id)] = table.RecordCount();
        }
        RequireUniqueKeys(connection);
        connection.Execute(UniqueKeySql());
        connection.Execute(ForeignKeySql());
        transaction.Commit();
    } catch (const EDatabaseError& error) {
        RaiseRefusedRows(error);
    }
    return written;
}

int64_t LoadDataSet(TPgConnection& connection, const TTableAccess& tables) {
    TPgConnection::TTransaction transaction(connection);
    connection.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    const int version = ReadSchemaVersion(connection);
    if (version == 0)
        throw Exception("V databázi " + connection.Name() +
                        " nejsou data výdejny; založí je tulma-admin db-import (z adresáře s daty).");
    if (version > kPgSchemaVersion)
        throw Exception("Data v databázi " + connection.Name() + " mají verzi schématu " + std::to_string(version) +
                        ", tento program zná nejvýše verzi " + std::to_string(kPgSchemaVersion) +
                        "; použijte novější verzi programu.");
    // Commits that add to the change log take turns to their end, so a snapshot holds every change up to its
    // highest sequence number and none after it.
    const int64_t position = TPgChangeLog(connection).LastSequence();
    for (const TPgTable& form : PgTables()) TPgTableCopy(form, tables(form.Schema->Id)).CopyOut(connection);
    transaction.Commit();
    return position;
}

}  // namespace tulma
