// The unit of measure card ("Měrná jednotka").
#include "screens/presenters/catalog/u_prs_UnitOfMeasureForm.h"

#include "foundation/u_TextUtils.h"

namespace tulma {

bool TprsUnitOfMeasureForm::ConfirmEnabled() const { return !IsBlank(Name) && !IsBlank(Abbreviation); }

void TprsUnitOfMeasureForm::Store(TModel_UnitOfMeasure& unit) const {
    unit.Abbreviation = Utf8Left(Trim(Abbreviation), 5);
    unit.Name = Utf8Left(Trim(Name), 20);
    unit.CountsPieces = CountsPieces;
}

}  // namespace tulma
