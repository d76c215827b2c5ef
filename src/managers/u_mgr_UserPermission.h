// TmgrUserPermission: reads the permissions granted to a user account (mdPermdef, mdUserPerm), one object
// per permission with the tool cribs it is granted for.
#pragma once

#include <memory>
#include <string_view>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_UserPermission.h"

namespace tulma {

class TmgrUserPermission : public TmgrParent {
public:
    static TmgrUserPermission& Instance() { return SingleInstance<TmgrUserPermission>(); }

    // A new table with the mdPermdef columns and user_id: one row per permission definition (table order)
    // the account holds in at least one crib, on its first row; none when no account has this login.
    std::unique_ptr<TMemTable> ListForUser(std::string_view login);
    // A new permission from the current row of such a table, its tool cribs filled by LoadToolCribs; none
    // for an empty table.
    std::unique_ptr<TModel_UserPermission> ReadRow(const TMemTable& table) const;
    // Appends to ToolCribIds the tocr_id (decimal text) of every grant of this permission to this user, in
    // table order. The current row of mdUserPerm does not move.
    void LoadToolCribs(TModel_UserPermission& permission) const;

private:
    friend TmgrUserPermission& SingleInstance<TmgrUserPermission>();
    TmgrUserPermission() = default;
};

}  // namespace tulma
