// What the worker list and the worker selection share: the department choice that narrows the list, the list
// itself with its order, the current worker and its detail panel, and the two searches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/u_ValueList.h"
#include "managers/u_mgr_Worker.h"
#include "screens/presenters/u_prs_CatalogChoices.h"
#include "screens/presenters/u_prs_GridColumns.h"

namespace tulma {

class TprsWorkerBrowser {
public:
    // The worker order the list starts with ("Příjmení a jméno").
    static constexpr int SurnameOrder = 1;

    TprsWorkerBrowser();
    virtual ~TprsWorkerBrowser() = default;

    // "_workerno" "Číslo", "wrkr_last_nm" "Příjmení", "wrkr_first_nm" "Jméno", "dept_abbr" "Org. j.",
    // "_foreman" "Mistr", "_external" "Ext.", "_valid" "Platný".
    static const TGridColumns& Columns();

    // On show: a new empty filter (every worker, valid or not), the department list with its none entry
    // (first entry chosen), the list loaded.
    void Show();

    // The department entries of cbFilterDepartment ("--- neuvedeno ---" first).
    const TChoiceList& Departments() const { return departments_; }
    int DepartmentIndex() const { return departmentIndex_; }
    // Choosing a department narrows the list to it (the none entry: every department) and reloads
    // without selection.
    void ChooseDepartment(int index);

    // Lists the workers again and moves to the worker with this id (-1, or an id not listed: the first row);
    // then the current worker is rebuilt.
    void Reload(int32_t selectId);
    // Reload with the current worker's id, or -1 without one.
    void ReloadKeepingSelection();

    // The result table the grid shows (never none after Show); its current row is the grid's.
    TMemTable* Table() const { return table_.get(); }
    // After every move of the table's current row: the current worker is read from it again.
    void CursorMoved();
    const TModel_Worker* Current() const { return current_.get(); }
    // The detail panel's properties of the current worker; empty without one.
    TValueList DetailProperties() const;

    // Searches in the loaded list; a match moves the table (then CursorMoved); false when nothing matched.
    bool FindNumber(int32_t number);
    bool FindLastName(const std::string& text);

    const TFilter_Worker& Filter() const { return *filter_; }

protected:
    // The order the list is sorted by (a worker list order mode).
    virtual int OrderMode() const { return SurnameOrder; }
    // Runs after every listing (a watching window notes its last-seen time).
    virtual void Listed() {}


private:
    std::unique_ptr<TFilter_Worker> filter_;
    TChoiceList departments_;
    int departmentIndex_ = 0;
    std::unique_ptr<TMemTable> table_;
    std::unique_ptr<TModel_Worker> current_;
};

}  // namespace tulma
