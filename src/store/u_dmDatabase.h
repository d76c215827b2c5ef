// TdmDatabase, the system's database: the 23 in-memory tables with their indexes, loaded from the XML
// table files of the data directory and its change journal; each commit appends one journal record, a
// checkpoint folds the journal into the table files, a rollback reloads the changed tables. Or loaded from
// a PostgreSQL database that several desks share, each commit one transaction there.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/u_DateTime.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_XmlDocument.h"
#include "store/u_ChangeJournal.h"
#include "store/u_CommitJournal.h"
#include "store/u_DataSetState.h"
#include "store/u_DatabaseIndex.h"
#include "store/u_MemTable.h"
#include "store/u_TableFile.h"
#include "store/u_TableIndexes.h"
#include "store/u_TableSchema.h"
#include "store/postgresql/u_PgCommit.h"

namespace tulma {

// A commit refused because another desk changed the same rows since this desk read them; the store has
// then rolled the commit back and taken up the other desk's changes.
class EConcurrentChange : public Exception {
public:
    EConcurrentChange() : Exception("Data mezitím změnilo jiné pracoviště; zkontrolujte údaje a akci opakujte.") {}
};

enum class TOpenMode {
    ReadWrite,  // finishes an interrupted commit before loading; commits may follow
    ReadOnly,   // changes nothing on disk: reads the committed state as recovery would leave it and refuses
                // to store
};

// When the journal is folded into the table files besides a clean exit and the start-up backup.
struct TCheckpointPolicy {
    uint64_t MaxJournalBytes = uint64_t{4} << 20;  // a commit that leaves the journal this large
    uint64_t MaxJournalCommits = 1000;             // or holding this many records
    double IdleSeconds = 60;                       // CheckpointIfIdle: this long after the last commit
    // The checkpoint a commit starts runs on a thread of its own from a snapshot of the touched tables, so
    // the commit returns at once; the next commit (or CheckpointIfIdle) after it has written the files
    // makes them current. Off: the commit itself writes them (tests of the steps, tools).
    bool InBackground = false;
};

class TdmDatabase {
public:
    // Defines the 23 tables (open and empty) and the four indexes (empty); loads nothing.
    TdmDatabase();
    // Close: a table left changed is committed and the journal folded into the table files; errors are
    // logged, never raised.
    ~TdmDatabase();
    TdmDatabase(const TdmDatabase&) = delete;
    TdmDatabase& operator=(const TdmDatabase&) = delete;

    // Tables. Each table's Changed flag tells whether it differs from its file.
    TMemTable& Table(TTableId id) { return *tables_[static_cast<size_t>(id)]; }
    const TMemTable& Table(TTableId id) const { return *tables_[static_cast<size_t>(id)]; }

    TMemTable& mdArticle() { return Table(TTableId::Article); }
    TMemTable& mdArticleRecord() { return Table(TTableId::ArticleRecord); }
    TMemTable& mdCart() { return Table(TTableId::Cart); }
    TMemTable& mdCartItem() { return Table(TTableId::CartItem); }
    TMemTable& mdCategory() { return Table(TTableId::Category); }
    TMemTable& mdDepartment() { return Table(TTableId::Department); }
    TMemTable& mdModel() { return Table(TTableId::Model); }
    TMemTable& mdPermdef() { return Table(TTableId::Permdef); }
    TMemTable& mdPiece() { return Table(TTableId::Piece); }
    TMemTable& mdStorage() { return Table(TTableId::Storage); }
    TMemTable& mdStoragePlace() { return Table(TTableId::StoragePlace); }
    TMemTable& mdStorageMove() { return Table(TTableId::StorageMove); }
    TMemTable& mdToolcrib() { return Table(TTableId::Toolcrib); }
    TMemTable& mdUom() { return Table(TTableId::Uom); }
    TMemTable& mdUserHist() { return Table(TTableId::UserHist); }
    TMemTable& mdUserPerm() { return Table(TTableId::UserPerm); }
    TMemTable& mdVoucher() { return Table(TTableId::Voucher); }
    TMemTable& mdVoucherNote() { return Table(TTableId::VoucherNote); }
    TMemTable& mdVoucherSubtype() { return Table(TTableId::VoucherSubtype); }
    TMemTable& mdVouchersBatch() { return Table(TTableId::VouchersBatch); }
    TMemTable& mdVouchersRltd() { return Table(TTableId::VouchersRltd); }
    TMemTable& mdWorker() { return Table(TTableId::Worker); }

