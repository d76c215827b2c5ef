#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/u_CodePage.h"
#include "foundation/u_Logger.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "managers/u_mgr_Login.h"
#include "screens/presenters/main/u_StartupSequence.h"
#include "screens/presenters/main/u_prs_Login.h"
#include "store/u_dmDatabase.h"
#include "presenters/u_DemoData.h"

using namespace tulma;
using namespace tulma::testsupport;
namespace fs = std::filesystem;

namespace {

class Startup : public TDemoDatabase {
protected:
    // The program creates and loads its own data store; the backup folder lies in the working directory.
    Startup() : previousDir_(fs::current_path()) {
        ResetDatabase();
        fs::current_path(TempDir());
    }
    ~Startup() override { fs::current_path(previousDir_); }
    fs::path previousDir_;
    int logins = 0, previews = 0, backups = 0;
    bool loginSucceeds = true;

    TStartupSteps Steps() {
        TStartupSteps steps;
        steps.Login = [this] {
            ++logins;
            if (loginSucceeds) LoginDemo();
            return loginSucceeds;
        };
        steps.RegisterPreview = [this] { ++previews; };
        steps.RunBackup = [this](const std::function<void()>& task) {
            ++backups;
            task();
        };
        return steps;
    }
    fs::path Token() const { return DataDir() / RunningTokenFileName; }
};

TEST_F(Startup, AFullStartHoldsTheTokenUntilFinishedAndBacksUp) {
    fs::create_directory(TempDir() / "backup");
    TStartupSequence sequence(Steps());
    ASSERT_TRUE(sequence.Run());
    EXPECT_TRUE(GetDatabase().IsLoaded());
    EXPECT_TRUE(fs::exists(Token()));
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(backups, 1);
    EXPECT_TRUE(fs::exists(TempDir() / "backup" / "latest" / "Worker.xml"));
    for (const auto& message : Interaction().Messages()) ADD_FAILURE() << message.Text;
    sequence.Finish();
    EXPECT_FALSE(fs::exists(Token()));
}

// At INFO a run leaves its start, the login name (never the password) and its end in the log.
TEST_F(Startup, InfoLogsTheStartTheLoginAndTheEnd) {
    GetLogger().SetLogLevel(TLogLevel::Info);
    TStartupSteps steps = Steps();
    steps.Login = [] { return TLoginPresenter::TryLogin(" demo ", "demo"); };
    {
        TStartupSequence sequence(std::move(steps));
        ASSERT_TRUE(sequence.Run());
    }
    std::string logged;
    const std::string log = Cp1250ToUtf8(ReadFile(LogFile()));
    for (size_t at = log.find("INFO - "); at != std::string::npos; at = log.find("INFO - ", at + 1))
        logged += log.substr(at, log.find('\n', at) + 1 - at);
    EXPECT_EQ(logged, "INFO - Spuštění programu TULMA, datový adresář " + DataDir().string() + "\r\n"
                      "INFO - Přihlášen uživatel demo\r\n"
                      "INFO - Ukončení programu TULMA\r\n");
}

TEST_F(Startup, AnotherProgramsTokenStopsTheStartAndStays) {
    CreateRunningToken(DataDir());
    {
        TStartupSequence sequence(Steps());
        EXPECT_FALSE(sequence.Run());
        EXPECT_FALSE(sequence.TokenCreated());
    }
    EXPECT_TRUE(fs::exists(Token()));
    EXPECT_EQ(logins, 0);
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    EXPECT_EQ(Interaction().Messages()[0].Text,
              "Aplikace TULMA je již spuštěna.\r\nPokud jste si jisti, že není, postupujte dle manuálu, kap. Řešení problémů");
    EXPECT_FALSE(Interaction().Messages()[0].Flag);  // the "Chyba" box, not centred
}

TEST_F(Startup, AMissingDataDirectoryEndsWithTheStartMessage) {
    ResetSettings(nullptr);
    auto settings = std::make_unique<TTULMASettings>(TempDir() / "settings" / "tulma.xml");
    settings->SetDataDir((TempDir() / "missing").string());
    ResetSettings(std::move(settings));
    TStartupSequence sequence(Steps());
    EXPECT_FALSE(sequence.Run());
    const auto errors = Interaction().TextsOf(TMessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Nelze spustit systém TULMA !\r\n", 0), 0u) << errors[0];
}

TEST_F(Startup, ALoadFailureIsShownAndEndsTheStartRemovingOwnToken) {
    WriteTableFile("Worker.xml", "<not xml");
    {
        TStartupSequence sequence(Steps());
        EXPECT_FALSE(sequence.Run());
        EXPECT_TRUE(sequence.TokenCreated());
    }
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error).size(), 1u);
    EXPECT_FALSE(fs::exists(Token()));
}

TEST_F(Startup, ACancelledLoginEnds) {
    loginSucceeds = false;
    TStartupSequence sequence(Steps());
    EXPECT_FALSE(sequence.Run());
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(backups, 0);
    sequence.Finish();
    EXPECT_FALSE(fs::exists(Token()));
}

TEST_F(Startup, ABackupFailureIsShownAndStillReachesTheMainWindow) {
    // A file where the backup folder belongs: every backup fails at its first copy.
    { std::ofstream(TempDir() / "backup") << "soubor"; }
    TStartupSequence sequence(Steps());
    EXPECT_TRUE(sequence.Run());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error).size(), 1u);
}

// A desk on a shared database: its presence is the store's row among the working desks, its data the
// server's to back up. The settings' choice is stood in for; the store here reads the demo directory.
TEST_F(Startup, ADeskOnADatabaseHasNoTokenAndNoBackupAndLogsItsDatabase) {
    GetLogger().SetLogLevel(TLogLevel::Info);
    TStartupSteps steps = Steps();
    steps.UsesDatabase = [] { return true; };
    int firstStarts = 0;
    steps.FirstStart = [&firstStarts](const fs::path&) { return ++firstStarts, true; };
    {
        TStartupSequence sequence(std::move(steps));
        ASSERT_TRUE(sequence.Run());
        EXPECT_FALSE(sequence.TokenCreated());
        EXPECT_FALSE(fs::exists(Token()));
        EXPECT_EQ(logins, 1);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(backups, 0);
        EXPECT_EQ(firstStarts, 0);
        sequence.Finish();
        EXPECT_FALSE(GetDatabase().IsLoaded());  // closed at the end as a data directory is
    }
    const std::string log = Cp1250ToUtf8(ReadFile(LogFile()));
    EXPECT_NE(log.find("INFO - Spuštění programu TULMA, databáze "), std::string::npos) << log;
    EXPECT_EQ(log.find("datový adresář"), std::string::npos) << log;
    EXPECT_NE(log.find("INFO - Ukončení programu TULMA"), std::string::npos) << log;
    for (const auto& message : Interaction().Messages()) ADD_FAILURE() << message.Text;
}

// Settings naming a database never lead to the dialog that makes a data directory, even where the data
// directory the settings also name is empty.
TEST_F(Startup, ADeskOnADatabaseIsNeverOfferedANewDataDirectory) {
    for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
    TStartupSteps steps = Steps();
    steps.UsesDatabase = [] { return true; };
    int firstStarts = 0;
    steps.FirstStart = [&firstStarts](const fs::path&) { return ++firstStarts, true; };
    TStartupSequence sequence(std::move(steps));
    sequence.Run();
    EXPECT_EQ(firstStarts, 0);
    EXPECT_FALSE(fs::exists(Token()));
}

}  // namespace
