#include "store/u_dmDatabase.h"

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <chrono>
#include <thread>
#include <utility>
#include <system_error>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_Logger.h"
#include "foundation/u_ParallelRuns.h"
#include "foundation/u_ProgressBroker.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TerminationSignals.h"
#include "foundation/u_TextUtils.h"
#include "store/u_dmDatabaseTracker.h"

namespace tulma {

using dmdatabase::IdKey;
using dmdatabase::LogPrefix;
using dmdatabase::SchemaOfFile;

namespace {


// The log's name for writing one table file (the data module's Store_<table>).
std::string WriterLogName(const TTableSchema& schema) { return LogPrefix() + "Store_" + schema.StoreName + "()"; }

std::filesystem::path AbsoluteDataDir(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(dataDir, error);
    // An absolute path still names the same directory if the process changes its working directory
    // later. When it cannot be resolved, the path is used as given.
    return error ? dataDir : absolute;
}

// What a read-only load compares before and after reading, to know that no writer replaced a file
// meanwhile: for each file of the directory that counts, whether it exists and which file it is.
struct TFileIdentity {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    int64_t Modified = 0;
    int64_t StatusChanged = 0;
    bool operator==(const TFileIdentity&) const = default;
};

TFileIdentity IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    TFileIdentity identity;
    // lstat describes a link itself and not its target. Any failure, not just a missing file,
    // returns the default identity with Exists false.
    if (::lstat(path.c_str(), &info) != 0) return identity;
    identity.Exists = true;
    identity.Device = info.st_dev;
    identity.Inode = info.st_ino;
    identity.Size = info.st_size;
    // Seconds and nanoseconds merge into one count of nanoseconds: 5 s and 20 ns give 5000000020.
    identity.Modified = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    identity.StatusChanged = int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
    return identity;
}

// Staged files count only while a commit record names them; before that they are no part of any
// committed state, so a writer staging its files does not disturb a reader.
std::vector<TFileIdentity> DirectorySnapshot(const std::filesystem::path& dataDir) {
    std::vector<TFileIdentity> snapshot;
    snapshot.push_back(IdentityOf(dataDir / TCommitJournal::RecordFileName));
    const bool inFlight = snapshot.front().Exists;
    std::vector<std::string> names;
    for (const auto& schema : TableSchemas()) names.emplace_back(schema.FileName);
    names.emplace_back(TDataSetState::FileName);
    for (const auto& name : names) {
        snapshot.push_back(IdentityOf(dataDir / name));
        if (inFlight) snapshot.push_back(IdentityOf(dataDir / (name + TCommitJournal::StagedSuffix)));
    }
    return snapshot;
}

// The state file of the committed state of view (the staged one of a checkpoint in flight).
std::optional<TDataSetState> StateOf(const std::filesystem::path& dataDir, const TCommittedView& view) {
    return TDataSetState::Read(view.PathOf(dataDir, TDataSetState::FileName));
}

bool HoldsTableFile(const std::filesystem::path& dataDir) {
    for (const auto& schema : TableSchemas())
        if (::access((dataDir / schema.FileName).c_str(), F_OK) == 0) return true;
    return false;
}

// Work files of a write that was cut off: the journal's and the state file's replacements before their
// rename. Neither ever counts, so a writing load removes them.
void RemoveStaleWorkFiles(const std::filesystem::path& dataDir) {
    bool removed = false;
    for (const std::string& name : {std::string(TChangeJournal::FileName) + ".tmp", std::string(TDataSetState::FileName) + ".tmp"})
        removed = ::unlink((dataDir / name).c_str()) == 0 || removed;
    if (removed) SyncDirectory(dataDir);
}

// The journal as a reader may compare it: the same file with the same first sequence. Records appended
// meanwhile only make the read an earlier committed state.
struct TJournalIdentity {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const TJournalIdentity&) const = default;
};

TJournalIdentity JournalIdentityOf(const std::filesystem::path& dataDir) {
    TFileIdentity file = IdentityOf(dataDir / TChangeJournal::FileName);
    // Size and times are left out because an append changes them while the inode stays; a file
    // renamed over the journal shows as another inode.
    return {file.Exists, file.Device, file.Inode};
}

// Closes a file a checkpoint replaced. Freeing a large file's blocks at once holds up every flush to the
// same disk (the clerk's journal appends) for as long as it takes, so a file no one else has open (the
// write lease proves it, and that no one opens it meanwhile) is cut down a little at a time first.
void ReleaseReplacedFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink == 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
        constexpr off_t kStep = off_t{8} << 20;
        for (off_t size = info.st_size; size > kStep;) {
            size -= kStep;
            if (::ftruncate(fd, size) != 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    }
    ::close(fd);
}

}  // namespace

// One checkpoint between its start and its finish: the tables it writes (snapshots of them when it runs in
// the background), the journal sequence they hold, and the multi-file commit whose files it stages. The
// thread touches nothing but the job, so commits go on meanwhile; the finish, on the caller's thread,
// makes the staged files current.
class TdmDatabase::TCheckpointJob {
public:
    TCheckpointJob(const std::filesystem::path& dataDir, const TCommitFaultHook& faultHook, uint64_t through,
                   TDataSetState held)
        : Through(through), Held(std::move(held)), Commit(dataDir, faultHook) {
        Commit.SetJournalSequence(through);
    }
    ~TCheckpointJob() {
        Wait();
        for (int fd : replaced_) ::close(fd);
    }
    TCheckpointJob(const TCheckpointJob&) = delete;
    TCheckpointJob& operator=(const TCheckpointJob&) = delete;

