#include "screens/presenters/common/u_StoreFailure.h"

#include "store/postgresql/u_PgConnection.h"
#include "store/u_dmDatabase.h"

namespace tulma {

bool IsRepeatableStoreFailure(const std::exception& error) {
    return dynamic_cast<const EConcurrentChange*>(&error) != nullptr ||
           dynamic_cast<const EDatabaseError*>(&error) != nullptr;
}

}  // namespace tulma
