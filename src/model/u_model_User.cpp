/*
 * Copies a user account, compares accounts by login and lists an account's display properties
 * under a prefix the caller chooses.
 */
#include "model/u_model_User.h"

namespace tulma {

void TModel_User::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_User*>(&source);
    if (s == nullptr) return;
    Login = s->Login;
    PasswordDigest = s->PasswordDigest;
    Name = s->Name;
    Description = s->Description;
    Valid = s->Valid;
}

bool TModel_User::Equals(const TObjectEx* other) const {
    // A null pointer and an object of another class both give a null cast, and so compare unequal.
    auto* o = dynamic_cast<const TModel_User*>(other);
    return o != nullptr && o->Login == Login;
}

std::string TModel_User::ToString() const { return Name; }

TValueList TModel_User::GetProperties() const { return GetProperties("User"); }

// With the prefix "Creator" the login goes under "CreatorUserID", with "User" under "UserUserID".
// The password digest is left out of the list.
TValueList TModel_User::GetProperties(std::string_view prefix) const {
    std::string p(prefix);
    TValueList list;
    list.AddText(p + "UserID", Login);
    list.AddText(p + "Name", Name);
    list.AddText(p + "Description", Description);
    list.AddBoolean(p + "Valid", Valid);
    return list;
}

std::unique_ptr<TModel> TModel_User::NewInstance() const { return std::make_unique<TModel_User>(); }

}  // namespace tulma
