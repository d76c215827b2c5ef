#include "store/postgresql/u_PgDataSet.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_ParallelRuns.h"
#include "store/u_MemTable.h"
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

namespace {

// A desk's load holds this many of the server's connection slots for a moment; more read only a little faster.
constexpr unsigned kLoadConnections = 4;
// A table whose rows take more room than this on the server is read in ranges of rows of about this size.
constexpr int64_t kPieceBytes = int64_t{4} << 20;

void RequireKnownSchema(TPgConnection& connection) {
    const int version = ReadSchemaVersion(connection);
    if (version == 0)
        throw Exception("V databázi " + connection.Name() +
                        " nejsou data výdejny; založí je tulma-admin db-import (z adresáře s daty).");
    if (version > kPgSchemaVersion)
        throw Exception("Data v databázi " + connection.Name() + " mají verzi schématu " + std::to_string(version) +
                        ", tento program zná nejvýše verzi " + std::to_string(kPgSchemaVersion) +
                        "; použijte novější verzi programu.");
}

// A connection reading in the snapshot of the load's first one.
struct TSnapshotReader {
    std::unique_ptr<TPgConnection> Connection;
    std::unique_ptr<TPgConnection::TTransaction> Transaction;
    std::string Refusal;  // why the server gave no connection, for the log
};

// Opens a connection like first's that reads in the exported snapshot; none when the server refuses it
// another connection (the load then goes on with fewer).
TSnapshotReader JoinSnapshot(const TPgConnection& first, const std::string& snapshot) {
    TSnapshotReader reader;
    try {
        reader.Connection = first.OpenAnother();
        reader.Transaction = std::make_unique<TPgConnection::TTransaction>(*reader.Connection);
        reader.Connection->Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY; "
                                   "SET TRANSACTION SNAPSHOT '" + snapshot + "'");
    } catch (const EDatabaseError& error) {
        reader.Refusal = error.what();
        reader.Transaction.reset();
        reader.Connection.reset();
    }
    return reader;
}

// The server's name of an exported snapshot ("00000003-0000001B-1"): quoted into a statement as it is.
bool IsSnapshotName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// The room each table's rows take on the server, in table order (what the server keeps, not a snapshot's).
std::vector<int64_t> TableSizes(TPgConnection& connection) {
    std::string sql = "SELECT ";
    for (const TPgTable& form : PgTables())
        sql += std::string(&form == PgTables().data() ? "" : ", ") + "pg_relation_size('" + form.Name + "')";
    const TPgResult result = connection.Execute(sql);
    std::vector<int64_t> sizes;
    for (int t = 0; t < static_cast<int>(PgTables().size()); ++t)
        sizes.push_back(std::stoll(std::string(result.Text(0, t))));
    return sizes;
}

// One table, or one range of rows of a large one, read into a table of its own.
struct TLoadPart {
    const TPgTable* Form = nullptr;
    bool Whole = true;
    int64_t First = 0;
    int64_t Last = 0;
    std::unique_ptr<TMemTable> Table;
    std::exception_ptr Failure;
};

// The parts of the load in table order, a large table's ranges in row order: the first refusal among them
// is the one a reading table after table would meet.
std::vector<TLoadPart> PlanParts(TPgConnection& connection, const std::vector<int64_t>& sizes, size_t readers) {
    std::vector<TLoadPart> parts;
    auto add = [&parts](const TPgTable& form, bool whole, int64_t first, int64_t last) {
        TLoadPart& part = parts.emplace_back();
        part.Form = &form;
        part.Whole = whole;
        part.First = first;
        part.Last = last;
        part.Table = std::make_unique<TMemTable>(std::string(form.Schema->TableName));
        DefineTable(*form.Schema, *part.Table);
    };
    for (size_t t = 0; t < PgTables().size(); ++t) {
        const TPgTable& form = PgTables()[t];
        int64_t pieces = std::min<int64_t>(sizes[t] / kPieceBytes, static_cast<int64_t>(2 * readers));
        int64_t first = 0;
        int64_t last = 0;
        if (pieces >= 2) {
            const TPgResult range = connection.Execute("SELECT min(tulma_row), max(tulma_row) FROM " + form.Name);
            if (range.IsNull(0, 0)) pieces = 1;
            else {
                first = std::stoll(std::string(range.Text(0, 0)));
                last = std::stoll(std::string(range.Text(0, 1)));
                pieces = std::min(pieces, last - first + 1);
            }
        }
        if (pieces < 2) {
            add(form, true, 0, 0);
            continue;
        }
        const int64_t span = last - first + 1;
        for (int64_t k = 0; k < pieces; ++k)
            add(form, false, first + span * k / pieces, first + span * (k + 1) / pieces - 1);
    }
    return parts;
}

