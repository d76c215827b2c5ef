// Backups of the data directory at every start: a "latest" copy always, and dated daily, weekly and monthly
// copies when due, with old daily and weekly copies pruned; the state lives in "backup/backup.xml".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/u_DateTime.h"

namespace tulma {

class TXmlElement;

class TBackupManager {
public:
    // The state file, relative to the base folder.
    static constexpr const char* StateFileName = "backup/backup.xml";

    // A manager copying GetSettings().DataDir() into "backup", with daily and monthly copies off, weekly
    // copies on and all three last days set to the program clock's now. Relative paths (the backup
    // directory, the state file) resolve against baseFolder; empty means the working directory.
    explicit TBackupManager(std::filesystem::path baseFolder = {});

    // The whole run: reads the state file, makes the latest copy and the due dated copies, prunes old ones
    // and writes the state file, reporting progress 0..6 to the progress broker with this as the source.
    // Raises Exception (first line, CR LF, path) at the first failure; the state file then stays as it was
    // and the copies made so far stay on disk.
    void RunBackup();

    const std::string& BackupDir() const { return backupDir_; }
    void SetBackupDir(std::string dir) { backupDir_ = std::move(dir); }
    const std::string& SourceDir() const { return sourceDir_; }
    void SetSourceDir(std::string dir) { sourceDir_ = std::move(dir); }
    bool DailyEnabled() const { return dailyEnabled_; }
    bool WeeklyEnabled() const { return weeklyEnabled_; }
    bool MonthlyEnabled() const { return monthlyEnabled_; }
    TDateTime DailyLast() const { return dailyLast_; }
    TDateTime WeeklyLast() const { return weeklyLast_; }
    TDateTime MonthlyLast() const { return monthlyLast_; }

    // The day text of a copy's folder and of the state file, "yyyy-mm-dd".
    static std::string DayText(TDateTime day);
    // The day of a text exactly of the form "yyyy-mm-dd" naming a real date, or nullopt. Anything else is
    // not a date, so a folder a user put beside the dated copies is never pruned.
    static std::optional<TDateTime> ParseDayText(std::string_view text);

private:
    void ReadBackupState();
    void ApplyStateKey(const TXmlElement& element);
    void WriteBackupState() const;
    void MakeLatestCopy() const;
    void MakeDailyCopy();
    void MakeWeeklyCopy();
    void MakeMonthlyCopy();
    void CopyIntoDatedFolder(const std::filesystem::path& kindFolder) const;

    std::filesystem::path Resolve(const std::filesystem::path& path) const;
    std::filesystem::path BackupPath() const { return Resolve(backupDir_); }
    void Progress(int position) const;

    std::filesystem::path baseFolder_;
    std::string backupDir_ = "backup";
    std::string sourceDir_;
    bool dailyEnabled_ = false;
    bool weeklyEnabled_ = true;
    bool monthlyEnabled_ = false;
    TDateTime today_;
    TDateTime dailyLast_;
    TDateTime weeklyLast_;
    TDateTime monthlyLast_;
};

// The single instance, created on first use (with the source directory from the settings).
TBackupManager& GetBackupManager();

}  // namespace tulma
