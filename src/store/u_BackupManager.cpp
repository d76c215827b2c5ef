#include "store/u_BackupManager.h"

#include "store/u_dmDatabase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_Logger.h"
#include "foundation/u_ProgressBroker.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"

namespace tulma {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void Raise(const char* firstLine, const fs::path& path) {
    throw Exception(std::string(firstLine) + "\r\n" + path.string());
}

// As Raise, the reason of the failed system call (in Czech) after the path.
[[noreturn]] void RaiseWithReason(const char* firstLine, const fs::path& path, int error) {
    throw Exception(std::string(firstLine) + "\r\n" + path.string() + " (" + SystemErrorText(error) + ")");
}

bool IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The entries directly in folder, sorted by name so every run walks them in the same order; empty when the
// folder cannot be listed.
std::vector<fs::directory_entry> ListFolder(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

// Creates folder and its missing parents (private, or shared as their folder is: MakeFolders) when it does
// not exist; raises with firstLine, the path and the reason when that fails. A data folder copied to a new
// desk comes without "backup/", and its first start must still back up.
void EnsureFolder(const fs::path& folder, const char* firstLine) {
    if (IsDirectory(folder)) return;
    if (int error = MakeFolders(folder)) RaiseWithReason(firstLine, folder, error);
    if (!IsDirectory(folder)) RaiseWithReason(firstLine, folder, EEXIST);  // a file in its place
}

// Copies every file lying directly in source into target (created with its parents when missing),
// overwriting files of the same name; subdirectories, the running token and work files of an unfinished
// write are left out. Each file is copied whole or not at all (CopyFileDurably).
void CopyFolder(const fs::path& source, const fs::path& target) {
    if (!IsDirectory(source)) Raise("Zdrojový adresář neexistuje !", source);
    EnsureFolder(target, "Nelze vytvořit cílový adresář !");
    for (const auto& entry : ListFolder(source)) {
        std::error_code error;
        if (entry.is_directory(error) || entry.path().filename() == RunningTokenFileName) continue;
        fs::path targetFile = target / entry.path().filename();
        if (int failure = CopyFileDurably(entry.path(), targetFile)) {
            // A copy cut short (a full disk) never lies in the backup as a damaged table file; neither does
            // an older copy of the same name, which would belong to another state.
            std::error_code ignored;
            if (fs::is_regular_file(fs::symlink_status(targetFile, ignored))) fs::remove(targetFile, ignored);
            RaiseWithReason("Nelze zapsat soubor v cílovém adresáři !", targetFile, failure);
        }
    }
}

// Deletes the files of folder; true when it is now empty. A folder holding a subdirectory is left whole
// (false); otherwise files are deleted in order until one cannot be (false).
bool DeleteFolderContents(const fs::path& folder) {
    auto entries = ListFolder(folder);
    for (const auto& entry : entries) {
        std::error_code error;
        if (entry.is_directory(error)) return false;
    }
    for (const auto& entry : entries) {
        std::error_code error;
        if (!fs::remove(entry.path(), error) || error) return false;
    }
    return true;
}

// Removes the dated copies in folder whose day is earlier than limit's day; folders whose names are not
// days, and copies that cannot be emptied or removed, are passed over.
void PruneFolder(const fs::path& folder, TDateTime limit) {
    TDateTime limitDay = limit.DatePart();
    for (const auto& entry : ListFolder(folder)) {
        std::error_code error;
        if (!entry.is_directory(error)) continue;
        auto day = TBackupManager::ParseDayText(entry.path().filename().string());
        if (!day || *day >= limitDay) continue;
        if (DeleteFolderContents(entry.path())) fs::remove(entry.path(), error);
    }
}

int YearMonth(TDateTime moment) { return moment.Year() * 100 + moment.Month(); }

const char* Flag(bool value) { return value ? "T" : "F"; }

}  // namespace

TBackupManager::TBackupManager(fs::path baseFolder)
    : baseFolder_(std::move(baseFolder)), sourceDir_(GetSettings().DataDir()) {
    TDateTime now = dmCommon().CurrentDateTime();
    dailyLast_ = weeklyLast_ = monthlyLast_ = now;
}

std::string TBackupManager::DayText(TDateTime day) {
    TCalendarDate d = day.Date();
    char text[32];
    std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", d.Year, d.Month, d.Day);
    return text;
}

std::optional<TDateTime> TBackupManager::ParseDayText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t length) {
        int value = 0;
        for (size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    return TDateTime::TryEncodeDate(year, month, day);
}

fs::path TBackupManager::Resolve(const fs::path& path) const {
    if (path.is_absolute() || baseFolder_.empty()) return path;
    return baseFolder_ / path;
}

void TBackupManager::Progress(int position) const { GetProgressBroker().SetPosition(this, position); }

void TBackupManager::RunBackup() {
    GetProgressBroker().SetMax(this, 6);
    GetProgressBroker().SetText(this, "Probíhá zálohování dat...");
    ReadBackupState();
    today_ = dmCommon().CurrentDateTime();
    Progress(1);
    MakeLatestCopy();
    Progress(2);
    if (dailyEnabled_) MakeDailyCopy();
    Progress(3);
    if (weeklyEnabled_) MakeWeeklyCopy();
    Progress(4);
    if (monthlyEnabled_) MakeMonthlyCopy();
    Progress(5);
    WriteBackupState();
    Progress(6);
}

void TBackupManager::MakeLatestCopy() const {
    // The copy takes the table files alone: the loaded data store folds its change journal into them first.
    TdmDatabase& database = GetDatabase();
    std::error_code same;
    if (database.IsLoaded() && !database.IsReadOnly() && fs::equivalent(database.DataDir(), Resolve(sourceDir_), same))
        database.Checkpoint();
    fs::path latest = BackupPath() / "latest";
    if (IsDirectory(latest)) DeleteFolderContents(latest);
    CopyFolder(Resolve(sourceDir_), latest);
}

void TBackupManager::CopyIntoDatedFolder(const fs::path& kindFolder) const {
    EnsureFolder(kindFolder, "Nelze vytvořit adresář !");
    CopyFolder(Resolve(sourceDir_), kindFolder / DayText(today_));
}

void TBackupManager::MakeDailyCopy() {
    fs::path daily = BackupPath() / "daily";
    PruneFolder(daily, today_.AddDays(-7));
    if (today_.DatePart() > dailyLast_.DatePart()) {
        CopyIntoDatedFolder(daily);
        dailyLast_ = today_;
    }
}

void TBackupManager::MakeWeeklyCopy() {
    fs::path weekly = BackupPath() / "weekly";
    PruneFolder(weekly, today_.AddDays(-31));
    if (today_.DatePart().Value() - weeklyLast_.DatePart().Value() >= 7) {
        CopyIntoDatedFolder(weekly);
        weeklyLast_ = today_;
    }
}

void TBackupManager::MakeMonthlyCopy() {
    if (YearMonth(monthlyLast_) < YearMonth(today_)) {
        CopyIntoDatedFolder(BackupPath() / "monthly");
        monthlyLast_ = today_;
    }
}

void TBackupManager::ReadBackupState() {
    TXmlDocument document;
    if (!document.LoadFromFile(Resolve(StateFileName))) return;
    for (TXmlElement key = document.Root().FirstChild(); key; key = key.NextSibling()) ApplyStateKey(key);
}

void TBackupManager::ApplyStateKey(const TXmlElement& element) {
    std::string_view tag = element.Tag();
    std::string_view text = element.Content();
    auto readDay = [&](TDateTime& day) {
        if (auto parsed = ParseDayText(Trim(text))) day = *parsed;
    };
    if (tag == "backup-dir") backupDir_ = Trim(text);
    else if (tag == "daily-enabled") dailyEnabled_ = text == "T";
    else if (tag == "weekly-enabled") weeklyEnabled_ = text == "T";
    else if (tag == "monthly-enabled") monthlyEnabled_ = text == "T";
    else if (tag == "daily-last") readDay(dailyLast_);
    else if (tag == "weekly-last") readDay(weeklyLast_);
    else if (tag == "monthly-last") readDay(monthlyLast_);
}

void TBackupManager::WriteBackupState() const {
    TXmlDocument document;
    TXmlElement root = document.SetRootTag("backup-state");
    root.NewChild("backup-dir", backupDir_);
    root.NewChild("daily-enabled", Flag(dailyEnabled_));
    root.NewChild("weekly-enabled", Flag(weeklyEnabled_));
    root.NewChild("monthly-enabled", Flag(monthlyEnabled_));
    root.NewChild("daily-last", DayText(dailyLast_));
    root.NewChild("weekly-last", DayText(weeklyLast_));
    root.NewChild("monthly-last", DayText(monthlyLast_));
    try {
        document.SaveToFile(Resolve(StateFileName));
    } catch (const Exception& error) {
        // A state file that cannot be written only makes the next run repeat the copies that are due.
        GetLogger().Error(error.Message());
    }
}

TBackupManager& GetBackupManager() {
    static TBackupManager manager;
    return manager;
}

}  // namespace tulma