    // A table to write: its format over the live table, or over a snapshot this job owns.
    void Add(TTableId id, const TTableFileFormat& format) { Writes.push_back({id, &format}); }
    // spare: a snapshot table of an earlier checkpoint to copy into, or none.
    void AddSnapshot(TTableId id, const TMemTable& table, std::unique_ptr<TMemTable> spare) {
        const TTableSchema& schema = SchemaOf(id);
        std::unique_ptr<TMemTable> snapshot = std::move(spare);
        if (!snapshot) {
            snapshot = std::make_unique<TMemTable>(schema.TableName);
            DefineTable(schema, *snapshot);
        }
        snapshot->CopyColumnsOf(table);
        auto format = std::make_unique<TTableFileFormat>(schema, *snapshot);
        Add(id, *format);
        snapshots_.push_back({id, std::move(snapshot)});
        formats_.push_back(std::move(format));
    }
    // The snapshot tables, for the next checkpoint to copy into; the job writes nothing afterwards.
    std::vector<std::pair<TTableId, std::unique_ptr<TMemTable>>> TakeSnapshots() {
        Wait();
        formats_.clear();
        Writes.clear();
        return std::exchange(snapshots_, {});
    }

    // Stages the files; a failure is kept for RaiseFailure (a test's simulated death too).
    void RunHere(bool writeBehind = false) noexcept {
        try {
            Stage(writeBehind);
        } catch (...) {
            error_ = std::current_exception();
        }
    }
    void RunInBackground() {
        background_ = true;
        worker_ = std::thread([this] {
            // Termination signals are the main thread's to take, inside its deferrals.
            sigset_t signals;
            sigemptyset(&signals);
            for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
            pthread_sigmask(SIG_BLOCK, &signals, nullptr);
            RunHere(true);
            done_.store(true, std::memory_order_release);
        });
    }
    bool Done() const { return !worker_.joinable() || done_.load(std::memory_order_acquire); }
    bool InBackground() const { return background_; }
    void Wait() {
        if (worker_.joinable()) worker_.join();
    }
    // The files the commit replaces, held open from before their replacement: whoever closes them last
    // pays for freeing a large file's blocks, which the finish leaves to a thread of its own.
    std::vector<int> TakeReplacedFiles() { return std::exchange(replaced_, {}); }
    // Raises the failure of the staging, once waited for.
    void RaiseFailure() const {
        if (error_) std::rethrow_exception(error_);
    }
    struct TWrite {
        TTableId Id;
        const TTableFileFormat* Format;
    };
    const uint64_t Through;
    const TDataSetState Held;
    TCommitJournal Commit;
    std::vector<TWrite> Writes;

private:
    void Stage(bool writeBehind) {
        for (const TWrite& write : Writes) {
            const std::filesystem::path path = Commit.DataDir() / SchemaOf(write.Id).FileName;
            int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd >= 0) replaced_.push_back(fd);
        }
        for (const TWrite& write : Writes)
            // The writer reads the records in place, so the table's current record never moves.
            Commit.Stage(SchemaOf(write.Id).FileName, [&](TDurableFileWriter& out) {
                // In the background the files trickle to disk as they are written, so the clerk's journal
                // flushes never wait behind a whole table file.
                if (writeBehind) out.WriteBehind();
                write.Format->Write(out);
            });
        // The state goes with the files it describes; an older directory gets its first state here.
        Commit.Stage(TDataSetState::FileName, [&](TDurableFileWriter& out) { out.Append(Held.ToXml()); });
    }

    std::vector<std::pair<TTableId, std::unique_ptr<TMemTable>>> snapshots_;
    std::vector<std::unique_ptr<TTableFileFormat>> formats_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::exception_ptr error_;
    std::vector<int> replaced_;
    bool background_ = false;
};

// The order inside the loop matters: the tracker looks fields up by name, so DefineTable must have
// run, and it keeps a reference to the format made just before it. The arrays are indexed by the
// enum value of the table.
TdmDatabase::TdmDatabase() {
    for (const auto& schema : TableSchemas()) {
        size_t i = static_cast<size_t>(schema.Id);
        tables_[i] = std::make_unique<TMemTable>(schema.TableName);
        DefineTable(schema, *tables_[i]);
        formats_[i] = std::make_unique<TTableFileFormat>(schema, *tables_[i]);
        trackers_[i] = std::make_unique<TTableTracker>(schema.Id, *formats_[i], *tables_[i]);
    }
}

TdmDatabase::~TdmDatabase() {
    try {
        Close();
    } catch (const std::exception& error) {
        GetLogger().Error(LogPrefix() + "Close() ... " + error.what());
    } catch (...) {
    }
    checkpoint_.reset();
    JoinReleaser();
    JoinPreparer();
}

std::vector<std::string> TdmDatabase::TableFileNames() const {
    std::vector<std::string> names;
    for (const auto& schema : TableSchemas()) names.emplace_back(schema.FileName);
    names.emplace_back(TDataSetState::FileName);
    return names;
}

// Tables are compared by address, so a table with the same name that this object does not own
// gives no id.
std::optional<TTableId> TdmDatabase::IdOf(const TMemTable& table) const {
    for (const auto& schema : TableSchemas())
        if (tables_[static_cast<size_t>(schema.Id)].get() == &table) return schema.Id;
    return std::nullopt;
}

TJournalFaultHook TdmDatabase::JournalFaultHook() {
    // The hook looks at faultHook_ when a step happens and not when the journal is created, so one
    // set later still takes effect. It captures this, so a journal holding it must not outlive the
    // database object.
    return [this](TJournalStepKind kind) {
        if (!faultHook_) return;
        switch (kind) {
            case TJournalStepKind::SpaceAllocated: faultHook_({TCommitStepKind::JournalSpaceAllocated, {}}); return;
            case TJournalStepKind::RecordWritten: faultHook_({TCommitStepKind::JournalRecordWritten, {}}); return;
            case TJournalStepKind::RecordSynced: faultHook_({TCommitStepKind::JournalRecordSynced, {}}); return;
            case TJournalStepKind::JournalReplaced: faultHook_({TCommitStepKind::JournalReplaced, {}}); return;
        }
    };
}

// Handlers and observer come off before the table is emptied; otherwise the load would mark the
// table changed and log its own rows for the next commit. Every call needs a matching
// EndTableLoad, also when the load fails.
void TdmDatabase::BeginTableLoad(TMemTable& table) {
    table.AfterPost = nullptr;
    table.AfterDelete = nullptr;
    table.RowObserver = nullptr;
    table.Open();
    table.EmptyTable();
}

