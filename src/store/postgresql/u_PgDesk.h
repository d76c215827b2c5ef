// A desk working on a shared database: its row in "who is working" (tulma_desk) for as long as the object
// lives, and the list of working desks that a check shows, telling connected desks from rows left behind.
#pragma once

#include <string>
#include <vector>

namespace tulma {

class TPgConnection;

struct TPgDeskRow {
    int Id = 0;
    std::string HostName;
    int ProcessId = 0;
    std::string Login;      // empty before a clerk has logged in
    std::string StartedAt;  // "2024-03-15 10:00:00+01", as the server writes it
    bool Connected = false; // its server connection is still there; false for a row a crashed desk left
};

class TPgDesk {
public:
    // Adds this process's row (host name, process id, the connection's server process) and keeps it until
    // the object ends. Raises EDatabaseError.
    explicit TPgDesk(TPgConnection& connection);
    // Removes the row; a failure (a lost connection) is left to RemoveLeftDesks of a later desk.
    ~TPgDesk();
    TPgDesk(const TPgDesk&) = delete;
    TPgDesk& operator=(const TPgDesk&) = delete;

    int Id() const { return id_; }
    // Names the clerk logged in at the desk (empty: nobody).
    void SetLogin(const std::string& login);

    // Every desk's row in the order they joined.
    static std::vector<TPgDeskRow> WorkingDesks(TPgConnection& connection);
    // Removes the rows of desks whose server connection is gone and returns how many.
    static int RemoveLeftDesks(TPgConnection& connection);

private:
    TPgConnection& connection_;
    int id_ = 0;
};

}  // namespace tulma
