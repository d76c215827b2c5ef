// TLoginPresenter: the login dialog's decisions: when the button may be pressed, and the login itself with
// its error message (the dialog stays open for another try).
#pragma once

#include <string>
#include <string_view>

namespace tulma {

class TLoginPresenter {
public:
    // The button is enabled exactly when neither the login name nor the password is blank.
    static bool CanLogin(std::string_view login, std::string_view password);
    // Logs in with the trimmed login name and password and logs the login name at INFO. On failure shows
    // the error's message (ShowErrorMessage, centred) and answers false.
    static bool TryLogin(std::string_view login, std::string_view password);
    // The login name of the current user, to be remembered as the last user ("" when nobody is logged in).
    static std::string CurrentLogin();
};

}  // namespace tulma
