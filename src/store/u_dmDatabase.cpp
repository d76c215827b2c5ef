#include "store/u_dmDatabase.h"

#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_ProgressBroker.h"
#include "foundation/u_Settings.h"

namespace tulma {
namespace {

std::string LogPrefix() { return "TdmDatabase."; }

// The decimal text of an Integer cell, or an empty text for null.
std::string IdKey(const TMemTable& table, int row, int field) {
    if (table.CellIsNull(row, field)) return {};
    return std::to_string(table.CellInteger(row, field));
}

std::filesystem::path AbsoluteDataDir(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(dataDir, error);
    return error ? dataDir : absolute;
}

}  // namespace

TdmDatabase::TdmDatabase() {
    for (const auto& schema : TableSchemas()) {
        size_t i = static_cast<size_t>(schema.Id);
        tables_[i] = std::make_unique<TMemTable>(schema.TableName);
        DefineTable(schema, *tables_[i]);
        formats_[i] = std::make_unique<TTableFileFormat>(schema, *tables_[i]);
    }
}

TdmDatabase::~TdmDatabase() {
    try {
        StoreChanged();
    } catch (const std::exception& error) {
        GetLogger().Error(LogPrefix() + "StoreChanged() ... " + error.what());
    } catch (...) {
    }
}

std::vector<std::string> TdmDatabase::TableFileNames() const {
    std::vector<std::string> names;
    for (const auto& schema : TableSchemas()) names.emplace_back(schema.FileName);
    return names;
}

void TdmDatabase::BeginTableLoad(TMemTable& table) {
    table.AfterPost = nullptr;
    table.AfterDelete = nullptr;
    table.Open();
    table.EmptyTable();
}

void TdmDatabase::EndTableLoad(TMemTable& table) {
    table.First();
    table.Changed = false;
    table.AfterPost = &TdmDatabase::MarkChanged;
    table.AfterDelete = &TdmDatabase::MarkChanged;
}

void TdmDatabase::LoadFrom(TTableId id, const TCommittedView& view) {
    TMemTable& table = Table(id);
    BeginTableLoad(table);
    try {
        Format(id).Load(document_, view.PathOf(dataDir_, SchemaOf(id).FileName));
    } catch (...) {
        EndTableLoad(table);
        throw;
    }
    EndTableLoad(table);
}

void TdmDatabase::ReloadAll(TOpenMode mode) { ReloadAll(GetSettings().DataDir(), mode); }

void TdmDatabase::ReloadAll(const std::filesystem::path& dataDir, TOpenMode mode) {
    TFileLogger& log = GetLogger();
    TProgressBroker& progress = GetProgressBroker();
    loaded_ = false;
    mode_ = mode;
    dataDir_ = AbsoluteDataDir(dataDir);
    log.Debug(LogPrefix() + "ReloadAll() ... zacatek");

    TCommittedView view;
    if (mode == TOpenMode::ReadWrite) TCommitJournal::Recover(dataDir_, TableFileNames());
    else view = TCommitJournal::ReadCommittedView(dataDir_);

    progress.SetMax(this, kTableCount);
    progress.SetText(this, "Načítám data výdejny...");
    for (const auto& schema : TableSchemas()) {
        LoadFrom(schema.Id, view);
        progress.SetPosition(this, static_cast<int>(schema.Id) + 1);
        log.Debug(LogPrefix() + "ReloadAll() ... nacteno " + schema.LogName);
    }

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

    loaded_ = true;
    log.Debug(LogPrefix() + "ReloadAll() ... konec");
}

void TdmDatabase::ReloadChanged() {
    if (!loaded_) return;
    TCommittedView view = TCommitJournal::ReadCommittedView(dataDir_);
    for (const auto& schema : TableSchemas())
        if (Table(schema.Id).Changed) LoadFrom(schema.Id, view);
}

void TdmDatabase::StoreChanged() {
    TFileLogger& log = GetLogger();
    if (!loaded_) {
        log.Debug(LogPrefix() + "StoreChanged() ... nejsou data");
        return;
    }
    log.Debug(LogPrefix() + "StoreChanged() ... zacatek");
    std::vector<TTableId> changed;
    for (const auto& schema : TableSchemas())
        if (Table(schema.Id).Changed) changed.push_back(schema.Id);
    if (!changed.empty()) {
        if (mode_ == TOpenMode::ReadOnly)
            throw Exception("Data výdejny v adresáři " + dataDir_.string() +
                            " jsou otevřena jen pro čtení, změny nelze uložit.");
        // A commit interrupted earlier is finished first, so its record is never overwritten.
        TCommitJournal::Recover(dataDir_, TableFileNames());
        TCommitJournal journal(dataDir_, faultHook_);
        for (TTableId id : changed) {
            const TTableSchema& schema = SchemaOf(id);
            std::string writer = LogPrefix() + "Store_" + schema.StoreName + "()";
            log.Debug(writer + " ... zacatek");
            // The writer reads the records in place, so the table's current record never moves.
            journal.Stage(schema.FileName, [&](TDurableFileWriter& out) { Format(id).Write(out); });
            log.Debug(writer + " ... konec");
        }
        journal.Complete();
        for (TTableId id : changed) Table(id).Changed = false;
    }
    log.Debug(LogPrefix() + "StoreChanged() ... konec");
}

void TdmDatabase::Rollback() {
    for (auto& table : tables_)
        if (table->State() == TTableState::Edit || table->State() == TTableState::Insert) table->Cancel();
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
    for (int row = 0; row < table.RecordCount(); ++row) articleRecordIndex_.Add(IdKey(table, row, field), row + 1);
    articleRecordIndex_.EndBuild();
}

void TdmDatabase::BuildVoucherIndexes() {
    const TMemTable& table = mdVoucher();
    int article = table.FieldByName("artc_id").Index();
    int worker = table.FieldByName("wrkr_id").Index();
    voucherArticleIndex_.Clear();
    voucherWorkerIndex_.Clear();
    voucherArticleIndex_.BeginBuild();
    voucherWorkerIndex_.BeginBuild();
    for (int row = 0; row < table.RecordCount(); ++row) {
        voucherArticleIndex_.Add(IdKey(table, row, article), row + 1);
        if (!table.CellIsNull(row, worker) && table.CellInteger(row, worker) != -1)
            voucherWorkerIndex_.Add(std::to_string(table.CellInteger(row, worker)), row + 1);
    }
    voucherArticleIndex_.EndBuild();
    voucherWorkerIndex_.EndBuild();
}

namespace {

std::unique_ptr<TdmDatabase>& Instance() {
    // The logger is created first so that it outlives the data store, whose destruction still logs.
    GetLogger();
    static std::unique_ptr<TdmDatabase> instance;
    return instance;
}

}  // namespace

TdmDatabase& GetDatabase() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<TdmDatabase>();
    return *instance;
}

void ResetDatabase() {
    auto& instance = Instance();
    if (instance) instance->Discard();
    instance.reset();
}

}  // namespace tulma
