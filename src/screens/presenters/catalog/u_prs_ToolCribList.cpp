// The tool crib management window ("Správa výdejen").
#include "screens/presenters/catalog/u_prs_ToolCribList.h"

#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_ToolCrib.h"

namespace tulma {

TprsToolCribList::TprsToolCribList()
    : list_("tocr_id", [] { return TmgrToolCrib::Instance().List(); },
            [](const TMemTable& table) { return TmgrToolCrib::Instance().ReadRow(table); }) {}

bool TprsToolCribList::Change(const TOpenCatalogCard<TModel_ToolCrib>& openCard) {
    if (list_.Current() == nullptr) {
        ShowWarning(NoneSelectedWarning);
        return false;
    }
    // The card edits a copy, so cancelling leaves the listed crib as it was. The copy outlives the
    // store step, which holds it by reference, because OnceThenReload finishes before this method
    // returns.
    auto crib = CopyOwned(list_.Current());
    return OnceThenReload<TModel_ToolCrib>(
        openCard, *crib, [&crib] { TmgrToolCrib::Instance().Update(*crib); },
        [this] { list_.ReloadKeepingSelection(); });
}

}  // namespace tulma
