#include "store/postgresql/u_PgConnection.h"

#include <libpq-fe.h>

#include <cstring>

#include "foundation/u_Logger.h"

namespace tulma {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// libpq's messages end with a newline and may continue with hint lines indented by a tab.
std::string OneLine(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\t') c = ' ';
    return text;
}

std::string ConnectionName(pg_conn* conn) {
    const char* db = PQdb(conn);
    const char* host = PQhost(conn);
    const char* port = PQport(conn);
    std::string name = "„" + std::string(db != nullptr ? db : "") + "“ na serveru ";
    name += host != nullptr && *host != '\0' ? host : "(výchozí)";
    if (port != nullptr && *port != '\0') name += ":" + std::string(port);
    return name;
}

// A password written into the connection string would end up in shell histories, process lists and
// settings files; libpq reads it from ~/.pgpass or the service file instead.
void RefusePassword(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (options == nullptr) {
        PQfreemem(error);
        throw EDatabaseError("Popis připojení k databázi není platný řetězec ani URI knihovny libpq.", "");
    }
    bool hasPassword = false;
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option)
        if (std::strcmp(option->keyword, "password") == 0 && option->val != nullptr && *option->val != '\0')
            hasPassword = true;
    PQconninfoFree(options);
    if (hasPassword)
        throw EDatabaseError("Popis připojení k databázi obsahuje heslo. Heslo patří do souboru ~/.pgpass "
                             "(nebo souboru služeb PGSERVICEFILE), ne na příkazovou řádku ani do nastavení.",
                             "");
}

// The server's notices (a shutdown's farewell among them) go to the log, not to the terminal.
void LogNotice(void*, const char* message) { GetLogger().Info("TPgConnection ... " + OneLine(message)); }

}  // namespace

bool IsDatabaseAddress(std::string_view text) {
    return StartsWith(text, "postgresql:") || StartsWith(text, "postgres:") || StartsWith(text, "service=");
}

TPgResult::~TPgResult() {
    if (result_ != nullptr) PQclear(result_);
}

TPgResult& TPgResult::operator=(TPgResult&& other) noexcept {
    if (this != &other) {
        if (result_ != nullptr) PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

int TPgResult::Rows() const { return result_ != nullptr ? PQntuples(result_) : 0; }

bool TPgResult::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::string_view TPgResult::Text(int row, int column) const {
    return std::string_view(PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column)));
}

