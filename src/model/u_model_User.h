// TModel_User: a user account of the program (mdUserHist); users are one and the same when their logins
// are.
#pragma once

#include "model/u_model_Base.h"

namespace tulma {

class TModel_User : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies Login, PasswordDigest, Name, Description and Valid.
    void Assign(const TObjectEx& source) override;
    // True exactly when other is a user with the same Login (case-sensitive); Id plays no part.
    bool Equals(const TObjectEx* other) const override;
    // Name.
    std::string ToString() const override;
    // GetProperties("User").
    TValueList GetProperties() const override;
    // prefix + "UserID" (Login), prefix + "Name", prefix + "Description" (texts), prefix + "Valid" (boolean).
    TValueList GetProperties(std::string_view prefix) const override;

    // Login name (at most 10 characters in the table).
    std::string Login;
    // Digest of the password; never the password itself. 0 for an account holding a strong hash.
    int32_t PasswordDigest = 0;
    std::string Name;
    std::string Description;
    // The account may log in.
    bool Valid = true;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