    // Indexes: article by artc_no; stock cards by artc_id; vouchers by artc_id (empty key for null) and by
    // wrkr_id (only vouchers with a worker). Rebuilt after every load and rollback; managers keep them in
    // step with their changes.
    TDatabaseIndex& ArticleNoIndex() { return articleNoIndex_; }
    TDatabaseIndex& ArticleRecordIndex() { return articleRecordIndex_; }
    TDatabaseIndex& VoucherArticleIndex() { return voucherArticleIndex_; }
    TDatabaseIndex& VoucherWorkerIndex() { return voucherWorkerIndex_; }

    // Loads every table from dataDir (relative to the working directory), rebuilds every index and sets
    // IsLoaded. Progress goes to the progress broker with this data store as the source. ReadWrite first
    // finishes or discards an interrupted commit. Any error ends the load with IsLoaded false (tables read so
    // far stay).
    void ReloadAll(const std::filesystem::path& dataDir, TOpenMode mode = TOpenMode::ReadWrite);
    // ReloadAll of the data directory of the settings, or OpenDatabase of the database they name.
    void ReloadAll(TOpenMode mode = TOpenMode::ReadWrite);
    // Loads every table from the database at address (a libpq connection string or URI) in one snapshot,
    // rebuilds every index and sets IsLoaded; from then on every commit goes to the database, and the other
    // desks' commits are taken up by ApplyOtherDesksChanges. ReadWrite brings an older schema up to date,
    // clears the rows of desks that are gone from the list of working desks and adds this desk's. No
    // journal, state file or token belongs to this mode. Raises EDatabaseError (naming the server) or
    // Exception; IsLoaded is then false.
    void OpenDatabase(const std::string& address, TOpenMode mode = TOpenMode::ReadWrite);
    // Commits every changed table: their changed rows go into one journal record, flushed to disk, and the
    // tables are marked clean. A store of a database commits the rows in one transaction instead, which
    // takes effect only if no other desk changed them since they were read (else EConcurrentChange); a
    // commit that fails there (a conflict, a lost connection: EDatabaseError naming the server) leaves
    // nothing of itself in the database or in memory, and the other desks' changes applied; then a checkpoint follows when the journal has outgrown the policy (its
    // failure is logged, the commit stands). Before a complete load it writes nothing. A failure raises
    // Exception naming the journal and leaves the tables marked changed and the journal as before; a store
    // opened ReadOnly raises when anything is changed.
    void StoreChanged();
    // The managers' name for StoreChanged, called at the end of every successful change.
    void Commit() { StoreChanged(); }
    // Drops pending edits, reloads the changed tables from their files and rebuilds the indexes; a load
    // error is raised. A store of a database takes its uncommitted changes back in memory.
    void Rollback();
    bool IsLoaded() const { return loaded_; }

