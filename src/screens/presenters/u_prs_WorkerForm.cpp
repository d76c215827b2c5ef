// The worker card's fields, rule and confirm.
#include "screens/presenters/u_prs_WorkerForm.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "model/u_model_Department.h"

namespace tulma {

TprsWorkerForm::TprsWorkerForm(const TModel_Worker& worker) : departments_(DepartmentChoices(true)) {
    NumberText = FormatWorkerNo(worker.Number);
    // Number 0 stands for a worker without a number yet: only then is generating offered, and it
    // starts ticked.
    generateEnabled_ = worker.Number == 0;
    GenerateNumber = generateEnabled_;
    LastName = worker.LastName;
    FirstName = worker.FirstName;
    const int department = departments_.IndexOfEqual(worker.Department());
    // A department missing from the list gives a negative index and falls back to entry 0, which
    // ConfirmEnabled refuses until another is picked.
    DepartmentIndex = department >= 0 ? department : 0;
    External = worker.External;
    Foreman = worker.Foreman;
    Valid = worker.Valid;
}

bool TprsWorkerForm::ConfirmEnabled() const {
    if (IsBlank(LastName) || DepartmentIndex <= 0 || departments_.ObjectAt(DepartmentIndex) == nullptr) return false;
    // Text that is not a number reads as 0 and so blocks confirming, unless the number is to be
    // generated.
    return GenerateNumber || TrimStrToIntDefault(NumberText, 0) != 0;
}

void TprsWorkerForm::Store(TModel_Worker& worker) const {
    worker.Number = GenerateNumber ? 0 : TrimStrToIntDefault(NumberText, 0);
    // Trimming comes before cutting, so leading blanks do not use up the permitted length.
    worker.LastName = Utf8Left(Trim(LastName), LastNameLength);
    worker.FirstName = Utf8Left(Trim(FirstName), FirstNameLength);
    worker.External = External;
    worker.Foreman = Foreman;
    worker.Valid = Valid;
    // The worker receives its own copy, and the form's choice list keeps its entry.
    worker.SetDepartment(CopyOwned(departments_.At<TModel_Department>(DepartmentIndex)));
}

}  // namespace tulma
