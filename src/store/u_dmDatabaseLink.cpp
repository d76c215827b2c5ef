// TdmDatabase on a shared database: opening it, the commit of row changes checked against the rows as read,
// taking back a refused commit, and taking up the other desks' commits; connections lost and made again.
#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <utility>

#include "foundation/u_Clock.h"
#include "foundation/u_Logger.h"
#include "foundation/u_ProgressBroker.h"
#include "foundation/u_TextUtils.h"
#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/postgresql/u_PgDesk.h"
#include "store/u_dmDatabaseTracker.h"

namespace tulma {

using dmdatabase::IdKey;
using dmdatabase::LogPrefix;
using dmdatabase::SchemaOfFile;

namespace {

// While alive, the trackers only keep their look-ups: the changes come from the database.
class TQuietTrackers {
public:
    template <typename Trackers>
    explicit TQuietTrackers(Trackers& trackers) {
        for (auto& tracker : trackers) {
            tracker->Quiet = true;
            quiet_.push_back(&tracker->Quiet);
        }
    }
    ~TQuietTrackers() {
        for (bool* quiet : quiet_) *quiet = false;
    }
    TQuietTrackers(const TQuietTrackers&) = delete;
    TQuietTrackers& operator=(const TQuietTrackers&) = delete;

private:
    std::vector<bool*> quiet_;
};

// A change set that does not fit the tables as this desk holds them: they are loaded again.
class EOutOfStep : public Exception {
public:
    using Exception::Exception;
};

std::string LostConnectionMessage(const std::string& name) {
    return "Spojení s databází " + name + " se přerušilo; změny nebyly uloženy.";
}

}  // namespace

void TdmDatabase::OpenDatabase(const std::string& address, TOpenMode mode) {
    TFileLogger& log = GetLogger();
    WaitForCheckpoint();
    JoinPreparer();
    Discard();
    journaled_.fill(false);
    checkpointFailure_.clear();
    connectionFailure_.clear();
    databaseName_.clear();
    statePending_ = false;
    preparedJournal_ = false;
    heldThrough_ = 0;
    mode_ = mode;
    dataDir_.clear();
    log.Debug(LogPrefix() + "ReloadAll() ... zacatek");
    link_ = std::make_unique<TDatabaseLink>();
    link_->Address = address;
    for (auto& tracker : trackers_) tracker->Recorded = &link_->Recorded;
    try {
        Connect(true);
        LoadFromDatabase();
    } catch (...) {
        link_.reset();
        for (auto& tracker : trackers_) tracker->Recorded = nullptr;
        throw;
    }
    lastCommit_ = dmCommon().CurrentDateTime();
    loaded_ = true;
    log.Debug(LogPrefix() + "ReloadAll() ... konec");
}

void TdmDatabase::Connect(bool first) {
    TDatabaseLink& link = *link_;
    link.Writer.reset();
    link.Desk.reset();
    link.Listen.reset();
    link.Commit.reset();
    link.Commit = std::make_unique<TPgConnection>(link.Address);
    databaseName_ = link.Commit->Name();
    // Listening begins before anything is read, so no commit falls between what is read and what is heard.
    link.Listen = std::make_unique<TPgConnection>(link.Address);
    TPgChangeLog(*link.Listen).Listen();
    if (mode_ == TOpenMode::ReadWrite) {
        if (first) UpgradeSchema(*link.Commit);
        // The rows of desks whose connection is gone, among them this desk's own row of a connection lost.
        TPgDesk::RemoveLeftDesks(*link.Commit);
        link.Desk = std::make_unique<TPgDesk>(*link.Commit);
        if (!link.Login.empty()) link.Desk->SetLogin(link.Login);
    }
    link.Writer = std::make_unique<TPgCommitWriter>(*link.Commit);
    link.CatchUpDue = !first;
    connectionFailure_.clear();
}

void TdmDatabase::Disconnect(const std::exception& why) {
    GetLogger().Error(LogPrefix() + "Database ... " + why.what());
    if (!link_) return;
    link_->Writer.reset();
    link_->Desk.reset();
    link_->Listen.reset();
    link_->Commit.reset();
    connectionFailure_ = "Spojení s databází " + databaseName_ +
                         " je přerušeno; program se znovu připojí sám, jakmile bude server dostupný (" + why.what() +
                         ").";
}

void TdmDatabase::LoadFromDatabase() {
    TFileLogger& log = GetLogger();
    TProgressBroker& progress = GetProgressBroker();
    progress.SetMax(this, kTableCount);
    progress.SetText(this, "Načítám data výdejny...");
    for (auto& table : tables_) BeginTableLoad(*table);
    try {
        link_->Applied = LoadDataSet(*link_->Commit, [this](TTableId id) -> TMemTable& { return Table(id); });
    } catch (...) {
        for (const auto& schema : TableSchemas()) EndTableLoad(schema.Id);
        BuildIndexes();
        throw;
    }
    for (const auto& schema : TableSchemas()) {
        EndTableLoad(schema.Id);
        progress.SetPosition(this, static_cast<int>(schema.Id) + 1);
        log.Debug(LogPrefix() + "ReloadAll() ... nacteno " + schema.LogName);
    }
    link_->Recorded.clear();
    BuildIndexesOfLoad();
}

void TdmDatabase::ReloadFromDatabase() {
    link_->ReloadDue = true;
    if (!link_->Connected()) Connect(false);
    std::array<std::unique_ptr<TMemTable>, kTableCount> fresh;
    for (const auto& schema : TableSchemas()) {
        auto& table = fresh[static_cast<size_t>(schema.Id)];
        table = std::make_unique<TMemTable>(schema.TableName);
        DefineTable(schema, *table);
    }
    const int64_t applied =
        LoadDataSet(*link_->Commit, [&](TTableId id) -> TMemTable& { return *fresh[static_cast<size_t>(id)]; });
    for (const auto& schema : TableSchemas()) {
        TMemTable& table = Table(schema.Id);
        if (table.State() == TTableState::Edit || table.State() == TTableState::Insert) table.Cancel();
        BeginTableLoad(table);
        table.CopyColumnsOf(*fresh[static_cast<size_t>(schema.Id)]);
        fresh[static_cast<size_t>(schema.Id)].reset();
        EndTableLoad(schema.Id);
    }
    link_->Recorded.clear();
    link_->Applied = applied;
    link_->ReloadDue = false;
    link_->CatchUpDue = false;
    BuildIndexes();
    std::vector<TTableId> all;
    for (const auto& schema : TableSchemas()) all.push_back(schema.Id);
    NoteTouched(all);
    GetLogger().Info(LogPrefix() + "ReloadAll() ... znovu nactena data z databaze");
}

void TdmDatabase::NoteTouched(const std::vector<TTableId>& tables) {
    for (TTableId id : tables) link_->Touched[static_cast<size_t>(id)] = true;
}

void TdmDatabase::CommitToDatabase(const std::vector<TTableId>& changed) {
    TDatabaseLink& link = *link_;
    if (link.ReloadDue) {
        // Rows read from tables out of step with the database: the clerk repeats the change on fresh ones.
        UndoTrackedChanges();
        ReloadFromDatabase();
        throw EConcurrentChange();
    }
    if (mode_ == TOpenMode::ReadOnly)
        throw Exception("Data výdejny v databázi " + databaseName_ + " jsou otevřena jen pro čtení, změny nelze uložit.");
    std::string payload = "<commit>\n";
    for (TTableId id : changed)
        if (trackers_[static_cast<size_t>(id)]->HasChanges()) trackers_[static_cast<size_t>(id)]->AppendChanges(payload, Table(id));
    payload += "</commit>\n";
    std::vector<TPgRowChange> statements;
    statements.reserve(link.Recorded.size());
    for (const TTrackedChange& tracked : link.Recorded) {
        statements.push_back(tracked.Change);
        if (!tracked.Replaced) continue;
        const TPgTableCopy& copy = trackers_[static_cast<size_t>(tracked.Change.Table)]->Copy();
        for (int row = 0, rows = Table(tracked.Change.Table).RecordCount(); row < rows; ++row)
            statements.push_back({tracked.Change.Table, TPgRowChange::TKind::Insert, {}, copy.RowValues(row)});
    }
    auto markCommitted = [&] {
        for (TTableId id : changed) {
            Table(id).Changed = false;
            trackers_[static_cast<size_t>(id)]->Forget();
        }
        link.Recorded.clear();
        lastCommit_ = dmCommon().CurrentDateTime();
    };
    if (statements.empty()) {
        // Marked changed, and no row differs from the database.
        markCommitted();
        return;
    }
    const std::string commitId = TDataSetId::Random().Text();
    TPgCommitResult result;
    try {
        if (!link.Connected()) Connect(false);
        const int desk = link.Desk ? link.Desk->Id() : 0;
        result = link.Writer->Commit(statements, desk, commitId, payload, link.Applied, link.Hook);
    } catch (const EDatabaseError& error) {
        const bool mayHaveCommitted = link.Writer && link.Writer->CommitSent();
        const bool lost = !link.Writer || !link.Writer->Usable() || link.Commit->Broken() || mayHaveCommitted;
        if (!lost) {
            // The server refused the statements for a reason of its own; the connection goes on.
            UndoTrackedChanges();
            throw;
        }
        Disconnect(error);
        std::optional<int64_t> sequence;
        if (mayHaveCommitted) {
            // Only the change log knows whether the COMMIT took effect before the connection broke.
            try {
                Connect(false);
                sequence = TPgChangeLog(*link.Commit).SequenceOfCommit(commitId);
                if (!sequence) UndoTrackedChanges();
            } catch (const EDatabaseError& again) {
                Disconnect(again);
                // Still unknown: the commit is taken back here, and should it have taken effect, catching up
                // after the reconnection applies it like any other desk's.
                UndoTrackedChanges();
                throw EDatabaseError("Spojení s databází " + databaseName_ +
                                         " se přerušilo během ukládání; zda se změny uložily, ukáže obnovené "
                                         "spojení (program je pak načte sám).",
                                     again.SqlState);
            }
        } else {
            UndoTrackedChanges();
        }
        if (!sequence) throw EDatabaseError(LostConnectionMessage(databaseName_), error.SqlState);
        GetLogger().Info(LogPrefix() + "StoreChanged() ... potvrzeno po obnoveni spojeni");
        result.Committed = true;
        result.Sequence = *sequence;
        result.Earlier.clear();
        // The other desks' changes since the last applied, this one left out, are taken up around it in
        // sequence order, as after any commit.
        try {
            for (TPgChange& change : TPgChangeLog(*link.Commit).ChangesAfter(link.Applied, 1 << 30))
                if (change.Sequence != *sequence) result.Earlier.push_back(std::move(change));
            link.CatchUpDue = false;
        } catch (const EDatabaseError& again) {
            // The commit stands; which changes came between is unknown, so everything is loaded again.
            Disconnect(again);
            link.ReloadDue = true;
        }
    }
    if (!result.Committed) {
        GetLogger().Info(LogPrefix() + "StoreChanged() ... odmitnuto: " + result.Refusal);
        UndoTrackedChanges();
        try {
            NoteTouched(CatchUp());
        } catch (const EDatabaseError& error) {
            Disconnect(error);
        }
        throw EConcurrentChange();
    }
    if (result.Earlier.empty()) {
        markCommitted();
        link.Applied = std::max(link.Applied, result.Sequence);
        return;
    }
    // Other desks committed after what this desk had applied and before its commit (or, found after a
    // reconnection, after it too): the database took their changes in that order, and memory must too, or a row they added and removed again would take this
    // desk's own row of the same identity with it, and a row they changed and changed back would lose
    // this desk's change. So this desk's changes are taken back, theirs applied in order, and this desk's
    // change set applied again as another desk applies it. The commit stands whatever happens here;
    // tables that could not be brought into step are loaded again.
    bool replaced = false;
    for (const TTrackedChange& tracked : link.Recorded) replaced = replaced || tracked.Replaced;
    std::vector<bool> rebuild(kTableCount, false);
    bool inStep = !replaced;
    if (inStep) {
        try {
            TakeBackRecorded(&rebuild);
        } catch (const std::exception& error) {
            GetLogger().Error(LogPrefix() + "StoreChanged() ... " + error.what());
            inStep = false;
        }
    }
    markCommitted();
    try {
        if (inStep) {
            const TPgChange own{result.Sequence, std::nullopt, std::move(payload)};
            NoteTouched(ApplyChanges(result.Earlier, &own, std::move(rebuild)));
        } else {
            // No row-by-row way back from a whole table replaced: everything as the database holds it.
            ReloadFromDatabase();
        }
    } catch (const std::exception& error) {
        link.ReloadDue = true;
        Disconnect(error);
    }
    link.Applied = std::max(link.Applied, result.Sequence);
}

void TdmDatabase::UndoTrackedChanges() {
    for (auto& table : tables_)
        if (table->State() == TTableState::Edit || table->State() == TTableState::Insert) table->Cancel();
    if (!link_) return;
    std::vector<TTrackedChange>& recorded = link_->Recorded;
    bool replaced = false;
    for (const TTrackedChange& change : recorded) replaced = replaced || change.Replaced;
    if (replaced) {
        // No row-by-row way back from a whole table replaced: everything as the database holds it.
        ForgetTrackedChanges();
        for (auto& table : tables_) table->Changed = false;
        ReloadFromDatabase();
        return;
    }
    TakeBackRecorded(nullptr);
    ForgetTrackedChanges();
    for (auto& table : tables_) table->Changed = false;
    BuildIndexes();
}

void TdmDatabase::TakeBackRecorded(std::vector<bool>* rebuild) {
    std::vector<TTrackedChange>& recorded = link_->Recorded;
    {
        const TQuietTrackers quiet(trackers_);
        for (auto change = recorded.rbegin(); change != recorded.rend(); ++change) {
            const TTableId id = change->Change.Table;
            const int row = change->Row;
            TMemTable& table = Table(id);
            const TPgTableCopy& copy = trackers_[static_cast<size_t>(id)]->Copy();
            bool again = rebuild && (*rebuild)[static_cast<size_t>(id)];
            const bool follow = rebuild && !again;
            switch (change->Change.Kind) {
                case TPgRowChange::TKind::Insert:
                    if (follow)
                        for (auto& each : IndexKeysOf(id, row)) each.first->RemoveRecNo(row + 1);
                    table.SetRecNo(row + 1);
                    table.Delete();
                    break;
                case TPgRowChange::TKind::Update: {
                    TIndexKeys before;
                    if (follow) before = IndexKeysOf(id, row);
                    copy.ReadRow(change->OldLine, row);
                    if (follow) FollowChangedKeys(before, IndexKeysOf(id, row), row, again);
                    break;
                }
                case TPgRowChange::TKind::Delete:
                    copy.ReadRow(change->OldLine);
                    table.MoveLastRecordTo(row);
                    // The rows after it move one on, which no index entry follows but a rebuild.
                    if (follow && !IndexKeysOf(id, row).empty()) again = true;
                    break;
                case TPgRowChange::TKind::DeleteAll: break;
            }
            if (again) (*rebuild)[static_cast<size_t>(id)] = true;
        }
    }
    recorded.clear();
}

std::vector<TTableId> TdmDatabase::ApplyOtherDesksChanges() {
    if (!link_ || !loaded_ || !AllCommitted()) return {};
    // The tables changed so far and not yet reported, with those changed now.
    auto reported = [this](const std::vector<TTableId>& now) {
        NoteTouched(now);
        std::vector<TTableId> tables;
        for (const auto& schema : TableSchemas())
            if (std::exchange(link_->Touched[static_cast<size_t>(schema.Id)], false)) tables.push_back(schema.Id);
        return tables;
    };
    // A connection found lost is made again at once: the server may be back already. After a failed
    // attempt the next waits a few seconds, so a desk whose server is away keeps working.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool wasConnected = link_->Connected();
        if (!wasConnected && std::chrono::steady_clock::now() < link_->RetryAt) break;
        try {
            if (!wasConnected) Connect(false);
            if (link_->ReloadDue) {
                ReloadFromDatabase();
                return reported({});
            }
            const bool heard = WaitForOtherDesksChanges(0);
            if (!link_->Connected()) {
                if (wasConnected) continue;
                break;
            }
            if (!heard && !link_->CatchUpDue) break;
            std::vector<TTableId> touched = CatchUp();
            link_->CatchUpDue = false;
            return reported(touched);
        } catch (const std::exception& error) {
            // A failure of the load itself (a value the tables refuse) is told like a lost connection: the
            // next call tries again.
            Disconnect(error);
            if (!wasConnected) {
                link_->RetryAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                break;
            }
        }
    }
    return reported({});
}

