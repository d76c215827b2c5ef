#include "managers/u_mgr_User.h"

#include <string>

#include "model/u_model_Voucher.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TModel_User> TmgrUser::GetById(int32_t id) {
    TMemTable& table = GetDatabase().mdUserHist();
    if (!LocateInteger(table, "user_id", id)) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_User> TmgrUser::GetByLogin(std::string_view login) {
    TMemTable& table = GetDatabase().mdUserHist();
    if (!table.Locate("user_uid", TLocateValue{std::string(login)})) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_User> TmgrUser::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto user = std::make_unique<TModel_User>();
    user->Id = table.FieldByName("user_id").AsInteger();
    user->Login = table.FieldByName("user_uid").AsString();
    user->Description = table.FieldByName("user_desc").AsString();
    user->Name = table.FieldByName("user_nm").AsString();
    // The digest is stored as the decimal text of a signed 32-bit value; other text reads as 0 instead of
    // failing the whole read.
    user->PasswordDigest = static_cast<int32_t>(FieldAsInt64(table.FieldByName("user_pwd")));
    user->Valid = table.FieldByName("user_valid").AsBoolean();
    return user;
}

void InstallModelLookups() {
    SetVoucherUserLookup([](int32_t userId) { return TmgrUser::Instance().GetById(userId); });
}

}  // namespace tulma
