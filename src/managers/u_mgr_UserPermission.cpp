#include "managers/u_mgr_UserPermission.h"

#include <functional>
#include <string>
#include <vector>

#include "managers/u_mgr_Listing.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// Calls visit(crib cell) for every row of mdUserPerm granting the permission to the user (rows without user
// or permission grant nothing). Reads cells only, so the table's current row stays where it is.
void ForEachGrant(int64_t userId, int64_t permissionId, const std::function<bool(const TCell& crib)>& visit) {
    const TMemTable& grants = GetDatabase().mdUserPerm();
    const int user = RelationColumn(TTableId::UserPerm, TTableId::UserHist);
    const int permission = RelationColumn(TTableId::UserPerm, TTableId::Permdef);
    const int crib = RelationColumn(TTableId::UserPerm, TTableId::Toolcrib);
    for (int row = 0; row < grants.RecordCount(); ++row) {
        if (grants.CellIsNull(row, user) || grants.CellIsNull(row, permission)) continue;
        if (grants.CellInteger(row, user) != userId || grants.CellInteger(row, permission) != permissionId) continue;
        if (!visit(TCell{grants, row, crib})) return;
    }
}

// The column a listing of one user's permissions adds: the user they are granted to.
constexpr const char* kGrantedUser = "user_id";

// Whether mdUserPerm grants the permission to the user in at least one crib.
bool HasGrant(int64_t userId, int64_t permissionId) {
    bool granted = false;
    ForEachGrant(userId, permissionId, [&](const TCell&) { return !(granted = true); });
    return granted;
}

}  // namespace

std::unique_ptr<TMemTable> TmgrUserPermission::ListForUser(std::string_view login) {
    TdmDatabase& database = GetDatabase();
    TMemTable& accounts = database.mdUserHist();
    if (!accounts.Locate("user_uid", TLocateValue{std::string(login)})) return nullptr;
    const int64_t userId = ReadCurrent(UserCodec(), accounts)->Id;
    const TMemTable& definitions = database.mdPermdef();
    const std::vector<int> fields = PermissionCodec().Resolve(definitions);
    std::vector<int> granted;
    TModel_UserPermission definition;
    for (int recNo = 1; recNo <= definitions.RecordCount(); ++recNo) {
        PermissionCodec().Read(definitions, fields, recNo, definition);
        if (HasGrant(userId, definition.Id)) granted.push_back(recNo);
    }
    return TListing(TTableId::Permdef, "mdPermdef")
        .Compute(kGrantedUser, TFieldType::Integer, 0, {}, [userId](const TListingInputs&, TField& f) { f.SetAsInteger(userId); })
        .Build(granted);
}

std::unique_ptr<TModel_UserPermission> TmgrUserPermission::ReadRow(const TMemTable& table) const {
    std::unique_ptr<TModel_UserPermission> permission = ReadCurrent(PermissionCodec(), table);
    if (!permission) return nullptr;
    permission->UserId = table.FieldByName(kGrantedUser).AsInteger();
    LoadToolCribs(*permission);
    return permission;
}

void TmgrUserPermission::LoadToolCribs(TModel_UserPermission& permission) const {
    ForEachGrant(permission.UserId, permission.Id, [&](const TCell& crib) {
        permission.ToolCribIds.push_back(crib.IsNull() ? std::string() : std::to_string(crib.Integer()));
        return true;
    });
}

}  // namespace tulma
