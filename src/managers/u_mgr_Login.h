// TmgrLogin: checks a login, holds the logged-in user and that user's permissions for the rest of the run,
// and changes passwords. Passwords exist only as their digest or strong hash (u_PasswordHash); neither they nor
// their hashes reach a log or a message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_User.h"
#include "model/u_model_UserPermission.h"

namespace tulma {

class TmgrLogin : public TmgrParent {
public:
    using TPermissionList = std::vector<std::unique_ptr<TModel_UserPermission>>;

    static TmgrLogin& Instance() { return SingleInstance<TmgrLogin>(); }

    // Makes the valid account with this login (case-sensitive) and password the current user, loads its
    // permissions and names the clerk to the data store (SetDeskLogin). The stored value may be a digest or
    // a strong hash; where new passwords take the strong hash (NewPasswordForm) a digest that matched is
    // replaced by it and committed, and a failure of that is logged as a warning, not raised. Raises
    // EVELDException on a bad password, a wrong login or password, or a blocked account; the previous
    // user and permissions are dropped first either way.
    void Login(std::string_view login, std::string_view password);
    // Stores and commits newPassword (StoredPasswordOf) for the valid account with this login and old
    // password. Raises EVELDException and changes nothing when the new password is empty, differs from
    // confirmation, is too long, or the login, old password or account do not pass. The current user object
    // is kept.
    void ChangePassword(std::string_view login, std::string_view oldPassword, std::string_view newPassword,
                        std::string_view confirmation);
    // Raises EVELDException when the new password is empty or differs from its confirmation.
    void CheckNewPassword(std::string_view newPassword, std::string_view confirmation) const;
    // The digest stored for a password: per Windows-1250 byte, value * multiplier + byte mod modulus in
    // 32-bit unsigned arithmetic from 0, minus the offset, read as signed (parameters from the settings).
    // An empty password raises EVELDException, and so does one over 10 characters when checkLength is set.
    int32_t PasswordDigestOf(std::string_view password, bool checkLength) const;
    // The text stored for a password set now: its digest's decimal text, or its strong hash where
    // NewPasswordForm asks for one. Raises as PasswordDigestOf(password, true).
    std::string StoredPasswordOf(std::string_view password) const;

    // The logged-in user (owned here), or nullptr before a successful login.
    const TModel_User* CurrentUser() const { return currentUser_.get(); }
    // The current user's permissions (owned here), or nullptr while nobody is logged in.
    const TPermissionList* Permissions() const { return permissions_.get(); }

    // Longest password accepted.
    static constexpr int MaxPasswordLength = 10;

private:
    friend TmgrLogin& SingleInstance<TmgrLogin>();
    TmgrLogin() = default;

    // Moves mdUserHist to the first account with this login whose stored value matches the password (digest
    // being its digest) and reads it; raises the wrong-login message when there is none and the blocked
    // message when it is not valid.
    std::unique_ptr<TModel_User> LocateValidAccount(std::string_view login, std::string_view password,
                                                    int32_t digest);
    // Replaces the digest of the current account row by the password's strong hash and commits; a failure
    // is rolled back and logged as a warning.
    void UpgradeStoredPassword(std::string_view login, std::string_view password);

    std::unique_ptr<TModel_User> currentUser_;
    std::unique_ptr<TPermissionList> permissions_;
};

}  // namespace tulma
