#include "store/postgresql/u_PgCommit.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <optional>

#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgSchema.h"

namespace tulma {
namespace {

enum TStatementKind { kInsert = 0, kUpdate = 1, kDelete = 2 };

struct TTableStatements {
    std::array<std::string, 3> Names;
    std::array<std::string, 3> Sql;
};

// The row a change names: its identity, and every stored value as it was read (so a change by another
// desk in between leaves no row to match). Old values are the parameters from first on. A desk that took
// a row up from another desk's change set holds its floating values as the table files write them (15
// significant digits), so those compare within that precision.
std::string RowAsRead(const TPgTable& table, int first) {
    const size_t key = table.IdentityColumn >= 0 ? static_cast<size_t>(table.IdentityColumn) : 0;
    std::string sql = " WHERE " + std::string(table.Columns[key].Name) + " = $" + std::to_string(first + static_cast<int>(key));
    for (size_t i = 0; i < table.Columns.size(); ++i) {
        const std::string column = table.Columns[i].Name;
        const std::string parameter = "$" + std::to_string(first + static_cast<int>(i));
        if (table.Columns[i].Type == TFieldType::Float)
            sql += " AND (" + column + " IS NULL AND " + parameter + "::double precision IS NULL OR abs(" + column +
                   " - " + parameter + "::double precision) <= 1e-12 * abs(" + column + "))";
        else
            sql += " AND " + column + " IS NOT DISTINCT FROM " + parameter;
    }
    return sql;
}

const std::array<TTableStatements, kTableCount>& Statements() {
    static const std::array<TTableStatements, kTableCount> statements = [] {
        std::array<TTableStatements, kTableCount> built;
        for (const TPgTable& table : PgTables()) {
            TTableStatements& each = built[static_cast<size_t>(table.Schema->Id)];
            const int columns = static_cast<int>(table.Columns.size());
            std::string values;
            std::string assignments;
            for (int i = 0; i < columns; ++i) {
                values += (i > 0 ? ", $" : "$") + std::to_string(i + 1);
                assignments += (i > 0 ? ", " : "") + std::string(table.Columns[static_cast<size_t>(i)].Name) + " = $" +
                               std::to_string(i + 1);
            }
            each.Names = {"tulma_insert_" + table.Name, "tulma_update_" + table.Name, "tulma_delete_" + table.Name};
            each.Sql[kInsert] = "INSERT INTO " + table.Name + " (" + table.ColumnList + ") VALUES (" + values + ")";
            each.Sql[kUpdate] = "UPDATE " + table.Name + " SET " + assignments + RowAsRead(table, columns + 1);
            each.Sql[kDelete] = "DELETE FROM " + table.Name + RowAsRead(table, 1);
        }
        return built;
    }();
    return statements;
}

// The server's codes for a commit another desk's commit stands in the way of: a repeated identity or
// number, a referenced row gone, and the turns the server itself refuses.
bool IsConcurrentChange(std::string_view sqlState) {
    return sqlState == "23505" || sqlState == "23503" || sqlState == "40001" || sqlState == "40P01";
}

std::string ErrorField(const pg_result* result, int field) {
    const char* text = PQresultErrorField(result, field);
    return text != nullptr ? text : "";
}

// What the pipeline's results are read for, one per statement sent.
enum class TExpect { Nothing, Prepared, OneRow, Sequence, Earlier };

struct TSent {
    TExpect Expect;
    TTableId Table = TTableId::Article;
    int Kind = 0;
};

}  // namespace

TPgCommitResult TPgCommitWriter::Commit(const std::vector<TPgRowChange>& changes, int desk,
                                        const std::string& commitId, const std::string& changeSet, int64_t applied,
                                        const TPgCommitHook& hook) {
    pg_conn* conn = connection_.Get();
    commitSent_ = false;
    usable_ = false;
    if (connection_.Broken()) connection_.Fail("BEGIN", nullptr);
    if (PQenterPipelineMode(conn) != 1) connection_.Fail("BEGIN", nullptr);
    std::vector<TSent> sent;
    sent.reserve(changes.size() + 8);
    auto check = [&](int ok, TSent what) {
        if (ok != 1) connection_.Fail("COMMIT", nullptr);
        sent.push_back(what);
    };
    auto plain = [&](const std::string& sql, TExpect expect = TExpect::Nothing) {
        check(PQsendQueryParams(conn, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0), {expect});
    };

    // The results of what was sent since the last sync, in the order sent; after the first failure the
    // server skipped the rest.
    TPgCommitResult result;
    std::string failedState;
    std::string failedMessage;
    bool rowMissing = false;
    size_t read = 0;
    auto syncAndRead = [&] {
        if (PQpipelineSync(conn) != 1) connection_.Fail("COMMIT", nullptr);
        for (; read < sent.size(); ++read) {
            const TSent& each = sent[read];
            TPgResult owned(PQgetResult(conn));
            if (owned.Get() == nullptr) connection_.Fail("COMMIT", nullptr);
            const ExecStatusType status = PQresultStatus(owned.Get());
            if (status == PGRES_FATAL_ERROR) {
                if (connection_.Broken()) connection_.Fail("COMMIT", owned.Get());
                if (failedState.empty()) {
                    failedState = ErrorField(owned.Get(), PG_DIAG_SQLSTATE);
                    failedMessage = ErrorField(owned.Get(), PG_DIAG_MESSAGE_PRIMARY);
                    const std::string detail = ErrorField(owned.Get(), PG_DIAG_MESSAGE_DETAIL);
                    if (!detail.empty()) failedMessage += " (" + detail + ")";
                }
                if (each.Expect == TExpect::Prepared)
                    prepared_[static_cast<size_t>(each.Table)][static_cast<size_t>(each.Kind)] = false;
            } else if (status == PGRES_PIPELINE_ABORTED) {
                if (each.Expect == TExpect::Prepared)
                    prepared_[static_cast<size_t>(each.Table)][static_cast<size_t>(each.Kind)] = false;
            } else if (each.Expect == TExpect::OneRow) {
                if (std::atoi(PQcmdTuples(owned.Get())) != 1 && !rowMissing && failedState.empty()) {
                    rowMissing = true;
                    failedMessage = "řádek tabulky " + std::string(SchemaOf(each.Table).TableName) +
                                    " mezitím změnilo nebo smazalo jiné pracoviště";
                }
            } else if (each.Expect == TExpect::Sequence && owned.Rows() == 1) {
                result.Sequence = std::stoll(std::string(owned.Text(0, 0)));
            } else if (each.Expect == TExpect::Earlier) {
                result.Earlier = TPgChangeLog::ChangesOf(owned);
            }
            // Each statement's results end with an empty one.
            while (pg_result* rest = PQgetResult(conn)) PQclear(rest);
        }
        TPgResult sync(PQgetResult(conn));
        if (sync.Get() == nullptr || PQresultStatus(sync.Get()) != PGRES_PIPELINE_SYNC)
            connection_.Fail("COMMIT", sync.Get());
    };
    auto refused = [&] { return rowMissing || !failedState.empty(); };

    // 1. Every statement of the transaction, sent at once; a large commit in parts, whose results are read
    // in between, so neither side waits for the other to read.
    constexpr size_t kPart = 1000;
    plain("BEGIN");
    plain(TPgChangeLog::LockStatement());
    std::vector<const char*> parameters;
    for (const TPgRowChange& change : changes) {
        if (sent.size() - read >= kPart) {
            syncAndRead();
            if (refused()) break;
        }
        const TPgTable& table = PgTableOf(change.Table);
        if (change.Kind == TPgRowChange::TKind::DeleteAll) {
            plain("DELETE FROM " + table.Name);
            continue;
        }
        const int kind = change.Kind == TPgRowChange::TKind::Insert   ? kInsert
                         : change.Kind == TPgRowChange::TKind::Update ? kUpdate
                                                                      : kDelete;
        const TTableStatements& statements = Statements()[static_cast<size_t>(change.Table)];
        bool& prepared = prepared_[static_cast<size_t>(change.Table)][static_cast<size_t>(kind)];
        if (!prepared) {
            check(PQsendPrepare(conn, statements.Names[kind].c_str(), statements.Sql[kind].c_str(), 0, nullptr),
                  {TExpect::Prepared, change.Table, kind});
            prepared = true;  // taken back when the server does not confirm it
        }
        parameters.clear();
        if (kind != kDelete)
            for (const auto& value : change.New) parameters.push_back(value ? value->c_str() : nullptr);
        if (kind != kInsert)
            for (const auto& value : change.Old) parameters.push_back(value ? value->c_str() : nullptr);
        check(PQsendQueryPrepared(conn, statements.Names[kind].c_str(), static_cast<int>(parameters.size()),
                                  parameters.data(), nullptr, nullptr, 0),
              {kind == kInsert ? TExpect::Nothing : TExpect::OneRow, change.Table, kind});
    }
    if (!refused()) {
        const std::string deskText = std::to_string(desk);
        const char* values[] = {deskText.c_str(), commitId.c_str(), changeSet.data()};
        const int lengths[] = {0, 0, static_cast<int>(changeSet.size())};
        const int formats[] = {0, 0, 1};
        check(PQsendQueryParams(conn, TPgChangeLog::AppendStatement(), 3, nullptr, values, lengths, formats, 0),
              {TExpect::Sequence});
        const std::string appliedText = std::to_string(applied);
        const char* after[] = {appliedText.c_str(), commitId.c_str()};
        check(PQsendQueryParams(conn, TPgChangeLog::OthersAfterStatement(), 2, nullptr, after, nullptr, nullptr, 0),
              {TExpect::Earlier});
    }
    // 2. The results of the rest.
    if (read < sent.size()) syncAndRead();
    if (PQexitPipelineMode(conn) != 1) connection_.Fail("COMMIT", nullptr);

    // 3. A refusal rolls back; otherwise COMMIT, whose deferred checks (the references) may still refuse.
    if (refused()) {
        connection_.Execute("ROLLBACK");
        usable_ = true;
        if (!rowMissing && !IsConcurrentChange(failedState))
            throw EDatabaseError("Chyba databáze " + connection_.Name() + " (COMMIT): " + failedMessage, failedState);
        result.Refusal = failedMessage;
        return result;
    }
    if (hook) hook(TPgCommitStep::BeforeCommit, PQbackendPID(conn));
    if (PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
        connection_.Fail("COMMIT", nullptr);
    commitSent_ = true;
    if (hook) hook(TPgCommitStep::CommitSent, PQbackendPID(conn));
    TPgResult answer(PQgetResult(conn));
    while (pg_result* rest = PQgetResult(conn)) PQclear(rest);
    if (answer.Get() == nullptr || PQresultStatus(answer.Get()) != PGRES_COMMAND_OK) {
        if (answer.Get() == nullptr || connection_.Broken()) connection_.Fail("COMMIT", answer.Get());
        // The server answered: it did not commit.
        commitSent_ = false;
        usable_ = true;
        const std::string state = ErrorField(answer.Get(), PG_DIAG_SQLSTATE);
        if (!IsConcurrentChange(state)) connection_.Fail("COMMIT", answer.Get());
        result.Refusal = ErrorField(answer.Get(), PG_DIAG_MESSAGE_PRIMARY);
        return result;
    }
    result.Committed = true;
    usable_ = true;
    return result;
}

}  // namespace tulma
