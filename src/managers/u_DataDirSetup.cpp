#include "managers/u_DataDirSetup.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <random>
#include <system_error>
#include <vector>

#include "foundation/u_DateTime.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"
#include "managers/u_DataDirFiles.h"
#include "managers/u_RowValues.h"
#include "managers/u_SystemReason.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_StoragePlace.h"
#include "store/u_CommitJournal.h"
#include "store/u_DataSetState.h"
#include "store/u_TableSchema.h"
#include "store/u_dmDatabase.h"

namespace tulma {
namespace {

namespace fs = std::filesystem;

// Units of measure: the default one counts pieces, so new articles may be piece-tracked from the start.
const std::vector<TRowValues> kUnits = {
    {{"uom_id", "1"}, {"uom_nm", "kusy"}, {"uom_abbr", "ks"}, {"uom_pieces", "T"}, {"uom_default", "T"}},
    {{"uom_id", "2"}, {"uom_nm", "metry"}, {"uom_abbr", "m"}, {"uom_pieces", "F"}, {"uom_default", "F"}},
    {{"uom_id", "3"}, {"uom_nm", "kilogramy"}, {"uom_abbr", "kg"}, {"uom_pieces", "F"}, {"uom_default", "F"}},
    {{"uom_id", "4"}, {"uom_nm", "litry"}, {"uom_abbr", "l"}, {"uom_pieces", "F"}, {"uom_default", "F"}},
    {{"uom_id", "5"}, {"uom_nm", "páry"}, {"uom_abbr", "pár"}, {"uom_pieces", "T"}, {"uom_default", "F"}},
    {{"uom_id", "6"}, {"uom_nm", "balení"}, {"uom_abbr", "bal"}, {"uom_pieces", "T"}, {"uom_default", "F"}},
};

// One subtype per voucher type; the one-digit prefixes keep the numbers of the types apart and leave five
// digits of sequence per year.
const std::vector<TRowValues> kVoucherSubtypes = {
    {{"vcst_id", "1"}, {"vcst_type", "P"}, {"vcst_nm", "Příjem materiálu"}, {"vcst_prefix", "1"}},
    {{"vcst_id", "2"}, {"vcst_type", "K"}, {"vcst_nm", "Krátkodobá výpůjčka"}, {"vcst_prefix", "2"}},
    {{"vcst_id", "3"}, {"vcst_type", "D"}, {"vcst_nm", "Dlouhodobá výpůjčka"}, {"vcst_prefix", "3"}},
    {{"vcst_id", "4"}, {"vcst_type", "S"}, {"vcst_nm", "Výdej do spotřeby"}, {"vcst_prefix", "4"}},
    {{"vcst_id", "5"}, {"vcst_type", "N"}, {"vcst_nm", "Vrácení materiálu"}, {"vcst_prefix", "5"}},
    {{"vcst_id", "6"}, {"vcst_type", "L"}, {"vcst_nm", "Likvidace"}, {"vcst_prefix", "6"}},
};

const std::vector<TRowValues> kRelationKinds = {
    {{"modl_id", "1"}, {"modl_nm", "Vrácení k výdeji"}},
};

TSetupStepHook& StepHook() {
    static TSetupStepHook hook;
    return hook;
}

void Step(std::string_view name) {
    if (StepHook()) StepHook()(name);
}

std::string NotEmptyMessage(const fs::path& dir) {
    return "Adresář " + dir.string() +
           " není prázdný; nová data lze založit jen v prázdném nebo dosud neexistujícím adresáři.";
}

// This host's name as it may stand in a file name.
std::string HostTag() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "host";
    std::string tag;
    for (const char* c = name; *c != '\0'; ++c)
        tag.push_back((std::isalnum(static_cast<unsigned char>(*c)) != 0) ? *c : '_');
    return tag.empty() ? "host" : tag;
}

// "<prefix><host>-<pid>-": the start of the names of this process's work folders, and of the ones whose
// process may be asked whether it still runs.
std::string OwnedPrefix(const std::string& prefix) {
    return prefix + HostTag() + "-" + std::to_string(::getpid()) + "-";
}

// Removes the work folders in folder whose names begin with "<prefix><this host>-<pid>-" of a process that
// no longer runs. Never raises: a folder that cannot be removed stays for a later run.
void RemoveStaleWorkFolders(const fs::path& folder, const std::string& prefix) noexcept {
    const std::string hostPrefix = prefix + HostTag() + "-";
    std::error_code error;
    for (fs::directory_iterator each(folder, error), end; !error && each != end; each.increment(error)) {
        const std::string name = each->path().filename().string();
        if (name.compare(0, hostPrefix.size(), hostPrefix) != 0) continue;
        const std::string rest = name.substr(hostPrefix.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        long pid = 0;
        try {
            pid = std::stol(rest.substr(0, dash));
        } catch (...) {
            continue;
        }
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            fs::remove_all(each->path(), ignored);
        }
    }
}

// Creates a new folder "<base>/<OwnedPrefix(prefix)><random>", private to the owner (MakeFolder).
// Returns its path, or an empty path with errorNumber set.
fs::path MakeWorkFolder(const fs::path& base, const std::string& prefix, int& errorNumber) {
    std::random_device device;
    std::mt19937 random(device());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = base / (OwnedPrefix(prefix) + std::to_string(random() % 1000000000u));
        errorNumber = MakeFolder(candidate);
        if (errorNumber == 0) return candidate;
        if (errorNumber != EEXIST) break;
    }
    return {};
}

