// TChangePasswordPresenter: the change of password dialog's confirm step and its three messages.
#pragma once

#include <string_view>

namespace tulma {

enum class TChangePasswordOutcome {
    Changed,           // the dialog closes
    KeepOpen,          // an error was shown; the dialog stays open
    KeepOpenClearNew,  // the new passwords differ: both new-password fields are emptied
};

class TChangePasswordPresenter {
public:
    // 1. a blank new password: "Heslo nemůže být prázdné"; 2. the two new passwords differ: "Nové heslo se
    // liší od hesla pro kontrolu, zadejte znovu"; 3. otherwise the login manager's ChangePassword with the
    // texts as typed, whose error message is shown. Every message is centred.
    static TChangePasswordOutcome Confirm(std::string_view login, std::string_view oldPassword,
                                          std::string_view newPassword, std::string_view confirmation);
};

}  // namespace tulma
