// The tool crib card ("Karta výdejny").
#include "screens/presenters/catalog/u_prs_ToolCribForm.h"

#include "foundation/u_TextUtils.h"

namespace tulma {

// A crib number of 0 stands for "not assigned yet": only then does the box start ticked and can be
// changed.
TprsToolCribForm::TprsToolCribForm(const TModel_ToolCrib& crib)
    : NumberText(std::to_string(crib.Number)), GenerateNumber(crib.Number == 0), Description(crib.Description),
      generateEnabled_(crib.Number == 0) {}

bool TprsToolCribForm::ConfirmEnabled() const { return GenerateNumber || TrimStrToIntDefault(NumberText, 0) != 0; }

void TprsToolCribForm::Store(TModel_ToolCrib& crib) const {
    // Text that is not a number becomes 0, the same value as a ticked box. ConfirmEnabled keeps
    // such text from being confirmed.
    crib.Number = GenerateNumber ? 0 : TrimStrToIntDefault(NumberText, 0);
    crib.Description = Utf8Left(Trim(Description), 200);
}

}  // namespace tulma
