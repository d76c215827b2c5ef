/*
 * Keeps the change log in the table tulma_change through SQL run on a connection the class only
 * borrows. Append takes the lock and inserts; ChangesAfter reads rows back and ChangesOf decodes
 * them. Listeners call Listen once on their connection, then WaitForChange, which yields only a
 * sequence number, so the changes themselves still have to be fetched by query.
 */
#include "store/postgresql/u_PgChangeLog.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>
#include <cstdlib>

#include "store/postgresql/u_PgConnection.h"

namespace tulma {
namespace {

constexpr const char* kChannel = "tulma_change";  // as AppendStatement notifies
// The commits that add to the change log take turns on this lock until they end.
constexpr const char* kChangeLogLock = "SELECT pg_advisory_xact_lock(7361627)";

// Writes bytes in PostgreSQL's hex form for bytea: the two bytes 0x0A 0xFF become \x0aff. Append
// passes its parameters as C strings, where a raw zero byte would end the value early.
std::string HexBytes(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex = "\\x";
    hex.reserve(2 + bytes.size() * 2);
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string UnhexBytes(std::string_view text) {
    if (text.substr(0, 2) == "\\x") text.remove_prefix(2);
    std::string bytes;
    bytes.reserve(text.size() / 2);
    // Setting bit 0x20 folds upper case to lower, so 'B' and 'b' both give 11. The characters are
    // not checked to be hex digits.
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(digit(text[i]) * 16 + digit(text[i + 1]));
    return bytes;
}

}  // namespace

const char* TPgChangeLog::LockStatement() { return kChangeLogLock; }

const char* TPgChangeLog::AppendStatement() {
    return "WITH added AS (INSERT INTO tulma_change (desk_id, commit_id, change_set) VALUES ($1::integer, $2::text, "
           "$3::bytea) RETURNING change_seq) SELECT change_seq, pg_notify('tulma_change', change_seq::text) FROM added";
}

const char* TPgChangeLog::OthersAfterStatement() {
    // IS DISTINCT FROM also keeps rows whose commit_id is null, which <> would drop.
    return "SELECT change_seq, desk_id, change_set FROM tulma_change WHERE change_seq > $1::bigint "
           "AND commit_id IS DISTINCT FROM $2::text ORDER BY change_seq";
}

// Reads columns by position: sequence, desk, change set. Every query whose result comes here must
// select them in that order.
std::vector<TPgChange> TPgChangeLog::ChangesOf(const TPgResult& rows) {
    std::vector<TPgChange> changes;
    changes.reserve(static_cast<size_t>(rows.Rows()));
    for (int i = 0; i < rows.Rows(); ++i) {
        TPgChange change{std::stoll(std::string(rows.Text(i, 0))), std::nullopt, UnhexBytes(rows.Text(i, 2))};
        if (!rows.IsNull(i, 1)) change.Desk = std::stoi(std::string(rows.Text(i, 1)));
        changes.push_back(std::move(change));
    }
    return changes;
}

int64_t TPgChangeLog::Append(int desk, const std::string& commitId, const std::string& changeSet) {
    // The lock must come before the insert that draws the number. Otherwise 8 could commit before
    // 7, and a reader already past 8 would never see 7. It lasts until the transaction ends, so
    // without an open one it would be released at once.
    connection_->Execute(kChangeLogLock);
    const std::string deskText = std::to_string(desk);
    const std::string bytes = HexBytes(changeSet);
    TPgResult row = connection_->Execute(AppendStatement(), {deskText.c_str(), commitId.c_str(), bytes.c_str()});
    return std::stoll(std::string(row.Text(0, 0)));
}

std::vector<TPgChange> TPgChangeLog::ChangesAfter(int64_t sequence, int limit) {
    const std::string after = std::to_string(sequence);
    const std::string most = std::to_string(limit);
    return ChangesOf(connection_->Execute(
        "SELECT change_seq, desk_id, change_set FROM tulma_change WHERE change_seq > $1 ORDER BY change_seq LIMIT $2",
        {after.c_str(), most.c_str()}));
}

std::optional<int64_t> TPgChangeLog::SequenceOfCommit(const std::string& commitId) {
    TPgResult row = connection_->Execute("SELECT change_seq FROM tulma_change WHERE commit_id = $1", {commitId.c_str()});
    if (row.Rows() == 0) return std::nullopt;
    return std::stoll(std::string(row.Text(0, 0)));
}

int64_t TPgChangeLog::LastSequence() {
    // An aggregate gives one row even for an empty table, but max is null there, hence the
    // coalesce.
    TPgResult row = connection_->Execute("SELECT coalesce(max(change_seq), 0) FROM tulma_change");
    return std::stoll(std::string(row.Text(0, 0)));
}

void TPgChangeLog::Listen() { connection_->Execute(std::string("LISTEN ") + kChannel); }

std::optional<int64_t> TPgChangeLog::WaitForChange(int timeoutMs) {
    pg_conn* conn = connection_->Get();
    std::optional<int64_t> highest;
    auto take = [&] {
        while (PGnotify* notify = PQnotifies(conn)) {
            const int64_t sequence = std::strtoll(notify->extra, nullptr, 10);
            if (!highest || sequence > *highest) highest = sequence;
            PQfreemem(notify);
        }
    };
    auto consume = [&] {
        // A server going down first sends its farewell, and the end of the connection shows at the next read.
        if (PQconsumeInput(conn) == 0 || PQstatus(conn) == CONNECTION_BAD) connection_->Execute("SELECT 1");  // raises
        take();
    };
    // Looks before waiting: an earlier statement on this connection may already have pulled
    // notifications into libpq's memory, where poll on the socket would not see them.
    consume();
    if (highest || timeoutMs == 0) return highest;
    pollfd wait{PQsocket(conn), POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&wait, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // The socket can become readable for something other than a notification, so the result may be
    // none before the timeout is up.
    if (ready > 0) consume();
    return highest;
}

}  // namespace tulma