void TdmDatabase::EndTableLoad(TTableId id) {
    TMemTable& table = Table(id);
    table.ReserveTextRoom();
    table.First();
    table.Changed = false;
    table.AfterPost = &TdmDatabase::MarkChanged;
    table.AfterDelete = &TdmDatabase::MarkChanged;
    TTableTracker& tracker = *trackers_[static_cast<size_t>(id)];
    tracker.Forget();
    tracker.Reset(table);
    table.RowObserver = &tracker;
}

// Leaves the table detached from its observer, so that the caller can replay the journal onto it
// before calling EndTableLoad.
void TdmDatabase::LoadFileOf(TTableId id, const TCommittedView& view) {
    TMemTable& table = Table(id);
    BeginTableLoad(table);
    Format(id).Load(document_, view.PathOf(dataDir_, SchemaOf(id).FileName));
}

void TdmDatabase::ReloadAll(TOpenMode mode) {
    const TTULMASettings& settings = GetSettings();
    policy_.MaxJournalBytes = static_cast<uint64_t>(settings.JournalMaxBytes());
    policy_.MaxJournalCommits = static_cast<uint64_t>(settings.JournalMaxCommits());
    policy_.IdleSeconds = static_cast<double>(settings.JournalIdleSeconds());
    policy_.InBackground = true;
    if (!settings.DatabaseAddress().empty()) OpenDatabase(settings.DatabaseAddress(), mode);
    else ReloadAll(settings.DataDir(), mode);
}

void TdmDatabase::ReloadAll(const std::filesystem::path& dataDir, TOpenMode mode) {
    TFileLogger& log = GetLogger();
    WaitForCheckpoint();
    JoinPreparer();
    loaded_ = false;
    journal_.reset();
    link_.reset();
    for (auto& tracker : trackers_) tracker->Recorded = nullptr;
    databaseName_.clear();
    connectionFailure_.clear();
    journaled_.fill(false);
    checkpointFailure_.clear();
    retryAtRecords_ = 0;
    statePending_ = false;
    preparedJournal_ = false;
    heldThrough_ = 0;
    mode_ = mode;
    dataDir_ = AbsoluteDataDir(dataDir);
    log.Debug(LogPrefix() + "ReloadAll() ... zacatek");

    if (mode == TOpenMode::ReadWrite) LoadReadWrite();
    else LoadReadOnly();

    BuildIndexesOfLoad();

    // The parse left much freed memory behind; it goes back to the system instead of staying resident.
    ::malloc_trim(0);
    lastCommit_ = dmCommon().CurrentDateTime();
    loaded_ = true;
    if (mode == TOpenMode::ReadWrite && policy_.InBackground) PrepareSnapshotRoom();
    log.Debug(LogPrefix() + "ReloadAll() ... konec");
}

void TdmDatabase::LoadReadWrite() {
    RemoveStaleWorkFiles(dataDir_);
    TCommitJournal::Recover(dataDir_, TableFileNames(), [this](uint64_t sequence) { DropJournalThrough(sequence); });
    const std::optional<TDataSetState> state = TDataSetState::Read(dataDir_ / TDataSetState::FileName);
    TJournalContents journal = TChangeJournal::Read(dataDir_);
    const uint64_t held = JournalRecordsHeld(state, journal, 0, dataDir_);
    LoadTables(TCommittedView(), journal, held);
    journal_ = std::make_unique<TChangeJournal>(dataDir_, JournalFaultHook());
    if (!journal.Records.empty()) {
        // Commits of a run that did not end cleanly: this run goes on in the same journal. An older
        // directory's journal names no owner; the next checkpoint writes the state and a journal that does.
        state_ = state ? *state : TDataSetState::New();
        state_.Sequence = held;
        journal_->Open(journal);
        return;
    }
    // A new run begins a journal of its own, after the last record the tables hold, so a copy of this
    // directory made before now (a backup, another desk's copy) never takes this run's journal, nor this
    // directory the copy's. An older directory gets its data set identity here. Where the directory holds a
    // data set, the state naming the new journal and the journal's file are made now rather than by the
    // clerk's first posting (the state first: an empty journal beside it binds nothing); an empty directory
    // stays empty until the first commit makes them.
    state_ = state ? *state : TDataSetState::New();
    state_.Journal = TDataSetId::Random();
    if (!state && journal.Exists) state_.Sequence = journal.BaseSequence - 1;
    journal_->SetOwner(state_.Owner());
    journal_->Open(TJournalContents(), state_.Sequence + 1);
    statePending_ = true;
    if (!state && !journal.Exists && !HoldsTableFile(dataDir_)) return;
    // A disk that takes nothing now (full, read-only) does not keep the clerk from the data: the first
    // commit tries again, and its failure is the commit's.
    try {
        state_.WriteInto(dataDir_);
        statePending_ = false;
        journal_->Prepare();
        preparedJournal_ = true;
    } catch (const std::exception& error) {
        GetLogger().Error(LogPrefix() + "ReloadAll() ... " + error.what());
    }
}

namespace {

// Descriptors of the files one read-only load reads, closed when it is done.
struct TPinnedFiles {
    // -1 marks a file not opened yet, so an attempt that fails halfway closes just the descriptors
    // it obtained.
    std::vector<int> Tables = std::vector<int>(kTableCount, -1);
    int Journal = -1;
    TPinnedFiles() = default;
    // Copying is ruled out because two copies would close the same descriptors twice.
    TPinnedFiles(const TPinnedFiles&) = delete;
    TPinnedFiles& operator=(const TPinnedFiles&) = delete;
    ~TPinnedFiles() {
        for (int fd : Tables)
            if (fd >= 0) ::close(fd);
        if (Journal >= 0) ::close(Journal);
    }
};

}  // namespace

