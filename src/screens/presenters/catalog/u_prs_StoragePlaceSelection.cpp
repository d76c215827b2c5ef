// The storage place selection: places of a crib, their storage rows, type-ahead search.
#include "screens/presenters/catalog/u_prs_StoragePlaceSelection.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"

namespace tulma {

// Both queries read their ids when a list loads, not when the presenter is built, so the storage
// query follows whichever place is current at that moment.
TprsStoragePlaceSelection::TprsStoragePlaceSelection(int32_t toolCribId, int32_t preselectId)
    : toolCribId_(toolCribId),
      preselectId_(preselectId),
      places_(
          "stpl_id",
          [this] {
              TFilter_StoragePlace filter;
              filter.ToolCribId = toolCribId_;
              return TmgrStoragePlace::Instance().List(filter);
          },
          [](const TMemTable& table) { return TmgrStoragePlace::Instance().ReadRow(table); }),
      storage_(
          "stor_id",
          [this] {
              TFilter_Storage filter;
              filter.PlaceId = ChosenId();
              return TmgrStorage::Instance().List(filter);
          },
          [](const TMemTable& table) { return TmgrStorage::Instance().ReadRow(table); }) {
    // When the id finds no crib, the text stays empty.
    if (auto crib = TmgrToolCrib::Instance().GetById(toolCribId)) toolCribText_ = FormatToolCribNo(crib->Number);
    places_.OnCurrentChanged = [this] {
        if (Current() != nullptr) {
            // The storage rows are reloaded before OnPlaceChanged runs, because a view that then
            // asks for StorageArticleName reads them from storage_.
            storage_.Reload(-1);
        } else {
            // Without a current place ChosenId() is -1, so the rows are emptied instead of queried
            // with that id.
            storage_.Clear();
        }
        if (OnPlaceChanged) OnPlaceChanged();
    };
}

void TprsStoragePlaceSelection::Show() {
    if (toolCribId_ == -1) {
        ShowErrorMessage(NoToolCribMessage, true);
        return;
    }
    places_.Reload(preselectId_);
}

std::string TprsStoragePlaceSelection::StorageArticleName() const {
    const TModel_Storage* row = storage_.Current();
    return row != nullptr && row->Article() != nullptr ? row->Article()->CombinedName() : std::string();
}

bool TprsStoragePlaceSelection::TypeAhead(const std::string& character) {
    if (places_.IsEmpty()) return false;
    // The character stays in the text even when nothing matches. After "ab" fails, typing "c"
    // searches for "abc", until ResetSearch or a scanned code clears it.
    searchText_ += character;
    const bool found =
        places_.Table()->Locate("stpl_nm", TLocateValue{searchText_}, TLocateOptions::CaseInsensitivePrefix);
    searchColour_ = found ? TFieldColour::Found : TFieldColour::NotFound;
    // Locate only moves the table. AfterScroll makes the list take over the new row, which also
    // brings the storage rows up to date.
    if (found) places_.AfterScroll();
    return found;
}

bool TprsStoragePlaceSelection::TakeScannedCode() {
    const TScanCode code = ParseScanCode(searchText_);
    // A text that is no code is left untouched, so the type-ahead search can go on with it.
    if (code.Kind == TScanKind::None) return false;
    searchText_.clear();
    const std::string refused = RefusedScanMessage(code, {TScanKind::StoragePlace});
    if (!refused.empty()) {
        searchColour_ = TFieldColour::NotFound;
        ShowWarning(refused);
        return true;
    }
    // The list holds only places of this crib, so the code of a place in another crib ends as
    // NotFound. The empty check comes first because Table() is dereferenced after it.
    const bool found = !places_.IsEmpty() && places_.Table()->Locate("stpl_id", TLocateValue{int64_t{code.PlaceId}});
    searchColour_ = found ? TFieldColour::Found : TFieldColour::NotFound;
    if (found) places_.AfterScroll();
    return true;
}

void TprsStoragePlaceSelection::ResetSearch() {
    searchText_.clear();
    searchColour_ = TFieldColour::ButtonFace;
}

}  // namespace tulma
