#include "screens/presenters/main/u_prs_FirstStart.h"

#include <functional>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"

namespace tulma {

namespace fs = std::filesystem;

namespace {

// Runs create with the parameters of the working directory's settings file; "" or the failure's text.
std::string RunSetup(const std::function<void(const TTULMASettings&)>& create) {
    try {
        create(*SettingsWithoutDataDir(TTULMASettings::DefaultSettingsFile));
        std::error_code error;
        fs::create_directory("backup", error);
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

std::optional<fs::path> TprsFirstStart::DirectoryToCreate() {
    fs::path dir;
    try {
        dir = GetSettings().DataDir();
    } catch (const EVELDException&) {
        // The settings name a data directory that does not exist; any other failure stays the start's.
        std::optional<fs::path> missing = MissingDataDirOf(TTULMASettings::DefaultSettingsFile);
        if (!missing) throw;
        return missing;
    }
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    if (status.type() == fs::file_type::not_found) return dir;
    if (error || status.type() != fs::file_type::directory) return std::nullopt;
    // A folder that cannot be listed is the start's to report, never a reason to make a new tool crib.
    fs::directory_iterator listing(dir, error);
    if (error) return std::nullopt;
    return HoldsTableFiles(dir) ? std::nullopt : std::optional<fs::path>(dir);
}

std::string TprsFirstStart::CreateToolCrib(const TFirstStartInput& input) const {
    if (input.Password.empty()) return EmptyPassword;
    if (input.Password != input.PasswordAgain) return PasswordsDiffer;
    TInitialData data;
    data.Account = {input.Login, input.Name, ""};
    if (!input.ToolCribDescription.empty()) data.ToolCribDescription = input.ToolCribDescription;
    return RunSetup([&](const TTULMASettings& settings) { CreateDataDirectory(dir_, data, input.Password, settings); });
}

std::string TprsFirstStart::SettingsAdvice(const fs::path& settingsFile) {
    const std::string start = "Máte-li data výdejny jinde (např. na síťovém disku), zvolte Storno a ";
    std::error_code error;
    if (fs::exists(settingsFile, error))
        return start + "v souboru nastavení " + settingsFile.string() + " upravte prvek <data-dir>.";
    return start + "vytvořte soubor nastavení " + settingsFile.string() +
           " s obsahem <tulma-settings><data-dir>/cesta/k/datům</data-dir></tulma-settings> (ostatní nastavení "
           "program doplní s výchozími hodnotami).";
}

std::string TprsFirstStart::CreateDemo() const {
    return RunSetup([&](const TTULMASettings& settings) {
        CreateDemoDirectory(dir_, TDemoSize::Small, kDemoLogin, kDemoPassword, settings);
    });
}

}  // namespace tulma