bool TdmDatabase::WaitForOtherDesksChanges(int timeoutMs) {
    if (!link_ || !loaded_) return false;
    try {
        if (!link_->Connected()) Connect(false);
        // A desk's own commits are heard of too; they are applied already.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (int left = timeoutMs;;) {
            if (link_->CatchUpDue || link_->Heard > link_->Applied) return true;
            if (const std::optional<int64_t> heard = TPgChangeLog(*link_->Listen).WaitForChange(left))
                link_->Heard = std::max(link_->Heard, *heard);
            else if (left == 0 || std::chrono::steady_clock::now() >= deadline)
                return link_->Heard > link_->Applied;
            left = static_cast<int>(std::max<int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count()));
        }
    } catch (const EDatabaseError& error) {
        Disconnect(error);
    }
    return false;
}

std::vector<TTableId> TdmDatabase::CatchUp() {
    constexpr int kBatch = 1000;
    std::vector<bool> touched(kTableCount, false);
    for (;;) {
        std::vector<TPgChange> changes = TPgChangeLog(*link_->Listen).ChangesAfter(link_->Applied, kBatch);
        for (TTableId id : ApplyChanges(changes)) touched[static_cast<size_t>(id)] = true;
        if (changes.size() < static_cast<size_t>(kBatch)) break;
    }
    std::vector<TTableId> ids;
    for (const auto& schema : TableSchemas())
        if (touched[static_cast<size_t>(schema.Id)]) ids.push_back(schema.Id);
    return ids;
}