// Reads the parts on the connections at once, each taking the next part in order, and joins them into the
// tables in order. The first refusal is raised as a reading table after table would raise it, with the rows
// before it appended; the parts after a refusal are not started.
void ReadInParts(const std::vector<TPgConnection*>& connections, const std::vector<int64_t>& sizes,
                 const TTableAccess& tables) {
    std::vector<TLoadPart> parts = PlanParts(*connections.front(), sizes, connections.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> refused{false};
    RunInParallel(connections.size(), [&](size_t reader) {
        TPgConnection& connection = *connections[reader];
        while (!refused.load()) {
            const size_t i = next.fetch_add(1);
            if (i >= parts.size()) return;
            TLoadPart& part = parts[i];
            try {
                TPgTableCopy copy(*part.Form, *part.Table);
                if (part.Whole) copy.CopyOut(connection);
                else copy.CopyOut(connection, part.First, part.Last);
            } catch (...) {
                part.Failure = std::current_exception();
                refused = true;
                return;
            }
        }
    });
    for (size_t i = 0; i < parts.size();) {
        const TPgTable* form = parts[i].Form;
        std::vector<const TMemTable*> joined;
        std::exception_ptr failure;
        for (; i < parts.size() && parts[i].Form == form; ++i) {
            joined.push_back(parts[i].Table.get());
            if (parts[i].Failure) {
                failure = parts[i].Failure;
                break;
            }
        }
        TMemTable& table = tables(form->Schema->Id);
        table.AppendColumnsOf(joined);
        if (!failure) continue;
        // The refused row's number counts the rows before it in the whole table.
        try {
            std::rethrow_exception(failure);
        } catch (const EPgRowRefused& refusal) {
            throw refusal.Renumbered(table.RecordCount() - parts[i].Table->RecordCount());
        }
    }
}

}  // namespace

int64_t LoadDataSet(TPgConnection& connection, const TTableAccess& tables, const TPgLoadOptions& options) {
    unsigned wanted =
        options.Connections != 0 ? options.Connections : std::min(ParallelThreads(), kLoadConnections);
    TPgConnection::TTransaction transaction(connection);
    connection.Execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    RequireKnownSchema(connection);
    // Commits that add to the change log take turns to their end, so a snapshot holds every change up to its
    // highest sequence number and none after it.
    const int64_t position = TPgChangeLog(connection).LastSequence();
    // A data set no table of which needs pieces is read on this connection alone: more would cost their
    // connecting and the server's slots for little.
    const std::vector<int64_t> sizes = TableSizes(connection);
    if (*std::max_element(sizes.begin(), sizes.end()) < 2 * kPieceBytes) wanted = 1;
    std::string snapshot;
    if (wanted > 1) snapshot = std::string(connection.Execute("SELECT pg_export_snapshot()").Text(0, 0));
    if (options.SnapshotExported) options.SnapshotExported();
    // The snapshot stays importable while this transaction is open, that is until every reader has joined.
    std::vector<TSnapshotReader> readers(IsSnapshotName(snapshot) ? wanted - 1 : 0);
    RunInParallel(readers.size(), [&](size_t i) { readers[i] = JoinSnapshot(connection, snapshot); });
    std::vector<TPgConnection*> connections{&connection};
    for (const TSnapshotReader& reader : readers) {
        if (reader.Connection) connections.push_back(reader.Connection.get());
        else GetLogger().Info("LoadDataSet ... čte bez dalšího spojení: " + reader.Refusal);
    }
    if (connections.size() == 1) {
        for (const TPgTable& form : PgTables()) TPgTableCopy(form, tables(form.Schema->Id)).CopyOut(connection);
    } else {
        ReadInParts(connections, sizes, tables);
    }
    for (TSnapshotReader& reader : readers)
        if (reader.Transaction) reader.Transaction->Commit();
    transaction.Commit();
    return position;
}

}  // namespace tulma
