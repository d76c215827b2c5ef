#include "u_admin_Session.h"

#include <memory>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "managers/u_mgr_Cart.h"
#include "store/u_dmDatabase.h"
#include "store/u_TableSchema.h"

namespace tulma::admin {

void UseProgramSettingsFor(const std::filesystem::path& dir) {
    std::unique_ptr<TTULMASettings> settings;
    try {
        settings = std::make_unique<TTULMASettings>(TTULMASettings::DefaultSettingsFile);
    } catch (const Exception& error) {
        std::string message = error.Message();
        for (size_t at = message.find("\r\n"); at != std::string::npos; at = message.find("\r\n")) message.replace(at, 2, " ");
        throw Exception(std::string("Nelze načíst nastavení ") + TTULMASettings::DefaultSettingsFile + ": " + message);
    }
    settings->SetDataDir(dir.string());
    ResetSettings(std::move(settings));
}

bool HoldsTableFiles(const std::filesystem::path& dir) {
    std::error_code error;
    for (const auto& schema : TableSchemas())
        if (std::filesystem::exists(dir / schema.FileName, error)) return true;
    return false;
}

TAdminWriteSession::TAdminWriteSession(const std::filesystem::path& dir, bool requireTables) : dir_(dir) {
    std::error_code error;
    if (dir.empty() || !std::filesystem::is_directory(dir, error))
        throw Exception("Adresář s daty nebyl nalezen: " + dir.string());
    if (requireTables && !HoldsTableFiles(dir))
        throw Exception("Adresář " + dir.string() +
                        " neobsahuje data výdejny; nová data založí příkaz „tulma-admin init“.");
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

TAdminWriteSession::~TAdminWriteSession() {
    ResetDatabase();
    RemoveRunningToken(dir_);
}

TdmDatabase& TAdminWriteSession::Database() { return GetDatabase(); }

}  // namespace tulma::admin
