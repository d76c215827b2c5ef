// When the program starts with a first start: a data directory that does not exist (also one the settings
// file names) or holds no table file; never for a directory with data or one it may not read. A cancelled
// first start ends the start before the token, and a made one goes on to load it.
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "foundation/u_Settings.h"
#include "screens/presenters/main/u_StartupSequence.h"
#include "screens/presenters/main/u_prs_FirstStart.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class FirstStart : public TTestDatabase {
protected:
    FirstStart() : previousDir_(fs::current_path()) { fs::current_path(TempDir()); }
    ~FirstStart() override { fs::current_path(previousDir_); }

    // Settings of no file naming dir.
    static void PointSettingsAt(const fs::path& dir) {
        auto settings = std::make_unique<TTULMASettings>(fs::path());
        settings->SetDataDir(dir.string());
        ResetSettings(std::move(settings));
    }

private:
    fs::path previousDir_;
};

TEST_F(FirstStart, IsOfferedForAMissingOrEmptyDirectoryOnly) {
    EXPECT_EQ(TprsFirstStart::DirectoryToCreate(), std::optional<fs::path>(DataDir()));  // empty
    WriteTableFile("Worker.xml", "<x/>");
    EXPECT_EQ(TprsFirstStart::DirectoryToCreate(), std::nullopt);
    PointSettingsAt(TempDir() / "chybi");
    EXPECT_EQ(TprsFirstStart::DirectoryToCreate(), std::optional<fs::path>(TempDir() / "chybi"));
}

TEST_F(FirstStart, IsOfferedForTheMissingDirectoryASettingsFileNames) {
    ResetSettings(nullptr);
    WriteFile("settings/tulma.xml", "<tulma-settings><data-dir> sit/data\\ </data-dir></tulma-settings>");
    EXPECT_EQ(TprsFirstStart::DirectoryToCreate(), std::optional<fs::path>("sit/data"));
}

// The dialog never sends the clerk to edit a file that is not there: it says what to create instead.
TEST_F(FirstStart, TheSettingsAdviceSaysToCreateAMissingFileWithItsOneLine) {
    const fs::path file = TempDir() / "nastaveni" / "tulma.xml";
    const std::string missing = TprsFirstStart::SettingsAdvice(file);
    EXPECT_NE(missing.find("vytvořte soubor nastavení " + file.string() +
                           " s obsahem <tulma-settings><data-dir>/cesta/k/datům</data-dir></tulma-settings>"),
              std::string::npos) << missing;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<tulma-settings/>";
    EXPECT_NE(TprsFirstStart::SettingsAdvice(file).find("v souboru nastavení " + file.string() + " upravte prvek <data-dir>"),
              std::string::npos);
}

TEST_F(FirstStart, IsNotOfferedForADirectoryItMayNotRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    ::chmod(DataDir().c_str(), 0);
    EXPECT_EQ(TprsFirstStart::DirectoryToCreate(), std::nullopt);
    ::chmod(DataDir().c_str(), 0755);
}

TEST_F(FirstStart, ACancelledFirstStartEndsBeforeTheTokenAndAMadeOneIsLoaded) {
    PointSettingsAt(TempDir() / "nova");
    TStartupSteps steps;
    fs::path offered;
    steps.FirstStart = [&](const fs::path& dir) {
        offered = dir;
        return false;
    };
    {
        TStartupSequence sequence(steps);
        EXPECT_FALSE(sequence.Run());
        EXPECT_FALSE(sequence.TokenCreated());
    }
    EXPECT_EQ(offered, TempDir() / "nova");
    EXPECT_FALSE(fs::exists(TempDir() / "nova"));

    PointSettingsAt(TempDir() / "nova");
    steps.FirstStart = [](const fs::path& dir) {
        const std::string failure = TprsFirstStart(dir).CreateToolCrib({"novak", "Jan Novák", "Heslo1", "Heslo1", ""});
        EXPECT_EQ(failure, "");
        // As the program: its settings name the directory just made.
        PointSettingsAt(dir);
        return failure.empty();
    };
    bool loggedIn = false;
    steps.Login = [&] { return loggedIn = GetDatabase().IsLoaded(); };
    TStartupSequence sequence(steps);
    EXPECT_TRUE(sequence.Run());
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(fs::is_directory(TempDir() / "backup"));
}

}  // namespace
}  // namespace tulma::testsupport
