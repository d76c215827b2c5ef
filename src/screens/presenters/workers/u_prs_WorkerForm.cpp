// The worker card's fields, rule and confirm.
#include "screens/presenters/workers/u_prs_WorkerForm.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "model/u_model_Department.h"
#include "screens/presenters/common/u_prs_ControllerDepartment.h"
#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

TprsWorkerForm::TprsWorkerForm(const TModel_Worker& worker) : departments_(FilledChoices<TControllerDepartment>(true)) {
    NumberText = FormatWorkerNo(worker.Number);
    generateEnabled_ = worker.Number == 0;
    GenerateNumber = generateEnabled_;
    LastName = worker.LastName;
    FirstName = worker.FirstName;
    const int department = IndexOfChoiceObject(departments_, worker.Department());
    // A worker whose department is not found lands on the none entry, which ConfirmEnabled()
    // refuses, so a department has to be chosen before confirming.
    DepartmentIndex = department >= 0 ? department : 0;
    External = worker.External;
    Foreman = worker.Foreman;
    Valid = worker.Valid;
}

bool TprsWorkerForm::ConfirmEnabled() const {
    if (IsBlank(LastName) || DepartmentIndex <= 0 || ChoiceAt<TModel_Department>(departments_, DepartmentIndex) == nullptr) return false;
    // The number is judged by its value, not its text: "0012" gives 12 and passes, while "0000"
    // and "abc" both give 0 and are refused unless the system assigns the number.
    return GenerateNumber || TrimStrToIntDefault(NumberText, 0) != 0;
}

void TprsWorkerForm::Store(TModel_Worker& worker) const {
    worker.Number = GenerateNumber ? 0 : TrimStrToIntDefault(NumberText, 0);
    worker.LastName = Utf8Left(Trim(LastName), LastNameLength);
    worker.FirstName = Utf8Left(Trim(FirstName), FirstNameLength);
    worker.External = External;
    worker.Foreman = Foreman;
    worker.Valid = Valid;
    // The worker receives its own copy, so departments_ keeps its entries and the form stays
    // usable after storing.
    worker.SetDepartment(CopyOwned(ChoiceAt<TModel_Department>(departments_, DepartmentIndex)));
}

}  // namespace tulma