    // Folds the journal into the table files: every table with journal records since the last checkpoint is
    // written in one crash-safe multi-file commit, then the journal is emptied. A checkpoint running in the
    // background is waited for and finished first (its failure reported as CheckpointFailure). Nothing happens before a
    // complete load, in a ReadOnly store, while a table holds uncommitted changes (the files take committed
    // rows only), or when the journal is empty. Raises Exception naming the file on failure; the journal
    // then still holds every commit.
    void Checkpoint();
    // Checkpoint when the journal holds records, nothing is being changed, and the last commit (and a failed
    // checkpoint) lies at least the policy's idle time before now (the program clock); true when it ran and
    // succeeded. A failure is reported as CheckpointFailure, not raised. For the program's timer.
    // A checkpoint running in the background that has written its files is finished here too, whatever
    // the idle time.
    bool CheckpointIfIdle(TDateTime now);
    // Waits for a checkpoint running in the background and makes its files current; a failure is reported
    // as CheckpointFailure, not raised. Nothing when none runs. The clean end and the backup wait so.
    void WaitForCheckpoint();
    // WaitForCheckpoint, then waits for the store's other threads (the snapshot room made after a load, the
    // release of replaced files): afterwards the store runs no thread, as a process about to fork needs.
    void WaitForBackgroundWork();
    // Whether a checkpoint started in the background has not been finished yet.
    bool CheckpointRunning() const { return checkpoint_ != nullptr; }
    // Why the last automatic checkpoint failed, in Czech for the clerk; empty while they succeed. Commits
    // go on into the journal meanwhile; the next automatic attempt follows a tenth of the policy's commits
    // later, or when the program is idle.
    const std::string& CheckpointFailure() const { return checkpointFailure_; }
    // Called once when automatic checkpoints begin to fail (with CheckpointFailure) and once with an empty
    // text when one succeeds again. It runs inside the commit or idle call that ran the checkpoint, so a
    // screen only queues what it shows.
    void SetCheckpointFailureHandler(std::function<void(const std::string&)> handler) {
        checkpointFailureHandler_ = std::move(handler);
    }
    // Writes the loaded, committed tables as the complete table files of dir in one crash-safe multi-file
    // commit, with a state file naming this data set and a journal no file of dir has, so no journal lying
    // in dir applies to them. filesInPlace runs once the files are in place and before the commit record
    // goes (a restore sets dir's journal aside there). Raises Exception naming the file on failure.
    void WriteCopyTo(const std::filesystem::path& dir, const TBeforeRecordDeleted& filesInPlace = {}) const;
    // The identity of the loaded data set and the last journal record the loaded tables hold.
    const TDataSetState& DataSetState() const { return state_; }
    // The clean end of a session: posts pending edits and commits what is changed (as the data module's end
    // always did), checkpoints and deletes the journal, so the
    // directory holds only the table files; the store is then no longer loaded. Raises as Checkpoint. A
    // store of a database commits what is changed (raising as StoreChanged) and leaves the list of working
    // desks, whatever the commit does.
    void Close();
    // A policy that turns background checkpoints on for a loaded store makes their snapshots' room ahead.
    void SetCheckpointPolicy(const TCheckpointPolicy& policy);
    const TCheckpointPolicy& CheckpointPolicy() const { return policy_; }
    // Records in the journal (none after a checkpoint) and the bytes it uses.
    uint64_t JournalRecordCount() const { return journal_ ? journal_->RecordCount() : 0; }
    uint64_t JournalBytes() const { return journal_ ? journal_->UsedBytes() : 0; }

    // Look-ups kept in step with every change (no table walk): the record number (1-based) of the row whose
    // identity (first field) is id, or 0; the table's highest identity plus one (1 for none above 0); the
    // highest voucher number within low..high (0 for none); the record numbers, in table order, of the
    // storage rows and of the pieces of an article.
    int RecordOfId(TTableId table, int64_t id) const;
    int32_t NextId(TTableId table) const;
    int64_t HighestVoucherNumberIn(int64_t low, int64_t high) const;
    std::vector<int> StorageRecordsOfArticle(int64_t articleId) const;
    std::vector<int> PieceRecordsOfArticle(int64_t articleId) const;
    // The stored table this is, if it is one of the 23.
    std::optional<TTableId> IdOf(const TMemTable& table) const;
    bool IsReadOnly() const { return mode_ == TOpenMode::ReadOnly; }
    // The data directory of the last ReloadAll, absolute; every later load and store uses it.
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Marks a table changed, so the next commit writes it. The after-post and after-delete hook of every
    // stored table.
    static void MarkChanged(TMemTable& table) { table.Changed = true; }

    // Test seam: every commit (its journal append) and every checkpoint report their steps to this hook
    // (tests inject faults with it); empty by default. A checkpoint in flight reports to the hook it started
    // with, so it is finished first: no step reaches a hook once it has been replaced.
    void SetCommitFaultHook(TCommitFaultHook hook) {
        WaitForCheckpoint();
        faultHook_ = std::move(hook);
    }

    // Several desks on one database. A store loaded from a database commits to it, and learns of what the
    // other desks commit; a store of a data directory is the only desk on its data.
    bool UsesDatabase() const { return !databaseName_.empty(); }
    // How messages name the database ("„tulma“ na serveru /run/postgresql:5432"); empty for a data directory.
    const std::string& DatabaseName() const { return databaseName_; }
    // Applies what other desks committed since the last call, when no table holds uncommitted changes, and
    // returns the tables it changed, with those that other desks' changes taken up by this desk's own
    // commits changed since (none for a data directory). Tables found out of step with the database are
    // loaded again (all of them reported). Never raises: a lost connection is kept as
    // ConnectionFailure and retried at the next call.
    std::vector<TTableId> ApplyOtherDesksChanges();
    // Waits at most timeoutMs (0: only looks) until another desk's commit not applied yet is heard of;
    // whether one was. Never raises (false for a data directory or a lost connection).
    bool WaitForOtherDesksChanges(int timeoutMs);
    // Names the clerk logged in at this desk in the database's list of working desks (nothing for a data
    // directory).
    void SetDeskLogin(const std::string& login);
    // Why the database cannot be reached, in Czech; empty while it can (and always for a data directory).
    const std::string& ConnectionFailure() const { return connectionFailure_; }
    // Test seam: the steps of every commit to the database go to this hook (a test cuts the connection
    // there); empty by default.
    void SetDatabaseCommitHook(TPgCommitHook hook);

private:
    struct TDatabaseLink;
    struct TTrackedChange;
    friend void ResetDatabase();
    class TTableTracker;
    friend class TTableTracker;
    class TCheckpointJob;

