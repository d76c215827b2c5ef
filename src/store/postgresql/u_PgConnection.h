// One connection to a PostgreSQL database through libpq: opened from a connection string or URI, closed
// with the object; every failure raises a Czech message naming the server and the database, never the
// connection string (it may carry a secret).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Exceptions.h"

struct pg_conn;
struct pg_result;

namespace tulma {

// Whether an argument or a setting names a database rather than a data directory: it begins with
// "postgresql:", "postgres:" or "service=".
bool IsDatabaseAddress(std::string_view text);

// A failure of the database or of the connection to it. SqlState is the server's five-character code
// ("23505"), empty when the failure came from the connection itself.
class EDatabaseError : public Exception {
public:
    EDatabaseError(std::string message, std::string sqlState)
        : Exception(std::move(message)), SqlState(std::move(sqlState)) {}
    std::string SqlState;
};

// A query's result, freed with the object.
class TPgResult {
public:
    TPgResult() = default;
    explicit TPgResult(pg_result* result) : result_(result) {}
    ~TPgResult();
    TPgResult(TPgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    TPgResult& operator=(TPgResult&& other) noexcept;
    TPgResult(const TPgResult&) = delete;
    TPgResult& operator=(const TPgResult&) = delete;

    int Rows() const;
    bool IsNull(int row, int column) const;
    // The value's text (empty for null).
    std::string_view Text(int row, int column) const;
    pg_result* Get() const { return result_; }

private:
    pg_result* result_ = nullptr;
};

class TPgConnection {
public:
    // Connects with conninfo (a libpq keyword string or a postgresql:// URI), fixes the session's text
    // forms the store relies on (UTF-8, ISO dates, floats written exactly) and raises EDatabaseError
    // "Nelze se připojit k databázi ..." when the server cannot be reached or refuses. A conninfo that
    // carries a password is refused before anything is sent: secrets belong in ~/.pgpass or a service file.
    explicit TPgConnection(const std::string& conninfo);
    ~TPgConnection();
    TPgConnection(const TPgConnection&) = delete;
    TPgConnection& operator=(const TPgConnection&) = delete;

    // Another connection to the same database as this one, for work done beside it (a load on several
    // connections); raises as the constructor does, e.g. when the server has no free connection slot.
    std::unique_ptr<TPgConnection> OpenAnother() const;

    // "„tulma“ na serveru /run/postgresql:5432": how every message names the database of this connection.
    const std::string& Name() const { return name_; }

    // Runs sql (one or more statements without parameters); raises EDatabaseError naming the server.
    TPgResult Execute(const std::string& sql);
    // Runs one statement with text parameters ($1, $2 ...); a null parameter is a nullptr entry.
    TPgResult Execute(const std::string& sql, const std::vector<const char*>& parameters);

    // COPY ... FROM STDIN: Begin sends the statement, Put sends data (whole rows in COPY text form), End
    // finishes and raises the server's refusal. A failure of Put or End leaves the copy aborted.
    void BeginCopyIn(const std::string& sql);
    void PutCopyData(std::string_view data);
    void EndCopyIn();
    // COPY ... TO STDOUT: Begin sends the statement; Next gives the next row in COPY text form (with its
    // newline) as a view valid until the following call, or false after the last one.
    void BeginCopyOut(const std::string& sql);
    bool NextCopyRow(std::string_view& row);
    // Ends a copy left unfinished by an error (a COPY FROM STDIN is aborted, so its rows are not taken), so
    // the connection takes statements again. Never raises.
    void AbandonCopy() noexcept;

    // A transaction that rolls back when left without Commit (an error leaving the scope).
    class TTransaction {
    public:
        explicit TTransaction(TPgConnection& connection);
        ~TTransaction();
        TTransaction(const TTransaction&) = delete;
        TTransaction& operator=(const TTransaction&) = delete;
        void Commit();

    private:
        TPgConnection& connection_;
        bool open_ = true;
    };

    pg_conn* Get() const { return conn_; }
    // Whether the connection to the server is lost (a server restart, a network cut): it takes no statement
    // any more, and a new connection is needed.
    bool Broken() const;

    // The server's or libpq's last message (of result, when given) as an EDatabaseError naming this
    // connection; for callers that drive libpq themselves (a pipeline).
    [[noreturn]] void Fail(const std::string& what, pg_result* result) const;

private:
    TPgResult Check(pg_result* result, const std::string& what) const;

    pg_conn* conn_ = nullptr;
    std::string conninfo_;  // only to open another connection: never logged nor shown
    std::string name_;
    char* copyBuffer_ = nullptr;
};

}  // namespace tulma