void TdmDatabase::LoadReadOnly() {
    // A writer may commit or checkpoint meanwhile. The load first opens every file of the committed state
    // (the table files, the staged files of a commit in flight, the journal) and holds them open: a file
    // renamed over later still reads as it was. The set counts when no file of the directory was replaced
    // while it was being opened (a checkpoint renames files, so that shows); records appended to the
    // journal while it is read only make it an earlier committed state. Otherwise it opens them again,
    // waiting a little longer each time, so a writer in the middle of a checkpoint gets to finish it.
    constexpr int kAttempts = 1000;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) std::this_thread::sleep_for(std::chrono::microseconds(std::min(attempt, 50) * 100));
        const std::vector<TFileIdentity> before = DirectorySnapshot(dataDir_);
        const TJournalIdentity journalBefore = JournalIdentityOf(dataDir_);
        auto unchanged = [&] { return DirectorySnapshot(dataDir_) == before && JournalIdentityOf(dataDir_) == journalBefore; };
        TPinnedFiles pinned;
        TCommittedView view;
        std::optional<TDataSetState> state;
        try {
            view = TCommitJournal::ReadCommittedView(dataDir_);
            state = StateOf(dataDir_, view);
            for (const auto& schema : TableSchemas())
                pinned.Tables[static_cast<size_t>(schema.Id)] =
                    TTableFileFormat::OpenTableFile(view.PathOf(dataDir_, schema.FileName));
            pinned.Journal = TChangeJournal::OpenForReading(dataDir_);
        } catch (const std::exception&) {
            if (attempt >= kAttempts || unchanged()) throw;
            continue;
        }
        if (!unchanged()) {
            if (attempt >= kAttempts)
                throw Exception("Data výdejny v adresáři " + dataDir_.string() +
                                " nelze přečíst: jiný program je stále přepisuje.");
            continue;
        }
        const TJournalContents journal = TChangeJournal::ReadOpened(dataDir_, pinned.Journal);
        const uint64_t held = JournalRecordsHeld(state, journal, view.JournalSequence(), dataDir_);
        state_ = state ? *state : TDataSetState::New();
        LoadTables(view, journal, held, &pinned.Tables);
        return;
    }
}

void TdmDatabase::LoadTables(const TCommittedView& view, const TJournalContents& journal, uint64_t held,
                             const std::vector<int>* pinned) {
    TFileLogger& log = GetLogger();
    TProgressBroker& progress = GetProgressBroker();
    progress.SetMax(this, kTableCount);
    progress.SetText(this, "Načítám data výdejny...");
    std::vector<TTableId> begun;
    try {
        for (const auto& schema : TableSchemas()) {
            begun.push_back(schema.Id);
            if (pinned) {
                BeginTableLoad(Table(schema.Id));
                Format(schema.Id).LoadOpened(document_, view.PathOf(dataDir_, schema.FileName),
                                             (*pinned)[static_cast<size_t>(schema.Id)]);
            } else {
                LoadFileOf(schema.Id, view);
            }
            progress.SetPosition(this, static_cast<int>(schema.Id) + 1);
            log.Debug(LogPrefix() + "ReloadAll() ... nacteno " + schema.LogName);
        }
        ApplyJournal(journal, held, {});
        heldThrough_ = journal.Records.empty() ? held : std::max(held, journal.Records.back().Sequence);
    } catch (...) {
        for (TTableId id : begun) EndTableLoad(id);
        throw;
    }
    for (TTableId id : begun) EndTableLoad(id);
}

// Records up to skipThrough are already contained in the table files, and replaying them would
// append their rows twice. With skipThrough 7 and records 6, 7 and 8, only record 8 is applied.
void TdmDatabase::ApplyJournal(const TJournalContents& journal, uint64_t skipThrough, const std::vector<bool>& chosen) {
    for (const auto& record : journal.Records)
        if (record.Sequence > skipThrough) ApplyRecord(record, chosen);
}

// Replays one commit. The first entry that does not fit raises an exception and leaves the tables
// partly changed, so callers must treat that as a failed load.
void TdmDatabase::ApplyRecord(const TJournalRecord& record, const std::vector<bool>& chosen) {
    const std::string where = "Deník změn " + (dataDir_ / TChangeJournal::FileName).string() + ", záznam " +
                              std::to_string(record.Sequence) + ": ";
    TXmlDocument payload;
    if (!payload.LoadFromMemory(record.Payload) || payload.Root().Tag() != "commit")
        throw Exception(where + "není platným záznamem změn (" + payload.LoadError() + ").");
    for (TXmlElement part = payload.Root().FirstChild(); part; part = part.NextSibling()) {
        const TTableSchema* schema = part.HasTag("table") ? SchemaOfFile(part.Attribute("name")) : nullptr;
        if (schema == nullptr)
            throw Exception(where + "neznámá tabulka „" + std::string(part.Attribute("name")) + "“.");
        const size_t index = static_cast<size_t>(schema->Id);
        // Set even for a table that is not chosen: the flag says that the table's file lags behind
        // the journal, and the next checkpoint must write it.
        journaled_[index] = true;
        if (!chosen.empty() && !chosen[index]) continue;
        TMemTable& table = Table(schema->Id);
        const TTableFileFormat& format = Format(schema->Id);
        for (TXmlElement change = part.FirstChild(); change; change = change.NextSibling()) {
            try {
                if (change.HasTag("append") || change.HasTag("replace")) {
                    if (change.HasTag("replace")) table.EmptyTable();
                    for (TXmlElement row = change.FirstChild(); row; row = row.NextSibling()) {
                        if (!format.IsRecordElement(row)) throw Exception("neznámý záznam „" + std::string(row.Tag()) + "“");
                        // The index -1 asks for a new record, whereas an update below passes the
                        // position of an existing one.
                        format.ApplyRecordElement(row, -1);
                    }
                    continue;
                }
                const bool update = change.HasTag("update");
                if (!update && !change.HasTag("delete"))
                    throw Exception("neznámá změna „" + std::string(change.Tag()) + "“");
                // A missing or unreadable row number becomes -1 and is refused by the range test
                // that follows.
                const int64_t row = StrToInt64Default(change.Attribute("row"), -1);
                // The range is tested before KeyText reads the row and before the value is
                // narrowed to int: in a table of 12 records, row 11 passes and row 12 is refused.
                // The key then proves that the position still means the row that was logged, so a
                // journal that does not belong to these files raises instead of changing another
                // row.
                if (row < 0 || row >= table.RecordCount() || format.KeyText(static_cast<int>(row)) != change.Attribute("key"))
                    throw Exception("soubor nemá řádek " + std::string(change.Attribute("row")) + " s identitou „" +
                                    std::string(change.Attribute("key")) + "“");
                if (update) {
                    TXmlElement values = change.FirstChild();
                    if (!values || !format.IsRecordElement(values) || values.NextSibling())
                        throw Exception("změna řádku " + std::to_string(row) + " nemá právě jeden záznam");
                    format.ApplyRecordElement(values, static_cast<int>(row));
                } else {
                    // Rows count from 0 and record numbers from 1, so row 0 is record 1.
                    table.SetRecNo(static_cast<int>(row) + 1);
                    table.Delete();
                }
            } catch (const std::exception& error) {
                throw Exception(where + "tabulka " + schema->FileName + ": " + error.what() + ".");
            }
        }
    }
}