    const TTableFileFormat& Format(TTableId id) const { return *formats_[static_cast<size_t>(id)]; }
    // Reloads every changed table from its file and the journal (nothing before a complete load).
    void ReloadChanged();
    void BeginTableLoad(TMemTable& table);
    void EndTableLoad(TTableId id);
    // Empties one table and reads its file in the committed state of view (the table stays detached from
    // change tracking until EndTableLoad).
    void LoadFileOf(TTableId id, const TCommittedView& view);
    // Loads every table from the files and the journal; ReadWrite recovers first and takes up the journal,
    // ReadOnly reads one committed state however a writer goes on meanwhile.
    void LoadReadWrite();
    void LoadReadOnly();
    // pinned: the table files already open (-1 for a missing one), in table order; none to open them here.
    // held: the journal sequence the files hold already (JournalRecordsHeld).
    void LoadTables(const TCommittedView& view, const TJournalContents& journal, uint64_t held,
                    const std::vector<int>* pinned = nullptr);
    // Applies the journal's records after skipThrough to the tables chosen (all when chosen is empty).
    void ApplyJournal(const TJournalContents& journal, uint64_t skipThrough, const std::vector<bool>& chosen);
    void ApplyRecord(const TJournalRecord& record, const std::vector<bool>& chosen);
    // The journal record of the changed tables' tracked changes.
    std::string CommitPayload(const std::vector<TTableId>& changed) const;
    // Drops the journal records the files already hold (through sequence), keeping any later ones.
    void DropJournalThrough(uint64_t sequence);
    void CheckpointIfOutgrown();
    // Checkpoint, a failure kept as CheckpointFailure and told to the handler once; true when it succeeded.
    bool TryCheckpoint();
    // A failure of an automatic checkpoint kept as CheckpointFailure and told to the handler once; a
    // success after failures withdraws it. Other exceptions (a test's simulated death) pass through.
    bool Reported(const std::function<void()>& checkpoint);
    // Whether every table holds committed rows only (no change since the last commit, no pending edit).
    bool AllCommitted() const;
    // The checkpoint's work: the tables with journal records, written from snapshots on a thread of
    // their own (background) or from the tables themselves right here. False when there is nothing to do.
    bool StartCheckpoint(bool background);
    // Waits for the started checkpoint's files and makes them current with the journal holding only the
    // records after them; raises the checkpoint's failure.
    void FinishCheckpoint();
    // Makes the snapshot tables of the large tables on a thread of their own, room for a growing table's
    // rows ready; JoinPreparer waits for it.
    void PrepareSnapshotRoom();
    void JoinPreparer();
    void JoinReleaser();
    // Closes the descriptors on a thread of its own (after the one before it has ended).
    void ReleaseInBackground(std::vector<int> files);
    // FinishCheckpoint, Reported, once the background thread is done (waiting for it with wait).
    bool FinishCheckpointReported(bool wait);
    void ForgetTrackedChanges();
    // The journal's steps as commit steps for the fault hook.
    TJournalFaultHook JournalFaultHook();
    void BuildIndexes();
    // BuildIndexes at the end of a load, its steps told to the progress broker and the log.
    void BuildIndexesOfLoad();
    void BuildArticleIndex();
    void BuildArticleRecordIndex();
    void BuildVoucherIndexes();
    std::vector<std::string> TableFileNames() const;
    // Forgets the loaded state, so neither StoreChanged nor destruction writes anything (a journal file made
    // ahead at the load and never written to is removed).
    void Discard();