// The folder a new data directory is built in: hidden beside the target, so the finished folder is
// renamed into place in one step. Removed with the object unless published; folders made for the target's
// parent are removed too while they are empty.
class TSiblingBuild {
public:
    explicit TSiblingBuild(const fs::path& target) : target_(target.lexically_normal()) {
        if (!target_.has_filename()) target_ = target_.parent_path();
        fs::path parent = target_.parent_path();
        if (parent.empty()) parent = ".";
        created_ = CreateMissingFolders(parent);
        const std::string prefix = "." + target_.filename().string() + ".tulma-new-";
        RemoveStaleWorkFolders(parent, prefix);
        int errorNumber = 0;
        path_ = MakeWorkFolder(parent, prefix, errorNumber);
        if (path_.empty()) {
            RemoveCreatedFolders(created_);
            throw Exception(FileFailure("Adresář nelze vytvořit", target_.string(),
                                        std::error_code(errorNumber, std::generic_category())));
        }
        TakeOverPermissionsOfTarget();
        Step("sibling");
    }
    ~TSiblingBuild() {
        if (published_) return;
        std::error_code error;
        fs::remove_all(path_, error);
        RemoveCreatedFolders(created_);
    }
    TSiblingBuild(const TSiblingBuild&) = delete;
    TSiblingBuild& operator=(const TSiblingBuild&) = delete;

    const fs::path& Path() const { return path_; }

