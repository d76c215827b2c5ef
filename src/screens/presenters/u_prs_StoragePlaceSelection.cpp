// The storage place selection: places of a crib, their storage rows, type-ahead search.
#include "screens/presenters/u_prs_StoragePlaceSelection.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"

namespace tulma {

// Both tables start as empty objects, not null, so OkEnabled and PlaceMoved can use them before
// any list is loaded.
TprsStoragePlaceSelection::TprsStoragePlaceSelection(int32_t toolCribId, int32_t preselectId)
    : toolCribId_(toolCribId),
      preselectId_(preselectId),
      places_(std::make_unique<TMemTable>()),
      storage_(std::make_unique<TMemTable>()) {
    if (auto crib = TmgrToolCrib::Instance().GetById(toolCribId)) toolCribText_ = FormatToolCribNo(crib->Number);
}

const TGridColumns& TprsStoragePlaceSelection::PlaceColumns() {
    static const TGridColumns columns = {{"stpl_nm", "Místo"}, {"stpl_desc", "Popis"}};
    return columns;
}

const TGridColumns& TprsStoragePlaceSelection::StorageColumns() {
    static const TGridColumns columns = {{"_artno", "Číslo materiálu"}, {"stor_am", "Množství"}, {"uom_abbr", "MJ"}};
    return columns;
}

// Without a crib (-1) the places table stays as it is and PlaceMoved still runs, so the dependent
// fields match it. Otherwise the new list must be in place before Locate looks for the preselected
// id, and PlaceMoved comes last to read the row finally reached.
void TprsStoragePlaceSelection::Show() {
    if (toolCribId_ == -1) {
        ShowErrorMessage(NoToolCribMessage, true);
        PlaceMoved();
        return;
    }
    TFilter_StoragePlace filter;
    filter.ToolCribId = toolCribId_;
    places_ = TmgrStoragePlace::Instance().List(filter);
    if (!places_->IsEmpty() && preselectId_ != -1) places_->Locate("stpl_id", TLocateValue{int64_t{preselectId_}});
    PlaceMoved();
}

// First link of a chain: the place row decides the storage list, and the storage row decides the
// article name. Each step refreshes the next, so a caller that moves the place grid needs only
// this call.
void TprsStoragePlaceSelection::PlaceMoved() {
    current_.reset();
    current_ = TmgrStoragePlace::Instance().ReadRow(*places_);
    if (current_) {
        TFilter_Storage filter;
        filter.PlaceId = current_->Id;
        storage_ = TmgrStorage::Instance().List(filter);
    } else {
        // With no place the old rows are replaced by an empty table, so another place's stock does
        // not stay on show.
        storage_ = std::make_unique<TMemTable>();
    }
    StorageMoved();
}

void TprsStoragePlaceSelection::StorageMoved() {
    // Cleared first, so each early way out, and an article id that finds nothing, leaves an empty
    // name.
    storageArticleName_.clear();
    if (storage_->IsEmpty() || storage_->FindField("artc_id") == nullptr) return;
    if (auto article = TmgrArticle::Instance().GetById(storage_->FieldByName("artc_id").AsInteger())) {
        storageArticleName_ = article->CombinedName();
    }
}

bool TprsStoragePlaceSelection::TypeAhead(const std::string& character) {
    if (places_->IsEmpty()) return false;
    // The text keeps growing even after a miss: "R" then "x" searches for "Rx", and a following
    // "e" for "Rxe", until ResetSearch empties it.
    searchText_ += character;
    const bool found = places_->Locate("stpl_nm", TLocateValue{searchText_}, TLocateOptions::CaseInsensitivePrefix);
    searchColour_ = found ? TFieldColour::Found : TFieldColour::NotFound;
    if (found) PlaceMoved();
    return found;
}

// Only the text and its colour go back; the place found by the search stays current.
void TprsStoragePlaceSelection::ResetSearch() {
    searchText_.clear();
    searchColour_ = TFieldColour::ButtonFace;
}

}  // namespace tulma
