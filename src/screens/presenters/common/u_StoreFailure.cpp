/*
 * Sorts the exceptions of a posting by runtime type: those that let the clerk try again end as a
 * message and false, the others leave through the caller.
 */
#include "screens/presenters/common/u_StoreFailure.h"

#include "foundation/u_UserInteraction.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/u_dmDatabase.h"

namespace tulma {

bool IsRepeatableStoreFailure(const std::exception& error) {
    return dynamic_cast<const EConcurrentChange*>(&error) != nullptr ||
           dynamic_cast<const EDatabaseError*>(&error) != nullptr;
}

bool PostKeepingDialog(const std::function<void()>& post, bool centred) {
    try {
        post();
        return true;
    } catch (const std::exception& error) {
        // The bare throw passes on the original exception with its own type, so callers can still
        // catch it by that type.
        if (!IsRepeatableStoreFailure(error)) throw;
        ShowErrorMessage(error.what(), centred);
        return false;
    }
}

}  // namespace tulma
