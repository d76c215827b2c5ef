// The files and folders TULMA makes are its clerk's alone whatever the umask, and a file it replaces keeps
// what the administrator set on it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/u_FileIo.h"
#include "foundation/u_Logger.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "store/u_BackupManager.h"
#include "store/u_ChangeJournal.h"
#include "store/u_DataSetState.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

namespace fs = std::filesystem;

// Masking with 07777 drops the file type but keeps the set-group bit, so a shared folder reads as
// 02770 and not 0770. If stat fails, the failure is recorded and the zeroed struct answers mode 0.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

gid_t GroupOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_gid;
}

// Every folder private (0700) and every file private (0600), below and including dir.
void ExpectPrivate(const fs::path& dir) {
    // The iterator yields only what lies below dir, so dir itself needs its own check.
    EXPECT_EQ(ModeOf(dir), 0700u) << dir;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(ModeOf(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
}

class PrivateFiles : public TTestDatabase {
protected:
    // Under mask 022 a file created with 0666 would end as 0644 and a folder created with 0777 as
    // 0755. Seeing 0600 and 0700 therefore shows that the code under test chose the modes itself.
    void SetUp() override { previousMask_ = ::umask(022); }
    void TearDown() override { ::umask(previousMask_); }

    static const TTULMASettings& Parameters() {
        static const TTULMASettings settings{fs::path()};
        return settings;
    }

    // Needs at least one worker row, since it edits the first one. The number makes the name
    // recognisable later in the table file.
    static void Rename(int n) {
        TMemTable& workers = GetDatabase().mdWorker();
        workers.First();
        workers.Edit();
        workers.FieldByName("wrkr_last_nm").SetAsString("Jméno " + std::to_string(n));
        workers.Post();
        GetDatabase().Commit();
    }

    // The umask belongs to the whole process, so TearDown has to put this one back for the tests
    // that follow.
    mode_t previousMask_ = 0;
};

TEST_F(PrivateFiles, InitDemoCommitCheckpointAndBackupMakeOnlyPrivateFilesUnderUmask022) {
    const fs::path made = TempDir() / "nova";
    TInitialData data;
    data.Account = {"novak", "Jan Novák", ""};
    CreateDataDirectory(made, data, "Heslo123", Parameters());
    ExpectPrivate(made);

    const fs::path demo = TempDir() / "ukazka";
    CreateDemoDirectory(demo, TDemoSize::Small, kDemoLogin, kDemoPassword, Parameters());
    ExpectPrivate(demo);

    // A folder cannot be renamed onto one that still has content, so the fixture's data folder
    // goes first. From here the test works in the folder CreateDataDirectory made, whose modes the
    // rename leaves as they were.
    fs::remove_all(DataDir());
    fs::rename(made, DataDir());
    auto settings = std::make_unique<TTULMASettings>(fs::path());
    settings->SetDataDir(DataDir().string());
    ResetSettings(std::move(settings));
    ReloadDatabase();
    TMemTable& workers = GetDatabase().mdWorker();
    workers.Append();
    workers.FieldByName("wrkr_id").SetAsInteger(1);
    workers.Post();
    GetDatabase().Commit();  // the first commit writes the journal and the state
    Rename(1);
    CreateRunningToken(DataDir());
    // The token is checked here because it is removed before the final walk over the data folder.
    EXPECT_EQ(ModeOf(DataDir() / RunningTokenFileName), 0600u);
    EXPECT_EQ(ModeOf(DataDir() / TChangeJournal::FileName), 0600u);
    EXPECT_EQ(ModeOf(DataDir() / TDataSetState::FileName), 0600u);
    GetDatabase().Checkpoint();
    // Takes away only an empty folder and throws on a filled one. RunBackup then has to create the
    // folder itself, which puts its mode under test too.
    fs::remove(TempDir() / "backup");
    TBackupManager backups(TempDir());
    backups.RunBackup();
    RemoveRunningToken(DataDir());
    ExpectPrivate(DataDir());
    ExpectPrivate(TempDir() / "backup");
    // An empty private folder would also pass ExpectPrivate, so this shows that the backup really
    // holds a table.
    EXPECT_TRUE(fs::exists(TempDir() / "backup" / "latest" / "Worker.xml"));
}

TEST_F(PrivateFiles, AReplacedFileKeepsItsModeAndGroupThroughACheckpoint) {
    WriteTable(TTableId::Worker, {{{"id", "1"}, {"lastname", "Jméno 0"}}});
    const fs::path worker = DataDir() / "Worker.xml";
    // A group of the process's own (as root any group may be given; as a member, a supplementary one).
    gid_t group = ::getgid();
    gid_t groups[64];
    // On failure, for instance with more than 64 groups, count is -1, the loop is skipped and the
    // process's own group stays.
    const int count = ::getgroups(64, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getgid()) group = groups[i];
    if (::geteuid() == 0) group = 4242;
    // The owner -1 leaves the owner unchanged. Mode 0640 differs from the 0600 of a newly made
    // file, so a replacement that ignored the old file's mode would show.
    ASSERT_EQ(::chown(worker.c_str(), static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(worker.c_str(), 0640), 0);
    ReloadDatabase();
    Rename(1);
    GetDatabase().Checkpoint();
    // Without this check the mode and group would also match if the checkpoint had never touched
    // the file.
    EXPECT_NE(ReadTableFile("Worker.xml").find("Jméno 1"), std::string::npos) << "the file was replaced";
    EXPECT_EQ(ModeOf(worker), 0640u);
    EXPECT_EQ(GroupOf(worker), group);
}

TEST_F(PrivateFiles, AFolderSharedWithAGroupGivesNewFilesAndFoldersToTheGroup) {
    // The set-group bit together with group access marks the folder as shared, and it is set
    // before the database is loaded again. New files are then expected as 0660 although the umask
    // of 022 would strip group write, and a new folder as 02770, so that what is made inside it
    // goes to the group as well.
    ASSERT_EQ(::chmod(DataDir().c_str(), 02770), 0);
    ReloadDatabase();
    TMemTable& workers = GetDatabase().mdWorker();
    workers.Append();
    workers.FieldByName("wrkr_id").SetAsInteger(1);
    workers.Post();
    GetDatabase().Commit();
    GetDatabase().Close();
    EXPECT_EQ(ModeOf(DataDir() / "Worker.xml"), 0660u);
    EXPECT_EQ(ModeOf(DataDir() / TDataSetState::FileName), 0660u);
    EXPECT_EQ(MakeFolder(DataDir() / "sub"), 0);
    EXPECT_EQ(ModeOf(DataDir() / "sub"), 02770u);
}

TEST_F(PrivateFiles, TheLogIsPrivate) {
    // The level is set first so that the debug line is written and there is a log file to examine.
    GetLogger().SetLogLevel(TLogLevel::Debug);
    GetLogger().Debug("zkouška");
    EXPECT_EQ(ModeOf(LogFile()), 0600u);
}

TEST(CopyFileDurably, ACopyCutShortLeavesNeitherTheTargetNorItsWorkFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tulma-copy-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    { std::ofstream(dir / "a") << std::string(1 << 16, 'x'); }
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with EFBIG instead and the copy can report it.
    auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    // The source has 65536 bytes and the limit is 4096, so the copy breaks off partway. Only the
    // soft limit is lowered; keeping the hard one lets an unprivileged process raise it again.
    const struct rlimit limited = {4096, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limited);
    // The limit holds for every file the process writes, so it is lifted right after the copy and
    // before the checks.
    const int error = CopyFileDurably(dir / "a", dir / "b");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(SystemErrorText(error), "soubor je příliš velký");
    EXPECT_FALSE(fs::exists(dir / "b"));
    EXPECT_FALSE(fs::exists(dir / "b.tmp"));
    fs::remove_all(dir);
}

TEST(SystemErrorText, EveryReasonAClerkMeetsIsCzech) {
    EXPECT_EQ(SystemErrorText(ENOSPC), "plné místo na disku");
    EXPECT_EQ(SystemErrorText(EIO), "chyba čtení nebo zápisu na zařízení");
    EXPECT_EQ(SystemErrorText(EROFS), "systém souborů je jen pro čtení");
    EXPECT_EQ(SystemErrorText(EACCES), "přístup odepřen (chybí oprávnění)");
}

}  // namespace
