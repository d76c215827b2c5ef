// User accounts as tulma-admin and the first start create them: rows of mdUserHist with a unique
// case-sensitive login of at most 10 characters, a name, a description, the stored password (its digest, or
// its strong hash on a database) and the valid flag. Nothing here commits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tulma {

struct TAccountFields {
    std::string Login;
    std::string Name;
    std::string Description;
};

// Longest login, name and description an account row holds.
constexpr int kMaxLoginLength = 10;
constexpr int kMaxUserNameLength = 30;
constexpr int kMaxUserDescriptionLength = 200;

// Raises Exception for an account the table cannot hold unchanged: an empty login, a login that begins or
// ends with a space, a text longer than its column, control characters.
void CheckAccountFields(const TAccountFields& account);

// The record numbers of the mdUserHist rows whose login equals login exactly.
std::vector<int> AccountRows(std::string_view login);

// Checks the account (CheckAccountFields, a login no row has yet) and the password (CheckPasswordText and
// the digest's own rules), then appends the valid account with the next user_id and the stored password.
void AppendAccount(const TAccountFields& account, std::string_view password);

// Raises Exception for a password the login could not take: blanks at its ends (the login trims what it is
// given), control characters and characters outside Windows-1250, which the digest would take as "?".
// Length is left to the digest.
void CheckPasswordText(std::string_view password);

// Moves mdUserHist to the one row of login; raises Exception when there is none or more than one.
void LocateSingleAccount(std::string_view login);

// The text stored for the password (TmgrLogin::StoredPasswordOf), after CheckPasswordText; raises the
// digest's messages.
std::string CheckedStoredPassword(std::string_view password);

}  // namespace tulma