void TdmDatabase::ReloadChanged() {
    if (!loaded_) return;
    TCommittedView view = TCommitJournal::ReadCommittedView(dataDir_);
    std::vector<bool> chosen(kTableCount, false);
    std::vector<TTableId> begun;
    for (const auto& schema : TableSchemas())
        if (Table(schema.Id).Changed) chosen[static_cast<size_t>(schema.Id)] = true;
    try {
        for (const auto& schema : TableSchemas()) {
            if (!chosen[static_cast<size_t>(schema.Id)]) continue;
            begun.push_back(schema.Id);
            LoadFileOf(schema.Id, view);
        }
        if (!begun.empty()) {
            const TJournalContents journal = TChangeJournal::Read(dataDir_);
            ApplyJournal(journal, JournalRecordsHeld(StateOf(dataDir_, view), journal, view.JournalSequence(), dataDir_),
                         chosen);
        }
    } catch (...) {
        for (TTableId id : begun) EndTableLoad(id);
        throw;
    }
    for (TTableId id : begun) EndTableLoad(id);
}

// Builds the record without clearing any tracker, so the changes are still pending if writing it
// fails.
std::string TdmDatabase::CommitPayload(const std::vector<TTableId>& changed) const {
    std::string payload = "<commit>\n";
    for (TTableId id : changed) {
        trackers_[static_cast<size_t>(id)]->AppendChanges(payload, Table(id));
        // The table's new content is staged, here in the record rather than in a file of its own.
        if (faultHook_) faultHook_({TCommitStepKind::FileStaged, SchemaOf(id).FileName});
    }
    payload += "</commit>\n";
    return payload;
}

void TdmDatabase::Discard() {
    // A journal this run made ahead and that still holds no record on disk goes again (another process of
    // the same run, a fork, may have written to it): the directory is left as the run found it.
    if (preparedJournal_ && journal_ && journal_->RecordCount() == 0) {
        try {
            const TJournalContents onDisk = TChangeJournal::Read(dataDir_);
            if (onDisk.Exists && onDisk.Records.empty() && !onDisk.TornTail && onDisk.Owner == journal_->Owner())
                journal_->Remove();
        } catch (const std::exception&) {
        }
    }
    // A checkpoint still running writes only its staged files, which no commit record names: the next
    // writing load removes them.
    checkpoint_.reset();
    sinceSnapshot_.clear();
    JoinPreparer();
    journal_.reset();
    link_.reset();
    for (auto& tracker : trackers_) tracker->Recorded = nullptr;
    loaded_ = false;
}

void TdmDatabase::ForgetTrackedChanges() {
    for (auto& tracker : trackers_) tracker->Forget();
}

void TdmDatabase::StoreChanged() {
    // A commit once begun finishes before a termination signal ends the process.
    const TTerminationDeferral finishFirst;
    TFileLogger& log = GetLogger();
    if (!loaded_) {
        log.Debug(LogPrefix() + "StoreChanged() ... nejsou data");
        return;
    }
    log.Debug(LogPrefix() + "StoreChanged() ... zacatek");
    // A background checkpoint whose files are written becomes current before this commit's record.
    FinishCheckpointReported(false);
    std::vector<TTableId> changed;
    for (const auto& schema : TableSchemas())
        if (Table(schema.Id).Changed) changed.push_back(schema.Id);
    if (!changed.empty() && link_) {
        CommitToDatabase(changed);
    } else if (!changed.empty()) {
        if (mode_ == TOpenMode::ReadOnly)
            throw Exception("Data výdejny v adresáři " + dataDir_.string() +
                            " jsou otevřena jen pro čtení, změny nelze uložit.");
        if (statePending_) {
            state_.WriteInto(dataDir_);
            statePending_ = false;
        }
        std::string payload = CommitPayload(changed);
        const uint64_t sequence = journal_->Append(payload);
        // The journal that replaces this one when the running checkpoint finishes carries this record on.
        if (checkpoint_) sinceSnapshot_.push_back({sequence, std::move(payload)});
        for (TTableId id : changed) {
            Table(id).Changed = false;
            trackers_[static_cast<size_t>(id)]->Forget();
            journaled_[static_cast<size_t>(id)] = true;
        }
        lastCommit_ = dmCommon().CurrentDateTime();
        CheckpointIfOutgrown();
    }
    log.Debug(LogPrefix() + "StoreChanged() ... konec");
}

void TdmDatabase::CheckpointIfOutgrown() {
    // One checkpoint at a time: the records after a running one's snapshot wait for the next.
    if (checkpoint_) return;
    if (journal_->RecordCount() < policy_.MaxJournalCommits && journal_->UsedBytes() < policy_.MaxJournalBytes) return;
    // After a failure the next attempt waits for more commits (or the idle time), so a full disk does not
    // make every posting rewrite the table files in vain.
    if (!checkpointFailure_.empty() && journal_->RecordCount() < retryAtRecords_) return;
    if (policy_.InBackground) Reported([this] { StartCheckpoint(true); });
    else TryCheckpoint();
}

