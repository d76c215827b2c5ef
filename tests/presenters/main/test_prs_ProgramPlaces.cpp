// Where the program works and logs: a settings file in the working directory and a writable program
// folder keep today's places; an installed program uses the per-user XDG folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "screens/presenters/main/u_prs_ProgramPlaces.h"
#include "support/u_TestEnvironment.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class ProgramPlaces : public TTestEnvironment {
protected:
    TEnvironmentLookup Environment(std::map<std::string, std::string> values) {
        return [values](const char* name) {
            auto found = values.find(name);
            return found == values.end() ? std::string() : found->second;
        };
    }
};

TEST_F(ProgramPlaces, ChoosesByTheSettingsFileAndTheProgramFolder) {
    const fs::path work = TempDir() / "prace";
    const fs::path bin = "/usr/bin";
    const auto home = Environment({{"HOME", "/home/novak"}});
    struct TCase {
        bool SettingsHere;
        bool Writable;
        TEnvironmentLookup Env;
        fs::path WorkingDir;
        fs::path LogFile;
    };
    const TCase cases[] = {
        {false, true, home, work, bin / "tulma.log"},
        {true, true, home, work, bin / "tulma.log"},
        {true, false, home, work, "/home/novak/.local/state/TULMA/tulma.log"},
        {false, false, home, "/home/novak/.local/share/TULMA", "/home/novak/.local/state/TULMA/tulma.log"},
        {false, false, Environment({{"HOME", "/home/novak"}, {"XDG_DATA_HOME", "/data/x"}, {"XDG_STATE_HOME", "/st"}}),
         "/data/x/TULMA", "/st/TULMA/tulma.log"},
        // Relative XDG values do not count.
        {false, false, Environment({{"HOME", "/home/novak"}, {"XDG_DATA_HOME", "rel"}}),
         "/home/novak/.local/share/TULMA", "/home/novak/.local/state/TULMA/tulma.log"},
    };
    for (const TCase& each : cases) {
        fs::remove_all(work);
        fs::create_directories(work);
        if (each.SettingsHere) WriteFile("prace/settings/tulma.xml", "<tulma-settings/>");
        const TProgramPlaces places = ChooseProgramPlaces(work, bin, each.Writable, each.Env);
        EXPECT_EQ(places.WorkingDir, each.WorkingDir);
        EXPECT_EQ(places.LogFile, each.LogFile);
        EXPECT_EQ(places.PerUser, each.WorkingDir != work);
    }
}

// A run that keeps nothing (the first start cancelled) leaves none of the folders made for it; what holds a
// file stays with its folders.
TEST_F(ProgramPlaces, FoldersMadeForARunThatKeptNothingAreRemoved) {
    TProgramPlaces places;
    places.WorkingDir = TempDir() / "share" / "TULMA";
    places.LogFile = TempDir() / "state" / "TULMA" / "tulma.log";
    places.PerUser = true;
    CreatePlaceFolders(places);
    for (const char* dir : {"share/TULMA/settings", "share/TULMA/backup", "state/TULMA"})
        EXPECT_TRUE(fs::is_directory(TempDir() / dir)) << dir;
    RemoveUnusedPlaceFolders(places);
    EXPECT_FALSE(fs::exists(TempDir() / "share"));
    EXPECT_FALSE(fs::exists(TempDir() / "state"));
    EXPECT_TRUE(fs::is_directory(TempDir()));

    TProgramPlaces kept = places;
    kept.Created.clear();
    CreatePlaceFolders(kept);
    WriteFile("share/TULMA/settings/tulma.xml", "<tulma-settings/>");
    RemoveUnusedPlaceFolders(kept);
    EXPECT_TRUE(fs::exists(TempDir() / "share" / "TULMA" / "settings" / "tulma.xml"));
    EXPECT_FALSE(fs::exists(TempDir() / "share" / "TULMA" / "backup"));
    EXPECT_FALSE(fs::exists(TempDir() / "state"));
}

}  // namespace
}  // namespace tulma::testsupport
