// The worker filter dialog's rows.
#include "screens/presenters/workers/u_prs_WorkerFilter.h"

#include "screens/presenters/common/u_prs_ControllerDepartment.h"
#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

const std::vector<std::string>& TprsWorkerFilter::ValidityNames() {
    static const std::vector<std::string> names = {"Ano", "Ne"};
    return names;
}

TprsWorkerFilter::TprsWorkerFilter(const TFilter_Worker& filter) : departments_(FilledChoices<TControllerDepartment>(true)) {
    Number.ShowWhole(filter.NumberCriterion());
    FirstName.ShowText(filter.FirstNameCriterion());
    LastName.ShowText(filter.LastNameCriterion());
    // -1 stands for no department condition and is tested before the lookup, so that it cannot
    // match the none entry and tick the row. A department that the list does not contain also
    // leaves the row unticked.
    const int department = filter.DepartmentId == -1 ? -1 : IndexOfChoiceId(departments_, filter.DepartmentId);
    Department.Ticked = department >= 0;
    Department.Index = department >= 0 ? department : 0;
    // vfAll shows as an unticked row; its index then rests on 0, "Ano". vfInvalidOnly ticks the
    // row with index 1, "Ne", and Apply() maps the same pairs back.
    Validity.Ticked = filter.Validity == TFilter_Worker::vfValidOnly || filter.Validity == TFilter_Worker::vfInvalidOnly;
    Validity.Index = filter.Validity == TFilter_Worker::vfInvalidOnly ? 1 : 0;
}

void TprsWorkerFilter::Apply(TFilter_Worker& filter) const {
    // Every condition is built before the filter changes, so a refused value leaves it as it was.
    auto number = Number.IntegerCondition();
    auto firstName = FirstName.TextCondition();
    auto lastName = LastName.TextCondition();
    filter.SetNumberCriterion(std::move(number));
    filter.SetFirstNameCriterion(std::move(firstName));
    filter.SetLastNameCriterion(std::move(lastName));
    // Unticking removes the condition whatever entry the row still points at, because the index is
    // read only for a ticked row.
    filter.DepartmentId = Department.Ticked ? ChoiceIdAt(departments_, Department.Index) : -1;
    if (!Validity.Ticked) {
        filter.Validity = TFilter_Worker::vfAll;
    } else {
        filter.Validity = Validity.Index == 1 ? TFilter_Worker::vfInvalidOnly : TFilter_Worker::vfValidOnly;
    }
}

}  // namespace tulma