std::vector<TTableId> TdmDatabase::ApplyChanges(const std::vector<TPgChange>& changes, const TPgChange* own,
                                                std::vector<bool> rebuild) {
    if (changes.empty() && own == nullptr) return {};
    std::vector<bool> touched(kTableCount, false);
    std::vector<bool> ownTouched(kTableCount, false);
    rebuild.resize(kTableCount, false);
    std::array<int, kTableCount> recNos{};
    for (const auto& schema : TableSchemas()) recNos[static_cast<size_t>(schema.Id)] = Table(schema.Id).RecNo();
    try {
        const TQuietTrackers quiet(trackers_);
        // This desk's own change set takes its place in sequence order (after a reconnection the others'
        // may follow it too).
        bool ownDue = own != nullptr;
        auto applyOwn = [&] {
            ownDue = false;
            if (own->Sequence <= link_->Applied) return;
            ApplyChangeSet(own->ChangeSet, ownTouched, rebuild);
            link_->Applied = own->Sequence;
        };
        for (const TPgChange& change : changes) {
            if (ownDue && change.Sequence > own->Sequence) applyOwn();
            if (change.Sequence <= link_->Applied) continue;
            ApplyChangeSet(change.ChangeSet, touched, rebuild);
            link_->Applied = change.Sequence;
        }
        if (ownDue) applyOwn();
    } catch (const std::exception& error) {
        // These tables have drifted from the database (a change set naming a row this desk does not
        // hold): everything as the database holds it now.
        GetLogger().Error(LogPrefix() + "ApplyOtherDesksChanges() ... " + error.what());
        link_->ReloadDue = true;
        ReloadFromDatabase();
        std::vector<TTableId> all;
        for (const auto& schema : TableSchemas()) all.push_back(schema.Id);
        return all;
    }
    std::vector<TTableId> ids;
    for (const auto& schema : TableSchemas()) {
        const size_t i = static_cast<size_t>(schema.Id);
        if (!touched[i] && !ownTouched[i] && !rebuild[i]) continue;
        if (touched[i]) ids.push_back(schema.Id);
        TMemTable& table = Table(schema.Id);
        table.Changed = false;
        if (rebuild[i]) RebuildIndexesOf(schema.Id);
        if (table.RecordCount() > 0) table.SetRecNo(std::clamp(recNos[i], 1, table.RecordCount()));
    }
    return ids;
}

