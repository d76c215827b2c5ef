#include "managers/u_mgr_Login.h"

#include <string>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_User.h"
#include "managers/u_mgr_UserPermission.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

const char* const kWrongLoginOrPassword = "Uživatelské jméno nebo heslo je nesprávné";
const char* const kBlockedAccount = "Uživatelský účet je zablokován!";

}  // namespace

int32_t TmgrLogin::PasswordDigestOf(std::string_view password, bool checkLength) const {
    if (password.empty()) throw EVELDException("Heslo nemůže být prázdné!");
    if (checkLength && Utf8Length(password) > MaxPasswordLength)
        throw EVELDException("Heslo může mít nejvýše " + std::to_string(MaxPasswordLength) + " znaků!");
    const TTULMASettings& settings = GetSettings();
    const auto multiplier = static_cast<uint32_t>(settings.PwdMultiplier());
    const auto modulus = static_cast<uint32_t>(settings.PwdModulus());
    uint32_t value = 0;
    for (unsigned char byte : Utf8ToCp1250(password)) value = value * multiplier + byte % modulus;
    value -= static_cast<uint32_t>(settings.PwdOffset());
    return static_cast<int32_t>(value);
}

void TmgrLogin::CheckNewPassword(std::string_view newPassword, std::string_view confirmation) const {
    if (newPassword.empty()) throw EVELDException("Heslo nemůže být prázdné!");
    if (newPassword != confirmation) throw EVELDException("Nové heslo se liší od hesla pro kontrolu!");
}

std::unique_ptr<TModel_User> TmgrLogin::LocateValidAccount(std::string_view login, int32_t digest) {
    TMemTable& accounts = GetDatabase().mdUserHist();
    if (!accounts.Locate("user_uid;user_pwd", {std::string(login), std::to_string(digest)}))
        throw EVELDException(kWrongLoginOrPassword);
    // The account is read from the row that matched, so a second row with the same login can neither
    // block nor stand in for it.
    std::unique_ptr<TModel_User> account = TmgrUser::Instance().ReadRow(accounts);
    if (!account || !account->Valid) throw EVELDException(kBlockedAccount);
    return account;
}

void TmgrLogin::Login(std::string_view login, std::string_view password) {
    currentUser_.reset();
    permissions_.reset();
    const int32_t digest = PasswordDigestOf(password, true);
    std::unique_ptr<TModel_User> account = LocateValidAccount(login, digest);

    auto permissions = std::make_unique<TPermissionList>();
    TmgrUserPermission& permissionManager = TmgrUserPermission::Instance();
    if (std::unique_ptr<TMemTable> granted = permissionManager.ListForUser(login)) {
        for (granted->First(); !granted->Eof(); granted->Next()) permissions->push_back(permissionManager.ReadRow(*granted));
    }
    currentUser_ = std::move(account);
    permissions_ = std::move(permissions);
    // Vouchers shown from now on name their issuer through the user manager.
    InstallModelLookups();
}

void TmgrLogin::ChangePassword(std::string_view login, std::string_view oldPassword, std::string_view newPassword,
                               std::string_view confirmation) {
    CheckNewPassword(newPassword, confirmation);
    ChangeAndCommit([&] {
        LocateValidAccount(login, PasswordDigestOf(oldPassword, true));
        const int32_t newDigest = PasswordDigestOf(newPassword, true);
        EditCurrentRow(GetDatabase().mdUserHist(), [&](TMemTable& row) {
            UserCodec().Field(row, &TModel_User::PasswordDigest).SetAsString(std::to_string(newDigest));
        });
    });
}

}  // namespace tulma
