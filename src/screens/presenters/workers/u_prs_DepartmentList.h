// The department management window ("Seznam organizačních jednotek"): the departments, added and changed
// through their card once, deleted after a question.
#pragma once

#include "model/u_model_Department.h"
#include "screens/presenters/common/u_prs_List.h"
#include "screens/presenters/common/u_CardConventions.h"

namespace tulma {

class TprsDepartmentList {
public:
    static constexpr const char* NoneSelectedWarning = "Není vybrána žádná org. jednotka";
    TprsDepartmentList();
    TListPresenter<TModel_Department>& List() { return list_; }
    void Show() { list_.Reload(-1); }
    // "Nová (F5)": once; then the list selects the new department (the current one when it was not stored).
    bool Add(const TOpenCatalogCard<TModel_Department>& openCard);
    // "Změnit (F6)": once with a copy of the current department; nothing without one.
    bool Change(const TOpenCatalogCard<TModel_Department>& openCard);
    // "Zrušit (F8)": the question (No as default), Delete, reload without selection; without a current
    // department the warning "Není vybrána žádná org. jednotka".
    bool Delete();
    std::string DeleteQuestion() const;

private:
    TListPresenter<TModel_Department> list_;
};

}  // namespace tulma
