// tulma-admin restore: a backup put back beside a newer journal loads as the backup, the journal set aside;
// a running program keeps it away; check names a journal that does not belong to the tables; a data
// directory the user may not enter is reported as such.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_RunningToken.h"
#include "store/u_ChangeJournal.h"
#include "store/u_DataSetState.h"
#include "support/u_ForkedChild.h"
#include "u_AdminFixture.h"
// The tool's units are compiled into this test as well.
#include "u_admin_DataDir.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class AdminRestore : public TAdminFixture {
protected:
    void SetUp() override {
        WriteTable(TTableId::Worker, {{{"id", "1"}, {"lastname", "Jméno 0"}}});
        ReloadDatabase();
    }

    static void Rename(int n) {
        TMemTable& workers = GetDatabase().mdWorker();
        workers.First();
        workers.Edit();
        workers.FieldByName("wrkr_last_nm").SetAsString("Jméno " + std::to_string(n));
        workers.Post();
        GetDatabase().Commit();
    }

    static std::string Name() {
        TMemTable& workers = GetDatabase().mdWorker();
        workers.First();
        return workers.FieldByName("wrkr_last_nm").AsString();
    }

    fs::path Backup() const { return TempDir() / "backup" / "latest"; }

    // A backup of state 1, then commits 2 (checkpointed) and 3 (in the journal only) and a crash.
    void BackupThenCrashWithANewerJournal() {
        Rename(1);
        GetDatabase().Checkpoint();
        fs::create_directories(Backup());
        for (const auto& entry : fs::directory_iterator(DataDir()))
            fs::copy_file(entry.path(), Backup() / entry.path().filename());
        Rename(2);
        GetDatabase().Checkpoint();
        Rename(3);
        ResetDatabase();
    }

    std::vector<fs::path> SetAsideJournals() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(DataDir()))
            if (entry.path().filename().string().rfind("tulma-journal.bin.", 0) == 0 &&
                entry.path().extension() == ".odlozeno")
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(AdminRestore, ABackupBesideANewerJournalLoadsAsTheBackupWithTheJournalSetAside) {
    BackupThenCrashWithANewerJournal();
    const std::string journal = ReadTableFile(TChangeJournal::FileName);
    // Before: check and a load refuse the journal that does not belong to the backup's tables.
    fs::copy_file(Backup() / "Worker.xml", DataDir() / "Worker.xml", fs::copy_options::overwrite_existing);
    fs::copy_file(Backup() / TDataSetState::FileName, DataDir() / TDataSetState::FileName,
                  fs::copy_options::overwrite_existing);
    TAdminRun check = Run({"check", Dir()});
    EXPECT_EQ(check.Status, 1);
    EXPECT_EQ(check.Err.rfind("Chyba: Deník změn " + (DataDir() / TChangeJournal::FileName).string() + " nepatří k tabulkám", 0),
              0u)
        << check.Err;

    TAdminRun run = Run({"restore", Backup().string(), Dir()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("obnovena ze zálohy"), std::string::npos) << run.Out;
    EXPECT_FALSE(fs::exists(DataDir() / TChangeJournal::FileName));
    const std::vector<fs::path> aside = SetAsideJournals();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadTableFile(aside[0].filename().string()), journal) << "set aside whole";
    EXPECT_NE(run.Out.find(aside[0].string()), std::string::npos) << run.Out;
    for (TOpenMode mode : {TOpenMode::ReadOnly, TOpenMode::ReadWrite}) {
        ReloadDatabase(mode);
        EXPECT_EQ(Name(), "Jméno 1");
    }
    Rename(4);
    ResetDatabase();
    ReloadDatabase();
    EXPECT_EQ(Name(), "Jméno 4") << "the restored directory goes on as usual";
    ResetDatabase();
    EXPECT_EQ(Run({"check", Dir()}).Status, 0);
}

TEST_F(AdminRestore, ARunningProgramKeepsItAwayAndABadBackupChangesNothing) {
    BackupThenCrashWithANewerJournal();
    const auto before = DataFiles();
    {
        CreateRunningToken(DataDir());
        TAdminRun run = Run({"restore", Backup().string(), Dir()});
        RemoveRunningToken(DataDir());
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find("Aplikace TULMA je již spuštěna."), std::string::npos) << run.Err;
    }
    WriteFile("backup/latest/Worker.xml", "<workers><worker><id>x</id></worker></workers>");
    TAdminRun damaged = Run({"restore", Backup().string(), Dir()});
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_NE(damaged.Err.find("Worker.xml"), std::string::npos) << damaged.Err;
    TAdminRun none = Run({"restore", (TempDir() / "nic").string(), Dir()});
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(DataFiles(), before);
    EXPECT_NE(Run({"restore", "--help"}).Out.find("tulma-journal.bin.RRRR-MM-DD-hhmmss.odlozeno"), std::string::npos);
}

TEST(AdminDataDir, AFolderTheUserMayNotEnterIsReportedAsAccessDeniedNeverAsMissing) {
    EXPECT_EQ(admin::DataDirAccessDenied("/srv/data", EACCES),
              "Do adresáře dat /srv/data nemáte přístup (přístup odepřen (chybí oprávnění)). Adresář existuje: "
              "požádejte správce o oprávnění ke čtení a zápisu, nebo příkaz spusťte pod uživatelem, kterému data "
              "patří.");
    // As an account without the right (the tests may run as root, whom no mode keeps out).
    const fs::path dir = fs::temp_directory_path() / ("tulma-closed-" + std::to_string(::getpid()));
    fs::create_directories(dir / "inner");
    // Root is kept out by dropping to another account below; anyone else by a folder closed to its owner.
    ::chmod(dir.c_str(), ::geteuid() == 0 ? 0700 : 0);
    TForkedChild child([&](int report) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(3);
        for (const fs::path& each : {dir, dir / "inner"}) {
            try {
                admin::CheckDataDirectory(each, true);
                ReportByte(report, 'n');
            } catch (const Exception& error) {
                ReportByte(report, error.Message() == admin::DataDirAccessDenied(each, EACCES) ? 'y' : 'n');
            }
        }
    });
    EXPECT_EQ(child.Read(), 'y') << "the folder itself";
    EXPECT_EQ(child.Read(), 'y') << "a folder behind it";
    child.Wait();
    ::chmod(dir.c_str(), 0700);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tulma::testsupport
