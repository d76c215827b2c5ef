// TmgrUser: reads the user accounts of the program (mdUserHist); accounts come with the data directory and
// are never created or removed here. Also installs the model layer's user look-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_User.h"

namespace tulma {

class TmgrUser : public TmgrParent {
public:
    static TmgrUser& Instance() { return SingleInstance<TmgrUser>(); }

    // A new user read from the row with this id, or none.
    std::unique_ptr<TModel_User> GetById(int32_t id);
    // A new user read from the first row whose login equals login exactly (letter case counts), or none.
    std::unique_ptr<TModel_User> GetByLogin(std::string_view login);
    // A new user from the current row (user_pwd as an integer, 0 when it is not one, as for a strong hash;
    // user_valid through the table's boolean reading), or none for an empty table.
    std::unique_ptr<TModel_User> ReadRow(const TMemTable& table) const;

private:
    friend TmgrUser& SingleInstance<TmgrUser>();
    TmgrUser() = default;
};

// Installs the look-ups the entity objects use to reach managers (the issuer of a voucher). The program
// calls it once at start; calling it again changes nothing.
void InstallModelLookups();

}  // namespace tulma
