#include "u_admin_Session.h"

#include <exception>
#include <memory>
#include <string>

#include "foundation/u_Exceptions.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "managers/u_mgr_Cart.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"
#include "u_admin_DbAddress.h"
#include "u_admin_Messages.h"

namespace tulma::admin {

std::unique_ptr<TTULMASettings> ProgramSettings() {
    try {
        return SettingsWithoutDataDir(TTULMASettings::DefaultSettingsFile);
    } catch (const Exception& error) {
        throw Exception(std::string("Nelze načíst nastavení ") + TTULMASettings::DefaultSettingsFile + ": " +
                        OneLine(error.Message()));
    }
}

void UseProgramSettingsFor(const std::filesystem::path& dir) {
    std::unique_ptr<TTULMASettings> settings = ProgramSettings();
    settings->SetDataDir(dir.string());
    ResetSettings(std::move(settings));
}

void CheckWritableData(const std::string& target) {
    // A connection made and dropped: an unreachable server or a refused role is told before any prompt.
    if (IsDatabaseAddress(target)) TPgConnection probe(target);
    else CheckDataDirectory(target, true);
}

TAdminWriteSession::TAdminWriteSession(const std::filesystem::path& dir, bool requireTables) : dir_(dir) {
    if (IsDatabaseAddress(dir.string())) {
        OpenDatabase(dir.string());
        return;
    }
    CheckDataDirectory(dir, requireTables);
    UseProgramSettingsFor(dir);
    CreateRunningToken(dir);
    try {
        ResetDatabase();
        TmgrCart::Instance().ForgetCurrentCart();
        GetDatabase().ReloadAll(TOpenMode::ReadWrite);
        if (!GetDatabase().IsLoaded()) throw Exception("Data výdejny se nepodařilo načíst: " + dir.string());
    } catch (...) {
        ResetDatabase();
        RemoveRunningToken(dir);
        throw;
    }
}

void TAdminWriteSession::OpenDatabase(const std::string& address) {
    database_ = true;
    std::unique_ptr<TTULMASettings> settings = ProgramSettings();
    settings->SetDatabaseAddress(address);
    ResetSettings(std::move(settings));
    try {
        ResetDatabase();
        TmgrCart::Instance().ForgetCurrentCart();
        GetDatabase().ReloadAll(TOpenMode::ReadWrite);
    } catch (...) {
        ResetDatabase();
        throw;
    }
}

TAdminWriteSession::~TAdminWriteSession() {
    // A command that finished folds its commits into the table files, so the directory holds no journal;
    // one that failed leaves its durable commits in the journal for the next start. Over a database every
    // change is in the database once its commit returned; closing removes this desk's row.
    if (std::uncaught_exceptions() == 0) {
        try {
            GetDatabase().Close();
        } catch (const std::exception&) {
            // The commits stay in the journal, which every later load reads.
        }
    }
    ResetDatabase();
    if (!database_) RemoveRunningToken(dir_);
}

TdmDatabase& TAdminWriteSession::Database() { return GetDatabase(); }

}  // namespace tulma::admin
