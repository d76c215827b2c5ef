// The change log of a shared database: every commit of a desk adds its change set (opaque bytes, the
// store's row changes) in the commit's own transaction, numbered in commit order; the other desks read what
// they have not applied yet, woken by a notification on the channel "tulma_change".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tulma {

class TPgConnection;
class TPgResult;

struct TPgChange {
    int64_t Sequence;
    std::optional<int> Desk;  // none once the desk's row is gone
    std::string ChangeSet;
};

class TPgChangeLog {
public:
    explicit TPgChangeLog(TPgConnection& connection) : connection_(&connection) {}

    // Adds a change set inside the caller's open transaction and returns its sequence number. Commits that
    // add to the log take turns from here to their end, so sequence order is commit order: a desk that has
    // applied everything through N never later finds a change below N committed. The notification carries
    // the number and reaches the listeners when the transaction commits. commitId is the desk's own name
    // for the commit (unique, e.g. random), so a desk whose connection broke while committing can ask
    // whether the commit went through.
    int64_t Append(int desk, const std::string& commitId, const std::string& changeSet);
    // The sequence number of the committed change named commitId; none when that commit did not happen.
    std::optional<int64_t> SequenceOfCommit(const std::string& commitId);
    // Every change after sequence, in order (at most limit of them).
    std::vector<TPgChange> ChangesAfter(int64_t sequence, int limit = 1000);
    // The highest sequence number committed, 0 for an empty log: where a desk that has just loaded starts.
    int64_t LastSequence();

    // Subscribes this connection to the notifications of new changes.
    void Listen();
    // Waits at most timeoutMs for a notification of a change (0: only looks), consuming every notification
    // already there; the highest sequence number they carry, or none when none came. A lost connection
    // raises EDatabaseError.
    std::optional<int64_t> WaitForChange(int timeoutMs);

    // Append's statements, for a commit that sends them among its own in one round trip: the lock the
    // commits take turns on (no parameters), and the insert that announces the change ($1 desk, $2 commit
    // id, $3 change set as bytea) giving one row, the sequence number.
    static const char* LockStatement();
    static const char* AppendStatement();
    // Every change after $1 except the one named $2, in order: under the lock, the changes committed
    // before the caller's own.
    static const char* OthersAfterStatement();
    // The changes of a result of OthersAfterStatement (or of ChangesAfter's query).
    static std::vector<TPgChange> ChangesOf(const TPgResult& rows);

private:
    TPgConnection* connection_;
};

}  // namespace tulma
