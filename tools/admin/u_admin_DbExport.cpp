/*
 * Exports a database by loading it into a temporary data store on a hidden folder and renaming
 * that folder into place. Run checks the arguments and the target before it connects;
 * TExportFolder then owns the folder on disk, WriteDataSetFiles fills it and Publish makes it the
 * result. TExportStore holds the process-wide settings and store during the copy, and is gone
 * before the folder is renamed or, after a failure, removed.
 */
#include "u_admin_DbExport.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirFiles.h"
#include "managers/u_DataDirSetup.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DbAddress.h"
#include "u_admin_DbImport.h"

namespace tulma::admin {
namespace {

namespace fs = std::filesystem;

// The hidden folder beside the target that the data directory is written in; removed unless published,
// with the target's parents this run created while they are still empty.
class TExportFolder {
public:
    explicit TExportFolder(const fs::path& target) : target_(target.lexically_normal()) {
        // A trailing slash leaves the path without a file name: "out/" becomes "out" here, so the
        // hidden folder lies beside "out" and not inside it.
        if (!target_.has_filename()) target_ = target_.parent_path();
        fs::path parent = target_.parent_path();
        // A bare name such as "out" has no parent part, so the current directory stands in for it.
        if (parent.empty()) parent = ".";
        created_ = CreateMissingFolders(parent);
        std::random_device random;
        // A name that is already taken is tried again with a new random number, up to 100 times;
        // any other failure ends the loop at once through Fail.
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate = parent / ("." + target_.filename().string() + ".tulma-export-" +
                                                 std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000000u));
            const int failure = MakeFolder(candidate);
            if (failure == 0) path_ = candidate;
            else if (failure != EEXIST) Fail(failure);
        }
        if (path_.empty()) Fail(EEXIST);
    }
    ~TExportFolder() {
        // After the rename the folder is the user's data and its parents are in use, so nothing
        // may be cleaned up.
        if (published_) return;
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
        RemoveCreatedFolders(created_);
    }
    TExportFolder(const TExportFolder&) = delete;
    TExportFolder& operator=(const TExportFolder&) = delete;

    const fs::path& Path() const { return path_; }

    // Flushes the files and the folder, then renames it to the target, which must still be missing or empty.
    void Publish() {
        std::error_code error;
        // The contents are flushed before the rename, so that a crash cannot leave the final name
        // on files that never reached the disk.
        for (fs::directory_iterator each(path_, error), end; !error && each != end; each.increment(error))
            SyncToDisk(each->path());
        SyncToDisk(path_);
        // Since the folder lies beside the target, this is a plain rename within one parent. POSIX
        // lets it replace an empty directory but refuses a filled one, which catches files put
        // there after Run checked the target.
        if (::rename(path_.c_str(), target_.c_str()) != 0) {
            const int failure = errno;
            if (failure == ENOTEMPTY || failure == EEXIST)
                throw Exception("Adresář " + target_.string() + " není prázdný; data se zapisují jen do prázdného "
                                "nebo dosud neexistujícího adresáře.");
            Fail(failure);
        }
        // Set before the parent is flushed: from here on the export counts as done, whatever that
        // last flush does.
        published_ = true;
        try {
            SyncToDisk(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
        } catch (const Exception&) {
            // The folder is complete and in place; a parent whose entry cannot be flushed does not undo that.
        }
    }

private:
    // Called from the constructor too, where a throw means that the destructor will not run; the
    // parents made by this run are therefore removed here.
    [[noreturn]] void Fail(int failure) const {
        RemoveCreatedFolders(created_);
        throw Exception("Adresář nelze vytvořit: " + target_.string() + " (" + SystemErrorText(failure) + ")");
    }

    fs::path target_;
    fs::path path_;
    std::vector<fs::path> created_;
    bool published_ = false;
};

}  // namespace

namespace {

// The settings and a fresh data store pointed at a folder for the object's lifetime; afterwards the store
// is fresh and unloaded and no settings instance is left.
class TExportStore {
public:
    explicit TExportStore(const fs::path& dir) {
        auto settings = std::make_unique<TTULMASettings>(fs::path());
        settings->SetDataDir(dir.string());
        // The settings must name the folder before the store is reset and loaded.
        ResetSettings(std::move(settings));
        ResetDatabase();
        GetDatabase().ReloadAll(dir, TOpenMode::ReadWrite);
        if (!GetDatabase().IsLoaded()) throw Exception("Data výdejny se nepodařilo načíst: " + dir.string());
    }
    ~TExportStore() {
        // Undoes the constructor in reverse order, so the store goes while its settings still
        // exist.
        ResetDatabase();
        ResetSettings(nullptr);
    }
    TExportStore(const TExportStore&) = delete;
    TExportStore& operator=(const TExportStore&) = delete;
};

}  // namespace

int WriteDataSetFiles(TPgConnection& connection, const fs::path& dir) {
    int total = 0;
    // Lives until the function ends, so the shared store and settings are also released when the
    // loading or the commit throws.
    TExportStore store(dir);
    TdmDatabase& database = GetDatabase();
    // The loader gets the store's own tables by reference, so the rows land where Commit will find
    // them.
    LoadDataSet(connection, [&](TTableId id) -> TMemTable& { return database.Table(id); });
    // Empty tables are written too: the directory holds the complete set of table files.
    for (const auto& schema : TableSchemas()) {
        TdmDatabase::MarkChanged(database.Table(schema.Id));
        total += database.Table(schema.Id).RecordCount();
    }
    database.Commit();
    database.Close();
    return total;
}

std::string TAdminDbExport::Summary() const {
    return "zapíše data z databáze PostgreSQL do nového adresáře s daty";
}

std::string TAdminDbExport::Usage() const {
    return "Použití: tulma-admin db-export DATABÁZE ADRESÁŘ\n"
           "\n"
           "Načte data výdejny z DATABÁZE PostgreSQL (jeden ucelený stav, i když na ní jiná pracoviště\n"
           "právě pracují) a zapíše je do ADRESÁŘE (neexistujícího nebo prázdného) jako úplné soubory\n"
           "tabulek, které lze otevřít jako data jedné výdejny nebo uložit jako zálohu. Adresář se\n"
           "sestaví ve skryté složce vedle cíle a teprve hotový se přejmenuje na ADRESÁŘ; při chybě\n"
           "cíl zůstane, jak byl.\n"
           "\n"
           "DATABÁZE je popis připojení knihovny libpq začínající postgresql:, postgres: nebo service=.\n";
}

int TAdminDbExport::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() < 2) throw EAdminUsageError("Je třeba uvést databázi a adresář s daty.");
    if (args.size() > 2) throw EAdminUsageError("Příliš mnoho argumentů.");
    RequireDatabaseArgument(args[0]);
    RequireDirectoryArgument(args[1]);
    const fs::path dir = args[1];
    // Refuses a filled target before a connection is opened or a folder is made; Publish meets the
    // same condition again at the rename, because the copy takes time.
    CheckNewDataDirectory(dir);
    TPgConnection connection(args[0]);
    TExportFolder folder(dir);
    const int total = WriteDataSetFiles(connection, folder.Path());
    folder.Publish();
    out << "Data výdejny z databáze " << connection.Name() << " byla zapsána do adresáře " << dir.string() << " ("
        << RowCountText(total) << " ve " << kTableCount << " tabulkách).\n";
    return 0;
}

}  // namespace tulma::admin
