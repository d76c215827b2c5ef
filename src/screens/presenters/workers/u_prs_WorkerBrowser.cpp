// The worker list and selection: department choice, list, current worker, searches.
#include "screens/presenters/workers/u_prs_WorkerBrowser.h"

#include "foundation/u_TextUtils.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_prs_ControllerDepartment.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

TprsWorkerBrowser::TprsWorkerBrowser()
    : filter_(std::make_unique<TFilter_Worker>()),
      list_(
          "wrkr_id",
          [this] {
              // Runs at each load, not once: it reads whichever filter object filter_ holds by
              // then, so Show() may replace it, and it reaches the overrides of OrderMode() and
              // Listed() in a derived window.
              auto table = TmgrWorker::Instance().List(*filter_, OrderMode());
              Listed();
              return table;
          },
          [](const TMemTable& table) { return TmgrWorker::Instance().ReadRow(table); }) {}

void TprsWorkerBrowser::Show() {
    filter_ = std::make_unique<TFilter_Worker>();
    departments_ = FilledChoices<TControllerDepartment>(true);
    departmentIndex_ = 0;
    list_.Reload(-1);
}

void TprsWorkerBrowser::ChooseDepartment(int index) {
    departmentIndex_ = index;
    filter_->DepartmentId = ChoiceIdAt(departments_, index);
    list_.Reload(-1);
}

bool TprsWorkerBrowser::FindNumber(int32_t number) {
    // The locate moves the row directly in the table, so AfterScroll() has to follow; otherwise
    // Current() would still describe the worker of the previous row.
    if (list_.IsEmpty() || !TmgrWorker::Instance().LocateNumber(*list_.Table(), number)) return false;
    list_.AfterScroll();
    return true;
}

bool TprsWorkerBrowser::FindNumberText(const std::string& text) {
    if (RefuseScannedCode(text, "číslo pracovníka")) return false;
    // Text that is not a whole number becomes 0 and is searched for as 0.
    return FindNumber(TrimStrToIntDefault(text, 0));
}

bool TprsWorkerBrowser::FindLastName(const std::string& text) {
    if (list_.IsEmpty() || !TmgrWorker::Instance().LocateLastName(*list_.Table(), text)) return false;
    list_.AfterScroll();
    return true;
}

}  // namespace tulma
