// A desk's commit to a shared database: its row changes checked against the rows as the desk read them,
// the change set for the other desks, in one transaction sent in two round trips (a pipeline of every
// statement, then COMMIT).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgTableCopy.h"
#include "store/u_TableSchema.h"

namespace tulma {

class TPgConnection;

// One row change as the database takes it. An update or delete names the row by its identity (or, in a
// table without one, by all of its values) and takes effect only while the row still holds Old: a row
// another desk changed or deleted meanwhile refuses the whole commit.
struct TPgRowChange {
    enum class TKind { Insert, Update, Delete, DeleteAll };
    TTableId Table;
    TKind Kind;
    TPgRowValues Old;  // Update, Delete
    TPgRowValues New;  // Insert, Update
};

// The moments of a commit a test may step in at (to cut the connection): before COMMIT is sent, and after
// it was sent and before its answer is read.
enum class TPgCommitStep { BeforeCommit, CommitSent };
using TPgCommitHook = std::function<void(TPgCommitStep step, int backendPid)>;

struct TPgCommitResult {
    // False: another desk's commit stands in the way (a row changed or deleted since it was read, an
    // identity or number taken, a referenced row gone); the transaction was rolled back.
    bool Committed = false;
    std::string Refusal;  // the server's reason for a refused commit, for the log
    int64_t Sequence = 0;  // the change log's number of a commit that went through
    // The other desks' changes after the sequence given, committed before this one, in order.
    std::vector<TPgChange> Earlier;
};

class TPgCommitWriter {
public:
    // Statements are prepared on connection as they are first needed, and kept for its life.
    explicit TPgCommitWriter(TPgConnection& connection) : connection_(connection) {}

    // Runs changes in order in one transaction that first takes the change log's lock (so commits of all
    // desks take turns and the change log's order is commit order), adds changeSet to the change log
    // under commitId for desk, and reads the other desks' changes after applied. Any other failure raises
    // EDatabaseError: a refusal the server gave for another reason (the transaction rolled back, the
    // connection usable), or a lost connection, where CommitSent tells whether COMMIT may have reached the
    // server (only the change log can then tell whether it took effect).
    TPgCommitResult Commit(const std::vector<TPgRowChange>& changes, int desk, const std::string& commitId,
                           const std::string& changeSet, int64_t applied, const TPgCommitHook& hook = {});
    bool CommitSent() const { return commitSent_; }
    // Whether the connection takes statements again after the last Commit (false after a failure that left
    // it in the middle of the exchange: it is to be replaced).
    bool Usable() const { return usable_; }

private:
    TPgConnection& connection_;
    std::array<std::array<bool, 3>, kTableCount> prepared_{};  // per table: insert, update, delete
    bool commitSent_ = false;
    bool usable_ = true;
};

}  // namespace tulma
