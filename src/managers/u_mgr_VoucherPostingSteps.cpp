#include "managers/u_mgr_VoucherPostingSteps.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_RowLookup.h"
#include "store/u_dmDatabase.h"

namespace tulma {

int32_t PostingUserId() {
    const TModel_User* user = TmgrLogin::Instance().CurrentUser();
    return user != nullptr ? user->Id : -1;
}

void RequirePlaceOfCrib(int32_t placeId, int32_t toolCribId) {
    const TMemTable& places = GetDatabase().mdStoragePlace();
    const int recNo = FindRecord(places, "stpl_id", placeId);
    const int crib = places.FieldByName("tocr_id").Index();
    if (recNo == 0 || places.CellIsNull(recNo - 1, crib) || places.CellInteger(recNo - 1, crib) != toolCribId)
        throw EVELDException("Záznam byl změněn jiným uživatelem!");
}

void LogPostedVoucher(int32_t voucherNumber) { GetLogger().Info("Zaúčtován doklad " + FormatVoucherNo(voucherNumber)); }

}  // namespace tulma
