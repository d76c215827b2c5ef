// TdmDatabase, the system's database: the 22 in-memory tables with their four record-number indexes,
// loaded from the XML table files of the data directory, written back commit by commit, reloaded on rollback.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/u_XmlDocument.h"
#include "store/u_CommitJournal.h"
#include "store/u_DatabaseIndex.h"
#include "store/u_MemTable.h"
#include "store/u_TableFile.h"
#include "store/u_TableSchema.h"

namespace tulma {

enum class TOpenMode {
    ReadWrite,  // finishes an interrupted commit before loading; commits may follow
    ReadOnly,   // changes nothing on disk: reads the committed state as recovery would leave it and refuses
                // to store
};

class TdmDatabase {
public:
    // Defines the 22 tables (open and empty) and the four indexes (empty); loads nothing.
    TdmDatabase();
    // Runs StoreChanged, so a table left changed is written; errors are logged, never raised.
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
    // ReloadAll of the data directory of the settings.
    void ReloadAll(TOpenMode mode = TOpenMode::ReadWrite);
    // Writes every changed table in one crash-safe commit and marks them clean. Before a complete load it
    // writes nothing. A failure raises Exception naming the file and leaves the tables marked changed;
    // a store opened ReadOnly raises when anything is changed.
    void StoreChanged();
    // The managers' name for StoreChanged, called at the end of every successful change.
    void Commit() { StoreChanged(); }
    // Drops pending edits, reloads the changed tables from their files and rebuilds the indexes; a load
    // error is raised.
    void Rollback();
    bool IsLoaded() const { return loaded_; }
    bool IsReadOnly() const { return mode_ == TOpenMode::ReadOnly; }
    // The data directory of the last ReloadAll, absolute; every later load and store uses it.
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Marks a table changed, so the next commit writes it. The after-post and after-delete hook of every
    // stored table.
    static void MarkChanged(TMemTable& table) { table.Changed = true; }

    // Test seam: every commit reports its steps to this hook (tests inject faults with it); empty by default.
    void SetCommitFaultHook(TCommitFaultHook hook) { faultHook_ = std::move(hook); }

private:
    friend void ResetDatabase();

    const TTableFileFormat& Format(TTableId id) const { return *formats_[static_cast<size_t>(id)]; }
    // Reloads every changed table from its file (nothing before a complete load).
    void ReloadChanged();
    void BeginTableLoad(TMemTable& table);
    void EndTableLoad(TMemTable& table);
    // Loads one table from its file in the committed state of view and marks it clean.
    void LoadFrom(TTableId id, const TCommittedView& view);
    void BuildIndexes();
    void BuildArticleIndex();
    void BuildArticleRecordIndex();
    void BuildVoucherIndexes();
    std::vector<std::string> TableFileNames() const;
    // Forgets the loaded state, so neither StoreChanged nor destruction writes anything.
    void Discard() { loaded_ = false; }

    std::array<std::unique_ptr<TMemTable>, kTableCount> tables_;
    std::array<std::unique_ptr<TTableFileFormat>, kTableCount> formats_;
    TDatabaseIndex articleNoIndex_;
    TDatabaseIndex articleRecordIndex_;
    TDatabaseIndex voucherArticleIndex_;
    TDatabaseIndex voucherWorkerIndex_;
    TXmlDocument document_;
    std::filesystem::path dataDir_;
    TOpenMode mode_ = TOpenMode::ReadWrite;
    TCommitFaultHook faultHook_;
    bool loaded_ = false;
};

// The single instance (dmDatabase), created on first use.
TdmDatabase& GetDatabase();
// Replaces the instance by a fresh, unloaded one without writing anything (tests and tools).
void ResetDatabase();

}  // namespace tulma
