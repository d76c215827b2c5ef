/*
 * Keeps one row of tulma_desk per desk object. The constructor inserts the row and remembers its
 * id, by which SetLogin and the destructor find it again; the listing and the removal of left rows
 * go over the whole table and share one condition, kConnected, so they agree on which desks are
 * gone. The connection is held by reference and must outlive the desk.
 */
#include "store/postgresql/u_PgDesk.h"

#include <unistd.h>

#include "store/postgresql/u_PgConnection.h"

namespace tulma {
namespace {

// A desk is connected while a server process of its number and start time runs: a process number alone may
// be taken again after a server restart.
constexpr const char* kConnected =
    "EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = d.backend_pid AND a.backend_start = d.backend_start)";

std::string HostName() {
    // One byte less than the buffer is offered, so a name cut short still ends in a zero.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "?";
    return name;
}

}  // namespace

TPgDesk::TPgDesk(TPgConnection& connection) : connection_(connection) {
    const std::string host = HostName();
    const std::string pid = std::to_string(::getpid());
    // The start time is copied from pg_stat_activity, so kConnected later compares the very value
    // the server reports.
    TPgResult row = connection_.Execute(
        "INSERT INTO tulma_desk (host_name, process_id, backend_pid, backend_start) "
        "SELECT $1, $2, pid, backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid() RETURNING desk_id",
        {host.c_str(), pid.c_str()});
    id_ = std::stoi(std::string(row.Text(0, 0)));
}

TPgDesk::~TPgDesk() {
    // An exception leaving a destructor would end the program.
    try {
        const std::string id = std::to_string(id_);
        connection_.Execute("DELETE FROM tulma_desk WHERE desk_id = $1", {id.c_str()});
    } catch (const std::exception&) {
    }
}

void TPgDesk::SetLogin(const std::string& login) {
    const std::string id = std::to_string(id_);
    // An empty login is stored as NULL; WorkingDesks turns it back into an empty text.
    connection_.Execute("UPDATE tulma_desk SET login = nullif($2, ''), seen_at = now() WHERE desk_id = $1",
                        {id.c_str(), login.c_str()});
}

std::vector<TPgDeskRow> TPgDesk::WorkingDesks(TPgConnection& connection) {
    // The columns stand in the order of TPgDeskRow's fields, because the loop below reads them by
    // position.
    TPgResult rows = connection.Execute(
        std::string("SELECT desk_id, host_name, process_id, coalesce(login, ''), "
                    "to_char(started_at, 'YYYY-MM-DD HH24:MI:SSOF'), ") +
        kConnected + " FROM tulma_desk d ORDER BY desk_id");
    std::vector<TPgDeskRow> desks;
    for (int i = 0; i < rows.Rows(); ++i)
        desks.push_back({std::stoi(std::string(rows.Text(i, 0))), std::string(rows.Text(i, 1)),
                         std::stoi(std::string(rows.Text(i, 2))), std::string(rows.Text(i, 3)),
                         std::string(rows.Text(i, 4)), rows.Text(i, 5) == "t"});
    return desks;
}

int TPgDesk::RemoveLeftDesks(TPgConnection& connection) {
    // The DELETE sits in a WITH clause so that the number of removed rows comes back as an
    // ordinary result row.
    TPgResult removed =
        connection.Execute(std::string("WITH gone AS (DELETE FROM tulma_desk d WHERE NOT ") + kConnected +
                           " RETURNING 1) SELECT count(*) FROM gone");
    return std::stoi(std::string(removed.Text(0, 0)));
}

}  // namespace tulma
