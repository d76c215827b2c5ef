// The storage place card.
#include "screens/presenters/catalog/u_prs_StoragePlaceForm.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ToolCrib.h"

namespace tulma {

// Fills the storage place card and writes it back: the crib number is read afresh by Id, while
// name and description come from the given place.
TprsStoragePlaceForm::TprsStoragePlaceForm(const TModel_StoragePlace& place) {
    if (place.ToolCrib() == nullptr) throw Exception("Neočekávaná hodnota");
    if (auto crib = TmgrToolCrib::Instance().GetById(place.ToolCrib()->Id)) toolCribText_ = FormatToolCribNo(crib->Number);
    Name = place.Name;
    Description = place.Description;
}

bool TprsStoragePlaceForm::ConfirmEnabled() const { return !IsBlank(Name); }

void TprsStoragePlaceForm::Store(TModel_StoragePlace& place) const {
    // Trimming comes before cutting, so two leading blanks do not cost a 20-letter name its last
    // two letters.
    place.Name = Utf8Left(Trim(Name), NameLength);
    place.Description = Utf8Left(Trim(Description), DescriptionLength);
}

}  // namespace tulma