TPgConnection::TPgConnection(const std::string& conninfo) : conninfo_(conninfo) {
    RefusePassword(conninfo);
    // A desk must not hang for minutes on a server that is away, nor take a silently cut network for a
    // connection. A connection string that sets these itself overrides them (a service file does not).
    const char* keywords[] = {"connect_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count",
                              "dbname", "fallback_application_name", nullptr};
    const char* values[] = {"10", "60", "10", "3", conninfo.c_str(), "tulma", nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (conn_ == nullptr) throw EDatabaseError("Nelze se připojit k databázi: nedostatek paměti.", "");
    name_ = ConnectionName(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = "Nelze se připojit k databázi " + name_ + ": " + OneLine(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw EDatabaseError(message, "");
    }
    PQsetNoticeProcessor(conn_, &LogNotice, nullptr);
    // The copy and value texts are read and written in these forms, whatever the server's defaults.
    Execute("SET client_encoding = 'UTF8'; SET datestyle = 'ISO, YMD'; SET extra_float_digits = 1; "
            "SET standard_conforming_strings = on");
}

TPgConnection::~TPgConnection() {
    if (copyBuffer_ != nullptr) PQfreemem(copyBuffer_);
    if (conn_ != nullptr) PQfinish(conn_);
}

std::unique_ptr<TPgConnection> TPgConnection::OpenAnother() const {
    return std::make_unique<TPgConnection>(conninfo_);
}

bool TPgConnection::Broken() const { return conn_ == nullptr || PQstatus(conn_) == CONNECTION_BAD; }

void TPgConnection::Fail(const std::string& what, pg_result* result) const {
    std::string state;
    std::string message;
    if (result != nullptr) {
        const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (code != nullptr) state = code;
        message = OneLine(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
        if (detail != nullptr) message += " (" + OneLine(detail) + ")";
    }
    if (message.empty()) message = OneLine(PQerrorMessage(conn_));
    if (PQstatus(conn_) == CONNECTION_BAD)
        throw EDatabaseError("Spojení s databází " + name_ + " bylo přerušeno (" + what + "): " + message, state);
    throw EDatabaseError("Chyba databáze " + name_ + " (" + what + "): " + message, state);
}

TPgResult TPgConnection::Check(pg_result* result, const std::string& what) const {
    TPgResult owned(result);
    const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_COPY_IN &&
        status != PGRES_COPY_OUT)
        Fail(what, result);
    return owned;
}

namespace {

// The first words of a statement, to say in a message what failed without quoting data.
std::string StatementHead(const std::string& sql) {
    size_t end = 0;
    int words = 0;
    while (end < sql.size() && words < 3) {
        while (end < sql.size() && sql[end] == ' ') ++end;
        while (end < sql.size() && sql[end] != ' ' && sql[end] != '(' && sql[end] != ';') ++end;
        ++words;
    }
    return sql.substr(0, end);
}

}  // namespace

TPgResult TPgConnection::Execute(const std::string& sql) {
    return Check(PQexec(conn_, sql.c_str()), StatementHead(sql));
}

TPgResult TPgConnection::Execute(const std::string& sql, const std::vector<const char*>& parameters) {
    return Check(PQexecParams(conn_, sql.c_str(), static_cast<int>(parameters.size()), nullptr, parameters.data(),
                              nullptr, nullptr, 0),
                 StatementHead(sql));
}

void TPgConnection::BeginCopyIn(const std::string& sql) {
    TPgResult result = Execute(sql);
    if (PQresultStatus(result.Get()) != PGRES_COPY_IN) Fail(StatementHead(sql), result.Get());
}

void TPgConnection::PutCopyData(std::string_view data) {
    if (PQputCopyData(conn_, data.data(), static_cast<int>(data.size())) != 1) Fail("COPY", nullptr);
}

void TPgConnection::EndCopyIn() {
    if (PQputCopyEnd(conn_, nullptr) != 1) Fail("COPY", nullptr);
    Check(PQgetResult(conn_), "COPY");
    // The copy's end has one result; the next call gives none and readies the connection again.
    while (pg_result* rest = PQgetResult(conn_)) PQclear(rest);
}

void TPgConnection::BeginCopyOut(const std::string& sql) {
    TPgResult result = Execute(sql);
    if (PQresultStatus(result.Get()) != PGRES_COPY_OUT) Fail(StatementHead(sql), result.Get());
}

bool TPgConnection::NextCopyRow(std::string_view& row) {
    if (copyBuffer_ != nullptr) {
        PQfreemem(copyBuffer_);
        copyBuffer_ = nullptr;
    }
    const int length = PQgetCopyData(conn_, &copyBuffer_, 0);
    if (length >= 0) {
        row = std::string_view(copyBuffer_, static_cast<size_t>(length));
        return true;
    }
    if (length == -2) Fail("COPY", nullptr);
    Check(PQgetResult(conn_), "COPY");
    while (pg_result* rest = PQgetResult(conn_)) PQclear(rest);
    return false;
}

void TPgConnection::AbandonCopy() noexcept {
    if (conn_ == nullptr || PQtransactionStatus(conn_) != PQTRANS_ACTIVE) return;
    PQputCopyEnd(conn_, "abandoned");
    char* buffer = nullptr;
    while (PQgetCopyData(conn_, &buffer, 0) >= 0) {
        PQfreemem(buffer);
        buffer = nullptr;
    }
    while (pg_result* rest = PQgetResult(conn_)) PQclear(rest);
}

TPgConnection::TTransaction::TTransaction(TPgConnection& connection) : connection_(connection) {
    connection_.Execute("BEGIN");
}

TPgConnection::TTransaction::~TTransaction() {
    if (!open_) return;
    // A broken connection has rolled back on the server already; nothing to report from a destructor.
    connection_.AbandonCopy();
    if (PQstatus(connection_.conn_) == CONNECTION_OK) PQclear(PQexec(connection_.conn_, "ROLLBACK"));
}

void TPgConnection::TTransaction::Commit() {
    open_ = false;
    connection_.Execute("COMMIT");
}

}  // namespace tulma