void TdmDatabase::ApplyChangeSet(const std::string& changeSet, std::vector<bool>& touched, std::vector<bool>& rebuild) {
    TXmlDocument payload;
    if (!payload.LoadFromMemory(changeSet) || payload.Root().Tag() != "commit")
        throw EOutOfStep("záznam změn jiného pracoviště není platný (" + payload.LoadError() + ")");
    for (TXmlElement part = payload.Root().FirstChild(); part; part = part.NextSibling()) {
        const TTableSchema* schema = part.HasTag("table") ? SchemaOfFile(part.Attribute("name")) : nullptr;
        if (schema == nullptr) throw EOutOfStep("neznámá tabulka „" + std::string(part.Attribute("name")) + "“");
        const TTableId id = schema->Id;
        const size_t index = static_cast<size_t>(id);
        touched[index] = true;
        TMemTable& table = Table(id);
        const TTableFileFormat& format = Format(id);
        const TTableTracker& tracker = *trackers_[index];
        const bool keyless = PgTableOf(id).IdentityColumn < 0;
        // The row a change names: by its identity, or by its key and old values where it has no identity.
        auto rowOf = [&](TXmlElement change) {
            const std::string_view key = change.Attribute("key");
            int row = -1;
            if (!keyless) {
                row = RecordOfId(id, StrToInt64Default(key, std::numeric_limits<int64_t>::min())) - 1;
            } else {
                std::string_view old;
                for (TXmlElement child = change.FirstChild(); child; child = child.NextSibling())
                    if (child.HasTag("old")) old = child.Content();
                for (int r = 0; r < table.RecordCount() && row < 0; ++r)
                    if (format.KeyText(r) == key && tracker.CopyLine(r) == old) row = r;
            }
            if (row < 0)
                throw EOutOfStep(std::string("tabulka ") + schema->FileName + " nemá řádek s identitou „" + std::string(key) + "“");
            return row;
        };
        for (TXmlElement change = part.FirstChild(); change; change = change.NextSibling()) {
            if (change.HasTag("append") || change.HasTag("replace")) {
                if (change.HasTag("replace")) {
                    table.EmptyTable();
                    rebuild[index] = true;
                }
                for (TXmlElement row = change.FirstChild(); row; row = row.NextSibling()) {
                    if (!format.IsRecordElement(row)) throw EOutOfStep("neznámý záznam „" + std::string(row.Tag()) + "“");
                    format.ApplyRecordElement(row, -1);
                    if (rebuild[index]) continue;
                    const int recNo = table.RecordCount();
                    for (auto& [databaseIndex, key] : IndexKeysOf(id, recNo - 1))
                        if (key) databaseIndex->Add(std::move(*key), recNo);
                }
            } else if (change.HasTag("update")) {
                const int row = rowOf(change);
                const TXmlElement values = change.FirstChild();
                if (!values || !format.IsRecordElement(values)) throw EOutOfStep("změna řádku nemá záznam");
                const TIndexKeys before = rebuild[index] ? TIndexKeys{} : IndexKeysOf(id, row);
                format.ApplyRecordElement(values, row);
                if (!rebuild[index]) {
                    bool again = false;
                    FollowChangedKeys(before, IndexKeysOf(id, row), row, again);
                    if (again) rebuild[index] = true;
                }
            } else if (change.HasTag("delete")) {
                const int row = rowOf(change);
                if (!rebuild[index])
                    for (auto& each : IndexKeysOf(id, row)) each.first->RemoveRecNo(row + 1);
                table.SetRecNo(row + 1);
                table.Delete();
            } else {
                throw EOutOfStep("neznámá změna „" + std::string(change.Tag()) + "“");
            }
        }
    }
}

