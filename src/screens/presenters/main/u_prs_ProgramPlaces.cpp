#include "screens/presenters/main/u_prs_ProgramPlaces.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "foundation/u_Logger.h"
#include "foundation/u_Settings.h"
#include "managers/u_ProgramFiles.h"

namespace tulma {

namespace fs = std::filesystem;

namespace {

// An XDG base folder: the variable when it holds an absolute path, else HOME/fallback.
fs::path XdgFolder(const TEnvironmentLookup& environment, const char* variable, const char* fallback) {
    const fs::path value = environment(variable);
    if (!value.empty() && value.is_absolute()) return value;
    const std::string home = environment("HOME");
    return (home.empty() ? fs::path("/tmp") : fs::path(home)) / fallback;
}

}  // namespace

TProgramPlaces ChooseProgramPlaces(const fs::path& workingDir, const fs::path& programFolder,
                                   bool programFolderWritable, const TEnvironmentLookup& environment) {
    TProgramPlaces places;
    places.LogFile = programFolderWritable ? programFolder / "tulma.log"
                                           : XdgFolder(environment, "XDG_STATE_HOME", ".local/state") / "TULMA" / "tulma.log";
    std::error_code error;
    const bool settingsHere = fs::exists(workingDir / TTULMASettings::DefaultSettingsFile, error);
    if (settingsHere || programFolderWritable) {
        places.WorkingDir = workingDir;
        return places;
    }
    places.WorkingDir = XdgFolder(environment, "XDG_DATA_HOME", ".local/share") / "TULMA";
    places.PerUser = true;
    return places;
}

TProgramPlaces UseProgramPlaces() {
    std::error_code error;
    const fs::path programFolder = ProgramFolder();
    const TProgramPlaces places =
        ChooseProgramPlaces(fs::current_path(error), programFolder, ::access(programFolder.c_str(), W_OK) == 0,
                            [](const char* name) {
                                const char* value = std::getenv(name);
                                return std::string(value != nullptr ? value : "");
                            });
    fs::create_directories(places.LogFile.parent_path(), error);
    GetLogger().SetLogFilePath(places.LogFile);
    if (places.PerUser) {
        fs::create_directories(places.WorkingDir / "settings", error);
        fs::create_directories(places.WorkingDir / "backup", error);
        fs::current_path(places.WorkingDir, error);
    }
    return places;
}

}  // namespace tulma
