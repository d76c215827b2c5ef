#include "screens/presenters/main/u_StartupSequence.h"

#include <optional>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_Logger.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Login.h"
#include "screens/presenters/main/u_prs_FirstStart.h"
#include "store/u_BackupManager.h"
#include "store/u_dmDatabase.h"

namespace tulma {

bool SettingsNameADatabase() {
    try {
        return !GetSettings().DatabaseAddress().empty();
    } catch (const std::exception&) {
        // Settings that cannot be used are the start's to report, as without a database.
        return false;
    }
}

TStartupSequence::TStartupSequence(TStartupSteps steps) : steps_(std::move(steps)) {}

TStartupSequence::~TStartupSequence() { Finish(); }

void TStartupSequence::RunTask(const std::function<void(const std::function<void()>&)>& runner,
                               const std::function<void()>& task) {
    const auto guarded = [this, &task] {
        try {
            task();
        } catch (const std::exception& error) {
            if (steps_.ShowUnhandled) {
                steps_.ShowUnhandled(&error);
            } else {
                ShowErrorMessage(error.what(), false);
            }
        }
    };
    if (runner) {
        runner(guarded);
    } else {
        guarded();
    }
}

bool TStartupSequence::CreateDataStore() {
    try {
        GetDatabase();
        return true;
    } catch (const std::exception& error) {
        ShowError("Chyba při inicializaci datové základny!", &error, true);
        return false;
    }
}

bool TStartupSequence::LoadAndLogIn(bool database) {
    if (!CreateDataStore()) return false;
    started_ = true;
    RunTask(steps_.RunLoad, [] { GetDatabase().ReloadAll(); });
    if (database) {
        const std::string& name = GetDatabase().DatabaseName();
        GetLogger().Info("Spuštění programu TULMA, databáze " + (name.empty() ? std::string("(nepřipojena)") : name));
    }
    if (!GetDatabase().IsLoaded()) return false;
    if (!steps_.Login || !steps_.Login()) return false;
    if (const TModel_User* user = TmgrLogin::Instance().CurrentUser()) GetDatabase().SetDeskLogin(user->Login);
    if (steps_.RegisterPreview) steps_.RegisterPreview();
    return true;
}

bool TStartupSequence::Run() {
    try {
        database_ = steps_.UsesDatabase ? steps_.UsesDatabase() : SettingsNameADatabase();
        if (database_) {
            // No data directory to make, lock or back up: the store reads the settings' database.
            return LoadAndLogIn(true);
        }
        if (steps_.FirstStart) {
            if (const std::optional<std::filesystem::path> dir = TprsFirstStart::DirectoryToCreate()) {
                if (!steps_.FirstStart(*dir)) {
                    // Cancelled: the run ends without writing a settings file either.
                    ResetSettings(nullptr);
                    return false;
                }
            }
        }
        // The settings just read set the log's level, so this is the first line the run can log.
        dataDir_ = GetSettings().DataDir();
        GetLogger().Info("Spuštění programu TULMA, datový adresář " + dataDir_.string());
        CreateRunningToken(dataDir_);
        tokenCreated_ = true;
        started_ = true;
        if (!LoadAndLogIn(false)) return false;
        RunTask(steps_.RunBackup, [] { GetBackupManager().RunBackup(); });
        return true;
    } catch (const std::exception& error) {
        ShowError("Nelze spustit systém TULMA !", &error, false);
        return false;
    }
}

void TStartupSequence::Finish() {
    if (!started_) return;
    started_ = false;
    // The clean end folds the change journal into the table files before the token goes, so a closed desk
    // leaves only ordinary table files. A failure loses nothing: the next start replays the journal. A desk
    // on a database commits what is pending and leaves the list of working desks.
    if (GetDatabase().IsLoaded()) {
        try {
            GetDatabase().Close();
        } catch (const std::exception& error) {
            ShowError(database_ ? "Práci s databází se nepodařilo řádně ukončit."
                                : "Změny se nepodařilo zapsat do souborů tabulek; zůstávají v deníku změn a načtou "
                                  "se při příštím spuštění.",
                      &error, false);
        }
    }
    if (tokenCreated_) RemoveRunningToken(dataDir_);
    tokenCreated_ = false;
    GetLogger().Info("Ukončení programu TULMA");
}

}  // namespace tulma
