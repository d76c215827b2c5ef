/*
 * Fills unit of measure choices from the manager's listing through the shared walk, which moves
 * each object it builds into the list.
 */
#include "screens/presenters/common/u_prs_ControllerUnitOfMeasure.h"

#include "managers/u_mgr_UnitOfMeasure.h"
#include "screens/presenters/common/u_prs_ControllerFill.h"

namespace tulma {

TControllerUnitOfMeasure& TControllerUnitOfMeasure::Instance() {
    static TControllerUnitOfMeasure instance;
    return instance;
}

void TControllerUnitOfMeasure::FillList(TChoiceItems& items, bool withNone) const {
    auto& manager = TmgrUnitOfMeasure::Instance();
    // The entries keep the listing's order, with the none entry, when asked for, ahead of them.
    FillChoicesFromListing(items, withNone ? kNoneEntry : nullptr, *manager.List(),
                           [&manager](const TMemTable& table) { return manager.ReadRow(table); });
}

}  // namespace tulma
