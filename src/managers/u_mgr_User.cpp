/*
 * Turns rows of mdUserHist into new user objects and gives the model layer a function for finding
 * a voucher's user, so that layer need not call this manager directly.
 */
#include "managers/u_mgr_User.h"

#include <string>

#include "model/u_model_Voucher.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TModel_User> TmgrUser::GetById(int32_t id) {
    return ReadStored(UserCodec(), StoredRecordOf(TTableId::UserHist, id));
}

std::unique_ptr<TModel_User> TmgrUser::GetByLogin(std::string_view login) {
    TMemTable& table = GetDatabase().mdUserHist();
    // A match becomes the current row, which ReadRow then reads.
    if (!table.Locate("user_uid", TLocateValue{std::string(login)})) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_User> TmgrUser::ReadRow(const TMemTable& table) const { return ReadCurrent(UserCodec(), table); }

void InstallModelLookups() {
    SetVoucherUserLookup([](int32_t userId) { return TmgrUser::Instance().GetById(userId); });
}

}  // namespace tulma
