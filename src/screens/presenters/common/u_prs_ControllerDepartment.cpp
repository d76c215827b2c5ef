/*
 * Fills department choices by handing the manager's listing and its row reader to the walk shared
 * by the choice lists.
 */
#include "screens/presenters/common/u_prs_ControllerDepartment.h"

#include "managers/u_mgr_Department.h"
#include "screens/presenters/common/u_prs_ControllerFill.h"

namespace tulma {

TControllerDepartment& TControllerDepartment::Instance() {
    static TControllerDepartment instance;
    return instance;
}

void TControllerDepartment::FillList(TChoiceItems& items, bool withNone) const {
    auto& manager = TmgrDepartment::Instance();
    // A null none text makes the walk skip that entry; items already in the list stay in front.
    FillChoicesFromListing(items, withNone ? kNoneEntry : nullptr, *manager.List(),
                           [&manager](const TMemTable& table) { return manager.ReadRow(table); });
}

}  // namespace tulma
