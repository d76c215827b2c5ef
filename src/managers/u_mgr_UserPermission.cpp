/*
 * Joins permission definitions with grants in memory. ListForUser keeps a definition once, however
 * many cribs it is granted for, and adds the account's id as a computed column. ReadRow depends on
 * that column: it takes the user from it, and LoadToolCribs then goes through the grants again to
 * collect the cribs.
 */
#include "managers/u_mgr_UserPermission.h"

#include <string>

#include <vector>

#include "managers/u_mgr_Listing.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// Whether mdUserPerm grants the permission to the user in at least one crib. Reads cells only, so the
// table's current row stays where it is.
bool HasGrant(int64_t userId, int64_t permissionId) {
    const TMemTable& grants = GetDatabase().mdUserPerm();
    const int user = grants.FieldByName("user_id").Index();
    const int permission = grants.FieldByName("perm_id").Index();
    for (int row = 0; row < grants.RecordCount(); ++row) {
        // A grant lacking either id cannot be matched to a user and permission, so it is skipped
        // before its cells are read as numbers.
        if (grants.CellIsNull(row, user) || grants.CellIsNull(row, permission)) continue;
        if (grants.CellInteger(row, user) == userId && grants.CellInteger(row, permission) == permissionId) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<TMemTable> TmgrUserPermission::ListForUser(std::string_view login) {
    TdmDatabase& database = GetDatabase();
    TMemTable& accounts = database.mdUserHist();
    // Moves mdUserHist to the account's row, from which user_id is read next.
    if (!accounts.Locate("user_uid", TLocateValue{std::string(login)})) return nullptr;
    const int64_t userId = accounts.FieldByName("user_id").AsInt64();
    const TMemTable& definitions = database.mdPermdef();
    const int permission = definitions.FieldByName("perm_id").Index();
    // Holds record numbers counted from 1: definitions granted in rows 0 and 4 become 1 and 5.
    std::vector<int> granted;
    for (int row = 0; row < definitions.RecordCount(); ++row)
        if (!definitions.CellIsNull(row, permission) && HasGrant(userId, definitions.CellInteger(row, permission)))
            granted.push_back(row + 1);
    // user_id is not a column of mdPermdef, so it is computed; the lambda keeps its own copy of
    // userId and writes the same value in every row.
    return TListing(TTableId::Permdef, "mdPermdef")
        .Compute("user_id", TFieldType::Integer, 0, {}, [userId](const TListingInputs&, TField& f) { f.SetAsInteger(userId); })
        .Build(granted);
}

std::unique_ptr<TModel_UserPermission> TmgrUserPermission::ReadRow(const TMemTable& table) const {
    std::unique_ptr<TModel_UserPermission> permission = ReadCurrent(PermissionCodec(), table);
    if (!permission) return nullptr;
    // UserId must be set before LoadToolCribs, which picks grants by both UserId and Id.
    permission->UserId = table.FieldByName("user_id").AsInteger();
    LoadToolCribs(*permission);
    return permission;
}

// The list is not cleared first, so a second call on the same object would list its cribs twice.
void TmgrUserPermission::LoadToolCribs(TModel_UserPermission& permission) const {
    const TMemTable& grants = GetDatabase().mdUserPerm();
    const int user = grants.FieldByName("user_id").Index();
    const int id = grants.FieldByName("perm_id").Index();
    const int crib = grants.FieldByName("tocr_id").Index();
    for (int row = 0; row < grants.RecordCount(); ++row) {
        if (grants.CellIsNull(row, user) || grants.CellIsNull(row, id)) continue;
        if (grants.CellInteger(row, user) != permission.UserId || grants.CellInteger(row, id) != permission.Id) continue;
        // A grant without a crib adds an empty text, keeping one entry per grant: cribs 1, 3 and
        // null give "1", "3" and "".
        permission.ToolCribIds.push_back(grants.CellIsNull(row, crib) ? std::string() : std::to_string(grants.CellInteger(row, crib)));
    }
}

}  // namespace tulma
