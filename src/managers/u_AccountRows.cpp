/*
 * Validates user accounts and passwords, and adds or finds their rows in the mdUserHist table of
 * the shared database. AppendAccount runs the field checks, the duplicate search and the password
 * check in that order and only then writes, so a refused account leaves no row behind. The
 * duplicate search and LocateSingleAccount both rely on AccountRows, which scans the table afresh
 * on each call. LocateSingleAccount hands over its result as the table's current record instead of
 * returning it.
 */
#include "managers/u_AccountRows.h"

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

#include "managers/u_RowValues.h"

namespace tulma {
namespace {

void CheckText(std::string_view text, int maxLength, const std::string& what) {
    // Bytes are read as unsigned: "ž" is 0xC5 0xBE in UTF-8, and as negative signed values both
    // would pass for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) throw Exception(what + " nesmí obsahovat řídicí znaky.");
    if (Utf8Length(text) > maxLength)
        throw Exception(what + " může mít nejvýše " + CzechCount(maxLength, "znak", "znaky", "znaků") + ".");
}

}  // namespace

void CheckAccountFields(const TAccountFields& account) {
    // Has to come first, since front() and back() on an empty string are undefined.
    if (account.Login.empty()) throw Exception("Přihlašovací jméno nesmí být prázdné.");
    if (account.Login.front() == ' ' || account.Login.back() == ' ')
        throw Exception("Přihlašovací jméno nesmí začínat ani končit mezerou.");
    CheckText(account.Login, kMaxLoginLength, "Přihlašovací jméno");
    CheckText(account.Name, kMaxUserNameLength, "Jméno uživatele");
    CheckText(account.Description, kMaxUserDescriptionLength, "Popis uživatele");
}

std::vector<int> AccountRows(std::string_view login) {
    const TMemTable& accounts = GetDatabase().mdUserHist();
    const int field = UserCodec().Column(&TModel_User::Login);
    std::vector<int> rows;
    // Rows count from 0 but record numbers from 1, so a match in row 0 is returned as 1. A null
    // login matches nothing, not even an empty login.
    for (int row = 0; row < accounts.RecordCount(); ++row)
        if (!accounts.CellIsNull(row, field) && accounts.CellText(row, field) == login) rows.push_back(row + 1);
    return rows;
}

void CheckPasswordText(std::string_view password) {
    // The login trims what it is given, so blanks at the ends would shut the user out.
    if (Trim(password) != password) throw Exception("Heslo nesmí začínat ani končit mezerou.");
    for (unsigned char c : password)
        if (c < 0x20 || c == 0x7F) throw Exception("Heslo nesmí obsahovat řídicí znaky.");
    // A character the code page lacks does not survive the trip to Windows-1250 and back, so the
    // comparison fails and the password is refused.
    if (Cp1250ToUtf8(Utf8ToCp1250(password)) != password)
        throw Exception("Heslo smí obsahovat jen znaky kódové stránky Windows-1250 (česká a další středoevropská "
                        "písmena, číslice, interpunkci).");
}

std::string CheckedStoredPassword(std::string_view password) {
    CheckPasswordText(password);
    return TmgrLogin::Instance().StoredPasswordOf(password);
}

void AppendAccount(const TAccountFields& account, std::string_view password) {
    CheckAccountFields(account);
    if (!AccountRows(account.Login).empty())
        throw Exception("Uživatel s přihlašovacím jménem „" + account.Login + "“ již existuje.");
    const std::string stored = CheckedStoredPassword(password);
    TMemTable& accounts = GetDatabase().mdUserHist();
    AppendValues(accounts, {{"user_id", std::to_string(NextIntegerValue(accounts, "user_id"))},
                            {"user_uid", account.Login},
                            {"user_pwd", stored},
                            {"user_nm", account.Name},
                            {"user_desc", account.Description},
                            {"user_valid", "T"}});
}

void LocateSingleAccount(std::string_view login) {
    std::vector<int> rows = AccountRows(login);
    if (rows.empty()) throw Exception("Uživatel s přihlašovacím jménem „" + std::string(login) + "“ neexistuje.");
    if (rows.size() > 1)
        throw Exception("Přihlašovací jméno „" + std::string(login) +
                        "“ má více účtů; data je třeba opravit (viz „tulma-admin check“).");
    // Both refusals above come before this move, so they leave the current record where it was.
    GetDatabase().mdUserHist().SetRecNo(rows.front());
}

}  // namespace tulma
