/*
 * Stateless checks and actions around TmgrLogin, which holds the current user. An exception from
 * the login becomes a message and a false result.
 */
#include "screens/presenters/main/u_prs_Login.h"

#include <exception>

#include "foundation/u_Logger.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Login.h"

namespace tulma {

bool TLoginPresenter::CanLogin(std::string_view login, std::string_view password) {
    return !IsBlank(login) && !IsBlank(password);
}

bool TLoginPresenter::TryLogin(std::string_view login, std::string_view password) {
    try {
        // Both values are trimmed, so spaces typed around a password do not count.
        TmgrLogin::Instance().Login(Trim(login), Trim(password));
        // The login name only: the password never reaches the log.
        GetLogger().Info("Přihlášen uživatel " + std::string(Trim(login)));
        return true;
    } catch (const std::exception& error) {
        ShowErrorMessage(error.what(), true);
        return false;
    }
}

std::string TLoginPresenter::CurrentLogin() {
    const TModel_User* user = TmgrLogin::Instance().CurrentUser();
    // Copies the name, so the caller does not depend on the user object's lifetime.
    return user != nullptr ? user->Login : std::string();
}

}  // namespace tulma