bool TdmDatabase::TryCheckpoint() {
    return Reported([this] { Checkpoint(); });
}

bool TdmDatabase::Reported(const std::function<void()>& checkpoint) {
    try {
        checkpoint();
    } catch (const std::exception& error) {
        // Every commit stays durable in the journal, which goes on taking commits while its disk has room.
        GetLogger().Error(LogPrefix() + "Checkpoint() ... " + error.what());
        const bool first = checkpointFailure_.empty();
        checkpointFailure_ = "Data se nepodařilo zapsat do souborů tabulek (" + std::string(error.what()) +
                             "). Změny se dál ukládají do deníku změn, dokud je na disku místo; uvolněte místo "
                             "na disku nebo přivolejte správce, program zápis zopakuje sám.";
        retryAtRecords_ = journal_->RecordCount() + std::max<uint64_t>(1, policy_.MaxJournalCommits / 10);
        failedAt_ = dmCommon().CurrentDateTime();
        if (first && checkpointFailureHandler_) checkpointFailureHandler_(checkpointFailure_);
        return false;
    }
    if (!checkpointFailure_.empty() && !checkpoint_) {
        checkpointFailure_.clear();
        if (checkpointFailureHandler_) checkpointFailureHandler_(checkpointFailure_);
    }
    return true;
}

void TdmDatabase::DropJournalThrough(uint64_t sequence) {
    // A commit of table files that is no checkpoint (a restore) names no sequence: it drops nothing.
    if (sequence == 0) return;
    TJournalContents contents = TChangeJournal::Read(dataDir_);
    if (!contents.Exists) return;
    // The files now hold the state the finished checkpoint wrote. A journal that does not belong to them
    // stays as it is, for the load to refuse by name; an older program's journal is taken over only by the
    // checkpoint that folded it in.
    const std::optional<TDataSetState> state = TDataSetState::Read(dataDir_ / TDataSetState::FileName);
    TJournalOwner owner = contents.Owner;
    if (state) {
        if (contents.Owner.IsNone() ? state->Sequence != sequence : contents.Owner != state->Owner()) return;
        owner = state->Owner();
    }
    std::vector<TJournalRecord> later;
    for (auto& record : contents.Records)
        if (record.Sequence > sequence) later.push_back(std::move(record));
    if (later.size() == contents.Records.size() && contents.BaseSequence > sequence) return;
    TChangeJournal rewrite(dataDir_, JournalFaultHook());
    rewrite.SetOwner(owner);
    rewrite.Rewrite(std::max(sequence + 1, contents.BaseSequence), later);
    // A journal taken up before now writes to the replaced file: it takes up the new one.
    if (journal_) journal_->Open(TChangeJournal::Read(dataDir_));
}

bool TdmDatabase::AllCommitted() const {
    for (const auto& table : tables_)
        if (table->Changed || table->State() == TTableState::Edit || table->State() == TTableState::Insert) return false;
    return true;
}

void TdmDatabase::Checkpoint() {
    if (!loaded_ || mode_ == TOpenMode::ReadOnly || !journal_) return;
    WaitForCheckpoint();
    if (StartCheckpoint(false)) FinishCheckpoint();
}

bool TdmDatabase::StartCheckpoint(bool background) {
    // The files must receive committed rows only.
    if (!AllCommitted()) return false;
    JoinPreparer();
    bool any = false;
    for (bool journaled : journaled_) any = any || journaled;
    if (!any && journal_->RecordCount() == 0) return false;
    GetLogger().Debug(LogPrefix() + "Checkpoint() ... zacatek");
    TCommitJournal::Recover(dataDir_, TableFileNames(), [this](uint64_t sequence) { DropJournalThrough(sequence); });
    TDataSetState held = state_;
    held.Sequence = journal_->NextSequence() - 1;
    auto job = std::make_unique<TCheckpointJob>(dataDir_, faultHook_, held.Sequence, held);
    for (const auto& schema : TableSchemas()) {
        const size_t i = static_cast<size_t>(schema.Id);
        if (!journaled_[i]) continue;
        GetLogger().Debug(WriterLogName(schema) + " ... zacatek");
        // A snapshot is a copy of the columns, so the thread never reads a table the clerk changes.
        if (background) job->AddSnapshot(schema.Id, Table(schema.Id), std::move(spares_[i]));
        else job->Add(schema.Id, Format(schema.Id));
    }
    // Commits from now on mark what the next checkpoint writes; a failure marks these again.
    journaled_.fill(false);
    sinceSnapshot_.clear();
    checkpoint_ = std::move(job);
    if (background) checkpoint_->RunInBackground();
    else checkpoint_->RunHere();
    return true;
}

void TdmDatabase::FinishCheckpoint() {
    std::unique_ptr<TCheckpointJob> job = std::move(checkpoint_);
    std::vector<TJournalRecord> later = std::move(sinceSnapshot_);
    sinceSnapshot_.clear();
    job->Wait();
    // A checkpoint once finishing completes before a termination signal ends the process.
    const TTerminationDeferral finishFirst;
    try {
        job->RaiseFailure();
        for (const auto& write : job->Writes) GetLogger().Debug(WriterLogName(SchemaOf(write.Id)) + " ... konec");
        // The journal keeps exactly the records after the files' sequence; should the copies kept here not
        // be all of them, the journal's own file gives them.
        if (later.size() != journal_->NextSequence() - 1 - job->Through) {
            later.clear();
            for (auto& record : TChangeJournal::Read(dataDir_).Records)
                if (record.Sequence > job->Through) later.push_back(std::move(record));
        }
        job->Commit.Complete([this, &job, &later](uint64_t) {
            journal_->SetOwner(job->Held.Owner());
            journal_->Rewrite(job->Through + 1, later);
        });
    } catch (...) {
        for (const auto& write : job->Writes) journaled_[static_cast<size_t>(write.Id)] = true;
        throw;
    }
    state_ = job->Held;
    statePending_ = false;
    heldThrough_ = job->Through;
    // A checkpoint the caller waits for anyway (the clean end, a backup) frees the old files itself.
    if (job->InBackground()) ReleaseInBackground(job->TakeReplacedFiles());
    JoinPreparer();
    for (auto& [id, snapshot] : job->TakeSnapshots()) {
        snapshot->EmptyTable();
        spares_[static_cast<size_t>(id)] = std::move(snapshot);
    }
    GetLogger().Debug(LogPrefix() + "Checkpoint() ... konec");
}

