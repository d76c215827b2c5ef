// The department management window ("Seznam organizačních jednotek").
#include "screens/presenters/workers/u_prs_DepartmentList.h"

#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Department.h"

namespace tulma {

TprsDepartmentList::TprsDepartmentList()
    : list_("dept_id", [] { return TmgrDepartment::Instance().List(); },
            [](const TMemTable& table) { return TmgrDepartment::Instance().ReadRow(table); }) {}

bool TprsDepartmentList::Add(const TOpenCatalogCard<TModel_Department>& openCard) {
    TModel_Department department;
    // The reload step reads department.Id only when it runs, after the insert has had its chance
    // to set it. An Id still at -1 counts as not stored, and the previously current department is
    // selected again.
    return OnceThenReload<TModel_Department>(
        openCard, department, [&department] { TmgrDepartment::Instance().Insert(department); },
        [this, &department] { list_.Reload(department.Id != -1 ? department.Id : list_.CurrentId()); });
}

bool TprsDepartmentList::Change(const TOpenCatalogCard<TModel_Department>& openCard) {
    if (list_.Current() == nullptr) return false;
    // The card edits a copy, so a cancelled or failed change leaves the list's own object as it
    // was.
    auto department = CopyOwned(list_.Current());
    return OnceThenReload<TModel_Department>(
        openCard, *department, [&department] { TmgrDepartment::Instance().Update(*department); },
        [this] { list_.ReloadKeepingSelection(); });
}

std::string TprsDepartmentList::DeleteQuestion() const {
    if (list_.Current() == nullptr) return {};
    return "Opravdu chcete zrušit org. jednotku [" + list_.Current()->ToString() + "] ?";
}

bool TprsDepartmentList::Delete() {
    // Tested before the question is built, because DeleteQuestion() gives an empty text without a
    // current department.
    if (list_.Current() == nullptr) {
        ShowWarning(NoneSelectedWarning);
        return false;
    }
    auto department = CopyOwned(list_.Current());
    return DeleteAfterQuestion(
        DeleteQuestion(), [&department] { TmgrDepartment::Instance().Delete(*department); },
        [this] { list_.Reload(-1); });
}

}  // namespace tulma
