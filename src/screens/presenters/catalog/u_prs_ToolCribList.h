// The tool crib management window ("Správa výdejen"): the crib listed, changed through its card once; cribs
// are never added or deleted.
#pragma once

#include "model/u_model_ToolCrib.h"
#include "screens/presenters/common/u_prs_List.h"
#include "screens/presenters/common/u_CardConventions.h"

namespace tulma {

class TprsToolCribList {
public:
    static constexpr const char* NoneSelectedWarning = "Není vybrána žádná výdejna";
    TprsToolCribList();
    TListPresenter<TModel_ToolCrib>& List() { return list_; }
    void Show() { list_.Reload(-1); }
    // "Změnit": once with a copy of the current crib, then reload keeping the selection; without a current
    // crib the warning "Není vybrána žádná výdejna".
    bool Change(const TOpenCatalogCard<TModel_ToolCrib>& openCard);

private:
    TListPresenter<TModel_ToolCrib> list_;
};

}  // namespace tulma
