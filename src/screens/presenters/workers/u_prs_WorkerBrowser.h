// What the worker list and the worker selection share: the department choice that narrows the list, the list
// itself in its order with the current worker and its detail panel, and the two searches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/u_ValueList.h"
#include "managers/u_mgr_Worker.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_prs_List.h"

namespace tulma {

class TprsWorkerBrowser {
public:
    // The worker order the selection uses and the list starts with ("Příjmení a jméno").
    static constexpr int SurnameOrder = 1;

    TprsWorkerBrowser();
    virtual ~TprsWorkerBrowser() = default;

    // On show: a new empty filter (every worker, valid or not), the department list with its none entry
    // (first entry chosen), the list loaded without selection.
    void Show();

    // The entries of cbFilterDepartment ("--- neuvedeno ---" first).
    const TChoiceItems& Departments() const { return departments_; }
    int DepartmentIndex() const { return departmentIndex_; }
    // Choosing a department narrows the list to it (the none entry: every department) and reloads
    // without selection.
    void ChooseDepartment(int index);

    // The grid's list (table, current worker, reload by id, after-scroll).
    TListPresenter<TModel_Worker>& List() { return list_; }
    const TModel_Worker* Current() const { return list_.Current(); }
    // The detail panel's properties of the current worker; empty without one.
    TValueList DetailProperties() const { return PropertiesOf(list_.Current()); }

    // Searches in the loaded list; a match moves the table's current row and rebuilds the current worker.
    // False (nothing moved) when nothing matched or the list is empty.
    bool FindNumber(int32_t number);
    // The number search field's text: a scanned TULMA code is refused with a warning (and nothing moves)
    // rather than searched for as the digits in it.
    bool FindNumberText(const std::string& text);
    bool FindLastName(const std::string& text);

    const TFilter_Worker& Filter() const { return *filter_; }

protected:
    // The worker list order mode the list is sorted by.
    virtual int OrderMode() const { return SurnameOrder; }
    // Runs after every listing (a watching window notes its last-seen time).
    virtual void Listed() {}

private:
    std::unique_ptr<TFilter_Worker> filter_;
    TChoiceItems departments_;
    int departmentIndex_ = 0;
    TListPresenter<TModel_Worker> list_;
};

}  // namespace tulma
