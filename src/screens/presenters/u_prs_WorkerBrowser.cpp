// The worker list and selection: department choice, list, current worker, searches.
#include "screens/presenters/u_prs_WorkerBrowser.h"

namespace tulma {

TprsWorkerBrowser::TprsWorkerBrowser()
    : filter_(std::make_unique<TFilter_Worker>()), table_(std::make_unique<TMemTable>()) {}

const TGridColumns& TprsWorkerBrowser::Columns() {
    static const TGridColumns columns = {
        {"_workerno", "Číslo"},  {"wrkr_last_nm", "Příjmení"}, {"wrkr_first_nm", "Jméno"}, {"dept_abbr", "Org. j."},
        {"_foreman", "Mistr"},   {"_external", "Ext."},        {"_valid", "Platný"},
    };
    return columns;
}

void TprsWorkerBrowser::Show() {
    // Starting from a fresh filter drops an earlier department choice, in step with the index
    // going back to 0, the none entry.
    filter_ = std::make_unique<TFilter_Worker>();
    departments_ = DepartmentChoices(true);
    departmentIndex_ = 0;
    Reload(-1);
}

void TprsWorkerBrowser::ChooseDepartment(int index) {
    departmentIndex_ = index;
    filter_->DepartmentId = departments_.IdAt(index);
    Reload(-1);
}

void TprsWorkerBrowser::Reload(int32_t selectId) {
    // The new list replaces the old one only once it exists, so a failed reload keeps what was shown.
    table_ = TmgrWorker::Instance().List(*filter_, OrderMode());
    // The hook runs while current_ still holds the worker from before the reload; CursorMoved
    // replaces it only after the row is settled.
    Listed();
    // An id that is not listed, such as -1 or a worker the filter now leaves out, falls back to
    // the first row; an empty list is not searched.
    if (!table_->IsEmpty() && !table_->Locate("wrkr_id", TLocateValue{int64_t{selectId}})) table_->First();
    CursorMoved();
}

// The id is passed by value, so it outlasts the current worker, which CursorMoved destroys during
// the reload.
void TprsWorkerBrowser::ReloadKeepingSelection() { Reload(current_ ? current_->Id : -1); }

void TprsWorkerBrowser::CursorMoved() {
    current_.reset();
    current_ = TmgrWorker::Instance().ReadRow(*table_);
}

TValueList TprsWorkerBrowser::DetailProperties() const { return PropertiesOf(current_.get()); }

bool TprsWorkerBrowser::FindNumber(int32_t number) {
    // A miss returns before CursorMoved, so the current worker object is kept; after a match it
    // must be rebuilt from the new row.
    if (!TmgrWorker::Instance().LocateNumber(*table_, number)) return false;
    CursorMoved();
    return true;
}

bool TprsWorkerBrowser::FindLastName(const std::string& text) {
    if (!TmgrWorker::Instance().LocateLastName(*table_, text)) return false;
    CursorMoved();
    return true;
}

}  // namespace tulma
