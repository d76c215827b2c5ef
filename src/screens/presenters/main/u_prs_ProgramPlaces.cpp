/*
 * Chooses the working directory and log file, creates their folders and switches the process over
 * to them. ChooseProgramPlaces only decides, from values passed in; UseProgramPlaces supplies the
 * real ones and applies the result. The folders made are recorded in Created, which
 * RemoveUnusedPlaceFolders later walks backwards.
 */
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
    // Without HOME the data folder becomes /tmp/.local/share. A relative variable such as "data"
    // is ignored and also ends up here.
    return (home.empty() ? fs::path("/tmp") : fs::path(home)) / fallback;
}

// Creates dir with its missing parents, adding each folder made to created (outermost first).
void CreateFolder(const fs::path& dir, std::vector<fs::path>& created) {
    std::vector<fs::path> missing;
    std::error_code error;
    // Climbs from dir to the nearest existing folder, collecting the missing ones innermost first.
    // The root is its own parent, so the break keeps the loop from running forever.
    for (fs::path at = dir; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Stops at the first folder that was not made, so created lists only folders this run made
        // itself.
        if (!fs::create_directory(*it, error) || error) return;
        created.push_back(*it);
    }
}

}  // namespace

void CreatePlaceFolders(TProgramPlaces& places) {
    CreateFolder(places.LogFile.parent_path(), places.Created);
    if (!places.PerUser) return;
    CreateFolder(places.WorkingDir / "settings", places.Created);
    CreateFolder(places.WorkingDir / "backup", places.Created);
}

void RemoveUnusedPlaceFolders(const TProgramPlaces& places) {
    std::error_code error;
    // fs::remove takes a folder only while it is empty: anything the run kept stays with its folders.
    for (auto it = places.Created.rbegin(); it != places.Created.rend(); ++it) fs::remove(*it, error);
}

TProgramPlaces ChooseProgramPlaces(const fs::path& workingDir, const fs::path& programFolder,
                                   bool programFolderWritable, const TEnvironmentLookup& environment) {
    TProgramPlaces places;
    // The log is chosen independently of the working directory: with settings present but a
    // read-only program folder, work stays in workingDir while the log goes to the state folder.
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
    TProgramPlaces places =
        ChooseProgramPlaces(fs::current_path(error), programFolder, ::access(programFolder.c_str(), W_OK) == 0,
                            [](const char* name) {
                                const char* value = std::getenv(name);
                                return std::string(value != nullptr ? value : "");
                            });
    // The folders come first, because the logger and the directory change below both rely on them.
    CreatePlaceFolders(places);
    GetLogger().SetLogFilePath(places.LogFile);
    if (places.PerUser) fs::current_path(places.WorkingDir, error);
    return places;
}

}  // namespace tulma
