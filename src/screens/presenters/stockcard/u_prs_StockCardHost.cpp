/*
 * Asks the login manager at each call, so the id follows the current user.
 */
#include "screens/presenters/stockcard/u_prs_StockCardHost.h"

#include "managers/u_mgr_Login.h"

namespace tulma {

int32_t StockCardUserId() {
    const TModel_User* user = TmgrLogin::Instance().CurrentUser();
    return user != nullptr ? user->Id : -1;
}

}  // namespace tulma