void TdmDatabase::PrepareSnapshotRoom() {
    JoinPreparer();
    // Small tables copy fast enough into fresh memory.
    constexpr int kLargeTable = 2000;
    struct TRoom {
        TTableId Id;
        size_t Rows;
        std::vector<size_t> TextBytes;
    };
    std::vector<TRoom> rooms;
    for (const auto& schema : TableSchemas()) {
        const TMemTable& table = Table(schema.Id);
        if (table.RecordCount() < kLargeTable || spares_[static_cast<size_t>(schema.Id)]) continue;
        std::vector<size_t> text = table.TextBytes();
        for (size_t& bytes : text) bytes += bytes / 8;
        const size_t rows = static_cast<size_t>(table.RecordCount());
        rooms.push_back({schema.Id, rows + rows / 8, std::move(text)});
    }
    if (rooms.empty()) return;
    threadsOf_ = ::getpid();
    preparer_ = std::thread([this, rooms = std::move(rooms)] {
        for (const TRoom& room : rooms) {
            try {
                const TTableSchema& schema = SchemaOf(room.Id);
                auto table = std::make_unique<TMemTable>(schema.TableName);
                DefineTable(schema, *table);
                table->PrepareRoom(room.Rows, room.TextBytes);
                spares_[static_cast<size_t>(room.Id)] = std::move(table);
            } catch (const std::exception&) {
                // No room made ahead: the snapshot allocates its own.
            }
        }
    });
}

void TdmDatabase::SetCheckpointPolicy(const TCheckpointPolicy& policy) {
    const bool wasBackground = policy_.InBackground;
    policy_ = policy;
    if (loaded_ && mode_ == TOpenMode::ReadWrite && policy.InBackground && !wasBackground) PrepareSnapshotRoom();
}

void TdmDatabase::JoinPreparer() {
    if (!preparer_.joinable()) return;
    if (threadsOf_ != ::getpid()) {
        // A forked child: the thread stayed with the parent, and what it was making may be half made.
        preparer_.detach();
        for (auto& spare : spares_) static_cast<void>(spare.release());
        return;
    }
    preparer_.join();
}

void TdmDatabase::JoinReleaser() {
    if (!releaser_.joinable()) return;
    if (threadsOf_ != ::getpid()) releaser_.detach();
    else releaser_.join();
}

void TdmDatabase::ReleaseInBackground(std::vector<int> files) {
    JoinReleaser();
    if (files.empty()) return;
    threadsOf_ = ::getpid();
    releaser_ = std::thread([files = std::move(files)] {
        for (int fd : files) ReleaseReplacedFile(fd);
    });
}

bool TdmDatabase::FinishCheckpointReported(bool wait) {
    if (!checkpoint_ || (!wait && !checkpoint_->Done())) return false;
    return Reported([this] { FinishCheckpoint(); });
}

void TdmDatabase::WaitForCheckpoint() { FinishCheckpointReported(true); }

void TdmDatabase::WaitForBackgroundWork() {
    WaitForCheckpoint();
    JoinPreparer();
    JoinReleaser();
}

bool TdmDatabase::CheckpointIfIdle(TDateTime now) {
    if (checkpoint_) return FinishCheckpointReported(false);
    if (!loaded_ || mode_ == TOpenMode::ReadOnly || !journal_ || journal_->RecordCount() == 0) return false;
    if (!AllCommitted()) return false;
    if ((now.Value() - lastCommit_.Value()) * 86400.0 < policy_.IdleSeconds) return false;
    if (!checkpointFailure_.empty() && (now.Value() - failedAt_.Value()) * 86400.0 < policy_.IdleSeconds) return false;
    return TryCheckpoint();
}

void TdmDatabase::WriteCopyTo(const std::filesystem::path& dir, const TBeforeRecordDeleted& filesInPlace) const {
    if (!loaded_) throw Exception("Data výdejny nejsou načtena.");
    for (const auto& table : tables_)
        if (table->Changed || table->State() == TTableState::Edit || table->State() == TTableState::Insert)
            throw Exception("Data výdejny obsahují neuložené změny.");
    TCommitJournal::Recover(dir, TableFileNames());
    TCommitJournal commit(dir);
    for (const auto& schema : TableSchemas())
        commit.Stage(schema.FileName, [&](TDurableFileWriter& out) { Format(schema.Id).Write(out); });
    TDataSetState copy = state_;
    copy.Journal = TDataSetId::Random();
    copy.Sequence = heldThrough_;
    commit.Stage(TDataSetState::FileName, [&](TDurableFileWriter& out) { out.Append(copy.ToXml()); });
    commit.Complete(filesInPlace);
}

void TdmDatabase::Close() {
    if (!loaded_) return;
    if (link_) {
        // The desk's row goes with its connection, whatever the commit does.
        struct TEnd {
            TdmDatabase& store;
            ~TEnd() {
                store.link_.reset();
                for (auto& tracker : store.trackers_) tracker->Recorded = nullptr;
                store.loaded_ = false;
            }
        } end{*this};
        if (mode_ == TOpenMode::ReadWrite) {
            for (auto& table : tables_)
                if (table->State() == TTableState::Edit || table->State() == TTableState::Insert) table->Post();
            StoreChanged();
        }
        return;
    }
    if (mode_ == TOpenMode::ReadWrite) {
        for (auto& table : tables_)
            if (table->State() == TTableState::Edit || table->State() == TTableState::Insert) table->Post();
        StoreChanged();
        Checkpoint();
        journal_->Remove();
    }
    journal_.reset();
    loaded_ = false;
}