    // Flushes every file and the folder to disk, then renames the folder to the target (which must still
    // be missing or empty: a folder that meanwhile got content is left alone and the run is refused).
    void Publish() {
        std::error_code error;
        for (fs::directory_iterator each(path_, error), end; !error && each != end; each.increment(error))
            SyncToDisk(each->path());
        if (error) throw Exception(FileFailure("Adresář nelze přečíst", path_.string(), error));
        SyncToDisk(path_);
        Step("synced");
        if (::rename(path_.c_str(), target_.c_str()) != 0) {
            const int failure = errno;
            if (failure == ENOTEMPTY || failure == EEXIST) throw Exception(NotEmptyMessage(target_));
            throw Exception(FileFailure("Adresář nelze vytvořit", target_.string(),
                                        std::error_code(failure, std::generic_category())));
        }
        published_ = true;
        // The folder is complete and in place; a parent whose entry cannot be flushed does not undo that.
        try {
            SyncToDisk(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
        } catch (const Exception&) {
        }
        Step("published");
    }

private:
    // An empty target the administrator prepared keeps its permissions and, where allowed, its group.
    void TakeOverPermissionsOfTarget() {
        struct stat found {};
        if (::stat(target_.c_str(), &found) != 0 || !S_ISDIR(found.st_mode)) return;
        if (::chmod(path_.c_str(), found.st_mode & 07777) != 0) return;
        if (::chown(path_.c_str(), static_cast<uid_t>(-1), found.st_gid) != 0) {
            // Not a member of that group: the folder keeps the process's group.
        }
    }

    fs::path target_;
    fs::path path_;
    std::vector<fs::path> created_;
    bool published_ = false;
};

// A private folder for building a demonstration, in memory (/dev/shm) when the system offers it, else in
// the temporary folder; removed with the object. Folders of killed runs are removed before a new one is made.
class TScratchFolder {
public:
    TScratchFolder() {
        static const std::string kPrefix = "tulma-demo-";
        std::error_code error;
        for (const fs::path& base : {fs::path("/dev/shm"), fs::temp_directory_path(error)}) {
            if (base.empty() || !fs::is_directory(base, error)) continue;
            RemoveStaleWorkFolders(base, kPrefix);
            int errorNumber = 0;
            path_ = MakeWorkFolder(base, kPrefix, errorNumber);
            if (!path_.empty()) return;
        }
        throw Exception("Nelze vytvořit pracovní adresář pro sestavení ukázkových dat.");
    }
    ~TScratchFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The settings pointed at dir and a fresh data store loaded from it for writing, for the lifetime of the
// object; afterwards the store is fresh again and no settings instance is left.
class TStoreSession {
public:
    TStoreSession(const fs::path& dir, const TTULMASettings& settings) {
        auto pointed = std::make_unique<TTULMASettings>(settings);
        pointed->SetDataDir(dir.string());
        ResetSettings(std::move(pointed));
        ResetDatabase();
        TmgrCart::Instance().ForgetCurrentCart();
        GetDatabase().ReloadAll(TOpenMode::ReadWrite);
        if (!GetDatabase().IsLoaded()) {
            End();
            throw Exception("Data výdejny se nepodařilo načíst: " + dir.string());
        }
    }
    ~TStoreSession() { End(); }
    // The session's work is done: the commits folded into the table files and the journal deleted, so the
    // directory holds only ordinary table files. Raises when that fails (the directory is then incomplete).
    void Finish() { GetDatabase().Close(); }
    TStoreSession(const TStoreSession&) = delete;
    TStoreSession& operator=(const TStoreSession&) = delete;

private:
    static void End() noexcept {
        ResetDatabase();
        TmgrCart::Instance().ForgetCurrentCart();
        ResetSettings(nullptr);
    }
};

bool IsEmptyDirectory(const fs::path& dir) {
    std::error_code error;
    return fs::is_directory(dir, error) && fs::directory_iterator(dir, error) == fs::directory_iterator() && !error;
}

void WriteInitialTables(const fs::path& dir, const TInitialData& data, std::string_view password,
                        const TTULMASettings& settings) {
    TStoreSession session(dir, settings);
    ChangeAndCommit([&] { FillInitialTables(data, password); });
    session.Finish();
}

}  // namespace

bool HoldsTableFiles(const fs::path& dir) {
    std::error_code error;
    if (fs::exists(dir / TCommitJournal::RecordFileName, error)) return true;
    for (const auto& schema : TableSchemas()) {
        if (fs::exists(dir / schema.FileName, error)) return true;
        if (fs::exists(dir / (std::string(schema.FileName) + TCommitJournal::StagedSuffix), error)) return true;
    }
    return false;
}

void CheckNewDataDirectory(const fs::path& dir) {
    std::error_code error;
    if (dir.empty()) throw Exception("Není uveden adresář s daty.");
    if (!fs::exists(dir, error)) return;
    if (!fs::is_directory(dir, error)) throw Exception("„" + dir.string() + "“ není adresář.");
    if (!IsEmptyDirectory(dir)) throw Exception(NotEmptyMessage(dir));
}

void FillInitialTables(const TInitialData& data, std::string_view password) {
    TdmDatabase& database = GetDatabase();
    AppendValues(database.mdToolcrib(),
                 {{"tocr_id", "1"}, {"tocr_no", "1"}, {"tocr_desc", data.ToolCribDescription}});
    AppendValues(database.mdStoragePlace(), {{"stpl_id", "1"},
                                             {"stpl_nm", TModel_StoragePlace::UnplacedName},
                                             {"stpl_desc", "Materiál bez určeného místa"},
                                             {"tocr_id", "1"}});
    AppendAllValues(database.mdUom(), kUnits);
    AppendAllValues(database.mdVoucherSubtype(), kVoucherSubtypes);
    AppendAllValues(database.mdModel(), kRelationKinds);
    AppendAccount(data.Account, password);
    // Tables that stay empty are written too: the directory then holds the complete set of table files.
    for (const auto& schema : TableSchemas()) TdmDatabase::MarkChanged(database.Table(schema.Id));
}

void CreateDataDirectory(const fs::path& dir, const TInitialData& data, std::string_view password,
                         const TTULMASettings& settings) {
    CheckNewDataDirectory(dir);
    CheckAccountFields(data.Account);
    TSiblingBuild build(dir);
    WriteInitialTables(build.Path(), data, password, settings);
    Step("tables");
    build.Publish();
}

TDemoResult CreateDemoDirectory(const fs::path& dir, TDemoSize size, const std::string& login,
                                const std::string& password, const TTULMASettings& settings) {
    CheckNewDataDirectory(dir);
    TInitialData data;
    data.Account = {login, "Ukázkový uživatel", "účet ukázkových dat"};
    CheckAccountFields(data.Account);
    TScratchFolder scratch;
    Step("scratch");
    const fs::path built = scratch.Path() / "data";
    CreateDataDirectory(built, data, password, settings);
    TDemoResult result;
    {
        TStoreSession session(built, settings);
        TDemoBuilder builder(DemoPlanOf(size), TDateTime::SystemNow());
        builder.Build(login, password);
        result.Vouchers = builder.VoucherCount();
        result.OpenLoans = builder.OpenLoanCount();
        session.Finish();
    }
    Step("built");
    TSiblingBuild build(dir);
    int copied = 0;
    // The table files and the state that names the new data set.
    std::vector<std::string> files;
    for (const auto& schema : TableSchemas()) files.emplace_back(schema.FileName);
    files.emplace_back(TDataSetState::FileName);
    for (const auto& file : files) {
        const fs::path target = build.Path() / file;
        if (int failure = CopyFileDurably(built / file, target))
            throw Exception(FileFailure("Soubor nelze zapsat", target.string(),
                                        std::error_code(failure, std::generic_category())));
        Step("copied " + std::to_string(++copied));
    }
    build.Publish();
    return result;
}

std::unique_ptr<TTULMASettings> SettingsWithoutDataDir(const fs::path& file) {
    TXmlDocument original;
    TXmlDocument copy;
    // A missing, unreadable or malformed file gives an empty copy, which keeps the defaults.
    if (original.LoadFromFile(file) && original.Root()) {
        TXmlElement root = copy.SetRootTag(original.Root().Tag());
        for (TXmlElement key = original.Root().FirstChild(); key; key = key.NextSibling())
            if (!key.HasTag("data-dir")) root.NewChild(key.Tag(), key.Content());
    }
    // No settings path: these settings are never written back over the program's file.
    return std::make_unique<TTULMASettings>(copy, fs::path());
}

std::optional<fs::path> MissingDataDirOf(const fs::path& file) {
    TXmlDocument document;
    if (!document.LoadFromFile(file) || !document.Root()) return std::nullopt;
    for (TXmlElement key = document.Root().FirstChild(); key; key = key.NextSibling()) {
        if (!key.HasTag("data-dir")) continue;
        std::string dir = Trim(key.Content());
        if (!dir.empty() && dir.back() == '\\') dir.pop_back();
        std::error_code error;
        if (dir.empty()) return std::nullopt;
        if (!fs::is_directory(dir, error)) return fs::path(dir);
    }
    return std::nullopt;
}

void SetDataDirSetupStepHook(TSetupStepHook hook) { StepHook() = std::move(hook); }

}  // namespace tulma
