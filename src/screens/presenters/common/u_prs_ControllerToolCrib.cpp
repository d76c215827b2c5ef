/*
 * Fills tool crib choices through the shared walk, reading each row of the manager's listing into
 * an object of its own.
 */
#include "screens/presenters/common/u_prs_ControllerToolCrib.h"

#include "managers/u_mgr_ToolCrib.h"
#include "screens/presenters/common/u_prs_ControllerFill.h"

namespace tulma {

TControllerToolCrib& TControllerToolCrib::Instance() {
    static TControllerToolCrib instance;
    return instance;
}

void TControllerToolCrib::FillList(TChoiceItems& items, bool withNone) const {
    auto& manager = TmgrToolCrib::Instance();
    // The row reader holds the manager by reference, which suffices because the walk ends within
    // this call.
    FillChoicesFromListing(items, withNone ? kShortNoneEntry : nullptr, *manager.List(),
                           [&manager](const TMemTable& table) { return manager.ReadRow(table); });
}

}  // namespace tulma
