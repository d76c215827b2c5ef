/*
 * Takes a new password through its checks, stopping at the first failure, and tells the dialog by
 * the outcome whether to close, stay as it is or empty the new-password fields. The login manager
 * is reached only with a matching pair.
 */
#include "screens/presenters/main/u_prs_ChangePassword.h"

#include <exception>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_AccountRows.h"
#include "managers/u_mgr_Login.h"

namespace tulma {

TChangePasswordOutcome TChangePasswordPresenter::Confirm(std::string_view login, std::string_view oldPassword,
                                                         std::string_view newPassword, std::string_view confirmation) {
    if (IsBlank(newPassword)) {
        ShowErrorMessage("Heslo nemůže být prázdné", true);
        return TChangePasswordOutcome::KeepOpen;
    }
    try {
        // Reports a refused text by raising. It runs before the comparison, so its message wins
        // when the confirmation differs too.
        CheckPasswordText(newPassword);
    } catch (const Exception& error) {
        ShowErrorMessage(error.Message(), true);
        return TChangePasswordOutcome::KeepOpenClearNew;
    }
    if (newPassword != confirmation) {
        ShowErrorMessage("Nové heslo se liší od hesla pro kontrolu, zadejte znovu", true);
        return TChangePasswordOutcome::KeepOpenClearNew;
    }
    try {
        TmgrLogin::Instance().ChangePassword(login, oldPassword, newPassword, confirmation);
        return TChangePasswordOutcome::Changed;
    } catch (const std::exception& error) {
        ShowErrorMessage(error.what(), true);
        return TChangePasswordOutcome::KeepOpen;
    }
}

}  // namespace tulma