    // The database back-end.
    // Opens the link's connections (a writer's desk row with them) and forgets any prepared statement.
    void Connect(bool first);
    // Drops the connections after a failure, keeping why as ConnectionFailure.
    void Disconnect(const std::exception& why);
    // Empties every table and loads them all from one snapshot; the link's applied sequence is that
    // snapshot's.
    void LoadFromDatabase();
    // The same for tables that are in use: the snapshot is read beside them and takes their place only
    // once it is complete, so a failure leaves them as they were (and a reload due).
    void ReloadFromDatabase();
    // The tables changed by the other desks' changes applied inside a commit, for the next
    // ApplyOtherDesksChanges to report; every table after a reload.
    void NoteTouched(const std::vector<TTableId>& tables);
    void CommitToDatabase(const std::vector<TTableId>& changed);
    // Takes the uncommitted changes back in memory (a whole table replaced: everything loaded again).
    void UndoTrackedChanges();
    // Takes the recorded row changes back in memory, last first, each row to where it was, with the
    // trackers quiet. With rebuild, the four indexes follow each row, and a table whose indexes cannot is
    // marked there for a rebuild; without it the caller builds them again.
    void TakeBackRecorded(std::vector<bool>* rebuild);
    // Applies the other desks' changes after the applied sequence (all, or those given) and returns the
    // tables touched; a change set that does not fit these tables loads everything again.
    std::vector<TTableId> CatchUp();
    // With own, this desk's committed change set is applied among the others' in sequence order, as the
    // database took it, and its tables are not among those returned; rebuild marks tables whose indexes
    // are built again.
    std::vector<TTableId> ApplyChanges(const std::vector<TPgChange>& changes, const TPgChange* own = nullptr,
                                       std::vector<bool> rebuild = {});
    // One change set applied by identity (or by the old values of a table without one).
    void ApplyChangeSet(const std::string& changeSet, std::vector<bool>& touched, std::vector<bool>& rebuild);
    // The keys row (0-based) of table has in each of the four indexes that cover the table; none where the
    // row takes no part.
    using TIndexKeys = std::vector<std::pair<TDatabaseIndex*, std::optional<std::string>>>;
    TIndexKeys IndexKeysOf(TTableId table, int row);
    // Moves row's entries from the keys it had (before) to those it has now; where an index cannot follow
    // (a key appearing or vanishing, an entry not found), rebuild is set instead.
    static void FollowChangedKeys(const TIndexKeys& before, const TIndexKeys& after, int row, bool& rebuild);
    void RebuildIndexesOf(TTableId table);

    std::array<std::unique_ptr<TMemTable>, kTableCount> tables_;
    std::array<std::unique_ptr<TTableFileFormat>, kTableCount> formats_;
    std::array<std::unique_ptr<TTableTracker>, kTableCount> trackers_;
    std::array<bool, kTableCount> journaled_{};  // the table has journal records since the last checkpoint
    std::unique_ptr<TChangeJournal> journal_;
    std::unique_ptr<TCheckpointJob> checkpoint_;  // started and not yet finished
    std::vector<TJournalRecord> sinceSnapshot_;   // the records appended while checkpoint_ runs
    std::thread releaser_;                        // closes the files the last checkpoint replaced
    // Snapshot tables kept from one checkpoint to the next, so a snapshot copies into memory already
    // touched; the preparer makes those of the large tables after a load. Only touched once it is joined.
    std::array<std::unique_ptr<TMemTable>, kTableCount> spares_;
    std::thread preparer_;
    pid_t threadsOf_ = 0;  // the process that started preparer_ and releaser_ (a forked child has neither)
    TCheckpointPolicy policy_;
    TDateTime lastCommit_;
    TDataSetState state_;         // of the tables as this store holds them
    uint64_t heldThrough_ = 0;    // the last journal record the loaded tables hold
    bool statePending_ = false;   // state_ names a journal the state file does not name yet
    bool preparedJournal_ = false;  // this run made the journal's file at its load
    std::string checkpointFailure_;
    std::function<void(const std::string&)> checkpointFailureHandler_;
    uint64_t retryAtRecords_ = 0;
    TDateTime failedAt_;
    TDatabaseIndex articleNoIndex_;
    TDatabaseIndex articleRecordIndex_;
    TDatabaseIndex voucherArticleIndex_;
    TDatabaseIndex voucherWorkerIndex_;
    TXmlDocument document_;
    std::filesystem::path dataDir_;
    TOpenMode mode_ = TOpenMode::ReadWrite;
    TCommitFaultHook faultHook_;
    bool loaded_ = false;
    std::string databaseName_;
    std::string connectionFailure_;
    std::unique_ptr<TDatabaseLink> link_;  // the database this store commits to; none for a data directory
};

// The single instance (dmDatabase), created on first use.
TdmDatabase& GetDatabase();
// Replaces the instance by a fresh, unloaded one without writing anything (tests and tools).
void ResetDatabase();

}  // namespace tulma
