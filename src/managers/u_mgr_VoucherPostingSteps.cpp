/*
 * Stateless helpers that consult the login, the database or the logger at the moment of the call,
 * so the place check judges the rows as they stand inside a running change.
 */
#include "managers/u_mgr_VoucherPostingSteps.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

int32_t PostingUserId() {
    const TModel_User* user = TmgrLogin::Instance().CurrentUser();
    return user != nullptr ? user->Id : -1;
}

void RequirePlaceOfCrib(int32_t placeId, int32_t toolCribId) {
    const std::unique_ptr<TModel_StoragePlace> place =
        ReadStored(StoragePlaceCodec(), FindRecord(GetDatabase().mdStoragePlace(), "stpl_id", placeId));
    // An unknown place, a place without a crib and a place of another crib end alike: place 4 of
    // crib 2 checked against crib 1 raises.
    if (!place || !place->ToolCrib() || place->ToolCrib()->Id != toolCribId)
        throw EVELDException("Záznam byl změněn jiným uživatelem!");
}

void LogPostedVoucher(int32_t voucherNumber) { GetLogger().Info("Zaúčtován doklad " + FormatVoucherNo(voucherNumber)); }

}  // namespace tulma