// Turns the zero-based row of the look-up into a record number. The result 0 means that no record
// has the id, and RecordsOf below drops it.
int TdmDatabase::RecordOfId(TTableId table, int64_t id) const {
    return trackers_[static_cast<size_t>(table)]->identity_.Find(Table(table), id) + 1;
}

// A highest id of 41 gives 42; anything below 1 gives 1, so negative ids do not affect new ones.
// The number is not reserved: a second call before a record is added returns the same one.
int32_t TdmDatabase::NextId(TTableId table) const {
    const int64_t highest = trackers_[static_cast<size_t>(table)]->identity_.Highest(Table(table));
    return static_cast<int32_t>(std::max<int64_t>(highest, 0) + 1);
}

int64_t TdmDatabase::HighestVoucherNumberIn(int64_t low, int64_t high) const {
    return trackers_[static_cast<size_t>(TTableId::Voucher)]->numbers_->HighestIn(low, high);
}

namespace {

// Ids without a record are left out, and the result is sorted by record number, which gives table
// order and not the order of the ids.
std::vector<int> RecordsOf(const TdmDatabase& db, TTableId table, const std::vector<int64_t>& ids) {
    std::vector<int> records;
    records.reserve(ids.size());
    for (int64_t id : ids)
        if (int recNo = db.RecordOfId(table, id)) records.push_back(recNo);
    std::sort(records.begin(), records.end());
    return records;
}

}  // namespace

// The group look-up stores ids and not positions; record numbers are found at the time of the
// call, so earlier deletions cannot make them stale. The caller's list does go stale once rows are
// deleted.
std::vector<int> TdmDatabase::StorageRecordsOfArticle(int64_t articleId) const {
    return RecordsOf(*this, TTableId::Storage, trackers_[static_cast<size_t>(TTableId::Storage)]->articles_->IdsOf(articleId));
}

std::vector<int> TdmDatabase::PieceRecordsOfArticle(int64_t articleId) const {
    return RecordsOf(*this, TTableId::Piece, trackers_[static_cast<size_t>(TTableId::Piece)]->articles_->IdsOf(articleId));
}

void TdmDatabase::Rollback() {
    if (link_) {
        UndoTrackedChanges();
        return;
    }
    for (auto& table : tables_)
        if (table->State() == TTableState::Edit || table->State() == TTableState::Insert) table->Cancel();
    ForgetTrackedChanges();
    try {
        ReloadChanged();
    } catch (...) {
        BuildIndexes();
        throw;
    }
    BuildIndexes();
}

void TdmDatabase::BuildIndexes() {
    BuildArticleIndex();
    BuildArticleRecordIndex();
    BuildVoucherIndexes();
}

void TdmDatabase::BuildArticleIndex() {
    const TMemTable& table = mdArticle();
    int field = table.FieldByName("artc_no").Index();
    articleNoIndex_.Clear();
    articleNoIndex_.BeginBuild();
    for (int row = 0; row < table.RecordCount(); ++row)
        articleNoIndex_.Add(std::string(table.CellText(row, field)), row + 1);
    articleNoIndex_.EndBuild();
}

void TdmDatabase::BuildArticleRecordIndex() {
    const TMemTable& table = mdArticleRecord();
    int field = table.FieldByName("artc_id").Index();
    articleRecordIndex_.Clear();
    articleRecordIndex_.BeginBuild();
    // A record without an article is not left out; IdKey files it under the empty key.
    for (int row = 0; row < table.RecordCount(); ++row) articleRecordIndex_.Add(IdKey(table, row, field), row + 1);
    articleRecordIndex_.EndBuild();
}

void TdmDatabase::BuildIndexesOfLoad() {
    TProgressBroker& progress = GetProgressBroker();
    TFileLogger& log = GetLogger();
    progress.SetMax(this, 3);
    progress.SetText(this, "Vytvářím vyhledávací indexy...");
    progress.SetPosition(this, 0);
    BuildArticleIndex();
    progress.SetPosition(this, 1);
    log.Debug(LogPrefix() + "ReloadAll() ... vytvoreny indexy Article");
    BuildArticleRecordIndex();
    progress.SetPosition(this, 2);
    log.Debug(LogPrefix() + "ReloadAll() ... vytvoreny indexy ArticleRecord");
    BuildVoucherIndexes();
    progress.SetPosition(this, 3);
    log.Debug(LogPrefix() + "ReloadAll() ... vytvoreny indexy Voucher");
}

void TdmDatabase::BuildVoucherIndexes() {
    const TMemTable& table = mdVoucher();
    const int article = table.FieldByName("artc_id").Index();
    const int worker = table.FieldByName("wrkr_id").Index();
    // The two indexes read the table's cells and fill only themselves, so they are built side by side: at a
    // million vouchers this is a large part of the load.
    RunInParallel(2, [&](size_t part) {
        TDatabaseIndex& index = part == 0 ? voucherArticleIndex_ : voucherWorkerIndex_;
        index.Clear();
        index.BeginBuild();
        for (int row = 0, count = table.RecordCount(); row < count; ++row) {
            if (part == 0) {
                index.Add(IdKey(table, row, article), row + 1);
            } else if (!table.CellIsNull(row, worker) && table.CellInteger(row, worker) != -1) {
                index.Add(std::to_string(table.CellInteger(row, worker)), row + 1);
            }
        }
        index.EndBuild();
    });
}

namespace {

std::unique_ptr<TdmDatabase>& Instance() {
    // The logger is created first so that it outlives the data store, whose destruction still logs.
    GetLogger();
    static std::unique_ptr<TdmDatabase> instance;
    return instance;
}

}  // namespace

// Creates the store at first use with its tables defined but empty; ReloadAll has to be called
// before it holds data.
TdmDatabase& GetDatabase() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<TdmDatabase>();
    return *instance;
}

void ResetDatabase() {
    auto& instance = Instance();
    // Discard comes before the destruction, whose Close would store what is pending in a loaded
    // store. The next GetDatabase creates a new, unloaded one.
    if (instance) instance->Discard();
    instance.reset();
}

}  // namespace tulma