void TdmDatabase::FollowChangedKeys(const TIndexKeys& before, const TIndexKeys& after, int row, bool& rebuild) {
    for (size_t i = 0; i < before.size() && i < after.size() && !rebuild; ++i) {
        if (before[i].second == after[i].second) continue;
        if (!before[i].second || !after[i].second) {
            rebuild = true;
            continue;
        }
        try {
            before[i].first->ChangeKey(*before[i].second, *after[i].second, row + 1);
        } catch (const std::exception&) {
            rebuild = true;
        }
    }
}

TdmDatabase::TIndexKeys TdmDatabase::IndexKeysOf(TTableId table, int row) {
    const TMemTable& rows = Table(table);
    switch (table) {
        case TTableId::Article:
            return {{&articleNoIndex_, std::string(rows.CellText(row, rows.FieldByName("artc_no").Index()))}};
        case TTableId::ArticleRecord:
            return {{&articleRecordIndex_, IdKey(rows, row, rows.FieldByName("artc_id").Index())}};
        case TTableId::Voucher: {
            const int worker = rows.FieldByName("wrkr_id").Index();
            std::optional<std::string> workerKey;
            if (!rows.CellIsNull(row, worker) && rows.CellInteger(row, worker) != -1)
                workerKey = std::to_string(rows.CellInteger(row, worker));
            return {{&voucherArticleIndex_, IdKey(rows, row, rows.FieldByName("artc_id").Index())},
                    {&voucherWorkerIndex_, workerKey}};
        }
        default: return {};
    }
}

void TdmDatabase::RebuildIndexesOf(TTableId table) {
    if (table == TTableId::Article) BuildArticleIndex();
    if (table == TTableId::ArticleRecord) BuildArticleRecordIndex();
    if (table == TTableId::Voucher) BuildVoucherIndexes();
}

void TdmDatabase::SetDeskLogin(const std::string& login) {
    if (!link_) return;
    link_->Login = login;
    if (!link_->Desk) return;
    try {
        link_->Desk->SetLogin(login);
    } catch (const EDatabaseError& error) {
        // The reconnection names the clerk again.
        Disconnect(error);
    }
}

void TdmDatabase::SetDatabaseCommitHook(TPgCommitHook hook) {
    if (link_) link_->Hook = std::move(hook);
}

}  // namespace tulma
