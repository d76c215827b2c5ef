// Where the desktop program works and logs. The working directory as always when it holds
// "settings/tulma.xml" or when the program runs from a folder the user may write (a build tree); otherwise
// (an installed program, started from the menu) the per-user folder "<XDG data home>/TULMA", which gets
// its "settings" and "backup" folders. The log goes beside the program file when that folder is writable,
// else to "<XDG state home>/TULMA/tulma.log".
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tulma {

struct TProgramPlaces {
    std::filesystem::path WorkingDir;
    std::filesystem::path LogFile;
    bool PerUser = false;  // WorkingDir is the per-user folder
    // The folders this run made (each before the folders inside it), for RemoveUnusedPlaceFolders.
    std::vector<std::filesystem::path> Created;
};

// The environment variable's value, or "" when it is not set.
using TEnvironmentLookup = std::function<std::string(const char* name)>;

// The places by the rule above; programFolderWritable says whether the user may write programFolder.
// XDG_DATA_HOME and XDG_STATE_HOME count only when absolute; their defaults are HOME/.local/share and
// HOME/.local/state.
TProgramPlaces ChooseProgramPlaces(const std::filesystem::path& workingDir, const std::filesystem::path& programFolder,
                                   bool programFolderWritable, const TEnvironmentLookup& environment);

// Creates the log's folder and, for the per-user places, WorkingDir with "settings" and "backup" when they
// are missing, adding every folder made to places.Created. Failures are left to the start-up to report.
void CreatePlaceFolders(TProgramPlaces& places);

// Removes the folders of places.Created that are still empty, innermost first, so a run that ended
// without keeping anything (the first start cancelled with Storno) leaves no trace. Never raises.
void RemoveUnusedPlaceFolders(const TProgramPlaces& places);

// ChooseProgramPlaces for this process (its working directory, program folder and environment), then
// CreatePlaceFolders, makes WorkingDir the working directory and points the logger at LogFile. A folder
// that cannot be made leaves the working directory as it was (the start-up then reports what is missing).
TProgramPlaces UseProgramPlaces();

}  // namespace tulma
