/*
 * Decides whether the program may end and settles the current user's cart on the way; the cart is
 * cleared only after a yes, so a refused close leaves it untouched.
 */
#include "screens/presenters/main/u_prs_CloseQuery.h"

#include <exception>

#include "foundation/u_ErrorDisplay.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"

namespace tulma {

bool TCloseQueryPresenter::MayClose(const TAsk& ask) {
    const TModel_User* user = TmgrLogin::Instance().CurrentUser();
    std::unique_ptr<TModel_Cart> cart = user != nullptr ? TmgrCart::Instance().GetByUser(user->Id) : nullptr;
    if (!cart) return ask(false).Yes;
    const bool hasItems = TmgrCart::Instance().CountItems(cart->Id) > 0;
    const TCloseAnswer answer = ask(hasItems);
    if (!answer.Yes) return false;
    // For a cart without items the cart question was not asked, so EmptyCart is ignored and a yes
    // clears it.
    const bool empty = hasItems ? answer.EmptyCart : true;
    if (!empty) return true;
    try {
        TmgrCart::Instance().Clear(*cart);
        return true;
    } catch (const std::exception& error) {
        ShowError("Nelze provést změny!", &error, true);
        return false;
    }
}

}  // namespace tulma
