// New data directories for the program's first start and for tulma-admin: the starting content of a tool
// crib, or a demonstration tool crib, built in a private folder beside the target and renamed into place, so
// a run that fails or is killed leaves no target (or the empty one it found) and never a partial one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "managers/u_AccountRows.h"
#include "managers/u_DemoBuilder.h"

namespace tulma {

class TTULMASettings;

// What a new data directory is made with besides the fixed catalogs.
struct TInitialData {
    std::string ToolCribDescription = "Hlavní výdejna";
    TAccountFields Account{"admin", "Správce systému", ""};
};

// The login and password of the demonstration account unless others are given.
constexpr const char* kDemoLogin = "demo";
constexpr const char* kDemoPassword = "demo";

struct TDemoResult {
    int Vouchers = 0;
    int OpenLoans = 0;
};

// Whether dir holds data of a tool crib: one of the table files, the commit record or a staged
// "<File>.new" of an unfinished commit (which the next load completes or discards).
bool HoldsTableFiles(const std::filesystem::path& dir);

// Raises Exception unless dir does not exist or is an empty directory.
void CheckNewDataDirectory(const std::filesystem::path& dir);

// Fills the loaded, empty data store with the starting content: tool crib 1 with its system place, units
// of measure, one voucher subtype per voucher type, the relation kind and the first account; marks all
// tables changed, so the next commit writes every table file. Raises for an account or password the
// tables cannot take. No commit.
void FillInitialTables(const TInitialData& data, std::string_view password);

// Makes dir (which must not exist or be empty; missing parents are created) a new data directory with the
// starting content. The password digest uses the parameters of settings (its data directory is ignored).
// Raises the first refusal or failure; dir is then as it was found, and so are its parents. Two runs on
// one path never disturb each other: one succeeds, the other reports that the directory is not empty. On
// return there is no settings instance (the next GetSettings reads the settings file) and the data store
// is fresh and unloaded.
void CreateDataDirectory(const std::filesystem::path& dir, const TInitialData& data, std::string_view password,
                         const TTULMASettings& settings);

// As CreateDataDirectory, with a demonstration tool crib of the given size built through the managers and
// the account login/password as its user. The history is built in a scratch folder in memory where the
// system offers one (every operation commits and a commit flushes to disk); scratch folders left by killed
// runs of this host are removed.
TDemoResult CreateDemoDirectory(const std::filesystem::path& dir, TDemoSize size, const std::string& login,
                                const std::string& password, const TTULMASettings& settings);

// The settings of file without its data-dir key, read by the settings' own rules: the parameters a new
// data directory is made with, also when the directory the file names does not exist yet.
std::unique_ptr<TTULMASettings> SettingsWithoutDataDir(const std::filesystem::path& file);

// The first "data-dir" of file (trimmed, one trailing backslash dropped, as the settings read it) that
// names no existing directory; empty when there is none or the file cannot be read.
std::optional<std::filesystem::path> MissingDataDirOf(const std::filesystem::path& file);

// Tests: called with the name of each step of a set-up as it is reached ("sibling", "tables", "synced",
// "published", "scratch", "built", "copied <n>"); an empty hook (the default) does nothing.
using TSetupStepHook = std::function<void(std::string_view step)>;
void SetDataDirSetupStepHook(TSetupStepHook hook);

}  // namespace tulma
