#include "managers/u_mgr_Login.h"

#include <string>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_AccountRows.h"
#include "managers/u_PasswordHash.h"
#include "managers/u_mgr_User.h"
#include "managers/u_mgr_UserPermission.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

const char* const kWrongLoginOrPassword = "Uživatelské jméno nebo heslo je nesprávné";
const char* const kBlockedAccount = "Uživatelský účet je zablokován!";

// The stored password of an account row (record number recNo); empty for null.
std::string_view StoredPasswordAt(const TMemTable& accounts, int recNo) {
    const int field = UserCodec().Column(&TModel_User::PasswordDigest);
    return accounts.CellIsNull(recNo - 1, field) ? std::string_view() : accounts.CellText(recNo - 1, field);
}

}  // namespace

int32_t TmgrLogin::PasswordDigestOf(std::string_view password, bool checkLength) const {
    if (password.empty()) throw EVELDException("Heslo nemůže být prázdné!");
    if (checkLength && Utf8Length(password) > MaxPasswordLength)
        throw EVELDException("Heslo může mít nejvýše " + std::to_string(MaxPasswordLength) + " znaků!");
    const TTULMASettings& settings = GetSettings();
    const auto multiplier = static_cast<uint32_t>(settings.PwdMultiplier());
    const auto modulus = static_cast<uint32_t>(settings.PwdModulus());
    uint32_t value = 0;
    // The remainder applies to the byte alone, before the addition. With multiplier 3, modulus 100
    // and offset 5, the bytes 65 and 66 give 65, then 65 * 3 + 66 = 261, and finally 256. Unsigned
    // arithmetic makes overflow wrap in a defined way.
    for (unsigned char byte : Utf8ToCp1250(password)) value = value * multiplier + byte % modulus;
    value -= static_cast<uint32_t>(settings.PwdOffset());
    return static_cast<int32_t>(value);
}

void TmgrLogin::CheckNewPassword(std::string_view newPassword, std::string_view confirmation) const {
    if (newPassword.empty()) throw EVELDException("Heslo nemůže být prázdné!");
    if (newPassword != confirmation) throw EVELDException("Nové heslo se liší od hesla pro kontrolu!");
}

std::string TmgrLogin::StoredPasswordOf(std::string_view password) const {
    return StoredPasswordText(password, PasswordDigestOf(password, true), NewPasswordForm());
}

std::unique_ptr<TModel_User> TmgrLogin::LocateValidAccount(std::string_view login, std::string_view password,
                                                           int32_t digest) {
    TMemTable& accounts = GetDatabase().mdUserHist();
    int matched = 0;
    for (int recNo : AccountRows(login)) {
        if (StoredPasswordMatches(StoredPasswordAt(accounts, recNo), password, digest)) {
            matched = recNo;
            break;
        }
    }
    if (matched == 0) throw EVELDException(kWrongLoginOrPassword);
    accounts.SetRecNo(matched);
    // The account is read from the row that matched, so a second row with the same login can neither
    // block nor stand in for it.
    std::unique_ptr<TModel_User> account = TmgrUser::Instance().ReadRow(accounts);
    if (!account || !account->Valid) throw EVELDException(kBlockedAccount);
    return account;
}

void TmgrLogin::UpgradeStoredPassword(std::string_view login, std::string_view password) {
    TMemTable& accounts = GetDatabase().mdUserHist();
    try {
        const std::string hash = StrongPasswordHash(password);
        ChangeAndCommit([&] {
            EditCurrentRow(accounts, [&](TMemTable& row) {
                UserCodec().Field(row, &TModel_User::PasswordDigest).SetAsString(hash);
            });
        });
    } catch (const std::exception& error) {
        // The clerk gave the right password: the login stands, and the next one tries again.
        GetLogger().Warning("Heslo uživatele „" + std::string(login) + "“ se nepodařilo uložit v silné podobě: " +
                            WithoutPasswordHashes(error.what()));
    }
}

void TmgrLogin::Login(std::string_view login, std::string_view password) {
    currentUser_.reset();
    permissions_.reset();
    const int32_t digest = PasswordDigestOf(password, true);
    std::unique_ptr<TModel_User> account = LocateValidAccount(login, password, digest);
    // A digest that came with an imported data directory gives way to the strong hash at its first use.
    const TMemTable& accounts = GetDatabase().mdUserHist();
    if (NewPasswordForm() == TPasswordForm::StrongHash &&
        !IsStrongPasswordHash(StoredPasswordAt(accounts, accounts.RecNo())))
        UpgradeStoredPassword(login, password);

    auto permissions = std::make_unique<TPermissionList>();
    TmgrUserPermission& permissionManager = TmgrUserPermission::Instance();
    if (std::unique_ptr<TMemTable> granted = permissionManager.ListForUser(login)) {
        for (granted->First(); !granted->Eof(); granted->Next()) permissions->push_back(permissionManager.ReadRow(*granted));
    }
    // Named last of all checks, so a desk list that cannot take the name leaves nobody logged in.
    GetDatabase().SetDeskLogin(std::string(login));
    currentUser_ = std::move(account);
    permissions_ = std::move(permissions);
    // Vouchers shown from now on name their issuer through the user manager.
    InstallModelLookups();
}

void TmgrLogin::ChangePassword(std::string_view login, std::string_view oldPassword, std::string_view newPassword,
                               std::string_view confirmation) {
    CheckNewPassword(newPassword, confirmation);
    ChangeAndCommit([&] {
        LocateValidAccount(login, oldPassword, PasswordDigestOf(oldPassword, true));
        const std::string stored = StoredPasswordOf(newPassword);
        EditCurrentRow(GetDatabase().mdUserHist(), [&](TMemTable& row) {
            UserCodec().Field(row, &TModel_User::PasswordDigest).SetAsString(stored);
        });
    });
}

}  // namespace tulma
