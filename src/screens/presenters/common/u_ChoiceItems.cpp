/*
 * Finds an entry by comparing objects with Equals instead of by address, skipping entries that
 * have no object.
 */
#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

int IndexOfChoiceObject(const TChoiceItems& items, const TObjectEx* object) {
    if (object == nullptr) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Object && items[i].Object->Equals(object)) return static_cast<int>(i);
    return -1;
}

}  // namespace tulma
