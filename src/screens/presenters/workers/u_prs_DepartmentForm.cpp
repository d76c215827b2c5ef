// The department card ("Karta org. jednotky").
#include "screens/presenters/workers/u_prs_DepartmentForm.h"

#include "foundation/u_TextUtils.h"

namespace tulma {

bool TprsDepartmentForm::ConfirmEnabled() const { return !IsBlank(Abbreviation); }

void TprsDepartmentForm::Store(TModel_Department& department) const {
    // Trimming comes before cutting, so outer blanks do not use up the length: "  ABCDEF" is
    // stored as "ABCDE".
    department.Abbreviation = Utf8Left(Trim(Abbreviation), 5);
    department.Name = Utf8Left(Trim(Name), 50);
}

}  // namespace tulma
